// The track and analyser page in a real tone editor window over a started
// workstation: the display interval ladder by its buttons, deleting tracks
// (asked first; the first and the only one), the strip's menu commands on a
// generated track through a real secondary press and the menu answerer, a
// range saved as a WAVE file that sox reads back on the host
// (tools/wave-check.py check, QO_TONE_TRACKS_OUT), the analysis size
// through the workstation's queue, and a track deleted or left while its
// preview plays and the filter dialog is bound to it.
#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../../base/ui/qoDialogScript.h"
#include "../controls/suControlTestUtil.h"
#include "qoColorSet.h"
#include "qoDraw.h"
#include "qoFileAccess.h"
#include "qoFileAccessApi.h"
#include "qoMessageBox.h"
#include "qoPopupMenu.h"
#include "suFilterStage.h"
#include "suGuiwEdTone.h"
#include "suGuiwToneTrack.h"
#include "suSampleVoice.h"
#include "suToneTrack.h"
#include "suVoiceSetup.h"
#include "suWs.h"
#include "waveOpContext.h"

namespace tonetrack {

using sucontrols::pumpRounds;

std::string str(const qoStr& text) { return text.text() ? text.text() : ""; }

// The tone editor window as the sound layer panel would compose it: the
// page's rows and strip, its events handed to the page; the edits it
// reports are counted.
class TrackEditor : public suGuiwEdTone {
public:
  TrackEditor() {
    deleteOnDestroy = false;
    storedPosition.set(0, 0);
  }
  bool markChanged(bool) override {
    ++changes;
    return true;
  }
  bool preferredSize(int& w, int& h) override {
    w = 1100;
    h = 160;
    return true;
  }
  bool onLayout() override {
    const int g = page.style->layout.cellGap;
    int y = page.layoutFirstRow(g, g);
    const int x = page.layoutAnalyserGroup(g, y);
    page.layoutRangeGroup(x, y);
    page.layoutStrip(g, y + page.style->layout.rowHeight + g, 1000);
    return true;
  }
  bool drawContent(qoDraw& d) override {
    RECT all = {0, 0, clientRect.width, clientRect.height};
    d.fillRect(all, RGB(30, 30, 30));
    return page.draw(&d, 0, 0);
  }
  int controlsPointerDown(qoCtrlEvent* e) override { return page.onMouseDown(e); }
  int offerToChildren(qoCtrlEvent* e) override { return page.onMouseMove(e); }
  int controlsPointerUp(qoCtrlEvent* e) override { return page.onMouseUp(e); }
  bool controlsCommand(qoWin* w, WPARAM wp, LPARAM lp) override {
    return page.command(w, wp, lp) || suGuiwEdTone::controlsCommand(w, wp, lp);
  }
  int controlsEditedText(qoWin* w, int id, qoStr text) override {
    return page.editedText(w, id, text) ? 1 : suGuiwEdTone::controlsEditedText(w, id, text);
  }
  suGuiwToneTrack page;
  int changes = 0;
};

std::vector<std::string> g_boxes;
int g_boxAnswer = IDYES;
int recordBox(HWND__*, const char* text, const char*, unsigned) {
  g_boxes.push_back(text ? text : "");
  return g_boxAnswer;
}
int g_menuAnswer = 0;
int answerMenu(HMENU, UINT, int, int, HWND) { return g_menuAnswer; }

struct FileDialogs {
  const qoFileAccessApi* before = nullptr;
  qoFileAccessApi api;
  explicit FileDialogs(const std::string& answer) {
    qoDialogScript& files = qoDialogScript::shared();
    files = qoDialogScript();
    files.answer = answer;
    api = qoFileAccessSystemApi();
    api.getOpenFileName = qoDialogScript::open;
    api.getSaveFileName = qoDialogScript::save;
    before = qoFileAccess::installApi(&api);
  }
  ~FileDialogs() { qoFileAccess::installApi(before); }
};

std::string hostFolder(const char* variable) {
  char value[MAX_PATH] = {0};
  const DWORD n = GetEnvironmentVariableA(variable, value, sizeof value);
  return n > 0 && n < sizeof value ? std::string(value) : std::string();
}

class TrackPage : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    ws.startUp(0);
    ws.setOutputFormat(44100.0, 16, kFrames);
    out.assign(kFrames * 2, 0);
    boxBefore = qoMessageBoxInstall(&recordBox);
    menuBefore = qoPopupMenuInstall(&answerMenu);
    g_boxes.clear();
    g_boxAnswer = IDYES;
    g_menuAnswer = 0;
    // Ordinary tracks only: the tone's own sound is never deleted.
    state.tracks.clear();
    state.clearTrack();
  }
  void TearDown() override {
    if (editor.hwnd) editor.destroyWindow();
    pumpRounds();
    qoPopupMenuInstall(menuBefore);
    qoMessageBoxInstall(boxBefore);
    owner.destroyWindow();
  }
  // A track of the seconds at 44100 Hz, 16-bit mono, sample i = (i * 7) %
  // 20000 - 10000.
  suToneTrack* addTrack(const char* name, double seconds) {
    suToneTrack* t = state.tracks.addTrack();
    t->name = name;
    const int32_t frames = (int32_t)(seconds * 44100.0);
    t->createSilence(frames, 44100.0, 2);
    int16_t* s = reinterpret_cast<int16_t*>(t->audio.data);
    for (int32_t i = 0; i < frames; ++i) s[i] = sampleAt(i);
    t->applySettings();
    return t;
  }
  // Every track goes, the page told first as the owners must.
  void dropAll() {
    while (state.tracks.count() > 0) {
      editor.page.forgetTrack(state.tracks.at(0));
      state.tracks.removeAt(0);
    }
    state.clearTrack();
  }
  static int16_t sampleAt(int32_t i) { return (int16_t)((i * 7) % 20000 - 10000); }
  void open(suToneTrack* current) {
    if (current) state.selectTrack(current);
    ASSERT_TRUE(editor.page.attachContext(&editor, &state, &ws));
    ASSERT_TRUE(editor.open(owner));
    pumpRounds();
    editor.changes = 0;
  }
  void send(UINT msg, int x, int y, WPARAM keys) {
    POINT p = {x, y};
    ClientToScreen(editor.hwnd, &p);
    SetCursorPos(p.x, p.y);
    SendMessageA(editor.hwnd, msg, keys, MAKELPARAM(x, y));
    pumpRounds();
  }
  void click(const qoCtrl& c) {
    const int x = c.rect.x + c.rect.width / 2, y = c.rect.y + c.rect.height / 2;
    send(WM_LBUTTONDOWN, x, y, MK_LBUTTON);
    send(WM_LBUTTONUP, x, y, 0);
  }
  // A secondary press on the strip at the sample; the menu answers command.
  void menu(int command, int32_t sample) {
    qoRect area;
    ASSERT_TRUE(editor.page.strip.waveAreaTo(&area));
    const int x = editor.page.strip.xOfSample(sample);
    const int y = area.y + (area.height > 2 ? area.height / 2 : 0);
    g_menuAnswer = command;
    send(WM_RBUTTONDOWN, x, y, MK_RBUTTON);
    send(WM_RBUTTONUP, x, y, 0);
    g_menuAnswer = 0;
  }
  void block() {
    ws.render(out.data(), kFrames, 7, position);
    position += kFrames;
    pumpRounds();
  }
  int renderVoices() {
    std::vector<double> left(512, 0.0), right(512, 0.0);
    ws.voices.render(left.data(), right.data(), 512, 1.0);
    pumpRounds();
    return ws.voices.count();
  }
  suGuiwToneTrack& page() { return editor.page; }

  static constexpr int kFrames = 512;
  sucontrols::ToolOwner owner;
  suWs ws;
  suVoiceSetup state;
  TrackEditor editor;
  std::vector<int16_t> out;
  int position = 0;
  qoMessageBoxFn boxBefore = nullptr;
  qoPopupMenuFn menuBefore = nullptr;
};

