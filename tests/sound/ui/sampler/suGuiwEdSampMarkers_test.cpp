// The sampler editor's marker and grid-point commands through a real
// window: selecting by a marker's S, L and E, retyping a marker, fitting a
// start to the waveform with the start-volume dialog answered as a user
// would, the delete confirmations answered through the message-box seam,
// creating a marker through the view's marker dialog, the jumps, the
// tempo-adjust cells and the edit modes' view flags.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "../../../audio/suGuiwDialogTestUtil.h"
#include "../../../base/ui/qoDialogScript.h"
#include "qoFileAccess.h"
#include "qoFileAccessApi.h"
#include "qoMessageBox.h"
#include "suEdSampAudioFixture.h"
#include "suGuiwMarkerDialog.h"
#include "suGuiwMarkerDlg.h"
#include "suSweep.h"
#include "suTemperament.h"
#include "suWaveData.h"
#include "waveBeatPoint.h"
#include "waveSample.h"
#include "waveSampleSet.h"
#include "waveWinVolume.h"

namespace edsampmarkers {

using edsampaudio::SamplerWindow;
using edsampaudio::str;

typedef sudialog::DialogScript<waveWinVolume> VolumeScript;
typedef sudialog::DialogScript<suGuiwMarkerDlg> MarkerScript;
typedef sudialog::DialogScript<suGuiwMarkerDialog> SettingsScript;

// The questions asked, answered with g_answer.
std::vector<std::string> g_asked;
int g_answer = IDYES;
int answerBox(HWND__*, const char* text, const char*, unsigned) {
  g_asked.push_back(text ? text : "");
  return g_answer;
}

// A 16-bit mono 44100 Hz PCM WAVE file of frames samples of value.
void writeWave(const std::string& path, int frames, int16_t value) {
  std::ofstream out(path.c_str(), std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const uint32_t data = static_cast<uint32_t>(frames) * 2;
  out.write("RIFF", 4);
  u32(36 + data);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(44100);
  u32(44100 * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(data);
  for (int i = 0; i < frames; ++i) u16(static_cast<uint16_t>(value));
}

class Markers : public SamplerWindow {
protected:
  void SetUp() override {
    SamplerWindow::SetUp();
    g_asked.clear();
    g_answer = IDYES;
    boxBefore = qoMessageBoxInstall(&answerBox);
  }
  void TearDown() override {
    SamplerWindow::TearDown();
    qoMessageBoxInstall(boxBefore);
  }
  // One sound of the given length (silence, 44100 Hz, 16-bit mono).
  void openWith(double seconds, int kind = suGuiwEdSamp::samplerKindVoice) {
    sound = addSound("voice", seconds);
    ASSERT_NE(sound, nullptr);
    open(true, kind);
    ASSERT_EQ(editor->currentSound(), sound);
  }
  suWaveData& wave() { return sound->wave; }
  // A range marker S..E; looped with the loop point L when L >= 0.
  waveSample* addMarker(int32_t s, int32_t e, int32_t l = -1) {
    waveSample* m = wave().marks.createRange(s, e - s + 1);
    if (m && l >= 0) {
      m->looped = 1;
      m->loopStart = l;
    }
    return m;
  }
  // The marker becomes the wave's current one and the view shows it.
  void makeCurrent(waveSample* marker) {
    ASSERT_TRUE(wave().setCurrentMark(marker, true));
    editor->reloadWaveView();
    ASSERT_EQ(editor->waveView().currentMarker, marker);
  }
  waveSampleSet* addGrid(int32_t position, const char* name) {
    waveSampleSet* g = wave().sets.createAt(position);
    if (g) g->name = name;
    wave().sets.linkEnabled();
    return g;
  }
  // Loud frames (20000) from first on.
  void loudFrom(int32_t first) {
    for (int32_t i = first; i < wave().frameCount; ++i) {
      const int16_t v = 20000;
      memcpy(wave().framePtr(i), &v, 2);
    }
  }
  std::pair<int, int> selection() {
    int start = -1, count = -1;
    if (!wave().selection.hasSelection || !wave().selection.selection(&start, &count)) return {-1, -1};
    return {start, count};
  }
  bool modified() const { return doc.modified != 0; }
  // A left press and release at a point of the editor's client area.
  void press(int x, int y) {
    POINT at = {x, y};
    ClientToScreen(editor->hwnd, &at);
    SetCursorPos(at.x, at.y);
    SendMessageA(editor->hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    SendMessageA(editor->hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(editor->hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    sucontrols::pumpRounds();
  }

  suPerfItem* sound = nullptr;
  qoMessageBoxFn boxBefore = nullptr;
};

// ---- Selecting by S, L and E

TEST_F(Markers, SelectionFollowsTheMarkerFlags) {
  openWith(1.0);
  waveSample* m = addMarker(100, 199, 150);
  ASSERT_NE(m, nullptr);
  makeCurrent(m);
  struct Case {
    bool s, l, e;
    int start, count;  // -1: no selection, the cursor at cursor
    int cursor;
    int targetKind;
  } cases[] = {{true, true, false, 100, 51, -1, 3},  {false, true, true, 150, 50, -1, 3},
               {true, false, true, 100, 100, -1, 3}, {true, false, false, -1, -1, 100, 2},
               {false, true, false, -1, -1, 150, 2}, {false, false, true, -1, -1, 199, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.s << c.l << c.e);
    // A selection of before never survives a cursor-only choice.
    wave().select(10, 20);
    EXPECT_TRUE(editor->selectMarker(c.s, c.l, c.e));
    EXPECT_EQ(selection(), std::make_pair(c.start, c.count));
    if (c.cursor >= 0) {
      EXPECT_TRUE(wave().selection.cursorShown);
      EXPECT_EQ(wave().selection.cursorPosition, c.cursor);
    }
    // The record button follows what is now selected.
    EXPECT_EQ(editor->currentRecordTargetKind(), c.targetKind);
  }
  // Selecting changes nothing that is saved.
  EXPECT_FALSE(modified());
}

// The marker at the menu point is the one a menu command means, though
// another is current.
TEST_F(Markers, MenuPointMarkerWinsOverTheCurrentOne) {
  openWith(1.0);
  waveSample* first = addMarker(100, 199);
  waveSample* second = addMarker(20000, 29999);
  makeCurrent(first);
  suGuiwWaveView& view = editor->waveView();
  // Markers are hit only while the view shows them.
  view.markersShown = true;
  wave().select(0, 0);
  wave().selection.cursorShown = false;
  ASSERT_TRUE(view.captureMenuTarget(view.xOfSample(25000), view.waveTop + 5));
  ASSERT_EQ(view.menuTargetMarker(), second);
  EXPECT_TRUE(editor->selectMarker(true, false, true));
  EXPECT_EQ(selection(), std::make_pair(20000, 10000));
}

// ---- Marker kind

TEST_F(Markers, KindChangeSetsTheEndToTheStart) {
  openWith(1.0);
  waveSample* m = addMarker(100, 199, 150);
  makeCurrent(m);
  EXPECT_TRUE(editor->setMarkerKind(false));
  EXPECT_FALSE(m->hasEnd);
  EXPECT_EQ(m->startFrame, 100);
  EXPECT_EQ(m->endFrame, 100);
  // The loop point left outside comes back into the marker.
  EXPECT_EQ(m->loopStart, 100);
  EXPECT_TRUE(modified());
  EXPECT_TRUE(editor->setMarkerKind(true));
  EXPECT_TRUE(m->hasEnd);
  EXPECT_EQ(m->endFrame, 100);
}

// ---- Fitting to the waveform

TEST_F(Markers, MarkerStartMovesToTheFirstFrameReachingTheVolume) {
  openWith(1.0);
  loudFrom(1000);
  waveSample* m = addMarker(500, 2999, 2500);
  makeCurrent(m);
  {
    VolumeScript script({[](waveWinVolume& d) { sudialog::clickOn(d, d.okButton); }});
    EXPECT_TRUE(editor->fitMarkerStart());
    EXPECT_EQ(script.shown, 1);
    EXPECT_EQ(script.caption, "開始音量の設定");
  }
  EXPECT_EQ(m->startFrame, 1000);
  EXPECT_EQ(m->endFrame, 2999);
  EXPECT_EQ(m->loopStart, 2500);
  EXPECT_TRUE(modified());
}

TEST_F(Markers, FittingLeavesAStartWhereNothingReachesTheVolume) {
  openWith(1.0);
  loudFrom(1000);
  struct Case {
    const char* what;
    int32_t s, e;
    double decibels;
    bool ok;
  } cases[] = {{"silent stretch", 0, 900, -12.0, true},
               // The workstation's stored volume presets the dialog: at
               // 0 dB the loud frames are not loud enough.
               {"above every frame", 500, 2999, 0.0, true},
               {"cancelled", 500, 2999, -12.0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    waveSample* m = addMarker(c.s, c.e);
    makeCurrent(m);
    ws.gain.setDecibels(c.decibels);
    const bool ok = c.ok;
    VolumeScript script({[ok](waveWinVolume& d) {
      if (ok)
        sudialog::clickOn(d, d.okButton);
      else
        sudialog::clickOn(d, d.cancelButton);
    }});
    EXPECT_FALSE(editor->fitMarkerStart());
    EXPECT_EQ(script.shown, 1);
    EXPECT_FALSE(script.overran);
    EXPECT_EQ(m->startFrame, c.s);
  }
  EXPECT_FALSE(modified());
}

TEST_F(Markers, SelectionStartMovesAndItsEndStays) {
  openWith(1.0);
  loudFrom(1000);
  {
    // Without a selection there is nothing to fit: no dialog.
    wave().select(0, 0);
    VolumeScript script({[](waveWinVolume& d) { sudialog::clickOn(d, d.okButton); }});
    EXPECT_FALSE(editor->fitSelectionStart());
    EXPECT_EQ(script.shown, 0);
  }
  wave().select(500, 2500);
  {
    VolumeScript script({[](waveWinVolume& d) { sudialog::clickOn(d, d.okButton); }});
    EXPECT_TRUE(editor->fitSelectionStart());
    EXPECT_EQ(script.shown, 1);
  }
  EXPECT_EQ(selection(), std::make_pair(1000, 2000));
  EXPECT_EQ(editor->currentRecordTargetKind(), 3);
}

// ---- Deleting

TEST_F(Markers, DeleteAsksWithTheLabelAndNoChangesNothing) {
  openWith(1.0);
  waveSample* unnamed = addMarker(100, 199);
  waveSample* named = addMarker(300, 399);
  named->name = "M02";
  struct Case {
    waveSample* marker;
    const char* question;
  } cases[] = {{unnamed, "削除しますか？"}, {named, "M02 を削除しますか？"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.question);
    makeCurrent(c.marker);
    g_asked.clear();
    g_answer = IDNO;
    EXPECT_FALSE(editor->deleteMarker(editor.get()));
    ASSERT_EQ(g_asked, std::vector<std::string>{c.question});
    EXPECT_EQ(wave().marks.count(), 2);
    EXPECT_EQ(wave().currentMark, c.marker);
  }
  EXPECT_FALSE(modified());
  g_answer = IDYES;
  EXPECT_TRUE(editor->deleteMarker(editor.get()));
  EXPECT_EQ(wave().marks.count(), 1);
  EXPECT_EQ(wave().markAt(1), unnamed);
  EXPECT_EQ(wave().currentMark, nullptr);
  EXPECT_EQ(editor->waveView().currentMarker, nullptr);
  EXPECT_EQ(editor->currentRecordTargetKind(), 1);
  EXPECT_TRUE(modified());
}

TEST_F(Markers, DeletingAGridPointAsksWithItsName) {
  openWith(1.0, suGuiwEdSamp::samplerKindAudioTrack);
  waveSampleSet* first = addGrid(0, "G01");
  waveSampleSet* second = addGrid(22050, "G02");
  ASSERT_TRUE(wave().setCurrentSet(second, true));
  editor->reloadWaveView();
  g_answer = IDNO;
  EXPECT_FALSE(editor->deleteGridPoint(editor.get()));
  EXPECT_EQ(g_asked, std::vector<std::string>{"G02 を削除しますか？"});
  EXPECT_EQ(wave().sets.count(), 2);
  // An armed adjustment ends with the grid point it stretched.
  ASSERT_TRUE(editor->toggleTempoCell(suGuiwEdSamp::kStartAdjustId));
  g_answer = IDYES;
  EXPECT_TRUE(editor->deleteGridPoint(editor.get()));
  EXPECT_EQ(wave().sets.count(), 1);
  EXPECT_EQ(wave().setAt(1), first);
  EXPECT_EQ(wave().currentSet, nullptr);
  EXPECT_FALSE(first->hasNext);
  EXPECT_FALSE(editor->startAdjustBar.isChecked(suGuiwEdSamp::kStartAdjustId));
  EXPECT_FALSE(editor->waveView().stretchModeOn());
}

// ---- Creating through the view's dialog

TEST_F(Markers, MarkerDialogCreatesAMarkerOverTheSelection) {
  openWith(1.0, suGuiwEdSamp::samplerKindAudioTrack);
  wave().select(100, 100);
  ASSERT_TRUE(editor->waveView().captureMenuTarget(0, 0));
  {
    MarkerScript script({[](suGuiwMarkerDlg& d) { sudialog::clickOn(d, d.cancelButton); }});
    EXPECT_FALSE(editor->createOrChangeMarker(false));
    EXPECT_EQ(script.shown, 1);
  }
  EXPECT_EQ(wave().marks.count(), 0);
  EXPECT_FALSE(modified());
  ASSERT_TRUE(editor->waveView().captureMenuTarget(0, 0));
  {
    MarkerScript script({[](suGuiwMarkerDlg& d) { sudialog::clickOn(d, d.okButton); }});
    EXPECT_TRUE(editor->createOrChangeMarker(false));
    EXPECT_EQ(script.shown, 1);
  }
  ASSERT_EQ(wave().marks.count(), 1);
  waveSample* m = wave().markAt(1);
  EXPECT_EQ(m->startFrame, 100);
  EXPECT_EQ(m->endFrame, 199);
  EXPECT_EQ(wave().currentMark, m);
  // The audio track offers renaming: the dialog's default name.
  EXPECT_EQ(str(m->name), "M01");
  EXPECT_EQ(str(editor->markerLabelText()), "M01");
  // The dialog took the selection; the record target is the marker now.
  EXPECT_EQ(editor->currentRecordTargetKind(), 4);
  EXPECT_TRUE(modified());
}

// The settings dialog works on a copy: only OK reaches the marker.
TEST_F(Markers, MarkerSettingsChangeTheMarkerOnlyOnOk) {
  openWith(1.0);
  waveSample* m = addMarker(100, 199);
  m->name = "attack";
  makeCurrent(m);
  for (bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    SettingsScript script({
        [](suGuiwMarkerDialog& d) { sudialog::clickOn(d, d.nameField); },
        [](suGuiwMarkerDialog& d) { sudialog::typeIntoEditor(d, "Lead"); },
        [ok](suGuiwMarkerDialog& d) { sudialog::clickOn(d, ok ? d.okButton : d.cancelButton); },
    });
    EXPECT_EQ(editor->markerSettings(), ok);
    EXPECT_EQ(script.shown, 1);
    EXPECT_FALSE(script.overran);
    EXPECT_EQ(str(m->name), ok ? "Lead" : "attack");
    EXPECT_EQ(modified(), ok);
  }
  EXPECT_EQ(str(editor->markerField.text()), "Lead");
}

// A marker with its own file replaces the selection by the file's frames
// and covers them; a marker the replace took away is pointed at no more.
// Under "再生" nothing is asked and nothing changes.
TEST_F(Markers, MarkerWithAFileCoversTheFramesItBrought) {
  openWith(1.0, suGuiwEdSamp::samplerKindAudioTrack);
  char base[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, base);
  const std::string file =
      std::string(base) + "qomva-edsamp-markers-" + std::to_string(GetCurrentProcessId()) + ".wav";
  writeWave(file, 40, 1234);
  // The workstation opens the file dialog in the program's wave folder.
  struct FolderHost : edsampaudio::Host {
    qoStr waveFolder() override { return folder.c_str(); }
    std::string folder;
  } folderHost;
  folderHost.main = &owner;
  folderHost.folder = base;
  qoFileAccessApi api = qoFileAccessSystemApi();
  api.getOpenFileName = qoDialogScript::open;
  const qoFileAccessApi* apiBefore = qoFileAccess::installApi(&api);
  qoDialogScript::shared() = qoDialogScript();
  qoDialogScript::shared().answer = file;
  waveSample* before = addMarker(100, 199);
  waveSample* inside = addMarker(1010, 1020);
  makeCurrent(inside);

  ASSERT_TRUE(editor->startAudition());
  ASSERT_TRUE(editor->isAuditioning());
  wave().select(1000, 100);
  ASSERT_TRUE(editor->waveView().captureMenuTarget(0, 0));
  EXPECT_FALSE(editor->createOrChangeMarker(true));
  EXPECT_EQ(qoDialogScript::shared().opened, 0);
  EXPECT_EQ(wave().frameCount, 44100);
  editor->stopAudition(true);

  ASSERT_TRUE(editor->waveView().captureMenuTarget(0, 0));
  {
    MarkerScript script({[](suGuiwMarkerDlg& d) { sudialog::clickOn(d, d.okButton); }});
    EXPECT_TRUE(editor->createOrChangeMarker(true));
    EXPECT_EQ(script.shown, 1);
  }
  qoFileAccess::installApi(apiBefore);
  DeleteFileA(file.c_str());
  EXPECT_EQ(qoDialogScript::shared().opened, 1);
  EXPECT_EQ(wave().frameCount, 44100 - 100 + 40);
  int16_t v = 0;
  memcpy(&v, wave().framePtr(1000), 2);
  EXPECT_EQ(v, 1234);
  ASSERT_EQ(wave().marks.count(), 2);
  EXPECT_EQ(wave().markAt(1), before);
  waveSample* made = wave().markAt(2);
  EXPECT_EQ(made->startFrame, 1000);
  EXPECT_EQ(made->endFrame, 1039);
  EXPECT_EQ(editor->currentMarker(), made);
  EXPECT_EQ(editor->waveView().currentMarker, made);
  EXPECT_TRUE(modified());
}

// "マーカの変更(.wav)": the marker at the menu point keeps its name and
// settings and covers exactly the frames its file brought, as a marker
// made from a file does; the frame after them is the wave's own.
TEST_F(Markers, ChangingAMarkerWithAFileCoversTheFramesItBrought) {
  openWith(1.0, suGuiwEdSamp::samplerKindAudioTrack);
  char base[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, base);
  const std::string file = std::string(base) + "qomva-edsamp-change-" +
                           std::to_string(GetCurrentProcessId()) + ".wav";
  writeWave(file, 40, 1234);
  struct FolderHost : edsampaudio::Host {
    qoStr waveFolder() override { return folder.c_str(); }
    std::string folder;
  } folderHost;
  folderHost.main = &owner;
  folderHost.folder = base;
  qoFileAccessApi api = qoFileAccessSystemApi();
  api.getOpenFileName = qoDialogScript::open;
  const qoFileAccessApi* apiBefore = qoFileAccess::installApi(&api);
  qoDialogScript::shared() = qoDialogScript();
  qoDialogScript::shared().answer = file;
  waveSample* m = addMarker(1000, 1099, 1050);
  m->name = "attack";
  for (int32_t i = 1000; i < 1200; ++i) {
    const int16_t v = -7;
    memcpy(wave().framePtr(i), &v, 2);
  }
  suGuiwWaveView& view = editor->waveView();
  view.markersShown = true;
  wave().selection.reset();
  ASSERT_TRUE(view.captureMenuTarget(view.xOfSample(1050), view.waveTop + 5));
  ASSERT_EQ(view.menuTargetMarker(), m);
  {
    MarkerScript script({[](suGuiwMarkerDlg& d) { sudialog::clickOn(d, d.okButton); }});
    EXPECT_TRUE(editor->createOrChangeMarker(true));
    EXPECT_EQ(script.shown, 1);
  }
  qoFileAccess::installApi(apiBefore);
  DeleteFileA(file.c_str());
  EXPECT_EQ(wave().frameCount, 44100 - 100 + 40);
  ASSERT_EQ(wave().marks.count(), 1);
  ASSERT_EQ(wave().markAt(1), m);
  EXPECT_EQ(str(m->name), "attack");
  EXPECT_EQ(m->startFrame, 1000);
  EXPECT_EQ(m->endFrame, 1039);
  EXPECT_GE(m->loopStart, 1000);
  EXPECT_LE(m->loopStart, 1039);
  int16_t v = 0;
  memcpy(&v, wave().framePtr(1039), 2);
  EXPECT_EQ(v, 1234);
  memcpy(&v, wave().framePtr(1040), 2);
  EXPECT_EQ(v, -7);
  // A take into the marker replaces those frames only.
  int32_t start = -1, count = -1;
  EXPECT_TRUE(editor->recordTargetRange(start, count));
  EXPECT_EQ(start, 1000);
  EXPECT_EQ(count, 40);
}

// ---- Jumps

TEST_F(Markers, JumpsScrollToTheItemAndIgnoreIndexesPastTheLists) {
  openWith(10.0, suGuiwEdSamp::samplerKindAudioTrack);
  ASSERT_TRUE(editor->onChooseSpan(5));  // one second in view
  waveSample* a = addMarker(1000, 1999);
  waveSample* b = addMarker(300000, 300999);
  addGrid(200000, "G01");
  makeCurrent(a);
  suGuiwWaveView& view = editor->waveView();
  ASSERT_EQ(view.scrollPosition(), 0);
  struct Case {
    const char* what;
    std::function<bool()> call;
  } past[] = {{"marker 2", [&] { return editor->jumpToMarker(2, true); }},
              {"marker -1", [&] { return editor->jumpToMarker(-1, true); }},
              {"marker 99", [&] { return editor->jumpToMarker(99, true); }},
              {"grid 1", [&] { return editor->jumpToGridPoint(1, true); }},
              {"grid -1", [&] { return editor->jumpToGridPoint(-1, true); }},
              {"chosen marker 2", [&] { return editor->onChooseMarker(2); }},
              {"chosen grid 1", [&] { return editor->onChooseGrid(1); }},
              {"view marker 5", [&] { return editor->selectMarkerFromView(5); }},
              {"view grid 5", [&] { return editor->selectGridFromView(5); }}};
  for (const Case& c : past) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(c.call());
    EXPECT_EQ(wave().currentMark, a);
    EXPECT_EQ(view.scrollPosition(), 0);
    EXPECT_EQ(wave().viewStart, 0);
  }
  EXPECT_TRUE(editor->jumpToMarker(1, true));
  EXPECT_EQ(wave().currentMark, b);
  EXPECT_GT(view.scrollPosition(), 0);
  EXPECT_LE(view.scrollPosition(), 300000);
  EXPECT_GT(view.scrollPosition() + view.visibleSamples(), 300000);
  // The sound follows the view's first frame.
  EXPECT_EQ(wave().viewStart, view.scrollPosition());
  EXPECT_TRUE(editor->jumpToGridPoint(0, true));
  EXPECT_LE(view.scrollPosition(), 200000);
  EXPECT_GT(view.scrollPosition() + view.visibleSamples(), 200000);
  EXPECT_EQ(wave().viewStart, view.scrollPosition());
  // Without an audition the play position is the start.
  EXPECT_TRUE(editor->scrollToPlayPosition());
  EXPECT_EQ(view.scrollPosition(), 0);
  EXPECT_EQ(wave().viewStart, 0);
  // The list's choice makes the grid point current as well.
  EXPECT_TRUE(editor->onChooseGrid(0));
  EXPECT_EQ(wave().currentSet, wave().setAt(1));
  EXPECT_EQ(str(editor->gridPointField.text()), "G01");
}

// ---- Tempo-adjust cells and edit modes

TEST_F(Markers, ArmingOneTempoCellReleasesTheOther) {
  openWith(1.0, suGuiwEdSamp::samplerKindAudioTrack);
  waveSampleSet* g = addGrid(0, "G01");
  ASSERT_TRUE(wave().setCurrentSet(g, true));
  editor->reloadWaveView();
  wave().select(100, 100);
  suGuiwWaveView& view = editor->waveView();
  const int start = suGuiwEdSamp::kStartAdjustId, end = suGuiwEdSamp::kEndAdjustId;
  struct Case {
    int pressed;
    bool startOn, endOn;
  } cases[] = {{start, true, false}, {end, false, true}, {start, true, false}, {start, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pressed << c.startOn << c.endOn);
    EXPECT_TRUE(editor->toggleTempoCell(c.pressed));
    EXPECT_EQ(editor->startAdjustBar.isChecked(start), c.startOn);
    EXPECT_EQ(editor->endAdjustBar.isChecked(end), c.endOn);
    EXPECT_EQ(view.stretchFirstTempo, c.startOn);
    EXPECT_EQ(view.stretchSecondTempo, c.endOn);
  }
  // Arming cleared the selection the stretch would have pressed into.
  EXPECT_FALSE(wave().selection.hasSelection);
  EXPECT_FALSE(editor->toggleTempoCell(suGuiwEdSamp::kBeatsId));
  ASSERT_TRUE(editor->toggleTempoCell(end));
  EXPECT_TRUE(editor->refreshTempoCells());
  EXPECT_FALSE(editor->endAdjustBar.isChecked(end));
  EXPECT_FALSE(view.stretchModeOn());
}

TEST_F(Markers, EditModeSetsTheViewFlags) {
  openWith(1.0, suGuiwEdSamp::samplerKindAudioTrack);
  waveSampleSet* g = addGrid(0, "G01");
  ASSERT_TRUE(wave().setCurrentSet(g, true));
  suGuiwWaveView& view = editor->waveView();
  struct Case {
    int id, mode;
    bool grid, gridPlay, editing;
  } cases[] = {{1447, 1, false, false, false},
               {1448, 2, false, false, true},
               {1449, 3, true, false, true},
               {1450, 4, true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // An armed adjustment ends except when grid editing is chosen.
    ASSERT_TRUE(editor->toggleTempoCell(suGuiwEdSamp::kStartAdjustId));
    EXPECT_TRUE(editor->setEditMode(c.id));
    EXPECT_EQ(doc.sweep.mode, c.mode);
    EXPECT_EQ(view.gridMode, c.grid);
    EXPECT_EQ(view.gridPointsMode, c.gridPlay);
    EXPECT_EQ(view.editable, c.editing);
    EXPECT_EQ(editor->startAdjustBar.isChecked(suGuiwEdSamp::kStartAdjustId), c.id == 1449);
    editor->refreshTempoCells();
  }
  EXPECT_FALSE(editor->setEditMode(1451));
  EXPECT_EQ(doc.sweep.mode, 4);
}

TEST_F(Markers, GridModesShowMarkersWithoutAGrid) {
  openWith(1.0);
  EXPECT_TRUE(editor->setEditMode(suGuiwEdSamp::kModeGridPlayId));
  EXPECT_EQ(doc.sweep.mode, 2);
  EXPECT_FALSE(editor->waveView().gridMode);
  EXPECT_TRUE(editor->waveView().editable);
}

// In grid playback the pressed beat line becomes the grid point's current
// beat; in grid editing only the grid point becomes current.
TEST_F(Markers, GridEditTakesThePressedBeatInPlaybackOnly) {
  openWith(4.0, suGuiwEdSamp::samplerKindAudioTrack);
  waveSampleSet* g = addGrid(0, "G01");
  addGrid(88200, "G02");
  suGuiwWaveView& view = editor->waveView();
  for (int mode : {suGuiwEdSamp::kModeGridEditId, suGuiwEdSamp::kModeGridPlayId}) {
    SCOPED_TRACE(mode);
    ASSERT_TRUE(editor->setEditMode(mode));
    wave().clearCurrentBoth();
    g->beatIndex = 0;
    view.refreshGrids();
    ASSERT_GT(g->beatPoints.count(), 2);
    view.pressedGrid = g;
    view.hoverGrid = g;
    view.hoverGridLine = 2;
    const int beat = g->pointAt(2)->beat;
    ASSERT_NE(beat, 0);
    EXPECT_TRUE(editor->applyGridEdit());
    EXPECT_EQ(wave().currentSet, g);
    EXPECT_EQ(g->beatIndex, mode == suGuiwEdSamp::kModeGridPlayId ? beat : 0);
  }
  // The stretched grid point takes the line in every mode.
  ASSERT_TRUE(editor->setEditMode(suGuiwEdSamp::kModeGridEditId));
  wave().clearCurrentBoth();
  g->beatIndex = 0;
  view.refreshGrids();
  view.pressedGrid = nullptr;
  view.stretchGrid = g;
  view.hoverGrid = g;
  view.hoverGridLine = 1;
  EXPECT_TRUE(editor->applyGridEditAlways());
  EXPECT_EQ(wave().currentSet, g);
  EXPECT_EQ(g->beatIndex, g->pointAt(1)->beat);
  view.stretchGrid = nullptr;
  view.clearGridHover();
  // Nothing pending: nothing happens.
  EXPECT_FALSE(editor->applyGridEditAlways());
}

// ---- The marker's and tempo settings' values

TEST_F(Markers, ChoicesWriteTheMarkerAndTempoSettings) {
  openWith(1.0, suGuiwEdSamp::samplerKindAudioTrack);
  waveSample* m = addMarker(100, 199);
  waveSampleSet* g = addGrid(0, "G01");
  makeCurrent(m);
  g->keptByte = 4;
  m->keyInfo.setFineTune(0.3);
  EXPECT_TRUE(editor->setMarkerNote(60));
  EXPECT_EQ(m->keyInfo.rootKey, 60);
  EXPECT_TRUE(m->keyInfo.hasRootKey);
  EXPECT_DOUBLE_EQ(m->keyInfo.fineTune, 0.0);
  // The frequency is the workstation's tuning of that note.
  EXPECT_DOUBLE_EQ(m->keyInfo.rootFrequency, ws.temperamentFor(0)->noteFrequency(60));
  EXPECT_FALSE(editor->setMarkerNote(128));
  EXPECT_EQ(m->keyInfo.rootKey, 60);
  EXPECT_TRUE(editor->onChoosePerformanceSource(3));
  EXPECT_EQ(m->curve.controller, 3);
  EXPECT_FALSE(editor->onChoosePerformanceSource(5));
  EXPECT_TRUE(editor->onChooseEnvelope(2));
  EXPECT_EQ(m->curve.shape, 2);
  EXPECT_FALSE(editor->onChooseEnvelope(0));
  EXPECT_EQ(m->curve.shape, 2);
  // The tempo settings are the current grid point's.
  ASSERT_TRUE(wave().setCurrentSet(g, false));
  EXPECT_EQ(str(editor->tempoName()), "G01");
  EXPECT_TRUE(editor->onChooseNoteLength(6));
  EXPECT_EQ(g->beatUnit, 6);
  EXPECT_FALSE(editor->onChooseNoteLength(9));
  EXPECT_EQ(g->beatUnit, 6);
  EXPECT_TRUE(editor->onChooseBeats(3));
  EXPECT_EQ(g->keptByte, 3);
  EXPECT_FALSE(editor->onChooseBeats(0));
  EXPECT_FALSE(editor->onChooseBeats(33));
  EXPECT_EQ(g->keptByte, 3);
  EXPECT_TRUE(modified());
}

TEST_F(Markers, LabelIsTheMarkersDisplayText) {
  openWith(1.0);
  EXPECT_EQ(str(editor->markerLabelText()), "");
  waveSample* m = addMarker(100, 199);
  m->name = "attack";
  makeCurrent(m);
  EXPECT_EQ(str(editor->markerLabelText()), "attack");
  m->keyInfo.rootKey = 60;
  m->keyInfo.hasRootKey = 1;
  EXPECT_EQ(str(editor->markerLabelText()), str(m->keyInfo.rootKeyName()));
  EXPECT_NE(str(editor->markerLabelText()), "attack");
}

// "名変" opens the in-place editor with the name; Enter names the marker
// (the text comes back as 1474).
TEST_F(Markers, RenameTypesTheMarkersName) {
  openWith(1.0, suGuiwEdSamp::samplerKindAudioTrack);
  waveSample* m = addMarker(100, 199);
  m->name = "attack";
  makeCurrent(m);
  ASSERT_TRUE(editor->renameMarker());
  HWND edit = editor->editor.hwnd;
  ASSERT_NE(edit, nullptr);
  char text[64] = {};
  GetWindowTextA(edit, text, sizeof text);
  EXPECT_STREQ(text, "attack");
  SendMessageA(edit, EM_SETSEL, 0, -1);
  for (const char* k = "Lead"; *k; ++k) SendMessageA(edit, WM_CHAR, (WPARAM)(unsigned char)*k, 1);
  SendMessageA(edit, WM_KEYDOWN, VK_RETURN, 1);
  sucontrols::pumpRounds();
  EXPECT_EQ(str(m->name), "Lead");
  EXPECT_TRUE(modified());
}

// ---- What follows the marker and grid-point commands

// The mode cells pressed in the window: leaving grid editing ends an armed
// tempo adjustment, as the mode operation does; a stretch left armed would
// keep the view in stretch mode, where markers are neither hovered nor
// offered in the menu.
TEST_F(Markers, ModeCellsPressedInTheWindowEndAnArmedAdjustment) {
  openWith(1.0, suGuiwEdSamp::samplerKindAudioTrack);
  waveSampleSet* g = addGrid(0, "G01");
  ASSERT_TRUE(wave().setCurrentSet(g, true));
  suGuiwWaveView& view = editor->waveView();
  struct Case {
    int id, mode;
    bool armed;
  } cases[] = {{suGuiwEdSamp::kModeMarkerId, 2, false},
               {suGuiwEdSamp::kModeTimeId, 1, false},
               {suGuiwEdSamp::kModeGridPlayId, 4, false},
               {suGuiwEdSamp::kModeGridEditId, 3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    ASSERT_TRUE(editor->setEditMode(suGuiwEdSamp::kModeGridEditId));
    ASSERT_TRUE(editor->toggleTempoCell(suGuiwEdSamp::kStartAdjustId));
    ASSERT_TRUE(view.stretchModeOn());
    const suGuiwChoiceItem* cell = nullptr;
    for (const auto& item : editor->modeChoice.cells)
      if (item->id == c.id) cell = item.get();
    ASSERT_NE(cell, nullptr);
    press(cell->area.x + cell->area.width / 2, cell->area.y + cell->area.height / 2);
    EXPECT_EQ(doc.sweep.mode, c.mode);
    EXPECT_EQ(editor->startAdjustBar.isChecked(suGuiwEdSamp::kStartAdjustId), c.armed);
    EXPECT_EQ(view.stretchFirstTempo, c.armed);
    EXPECT_EQ(view.stretchModeOn(), c.armed);
    editor->refreshTempoCells();
  }
}

// The stored record target (what a take replaces, and the record button's
// caption) follows every command that makes another marker or grid point
// current or moves the current marker's ends.
TEST_F(Markers, RecordTargetFollowsTheCurrentMarkerAndGridPoint) {
  openWith(1.0, suGuiwEdSamp::samplerKindAudioTrack);
  loudFrom(150);
  waveSample* a = addMarker(100, 199, 150);
  addMarker(1000, 1999);
  waveSampleSet* g = addGrid(22050, "G01");
  suGuiwWaveView& view = editor->waveView();
  struct Case {
    const char* what;
    std::function<bool()> call;
    int kind;
    int32_t start, count;
  } cases[] = {
      {"marker chosen from the list", [&] { return editor->onChooseMarker(1); }, 4, 1000, 1000},
      {"marker chosen from the menu",
       [&] {
         SendMessageA(editor->hwnd, WM_COMMAND, suGuiwEdSamp::kMarkerItemFirst + 1, 0);
         return wave().currentMark == wave().markAt(2);
       },
       4, 1000, 1000},
      {"kind changed to a position marker", [&] { return editor->setMarkerKind(false); }, 4, 100, 0},
      {"start fitted to the waveform",
       [&] {
         VolumeScript script({[](waveWinVolume& d) { sudialog::clickOn(d, d.okButton); }});
         return editor->fitMarkerStart();
       },
       4, 150, 50},
      {"grid point chosen from the list", [&] { return editor->onChooseGrid(0); }, 5, 22050, 0},
      {"stretched grid point taken",
       [&] {
         view.stretchGrid = g;
         const bool taken = editor->applyGridEditAlways();
         view.stretchGrid = nullptr;
         return taken;
       },
       5, 22050, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    a->hasEnd = 1;
    a->startFrame = 100;
    a->endFrame = 199;
    a->loopStart = 150;
    wave().selection.reset();
    makeCurrent(a);
    view.clearGridHover();
    ASSERT_TRUE(editor->updateRecordTarget());
    ASSERT_EQ(editor->currentRecordTargetKind(), 4);
    EXPECT_TRUE(c.call());
    int32_t start = -1, count = -1;
    EXPECT_TRUE(editor->recordTargetRange(start, count));
    EXPECT_EQ(editor->currentRecordTargetKind(), c.kind);
    EXPECT_EQ(start, c.start);
    EXPECT_EQ(count, c.count);
    EXPECT_EQ(str(editor->recordButton.label), str(editor->recordCaption(c.kind)));
  }
}

// A grid point's lines are where the grid point is after the view scrolled
// or zoomed: jumping to a grid point off screen shows it there.
TEST_F(Markers, GridLinesFollowTheViewAfterAJumpOrAZoom) {
  openWith(10.0, suGuiwEdSamp::samplerKindAudioTrack);
  ASSERT_TRUE(editor->onChooseSpan(5));  // one second in view
  waveSampleSet* g = addGrid(200000, "G01");
  ASSERT_TRUE(editor->setEditMode(suGuiwEdSamp::kModeGridEditId));
  suGuiwWaveView& view = editor->waveView();
  ASSERT_TRUE(editor->refreshGridList());
  ASSERT_EQ(view.scrollPosition(), 0);
  const int y = view.waveTop + view.areaHeight / 2;
  struct Case {
    const char* what;
    std::function<bool()> call;
  } cases[] = {{"jump", [&] { return editor->jumpToGridPoint(0, true); }},
               {"zoom out", [&] { return editor->zoomStep(-1); }},
               {"whole sound", [&] { return editor->zoomAll(); }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(c.call());
    const int x = view.xOfSample(200000);
    ASSERT_GE(x, view.x0);
    ASSERT_LT(x, view.x0 + view.areaWidth);
    int line = -1;
    EXPECT_EQ(view.hitGridLine(x, y, &line), g);
    EXPECT_EQ(line, 0);
  }
}

// A grid point runs to the next one switched on: after a drag (the view
// moves the grid point and reports each move) and after "ｸﾞﾘｯﾄﾞ" switches
// one off or on, the chain follows, in the order of the positions.
TEST_F(Markers, GridPointsChainAgainAfterADragOrASwitch) {
  openWith(4.0, suGuiwEdSamp::samplerKindAudioTrack);
  ASSERT_TRUE(editor->setEditMode(suGuiwEdSamp::kModeGridEditId));
  ASSERT_TRUE(editor->zoomAll());
  waveSampleSet* a = addGrid(0, "G01");
  waveSampleSet* b = addGrid(44100, "G02");
  waveSampleSet* c = addGrid(132300, "G03");
  auto moved = [&](waveSampleSet* g, int32_t to) {
    g->setPosition(to);
    SendMessageA(editor->hwnd, WM_COMMAND, suGuiwEdSamp::kWaveViewId, suGuiwWaveView::kGridDragMoved);
  };
  auto gridCheck = [&](waveSampleSet* g) {
    ASSERT_TRUE(wave().setCurrentSet(g, true));
    SendMessageA(editor->hwnd, WM_COMMAND, suGuiwEdSamp::kGridCheckId, 0);
  };
  struct Case {
    const char* what;
    std::function<void()> act;
    std::vector<waveSampleSet*> order;
    int32_t aRunsTo;
  } cases[] = {
      {"dragged on", [&] { moved(b, 88200); }, {a, b, c}, 88200},
      {"dragged past the next", [&] { moved(b, 150000); }, {a, c, b}, 132300},
      {"switched off", [&] { gridCheck(b); }, {a, b, c}, 132300},
      {"switched on again", [&] { gridCheck(b); }, {a, b, c}, 44100},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    k.act();
    std::vector<waveSampleSet*> order;
    for (int i = 1; i <= wave().sets.count(); ++i) order.push_back(wave().setAt(i));
    EXPECT_EQ(order, k.order);
    EXPECT_TRUE(a->hasNext);
    EXPECT_EQ(a->nextPosition, k.aRunsTo);
    // The lines of the first grid point end where it runs to (its beats
    // are half a second long).
    ASSERT_GT(a->beatPoints.count(), 0);
    const waveBeatPoint* last = a->pointAt(a->beatPoints.count() - 1);
    EXPECT_LE(last->frame, k.aRunsTo);
    EXPECT_GT(last->frame, k.aRunsTo - 22050);
    // Back to where each case starts from.
    if (k.order[1] == c) moved(b, 44100);
    if (k.aRunsTo == 88200) moved(b, 44100);
  }
}

// ---- Nothing to act on

TEST_F(Markers, WithoutASoundOrMarkerEveryCommandDoesNothing) {
  openWith(1.0, suGuiwEdSamp::samplerKindAudioTrack);
  wave().select(100, 100);
  auto commands = [&]() {
    struct Case {
      const char* what;
      std::function<bool()> call;
    } cases[] = {
        {"delete", [&] { return editor->deleteMarker(editor.get()); }},
        {"settings", [&] { return editor->markerSettings(); }},
        {"select", [&] { return editor->selectMarker(true, false, true); }},
        {"kind", [&] { return editor->setMarkerKind(false); }},
        {"fit", [&] { return editor->fitMarkerStart(); }},
        {"delete grid", [&] { return editor->deleteGridPoint(editor.get()); }},
        {"jump", [&] { return editor->jumpToMarker(0, true); }},
        {"jump grid", [&] { return editor->jumpToGridPoint(0, true); }},
        {"rename", [&] { return editor->renameMarker(); }},
        {"note list", [&] { return editor->markerNoteList(suGuiwEdSamp::kNoteListId); }},
        {"note", [&] { return editor->setMarkerNote(60); }},
        {"view marker", [&] { return editor->selectMarkerFromView(0); }},
        {"chosen marker", [&] { return editor->onChooseMarker(0); }},
        {"view grid", [&] { return editor->selectGridFromView(0); }},
        {"chosen grid", [&] { return editor->onChooseGrid(0); }},
        {"rename tempo", [&] { return editor->renameTempo(); }},
        {"grid edit", [&] { return editor->applyGridEdit(); }},
        {"grid edit always", [&] { return editor->applyGridEditAlways(); }},
        {"source", [&] { return editor->onChoosePerformanceSource(1); }},
        {"envelope", [&] { return editor->onChooseEnvelope(1); }},
        {"note length", [&] { return editor->onChooseNoteLength(4); }},
        {"beats", [&] { return editor->onChooseBeats(4); }},
        {"tempo cell", [&] { return editor->toggleTempoCell(suGuiwEdSamp::kStartAdjustId); }},
    };
    VolumeScript volume({});
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      EXPECT_FALSE(c.call());
    }
    EXPECT_EQ(volume.shown, 0);
  };
  {
    SCOPED_TRACE("no marker");
    commands();
    EXPECT_EQ(selection(), std::make_pair(100, 100));
  }
  editor->trackGrid().selectTrack(nullptr);
  ASSERT_EQ(editor->currentSound(), nullptr);
  {
    SCOPED_TRACE("no sound");
    commands();
    EXPECT_FALSE(editor->createOrChangeMarker(false));
    EXPECT_FALSE(editor->createGridPoint());
    EXPECT_FALSE(editor->fitSelectionStart());
    EXPECT_FALSE(editor->scrollToPlayPosition());
    EXPECT_FALSE(editor->setEditMode(suGuiwEdSamp::kModeTimeId));
    EXPECT_FALSE(editor->markerChanged(true, true));
    EXPECT_FALSE(editor->refreshGridList());
    EXPECT_EQ(str(editor->markerLabelText()), "");
    EXPECT_EQ(str(editor->tempoName()), "");
  }
  EXPECT_TRUE(g_asked.empty());
  EXPECT_FALSE(modified());
  EXPECT_EQ(wave().marks.count(), 0);
  EXPECT_EQ(wave().sets.count(), 0);
}

}  // namespace edsampmarkers