// ---- layout

// The rows the sound layer panel places: widths from the left, a gap
// between groups, a label directly followed by its control; the answers
// are where the next row or group starts.
TEST_F(TrackPage, TheRowsAndGroupsAreLaidOutLeftToRight) {
  suGuiwToneTrack& p = page();
  const int g = p.style->layout.cellGap;
  const int r = p.style->layout.rowHeight;
  EXPECT_EQ(10 + g + r, p.layoutFirstRow(0, 10));
  const struct {
    const qoCtrl* c;
    int x, w;
  } first[] = {{&p.trackLabel, 0, 35},
               {&p.trackField, 35, 80},
               {&p.renameButton, 115 + g, 50},
               {&p.filterButton, 115 + 4 * g + 150, 50},
               {&p.gainLabel, 115 + 5 * g + 200, 85},
               {&p.gainSlider, 115 + 5 * g + 285, 100},
               {&p.playCheck, 115 + 6 * g + 470, 24},
               {&p.recordSlider, 115 + 7 * g + 703, 100}};
  for (const auto& c : first) {
    EXPECT_EQ(c.x, c.c->rect.x) << c.w;
    EXPECT_EQ(c.w, c.c->rect.width);
    EXPECT_EQ(10, c.c->rect.y);
    EXPECT_EQ(r, c.c->rect.height);
  }
  const int afterAnalyser = p.layoutAnalyserGroup(5, 40);
  EXPECT_EQ(5 + 50 + 24 + 100 + g + 35 + 100 + g + 45 + 45 + g, afterAnalyser);
  EXPECT_EQ(5 + 50 + 24 + 100 + g + 35 + 100 + g + 45, p.bitsField.rect.x);
  const int afterRange = p.layoutRangeGroup(afterAnalyser, 40);
  EXPECT_EQ(afterAnalyser + 35 + 80 + g + 60 + g + 60 + g + 70 + g + 70 + g + 50 + g, afterRange);
  EXPECT_EQ(afterAnalyser + 35 + 80 + g + 60 + g, p.intervalField.rect.x);
  EXPECT_EQ(60, p.intervalField.rect.width);
  EXPECT_EQ(90 + 50, p.layoutStrip(3, 90, 700));
  EXPECT_EQ(700, p.strip.rect.width);
  EXPECT_EQ(50, p.strip.rect.height);
  EXPECT_EQ(2 * (r + g) + 50, p.preferredHeight());
}

// ---- display interval

TEST_F(TrackPage, ZoomStopsAtBothEndsOfTheLadder) {
  suToneTrack* t = addTrack("A", 2.0);
  open(t);
  const struct {
    int from;
    const qoCtrl* button;
    int to;
  } cases[] = {{1, &page().zoomInButton, 1},  {10, &page().zoomOutButton, 10},
               {5, &page().zoomInButton, 4},  {5, &page().zoomOutButton, 6}};
  for (const auto& c : cases) {
    state.modeCode = c.from;
    page().showValues();
    click(*c.button);
    EXPECT_EQ(c.to, state.modeCode) << c.from;
    EXPECT_EQ(str(page().intervalList.choices.labelForValue(c.to)), str(page().intervalField.text()));
  }
  // The strip shows the interval's frames.
  state.modeCode = 6;
  click(page().zoomInButton);
  EXPECT_EQ(44100, page().strip.visibleSamples());
}

TEST_F(TrackPage, WholePicksTheShortestIntervalThatHoldsTheTrack) {
  const struct {
    double seconds;  // 0: no track
    int code;
    const char* label;
  } cases[] = {{40.0, 10, "30s"}, {3.0, 7, "5s"}, {0.04, 1, "0.05s"}, {0.0, 8, "10s"}};
  for (const auto& c : cases) {
    dropAll();
    suToneTrack* t = c.seconds > 0.0 ? addTrack("A", c.seconds) : nullptr;
    if (!editor.hwnd) open(t);
    else {
      if (t) state.selectTrack(t);
      page().attachTrack();
    }
    state.modeCode = 2;
    click(page().wholeButton);
    EXPECT_EQ(c.code, state.modeCode) << c.seconds;
    EXPECT_EQ(c.label, str(page().intervalField.text()));
  }
}

// ---- tracks

TEST_F(TrackPage, DeletingAsksAndMakesTheTrackBeforeOrTheFirstCurrent) {
  suToneTrack* a = addTrack("A", 0.5);
  addTrack("B", 0.5);
  suToneTrack* c = addTrack("C", 0.5);
  open(c);
  g_boxAnswer = IDNO;
  click(page().deleteButton);
  ASSERT_EQ(1u, g_boxes.size());
  EXPECT_EQ("ﾄﾗｯｸ「 C 」を削除しますか？", g_boxes[0]);
  EXPECT_EQ(3, state.tracks.count());
  EXPECT_EQ(0, editor.changes);
  g_boxAnswer = IDYES;
  click(page().deleteButton);
  ASSERT_EQ(2, state.tracks.count());
  EXPECT_EQ("B", str(page().currentTrack()->name));
  EXPECT_EQ("B", str(page().trackField.text()));
  EXPECT_GT(editor.changes, 0);
  // The first one deleted: the new first one is current.
  state.selectTrack(a);
  page().attachTrack();
  click(page().deleteButton);
  ASSERT_EQ(1, state.tracks.count());
  EXPECT_EQ("B", str(page().currentTrack()->name));
  EXPECT_FALSE(page().deleteButton.disabled);
  // The only one: none is left, and rename and delete are off.
  click(page().deleteButton);
  EXPECT_EQ(0, state.tracks.count());
  EXPECT_EQ(nullptr, page().currentTrack());
  EXPECT_EQ(nullptr, state.currentTrack);
  EXPECT_TRUE(page().deleteButton.disabled);
  EXPECT_TRUE(page().renameButton.disabled);
  EXPECT_EQ(0, page().strip.totalSamples());
  const size_t asked = g_boxes.size();
  click(page().deleteButton);
  EXPECT_EQ(asked, g_boxes.size());
}

TEST_F(TrackPage, TheTonesOwnSoundIsNeitherRenamedNorDeleted) {
  suToneTrack* sound = state.tracks.addSound();
  sound->createSilence(4410, 44100.0, 2);
  open(sound);
  EXPECT_TRUE(page().deleteButton.disabled);
  EXPECT_TRUE(page().renameButton.disabled);
  EXPECT_FALSE(page().deleteTrack());
  EXPECT_EQ(1, state.tracks.count());
  EXPECT_TRUE(g_boxes.empty());
}

TEST_F(TrackPage, AddInsertsANamedTrackAtTheCurrentOneAndMakesItCurrent) {
  addTrack("Tr01", 0.5);
  suToneTrack* b = addTrack("B", 0.5);
  open(b);
  click(page().addButton);
  ASSERT_EQ(3, state.tracks.count());
  suToneTrack* added = page().currentTrack();
  ASSERT_NE(nullptr, added);
  EXPECT_EQ(1, state.tracks.indexOf(added));
  EXPECT_EQ("Tr02", str(added->name));
  EXPECT_DOUBLE_EQ(44100.0, added->audio.sampleRate);
  EXPECT_EQ(added->audio.frameCount, added->working.frameCount);
  EXPECT_EQ(&added->working.filter, page().filterDialog.filter);
  EXPECT_GT(editor.changes, 0);
}

TEST_F(TrackPage, RenameTakesTheEditedTextFromTheEditorOverTheTrackField) {
  suToneTrack* t = addTrack("A", 0.5);
  open(t);
  click(page().renameButton);
  HWND edit = FindWindowExA(editor.hwnd, nullptr, "EDIT", nullptr);
  ASSERT_NE(nullptr, edit);
  SetWindowTextA(edit, "Bass");
  SendMessageA(edit, WM_KEYDOWN, VK_RETURN, 0);
  SendMessageA(edit, WM_CHAR, VK_RETURN, 0);
  pumpRounds();
  EXPECT_EQ("Bass", str(t->name));
  EXPECT_EQ("Bass", str(page().trackField.text()));
  EXPECT_GT(editor.changes, 0);
}

// ---- the strip's menu

// Each command through a secondary press inside a selection of frames
// 1000 .. 1499 of a generated two-second track: it acts on exactly that
// range, the working copy follows the wave, and the editor hears of it.
TEST_F(TrackPage, EveryStripCommandActsOnTheSelectionAndReattachesTheTrack) {
  static constexpr int32_t kStart = 1000, kLength = 500, kTotal = 88200;
  const struct {
    int command;
    std::function<void(suToneTrack*)> check;
  } cases[] = {
      {2029,
       [](suToneTrack* t) {
         EXPECT_FALSE(t->audio.selection.hasSelection);
         EXPECT_EQ(kTotal, t->audio.frameCount);
       }},
      {2030,
       [](suToneTrack* t) {
         const int16_t* s = reinterpret_cast<const int16_t*>(t->audio.data);
         int top = 0;
         for (int32_t i = kStart; i < kStart + kLength; ++i) top = std::max(top, std::abs((int)s[i]));
         EXPECT_GT(top, 30000);
         EXPECT_EQ(sampleAt(kStart - 1), s[kStart - 1]);
         EXPECT_EQ(sampleAt(kStart + kLength), s[kStart + kLength]);
       }},
      {2031,
       [](suToneTrack* t) {
         const int16_t* s = reinterpret_cast<const int16_t*>(t->audio.data);
         for (int32_t i = kStart; i < kStart + kLength; ++i) ASSERT_EQ(0, s[i]) << i;
         EXPECT_EQ(sampleAt(kStart - 1), s[kStart - 1]);
         EXPECT_EQ(sampleAt(kStart + kLength), s[kStart + kLength]);
         EXPECT_EQ(kTotal, t->audio.frameCount);
       }},
      {2033,
       [](suToneTrack* t) {
         ASSERT_EQ(kLength, t->audio.frameCount);
         const int16_t* s = reinterpret_cast<const int16_t*>(t->audio.data);
         for (int32_t i = 0; i < kLength; ++i) ASSERT_EQ(sampleAt(kStart + i), s[i]) << i;
       }},
      {2037,
       [](suToneTrack* t) {
         ASSERT_EQ(kTotal - kLength, t->audio.frameCount);
         const int16_t* s = reinterpret_cast<const int16_t*>(t->audio.data);
         EXPECT_EQ(sampleAt(kStart + kLength), s[kStart]);
       }},
      {2034,
       [this](suToneTrack* t) {
         EXPECT_EQ(kTotal - kLength, t->audio.frameCount);
         ASSERT_TRUE(ws.clipboard.hasWave());
         EXPECT_EQ(kLength, ws.clipboard.wave.frameCount);
       }},
  };
  for (const auto& c : cases) {
    if (editor.hwnd) editor.destroyWindow();
    dropAll();
    suToneTrack* t = addTrack("A", 2.0);
    state.modeCode = 6;
    open(t);
    t->audio.selection.select(kStart, kLength);
    menu(c.command, kStart + kLength / 2);
    SCOPED_TRACE(c.command);
    c.check(t);
    EXPECT_EQ(t->audio.frameCount, t->working.frameCount);
    EXPECT_EQ(t->audio.frameCount, page().strip.totalSamples());
    EXPECT_GT(editor.changes, 0);
  }
}

// Copy, then paste over another selection: the copied frames replace it.
TEST_F(TrackPage, CopyAndPasteReplaceTheSecondSelection) {
  suToneTrack* t = addTrack("A", 2.0);
  state.modeCode = 6;
  open(t);
  t->audio.selection.select(1000, 300);
  menu(2035, 1100);
  ASSERT_TRUE(ws.clipboard.hasWave());
  t->audio.selection.select(40000, 100);
  menu(2036, 40050);
  ASSERT_EQ(88200 + 200, t->audio.frameCount);
  const int16_t* s = reinterpret_cast<const int16_t*>(t->audio.data);
  for (int i = 0; i < 300; ++i) ASSERT_EQ(sampleAt(1000 + i), s[40000 + i]) << i;
  EXPECT_EQ(sampleAt(40100), s[40300]);
}

// A fade tool started from the menu, confirmed from its own menu: the fade
// stays and the track is re-attached; undone: every sample is back.
TEST_F(TrackPage, AFadeFromTheMenuIsKeptOrUndoneThroughItsConfirmationMenu) {
  suToneTrack* t = addTrack("A", 2.0);
  state.modeCode = 6;
  open(t);
  t->audio.selection.select(1000, 4000);
  menu(2063, 3000);
  ASSERT_NE(nullptr, page().strip.activeTool);
  const int16_t* s = reinterpret_cast<const int16_t*>(t->audio.data);
  EXPECT_EQ(0, s[1000]);  // faded in from silence
  SendMessageA(editor.hwnd, WM_COMMAND, MAKEWPARAM(2067, 0), 0);
  pumpRounds();
  EXPECT_EQ(nullptr, page().strip.activeTool);
  s = reinterpret_cast<const int16_t*>(t->audio.data);
  for (int32_t i = 0; i < t->audio.frameCount; i += 7) ASSERT_EQ(sampleAt(i), s[i]) << i;
  t->audio.selection.select(1000, 4000);
  menu(2063, 3000);
  editor.changes = 0;
  SendMessageA(editor.hwnd, WM_COMMAND, MAKEWPARAM(2066, 0), 0);
  pumpRounds();
  EXPECT_EQ(nullptr, page().strip.activeTool);
  EXPECT_EQ(0, reinterpret_cast<const int16_t*>(t->audio.data)[1000]);
  EXPECT_GT(editor.changes, 0);
}

// The saved range is a WAVE file of the selection's frames at the track's
// rate; sox on the host reads it back (tools/wave-check.py check).
TEST_F(TrackPage, ASavedRangeHasTheSelectionsFramesAndRate) {
  const std::string folder = hostFolder("QO_TONE_TRACKS_OUT");
  if (folder.empty()) GTEST_SKIP() << "QO_TONE_TRACKS_OUT names no folder for sox (ctest sets it)";
  const std::string file = folder + "\\tone-track-range-s16-mono.wav";
  DeleteFileA(file.c_str());
  suToneTrack* t = state.tracks.addTrack();
  t->name = "R";
  t->createSilence(48000, 48000.0, 2);
  int16_t* s = reinterpret_cast<int16_t*>(t->audio.data);
  for (int i = 0; i < 48000; ++i) s[i] = sampleAt(i);
  t->applySettings();
  state.modeCode = 5;
  open(t);
  FileDialogs dialogs(file);
  t->audio.selection.select(2000, 1234);
  menu(2039, 2500);
  EXPECT_EQ(1, qoDialogScript::shared().saved);
  std::ifstream written(file.c_str(), std::ios::binary | std::ios::ate);
  ASSERT_TRUE(written.good());
  EXPECT_EQ(44 + 1234 * 2, (int)written.tellg());
  std::ofstream expect((folder + "\\tone-track-range-s16-mono.expect").c_str(), std::ios::binary);
  expect << "channels 1\nrate 48000\nbits 16\nframes 1234\nfloat 0\n";
  std::ofstream raw((folder + "\\tone-track-range-s16-mono.raw").c_str(), std::ios::binary);
  raw.write(reinterpret_cast<const char*>(s + 2000), 1234 * 2);
}

// ---- analyser settings

// The analysis size waits in the queue while a block renders and reaches
// the engines with the next one; the field shows it then.
TEST_F(TrackPage, TheAnalysisSizeGoesThroughTheWorkstationsQueue) {
  suToneTrack* t = addTrack("A", 0.5);
  open(t);
  ASSERT_EQ(10, state.spectrum.bits);
  block();  // the output is busy now: commands wait for the next block
  SendMessageA(editor.hwnd, WM_COMMAND, MAKEWPARAM(suGuiwToneTrack::kBitsListId, qoDropListChosen),
               page().bitsList.choices.indexOfValue(12));
  EXPECT_EQ(10, state.spectrum.bits);
  EXPECT_EQ("10", str(page().bitsField.text()));
  block();
  EXPECT_EQ(12, state.spectrum.bits);
  EXPECT_EQ("12", str(page().bitsField.text()));
}

// The switches by real presses, the sliders by their moving and release
// notifications: each writes its setting while moving and tells the editor
// once at the release.
TEST_F(TrackPage, AnalyserSwitchesAndSlidersWriteTheirSettings) {
  suToneTrack* t = addTrack("A", 0.5);
  open(t);
  suAnalysisSet& s = state.spectrum;
  const struct {
    const qoCtrl* check;
    waveSpectrum* engine;
  } checks[] = {{&page().playCheck, &s.engines[suGuiwToneTrack::kPlayEngine]},
                {&page().recordCheck, &s.engines[suGuiwToneTrack::kRecordEngine]},
                {&page().trackCheck, &t->analysis.engines[suGuiwToneTrack::kTrackEngine]}};
  for (const auto& c : checks) {
    const bool before = c.engine->enabled;
    editor.changes = 0;
    click(*c.check);
    EXPECT_NE(before, c.engine->enabled);
    EXPECT_EQ(1, editor.changes);
  }
  // The set-up's taps follow the switches.
  EXPECT_EQ(s.engines[0].enabled ? &s.engines[0] : nullptr, state.outTap);
  EXPECT_EQ(t->analysis.engines[3].enabled ? &t->analysis.engines[3] : nullptr, state.trackTap);
  const struct {
    suGuiwSlider* slider;
    int id;
    std::function<double()> read;
  } sliders[] = {
      {&page().gainSlider, suGuiwToneTrack::kGainSliderId, [this] { return state.trackLevel(); }},
      {&page().playSlider, suGuiwToneTrack::kPlaySliderId, [&s] { return s.engines[0].inputLevel; }},
      {&page().recordSlider, suGuiwToneTrack::kRecordSliderId, [&s] { return s.engines[1].inputLevel; }},
      {&page().trackSlider, suGuiwToneTrack::kTrackSliderId, [t] { return t->analysis.engines[3].inputLevel; }},
      {&page().sensSlider, suGuiwToneTrack::kSensSliderId, [&s] { return s.sensitivity; }},
  };
  for (const auto& c : sliders) {
    editor.changes = 0;
    c.slider->setValue(2500);
    SendMessageA(editor.hwnd, WM_COMMAND, MAKEWPARAM(c.id, 0), 14);
    EXPECT_DOUBLE_EQ(0.25, c.read()) << c.id;
    EXPECT_EQ(0, editor.changes) << c.id;
    SendMessageA(editor.hwnd, WM_COMMAND, MAKEWPARAM(c.id, 0), 15);
    EXPECT_EQ(1, editor.changes) << c.id;
  }
}

TEST_F(TrackPage, TheRangeChoiceSetsTheAnalysersFrequencyWindow) {
  suToneTrack* t = addTrack("A", 0.5);
  open(t);
  SendMessageA(editor.hwnd, WM_COMMAND, MAKEWPARAM(suGuiwToneTrack::kRangeListId, qoDropListChosen), 3);
  EXPECT_EQ(4, state.spectrum.widthCode);
  EXPECT_EQ(state.names.filterPointHz(4), state.spectrum.rangeWidth);
  EXPECT_EQ("1kHz", str(page().rangeField.text()));
}

// A WAVE file written by the page's own save read into another selection
// of the track; a damaged file is refused and leaves the track alone.
TEST_F(TrackPage, ReadingAFileReplacesTheSelectionAndADamagedOneNothing) {
  char temp[MAX_PATH] = {0};
  GetTempPathA(sizeof temp, temp);
  const std::string good = std::string(temp) + "qomva-tone-track-range.wav";
  const std::string bad = std::string(temp) + "qomva-tone-track-damaged.wav";
  DeleteFileA(good.c_str());
  suToneTrack* t = addTrack("A", 2.0);
  state.modeCode = 6;
  open(t);
  {
    FileDialogs dialogs(good);
    t->audio.selection.select(3000, 700);
    menu(2039, 3300);
    t->audio.selection.select(60000, 100);
    menu(2038, 60050);
    EXPECT_EQ(1, qoDialogScript::shared().opened);
  }
  ASSERT_EQ(88200 + 600, t->audio.frameCount);
  const int16_t* s = reinterpret_cast<const int16_t*>(t->audio.data);
  for (int i = 0; i < 700; ++i) ASSERT_EQ(sampleAt(3000 + i), s[60000 + i]) << i;
  EXPECT_EQ(t->audio.frameCount, t->working.frameCount);
  {
    std::ofstream out(bad.c_str(), std::ios::binary);
    const char bytes[] = "RIFF\x40\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0";  // cut inside the format
    out.write(bytes, sizeof bytes - 1);
  }
  g_boxes.clear();
  editor.changes = 0;
  {
    FileDialogs dialogs(bad);
    t->audio.selection.select(1000, 500);
    menu(2038, 1200);
  }
  DeleteFileA(bad.c_str());
  DeleteFileA(good.c_str());
  EXPECT_EQ(1u, g_boxes.size());
  EXPECT_EQ(88200 + 600, t->audio.frameCount);
  s = reinterpret_cast<const int16_t*>(t->audio.data);
  for (int i = 0; i < 3000; i += 3) ASSERT_EQ(sampleAt(i), s[i]) << i;
  EXPECT_EQ(0, editor.changes);
}

// A fade pending on the track when it is deleted goes without writing,
// and its late confirmation finds nothing.
TEST_F(TrackPage, ADragEditPendingOnADeletedTrackEndsWithIt) {
  addTrack("A", 1.0);
  suToneTrack* b = addTrack("B", 1.0);
  state.modeCode = 6;
  open(b);
  b->audio.selection.select(1000, 4000);
  menu(2064, 3000);
  ASSERT_NE(nullptr, page().strip.activeTool);
  click(page().deleteButton);
  EXPECT_EQ(nullptr, page().strip.activeTool);
  SendMessageA(editor.hwnd, WM_COMMAND, MAKEWPARAM(2067, 0), 0);
  SendMessageA(editor.hwnd, WM_COMMAND, MAKEWPARAM(2066, 0), 0);
  pumpRounds();
  ASSERT_EQ(1, state.tracks.count());
  const int16_t* s = reinterpret_cast<const int16_t*>(page().currentTrack()->audio.data);
  for (int32_t i = 0; i < 44100; i += 5) ASSERT_EQ(sampleAt(i), s[i]) << i;
}

// The preview plays the track through the workstation's voice set: the
// voice renders the track's own frames, the play cursor stands at its
// position in the strip, and stopping it leaves the set and the cursor.
TEST_F(TrackPage, ThePreviewPlaysTheTrackAndItsCursorFollowsThePosition) {
  suToneTrack* t = addTrack("A", 3.0);
  state.modeCode = 6;  // 2 s of the 3 in view
  open(t);
  ASSERT_TRUE(page().startPreview());
  // The set adds into the block: each one starts silent.
  std::vector<double> left(512, 0.0), right(512, 0.0);
  for (int n = 0; n < 40; ++n) {
    std::fill(left.begin(), left.end(), 0.0);
    std::fill(right.begin(), right.end(), 0.0);
    ws.voices.render(left.data(), right.data(), 512, 1.0);
  }
  // The last block holds frames 19968 .. 20479 of the track.
  const double gain = ws.previewGain();
  ASSERT_GT(gain, 0.0);
  const double scale = left[1] / sampleAt(19968 + 1);
  ASSERT_GT(scale, 0.0);
  for (int i = 0; i < 512; i += 37) EXPECT_NEAR(sampleAt(19968 + i) * scale, left[i], 1e-9) << i;
  const double position = page().previewVoice()->playPosition();
  EXPECT_NEAR(20480.0, position, 1.0);
  qoBitmap surface;
  sucontrols::clearSurface(surface, editor.clientRect.width, editor.clientRect.height, Rgb{0, 0, 0});
  ASSERT_TRUE(page().drawPlayCursor(&surface));
  qoRect area;
  ASSERT_TRUE(page().strip.waveAreaTo(&area));
  const int x = page().strip.xOfFraction(position / 88200.0);
  const COLORREF mark = page().style->colour(qoColorSet::kSoundMark);
  EXPECT_EQ((Rgb{GetRValue(mark), GetGValue(mark), GetBValue(mark)}), pixelAt(surface, x, area.y + area.height - 2));
  EXPECT_EQ((Rgb{0, 0, 0}), pixelAt(surface, x + 3, area.y + area.height - 2));
  ASSERT_TRUE(page().stopPreview());
  EXPECT_EQ(0, renderVoices());
  EXPECT_FALSE(page().drawPlayCursor(&surface));
}

// ---- what a track's end leaves

// The current track is deleted while its preview plays and the filter
// dialog is open on its filter: the voice is stopped before the audio
// goes, the dialog follows the new current track, and what the user does
// next in the dialog and the voice set touches nothing freed.
TEST_F(TrackPage, ATrackDeletedWhileItPlaysWithItsFilterDialogOpenLeavesNoFault) {
  suToneTrack* a = addTrack("A", 1.0);
  suToneTrack* b = addTrack("B", 1.0);
  open(b);
  click(page().filterButton);
  ASSERT_NE(nullptr, page().filterDialog.hwnd);
  ASSERT_EQ(&b->working.filter, page().filterDialog.filter);
  ASSERT_TRUE(page().startPreview());
  ASSERT_EQ(1, renderVoices());
  click(page().deleteButton);
  EXPECT_EQ(nullptr, page().previewVoice());
  EXPECT_EQ(0, renderVoices());
  EXPECT_EQ(a, page().currentTrack());
  EXPECT_EQ(&a->working.filter, page().filterDialog.filter);
  page().filterDialog.controlsEditedText(&page().filterDialog, suGuiwToneFilterBand::kHighFieldId, "500");
  EXPECT_DOUBLE_EQ(500.0, a->working.filter.highPassCutoff());
  // The last one goes as well: the dialog is unbound, the strip empty.
  ASSERT_TRUE(page().startPreview());
  click(page().deleteButton);
  EXPECT_EQ(0, renderVoices());
  EXPECT_FALSE(page().filterDialog.isBound());
  EXPECT_FALSE(page().filterDialog.setHighPassHz(900.0));
  click(page().filterDialog.highCheck);
  menu(2031, 100);
  EXPECT_EQ(0, state.tracks.count());
}

// The workstation handed over again while the preview plays (none, as at
// shut-down, or another one): the voice stops in the set that plays it,
// so the track deleted afterwards is read by no render.
TEST_F(TrackPage, ANewWorkstationStopsThePreviewInTheSetThatPlaysIt) {
  suWs other;
  suWs* const next[] = {nullptr, &other};
  addTrack("A", 1.0);
  suToneTrack* b = addTrack("B", 1.0);
  open(b);
  for (suWs* handed : next) {
    page().setWorkstation(&ws);
    ASSERT_TRUE(page().startPreview());
    ASSERT_EQ(1, renderVoices());
    page().setWorkstation(handed);
    EXPECT_EQ(nullptr, page().previewVoice()) << (handed ? "another" : "none");
    EXPECT_EQ(0, renderVoices()) << (handed ? "another" : "none");
  }
  click(page().deleteButton);
  EXPECT_EQ(1, state.tracks.count());
  EXPECT_EQ(0, renderVoices());
  EXPECT_EQ(0, other.voices.count());
}

// Choosing another track stops the preview of the one left and binds the
// dialog to the chosen one's filter.
TEST_F(TrackPage, ChoosingAnotherTrackStopsItsPreviewAndRebindsTheDialog) {
  suToneTrack* a = addTrack("A", 1.0);
  suToneTrack* b = addTrack("B", 1.0);
  open(a);
  ASSERT_TRUE(page().startPreview());
  ASSERT_EQ(1, renderVoices());
  state.tracks.fillChoices(page().trackList.choices, false);
  SendMessageA(editor.hwnd, WM_COMMAND, MAKEWPARAM(suGuiwToneTrack::kTrackListId, qoDropListChosen), 1);
  pumpRounds();
  EXPECT_EQ(b, page().currentTrack());
  EXPECT_EQ(0, renderVoices());
  EXPECT_EQ(&b->working.filter, page().filterDialog.filter);
  EXPECT_EQ("B", str(page().trackField.text()));
}

// A track taken from the list by its owner after forgetTrack: nothing of
// the page reaches it afterwards.
TEST_F(TrackPage, AForgottenTrackIsNoLongerReachedByThePage) {
  suToneTrack* a = addTrack("A", 1.0);
  open(a);
  ASSERT_TRUE(page().startPreview());
  page().forgetTrack(a);
  state.tracks.remove(a);
  EXPECT_EQ(0, renderVoices());
  EXPECT_EQ(nullptr, page().currentTrack());
  EXPECT_FALSE(page().filterDialog.isBound());
  page().attachTrack();
  menu(2031, 10);
  click(page().zoomInButton);
  EXPECT_EQ(0, state.tracks.count());
}

}  // namespace tonetrack
