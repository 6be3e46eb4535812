// The sampler editor's kinds and life: titles, sizes and feature flags per
// kind, the tab buttons' lit state, what it hands the performance-control
// window, a change from its track grid reaching the document and the
// workstation's queue (which rebuilds the instrument's contents between
// blocks), the current sound and its bindings, the edit mode, the end of
// an edit, and a close that no longer waits forever for a recording whose
// blocks stopped coming.
#include "suGuiwEdSamp.h"
#include "suTapListener.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../../../base/core/qoTestClock.h"
#include "../controls/suControlTestUtil.h"
#include "muiMain.h"
#include "suGuiwTrackGrid.h"
#include "suInstContent.h"
#include "suInstFile.h"
#include "suPerfMode.h"
#include "suSweep.h"
#include "suPerfItem.h"
#include "suPerfItemList.h"
#include "suVarSet.h"
#include "suVarSetList.h"
#include "suVqsInst.h"
#include "suWs.h"
#include "qoWinDropList.h"
#include "waveCurve.h"
#include "waveSample.h"
#include "waveSampleSet.h"
#include "waveSampleSetList.h"
#include "waveSampleList.h"

namespace edsamptest {

using namespace sucontrols;

std::string str(const qoStr& text) { return text.text() ? text.text() : ""; }

// Flags in the order of SamplerFeatures: variation tabs, keyboard, marker
// rename, marker enable, marker note, tuning, performance control, loop
// options, analyser tab, release, tempo grid, FFT tab ('x' set).
std::string flagsOf(const suGuiwEdSamp::SamplerFeatures& f) {
  std::string out;
  for (bool b : {f.hasVariationTabs, f.hasKeyboard, f.hasMarkerRename, f.hasMarkerEnable,
                 f.hasMarkerNote, f.hasTuning, f.hasPerformanceControl, f.hasLoopOptions,
                 f.hasAnalyserTab, f.hasRelease, f.hasTempoGrid, f.hasFftTab})
    out += b ? 'x' : '.';
  return out;
}

struct KindCase {
  int kind;
  const char* title;
  int width;
  int height;
  bool gainRelease;
  const char* flags;
};

TEST(suGuiwEdSamp, TitleSizeFlagsAndPanelsFollowTheKind) {
  const KindCase cases[] = {
      {3, "", 1050, 400, false, "..x....xx.xx"},
      {4, "ボイスサンプラー", 1050, 400, false, "x..........."},
      {5, "キーボードサンプラー", 1430, 480, true, "xx.xxx.xxx.x"},
      {6, "パーカッションサンプラー", 1430, 480, false, "xxxx..xxxx.x"},
      {7, "サウンドパッドサンプラー", 1050, 400, false, "x..........."},
      {8, "", 1050, 400, false, "............"},
      {-1, "", 1050, 400, false, "............"},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.kind);
    suGuiwEdSamp editor(c.kind);
    EXPECT_EQ(editor.kind(), c.kind);
    EXPECT_EQ(str(editor.title), c.title);
    int w = 0, h = 0;
    EXPECT_TRUE(editor.preferredSize(w, h));
    EXPECT_EQ(w, c.width);
    EXPECT_EQ(h, c.height);
    EXPECT_EQ(editor.designWidth(), c.width);
    EXPECT_EQ(editor.designHeight(), c.height);
    EXPECT_EQ(flagsOf(editor.features()), c.flags);
    EXPECT_EQ(editor.showsGainRelease(), c.gainRelease);
    EXPECT_EQ(editor.trackGrid().mode(), c.kind);
    EXPECT_NE(editor.exStyle & WS_EX_ACCEPTFILES, 0u);
    EXPECT_EQ(editor.currentRecordTargetKind(), 1);
  }
}

// The audio track window's form: the default title and no feature until
// it sets its kind; a kind set later replaces every flag and the size.
TEST(suGuiwEdSamp, TheKindlessFormHasTheDefaultTitleAndNoFeature) {
  suGuiwEdSamp editor;
  EXPECT_EQ(str(editor.title), "ｻﾝﾌﾟﾗｰ");
  EXPECT_EQ(editor.kind(), 0);
  EXPECT_EQ(flagsOf(editor.features()), "............");
  EXPECT_TRUE(editor.setKind(6));
  EXPECT_EQ(editor.designWidth(), 1430);
  EXPECT_TRUE(editor.setKind(3));
  EXPECT_EQ(flagsOf(editor.features()), "..x....xx.xx");
  EXPECT_EQ(editor.designWidth(), 1050);
  EXPECT_EQ(editor.designHeight(), 400);
  EXPECT_EQ(str(editor.title), "ｻﾝﾌﾟﾗｰ");  // setKind leaves the title
}

TEST(suGuiwEdSamp, TheWorkstationStartsWithoutHold) {
  suWs ws;
  EXPECT_EQ(ws.holdFlag, 0);
}

// The four tab buttons are the only ones that light; a button the kind's
// bar does not carry cannot.
TEST(suGuiwEdSamp, OnlyItsTabButtonsLight) {
  suGuiwEdSamp editor(5);
  const int tabs[] = {1461, 1462, 1463, 1465};
  for (int id : tabs)
    if (!editor.tabBar.button(id)) editor.tabBar.add(id, 0, "");
  for (int id : tabs) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(editor.buttonLit(id));
    EXPECT_TRUE(editor.setButtonLit(id, true));
    EXPECT_TRUE(editor.buttonLit(id));
    EXPECT_TRUE(editor.tabBar.isChecked(id));
  }
  EXPECT_TRUE(editor.setButtonLit(1461, false));
  EXPECT_FALSE(editor.buttonLit(1461));
  EXPECT_TRUE(editor.buttonLit(1462));
  // Another id, even one in the bar, is no tab of the editor's.
  editor.tabBar.add(1464, 0, "");
  EXPECT_FALSE(editor.setButtonLit(1464, true));
  EXPECT_FALSE(editor.tabBar.isChecked(1464));
  EXPECT_FALSE(editor.buttonLit(1464));
  // A tab the bar does not carry.
  suGuiwEdSamp bare(4);
  bare.tabBar.clear();
  EXPECT_FALSE(bare.setButtonLit(1463, true));
  EXPECT_FALSE(bare.buttonLit(1463));
}

// The performance-control window gets the curves of every track of the
// selected track's variation whose source is not OFF, and the selected
// track's own curve (also when its source is OFF).
TEST(suGuiwEdSamp, PerformanceCurvesAreThoseOfTheSelectedTracksVariation) {
  suVarSetList sets;
  suVarSet* x = sets.append(new suVarSet());
  suVarSet* y = sets.append(new suVarSet());
  suPerfItemList tracks;
  struct Row {
    suVarSet* set;
    int source;
  };
  const Row rows[] = {{x, 1}, {x, 0}, {y, 2}, {x, 3}};
  for (const Row& r : rows) {
    suPerfItem* track = tracks.append(new suPerfItem());
    track->varSet = r.set;
    track->layer.controller = r.source;
    // A keyboard sampler shows the curves that are on.
    track->layer.enabled = r.source != 0 ? 1 : 0;
  }
  suGuiwEdSamp editor(5);
  editor.bindSamplerData(&tracks, &sets);
  std::vector<waveCurve*> shared;
  waveCurve* current = &tracks.at(0)->layer;

  EXPECT_TRUE(editor.perfCurves(shared, current));
  EXPECT_TRUE(shared.empty());
  EXPECT_EQ(current, nullptr);

  editor.trackGrid().select(1);
  EXPECT_TRUE(editor.perfCurves(shared, current));
  EXPECT_EQ(shared, (std::vector<waveCurve*>{&tracks.at(0)->layer, &tracks.at(3)->layer}));
  EXPECT_EQ(current, &tracks.at(1)->layer);

  editor.trackGrid().select(2);
  EXPECT_TRUE(editor.perfCurves(shared, current));
  EXPECT_EQ(shared, (std::vector<waveCurve*>{&tracks.at(2)->layer}));
  EXPECT_EQ(current, &tracks.at(2)->layer);
}

// Without a document a change cannot be marked or rebuilt: refused.
TEST(suGuiwEdSamp, ChangeWithoutADocumentIsRefused) {
  suGuiwEdSamp editor(6);
  EXPECT_TRUE(editor.change(false, false));
  EXPECT_FALSE(editor.change(false, true));
  EXPECT_FALSE(editor.change(true, false));
}

// A variation content that says when it is destroyed.
class WatchedContent : public suInstContent {
public:
  explicit WatchedContent(bool* flag) : destroyed(flag) {}
  ~WatchedContent() override { *destroyed = true; }
  bool* destroyed;
};

class Host : public muiMain {
public:
  Host() { before = install(this); }
  ~Host() override { install(before); }
  qoWin* mainWindow() override { return main; }
  bool markModified() override {
    ++scoreMarks;
    return true;
  }
  bool refreshSoundPanel() override {
    ++panelRefreshes;
    return true;
  }
  qoWin* main = nullptr;
  int scoreMarks = 0;
  int panelRefreshes = 0;
  muiMain* before = nullptr;
};

// The real workstation, which also notes what was handed to its queue's
// check (the objects the render must be done with).
class NotingWs : public suWs {
public:
  bool postPing(void* object) override {
    handed.push_back(object);
    return suWs::postPing(object);
  }
  bool handedOver(const void* object) const {
    for (void* o : handed)
      if (o == object) return true;
    return false;
  }
  std::vector<void*> handed;
};

// A real editor window over a keyboard-sampler document of the
// workstation: a toggle in its grid marks the document modified and hands
// the rebuild to the queue, which runs it at the next block while output
// runs and at once while it is idle; a protect mark asks for no rebuild.
class EdSampWindow : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    host.main = &owner;
    ws.startUp(0);
    ws.setOutputFormat(44100.0, 16, kFrames);
    doc.header.kind = suPresetStore::kindWork;
    for (const char* name : {"kick", "snare"}) {
      suPerfItem* track = doc.items.append(new suPerfItem());
      ASSERT_NE(track, nullptr);
      track->name = name;
    }
  }
  void TearDown() override {
    qoTestClock::advance(5000);
    // A recording a test left running ends on the clock at the close.
    qoTestClock::tickEachRead(10);
    if (editor) {
      if (editor->hwnd) editor->destroyWindow();
      pumpRounds();
      editor.reset();
    }
    owner.destroyWindow();
  }
  void open(int kind = 5) {
    editor.reset(new suGuiwEdSamp(kind));
    editor->deleteOnDestroy = false;  // the test owns it
    ASSERT_TRUE(editor->attach(&owner, &ws, &doc));
    ensureModeCells();
    ASSERT_TRUE(editor->open(owner));
    pumpRounds();
    doc.modified = 0;
  }
  // The mode cells the layout makes, where it has not made them.
  void ensureModeCells() {
    const char* names[] = {"時刻指定", "ﾏｰｶ", "ｸﾞﾘｯﾄﾞ編集", "ｸﾞﾘｯﾄﾞ再生"};
    if (editor->modeChoice.cells.empty())
      for (int i = 0; i < 4; ++i) editor->modeChoice.add(1447 + i, names[i], i);
  }
  void closeEditor() {
    if (editor->hwnd) editor->destroyWindow();
    pumpRounds();
    editor.reset();
  }
  // A content standing for the sound data the rebuild replaces.
  void watchContents() {
    gone = false;
    doc.contents.deleteAll();
    ASSERT_NE(doc.contents.append(new WatchedContent(&gone)), nullptr);
  }
  void block() {
    qoTestClock::advance(1);
    ws.render(nullptr, kFrames, 7, position);
    position += kFrames;
  }
  void pressCell(int row, int column) {
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(editor->trackGrid().cellRectById(x, y, w, h, row, column));
    POINT at = {x + w / 2, y + h / 2};
    ClientToScreen(editor->hwnd, &at);
    SetCursorPos(at.x, at.y);
    SendMessageA(editor->hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x + w / 2, y + h / 2));
    SendMessageA(editor->hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x + w / 2, y + h / 2));
    pumpRounds();
  }

  static constexpr int kFrames = 32;
  qoTestClock clock{300000};
  Host host;
  ToolOwner owner;
  NotingWs ws;
  suPerfInstFileKeyed doc;
  std::unique_ptr<suGuiwEdSamp> editor;
  bool gone = false;
  int position = 0;
};

// Counts the ends of a recording (reason 0 of the limit callback).
std::atomic<int> recordingEnds{0};
uint8_t countEnd(intptr_t, intptr_t, int32_t reason) {
  if (reason == 0) ++recordingEnds;
  return 0;
}

// The close waits for the recorder to be idle; a recording whose blocks
// stopped coming (the device went away) would keep it waiting for ever.
// After kRecorderWaitMs without a block the editor ends the recording
// itself, as a block after the stop request would have.
TEST_F(EdSampWindow, CloseWhileRecordingWithoutBlocksEndsOnTheClock) {
  open();
  recordingEnds = 0;
  ASSERT_TRUE(doc.perfMode.startRecording(44100.0, 5, nullptr, &countEnd, 0, 0, 0));
  ASSERT_TRUE(editor->isRecording());
  const uint32_t start = qoTestClock::now();
  qoTestClock::tickEachRead(10);
  editor->destroyWindow();
  pumpRounds();
  qoTestClock::tickEachRead(0);
  const uint32_t waited = qoTestClock::now() - start;
  EXPECT_TRUE(doc.perfMode.isIdle());
  EXPECT_EQ(recordingEnds, 1);
  EXPECT_GE(waited, static_cast<uint32_t>(suGuiwEdSamp::kRecorderWaitMs));
  EXPECT_LT(waited, static_cast<uint32_t>(suGuiwEdSamp::kRecorderWaitMs) + 2000u);
  // Then the render lets go of the recorder.
  EXPECT_TRUE(ws.handedOver(&doc.perfMode));
}

// Blocks still coming: the stop request ends the recording with the next
// one, and no time has to pass for it.
TEST_F(EdSampWindow, CloseWaitsForARecordingThatStillGetsBlocks) {
  open();
  recordingEnds = 0;
  ASSERT_TRUE(doc.perfMode.startRecording(44100.0, 5, nullptr, &countEnd, 0, 0, 0));
  const uint32_t start = qoTestClock::now();
  std::atomic<bool> quit{false};
  std::thread device([&] {
    double block[64] = {};
    while (!quit) {
      doc.perfMode.feedSecond(block, 64, 44100.0, 5);
      Sleep(1);
    }
  });
  editor->destroyWindow();
  pumpRounds();
  quit = true;
  device.join();
  EXPECT_TRUE(doc.perfMode.isIdle());
  EXPECT_EQ(recordingEnds, 1);
  EXPECT_EQ(qoTestClock::now(), start);
}

// The player the keyboard plays through leaves the render before the
// editor (and with it the player) is gone; the current analysis settings
// and the recorder are handed to the queue's check.
TEST_F(EdSampWindow, ClosingHandsThePlayerAndTheRenderedObjectsBack) {
  const int before = ws.participants.size();
  doc.sweep.flagA = 1;  // the analyser row shown: its settings get audio
  open(5);
  EXPECT_EQ(ws.participants.size(), before + 1);
  suAnalysisSet* analysis = editor->currentAnalysis();
  ASSERT_EQ(analysis, &doc.items.at(0)->spectrumSet);
  EXPECT_EQ(editor->registeredAnalysis(), analysis);
  ASSERT_TRUE(ws.drainCommands());
  EXPECT_EQ(ws.tap.allListeners.count(), 1);
  editor->destroyWindow();
  pumpRounds();
  EXPECT_EQ(ws.participants.size(), before);
  // The analysis leaves the render with the next block.
  ASSERT_TRUE(ws.drainCommands());
  EXPECT_EQ(ws.tap.allListeners.count(), 0);
  EXPECT_TRUE(ws.handedOver(&doc.perfMode));
}

// While the analyser row is shown the current sound's analyser settings
// get the workstation's audio: output blocks reach "OUT", the settings of
// the sound shown before leave, a hidden row gets none.
TEST_F(EdSampWindow, TheShownAnalyserFollowsTheCurrentSoundsSettings) {
  suPerfItem* kick = doc.items.at(0);
  suPerfItem* snare = doc.items.at(1);
  doc.sweep.flagA = 1;
  open(5);
  ASSERT_EQ(editor->registeredAnalysis(), &kick->spectrumSet);
  ASSERT_TRUE(ws.drainCommands());
  ASSERT_EQ(ws.tap.allListeners.count(), 1);
  suTapListener* first = *ws.tap.allListeners.at(0);
  ASSERT_TRUE(editor->selectSound(snare));
  EXPECT_EQ(editor->registeredAnalysis(), &snare->spectrumSet);
  ASSERT_TRUE(ws.drainCommands());
  ASSERT_EQ(ws.tap.allListeners.count(), 1);
  EXPECT_NE(*ws.tap.allListeners.at(0), first);
  // An output block goes to the shown sound's first engine, not the other's.
  std::vector<double> block(4096, 0.25);
  const int collectedBefore = kick->spectrumSet.engines[0].filled;
  (*ws.tap.allListeners.at(0))->onMonoOutput(block.data(), 64);
  EXPECT_EQ(kick->spectrumSet.engines[0].filled, collectedBefore);
  EXPECT_GT(snare->spectrumSet.engines[0].filled, 0);
  // Hiding the row ends the registration.
  doc.sweep.flagA = 0;
  ASSERT_TRUE(editor->toggleAnalyser());
  EXPECT_EQ(editor->registeredAnalysis(), nullptr);
  ASSERT_TRUE(ws.drainCommands());
  EXPECT_EQ(ws.tap.allListeners.count(), 0);
}

TEST_F(EdSampWindow, PrepareCloseUnbindsTheSoundsAndThePlayer) {
  const int before = ws.participants.size();
  open(6);
  ASSERT_NE(editor->currentSound(), nullptr);
  EXPECT_TRUE(editor->prepareClose());
  EXPECT_EQ(editor->currentSound(), nullptr);
  EXPECT_EQ(editor->currentAnalysis(), nullptr);
  EXPECT_EQ(editor->waveView().markerList, nullptr);
  EXPECT_EQ(ws.participants.size(), before);
}

// Opening makes the first sound current; selecting another binds its
// analysis, its marks, grids and selection, and hands the analysis of
// before to the queue. The FFT sliders carry their values to the sound
// selected next, but at the opening they hold no sound's values: the first
// sound keeps its own.
TEST_F(EdSampWindow, SelectingASoundMakesItCurrentAndBindsItsAnalysis) {
  suPerfItem* kick = doc.items.at(0);
  suPerfItem* snare = doc.items.at(1);
  kick->setAnalysisGain(0.5);
  open();
  EXPECT_EQ(editor->currentSound(), kick);
  EXPECT_EQ(editor->currentSoundIndex(), 0);
  EXPECT_EQ(editor->currentAnalysis(), &kick->spectrumSet);
  EXPECT_EQ(editor->analyser.analysis, &kick->spectrumSet);
  EXPECT_DOUBLE_EQ(kick->analysisGain(), 0.5);

  editor->fftGainSlider.minValue = -10000;
  editor->fftGainSlider.maxValue = 10000;
  editor->fftGainSlider.setValue(3000);
  ASSERT_TRUE(editor->selectSound(snare));
  EXPECT_EQ(editor->currentSound(), snare);
  EXPECT_EQ(editor->currentSoundIndex(), 1);
  EXPECT_EQ(editor->currentAnalysis(), &snare->spectrumSet);
  EXPECT_EQ(editor->analyser.analysis, &snare->spectrumSet);
  suGuiwWaveView& view = editor->waveView();
  EXPECT_EQ(view.markerList, &snare->wave.marks);
  EXPECT_EQ(view.gridList, &snare->wave.sets);
  EXPECT_EQ(view.selectionModel, &snare->wave.selection);
  EXPECT_NEAR(snare->analysisGain(), 0.3, 1e-9);

  // A sound of another list is not made current.
  suPerfItem stranger;
  EXPECT_FALSE(editor->selectSound(&stranger));
  EXPECT_NE(editor->currentSound(), &stranger);

  EXPECT_TRUE(editor->selectSound(nullptr));
  EXPECT_EQ(editor->currentSound(), nullptr);
  EXPECT_EQ(editor->currentSoundIndex(), -1);
  EXPECT_EQ(editor->currentAnalysis(), nullptr);
  EXPECT_EQ(view.markerList, nullptr);

  EXPECT_TRUE(editor->selectFirstSound());
  EXPECT_EQ(editor->currentSound(), kick);
}

// The marker and tempo getters ask the current sound; the tempo settings
// exist only for the kind with the tempo grid.
TEST_F(EdSampWindow, MarkerAndTempoAreTheCurrentSoundsAndTempoNeedsTheGrid) {
  waveSample* mark = doc.items.at(0)->wave.marks.createAt(0);
  waveSampleSet* grid = doc.items.at(0)->wave.sets.createAt(0);
  ASSERT_TRUE(mark && grid);
  doc.items.at(0)->wave.currentMark = mark;
  doc.items.at(0)->wave.currentSet = grid;
  for (int kind : {3, 5}) {
    SCOPED_TRACE(kind);
    open(kind);
    EXPECT_EQ(editor->currentMarker(), mark);
    EXPECT_EQ(editor->tempoSettings(), kind == 3 ? grid : nullptr);
    editor->selectSound(nullptr);
    EXPECT_EQ(editor->currentMarker(), nullptr);
    EXPECT_EQ(editor->tempoSettings(), nullptr);
    closeEditor();
  }
}

// Without sounds nothing is current and the waveform view shows the
// default format, 44100 Hz 64-bit float mono (type 5).
TEST_F(EdSampWindow, AnEmptySoundListShowsTheDefaultFormat) {
  doc.items.clear();
  editor.reset(new suGuiwEdSamp(4));
  editor->deleteOnDestroy = false;
  editor->waveView().setFormat(22050.0, 3);
  ASSERT_TRUE(editor->attach(&owner, &ws, &doc));
  ASSERT_TRUE(editor->open(owner));
  pumpRounds();
  EXPECT_EQ(editor->currentSound(), nullptr);
  EXPECT_EQ(editor->currentSoundIndex(), -1);
  EXPECT_EQ(editor->currentAnalysis(), nullptr);
  EXPECT_EQ(editor->currentMarker(), nullptr);
  EXPECT_TRUE(editor->selectFirstSound());
  EXPECT_DOUBLE_EQ(editor->waveView().sampleRate, 44100.0);
  EXPECT_EQ(editor->waveView().typeCode, 5);
}

// The stored edit mode decides the view's flags; a grid mode where the
// kind has no tempo grid (or a mode outside the four) shows markers and is
// stored back into the document's shared settings.
TEST_F(EdSampWindow, TheStoredEditModeIsShownAndAGridModeNeedsTheGrid) {
  struct Case {
    int kind, stored, shown;
    bool grid, points, editable;
  } cases[] = {
      {4, 3, 2, false, false, true}, {5, 4, 2, false, false, true},
      {6, 3, 2, false, false, true}, {7, 4, 2, false, false, true},
      {3, 3, 3, true, false, true},  {3, 4, 4, true, true, true},
      {4, 1, 1, false, false, false}, {5, 9, 2, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.stored);
    doc.sweep.mode = c.stored;
    open(c.kind);
    EXPECT_EQ(doc.sweep.mode, c.shown);
    EXPECT_EQ(editor->modeChoice.chosenId(), 1446 + c.shown);
    EXPECT_EQ(editor->waveView().gridMode, c.grid);
    EXPECT_EQ(editor->waveView().gridPointsMode, c.points);
    EXPECT_EQ(editor->waveView().editable, c.editable);
    closeEditor();
  }
}

// Commands reach the editor through its window: the mode cells, the
// analyser and FFT tabs, and the record source list, whose row becomes the
// list's key.
TEST_F(EdSampWindow, ModeTabsAndRecordSourceArriveThroughTheWindow) {
  open(3);
  HWND w = editor->hwnd;
  SendMessageA(w, WM_COMMAND, 1449, 10);
  EXPECT_EQ(doc.sweep.mode, 3);
  EXPECT_TRUE(editor->waveView().gridMode);
  SendMessageA(w, WM_COMMAND, 1447, 10);
  EXPECT_EQ(doc.sweep.mode, 1);
  EXPECT_FALSE(editor->waveView().gridMode);
  EXPECT_FALSE(editor->waveView().editable);
  EXPECT_EQ(editor->modeChoice.chosenId(), 1447);

  const uint8_t a = doc.sweep.flagA, b = doc.sweep.flagB;
  SendMessageA(w, WM_COMMAND, 1463, 0);
  EXPECT_NE(doc.sweep.flagA, a);
  SendMessageA(w, WM_COMMAND, 1463, 0);
  EXPECT_EQ(doc.sweep.flagA, a);
  SendMessageA(w, WM_COMMAND, 1465, 0);
  EXPECT_NE(doc.sweep.flagB, b);
  EXPECT_EQ(doc.sweep.flagA, a);

  qoChoiceList& sources = editor->recordSourceList.choices;
  if (sources.count() == 0) {
    sources.add("INPUT", "1", 0);
    sources.add("OUTPUT", "2", 0);
  }
  const WPARAM chosen = MAKEWPARAM(1530, qoDropListChosen);
  SendMessageA(w, WM_COMMAND, chosen, sources.indexOfValue(1));
  EXPECT_EQ(doc.perfMode.mode, 1);
  SendMessageA(w, WM_COMMAND, chosen, sources.indexOfValue(2));
  EXPECT_EQ(doc.perfMode.mode, 2);
  SendMessageA(w, WM_COMMAND, chosen, 40);  // no such row
  EXPECT_EQ(doc.perfMode.mode, 2);
}

// The common end of an edit marks the document and the score only when
// asked.
TEST_F(EdSampWindow, TheEndOfAnEditMarksOnlyWhenAsked) {
  open();
  host.scoreMarks = 0;
  EXPECT_TRUE(editor->applyChanges(false, false));
  EXPECT_EQ(doc.modified, 0);
  EXPECT_EQ(host.scoreMarks, 0);
  EXPECT_TRUE(editor->applyChanges(false, true));
  EXPECT_EQ(doc.modified, 1);
  EXPECT_EQ(host.scoreMarks, 1);
}

// The pointer taken away mid-press brings no release: the held buttons
// end as a release would; a capture the window takes itself changes
// nothing.
TEST_F(EdSampWindow, ALostCaptureEndsTheHeldButtons) {
  open();
  editor->playButton.pressed = true;
  editor->replayButton.pressed = true;
  editor->forkButton.pressed = true;
  SendMessageA(editor->hwnd, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(editor->hwnd));
  EXPECT_TRUE(editor->playButton.pressed);
  SendMessageA(editor->hwnd, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(owner.hwnd));
  EXPECT_FALSE(editor->playButton.pressed);
  EXPECT_FALSE(editor->replayButton.pressed);
  EXPECT_FALSE(editor->forkButton.pressed);
  pumpRounds();
}

TEST_F(EdSampWindow, AttachShowsTheDocumentsTracks) {
  open();
  EXPECT_EQ(editor->trackList(), &doc.items);
  EXPECT_EQ(editor->variations(), &doc.sets);
  EXPECT_EQ(editor->trackGrid().rowCount(), 2);
  qoStr name;
  editor->trackGrid().cellText(name, 1, editor->trackGrid().columnById(suGuiwTrackGrid::kColumnName));
  EXPECT_EQ(str(name), "snare");
}

TEST_F(EdSampWindow, EnabledToggleMarksTheDocumentAndRebuildsAtTheNextBlock) {
  open();
  watchContents();
  block();  // output running: commands wait for a block
  pressCell(1, suGuiwTrackGrid::kColumnEnabled);
  EXPECT_EQ(doc.items.at(1)->enabled, 0);
  EXPECT_EQ(doc.modified, 1);
  EXPECT_FALSE(gone);
  EXPECT_GT(ws.commands.count(), 0);
  block();
  EXPECT_TRUE(gone);
}

// The rebuild silences the players of the instrument before its contents
// go; a player of another instrument keeps its notes.
TEST_F(EdSampWindow, RebuildSilencesThePlayersOfTheInstrumentFirst) {
  open();
  watchContents();
  suPerfInstFileKeyed other;
  ws.previews[0].attachInstrument(&doc, false);
  ws.previews[1].attachInstrument(&other, false);
  block();
  ASSERT_TRUE(ws.previews[0].postNoteOn(1000, 0, 60, 100, 0));
  ASSERT_TRUE(ws.previews[1].postNoteOn(1000, 0, 60, 100, 0));
  ASSERT_GT(ws.previews[0].noteQueue().count(), 0);
  pressCell(0, suGuiwTrackGrid::kColumnEnabled);
  EXPECT_GT(ws.previews[0].noteQueue().count(), 0);
  block();
  EXPECT_TRUE(gone);
  EXPECT_EQ(ws.previews[0].noteQueue().count(), 0);
  EXPECT_GT(ws.previews[1].noteQueue().count(), 0);
  ws.previews[0].attachInstrument(nullptr, false);
  ws.previews[1].attachInstrument(nullptr, false);
}

// The contents are built at the edit, on the thread where the panels change
// the tracks; the block only puts them in force, so the render thread never
// reads a track list the window is changing.
class BuildWatchingDocument : public suPerfInstFileKeyed {
public:
  bool buildContents(suContentList& into, const suTemperament* temperament) override {
    ++built;
    tracksAtBuild = items.count();
    return suPerfInstFileKeyed::buildContents(into, temperament);
  }
  bool takeContents(suContentList& contents) override {
    ++taken;
    return suPerfInstFileKeyed::takeContents(contents);
  }
  int built = 0, taken = 0, tracksAtBuild = -1;
};

TEST_F(EdSampWindow, TheBuildRunsAtTheEditAndTheBlockOnlyPutsItInForce) {
  BuildWatchingDocument watched;
  watched.header.kind = suPresetStore::kindWork;
  ASSERT_NE(watched.items.append(new suPerfItem()), nullptr);
  editor.reset(new suGuiwEdSamp(5));
  editor->deleteOnDestroy = false;
  ASSERT_TRUE(editor->attach(&owner, &ws, &watched));
  ASSERT_TRUE(editor->open(owner));
  pumpRounds();
  block();  // output running: the command waits for a block
  pressCell(0, suGuiwTrackGrid::kColumnEnabled);
  EXPECT_EQ(watched.built, 1);
  EXPECT_EQ(watched.tracksAtBuild, 1);
  EXPECT_EQ(watched.taken, 0);
  block();
  EXPECT_EQ(watched.built, 1);
  EXPECT_EQ(watched.taken, 1);
  // Output stopped: the keyboard's player leaves the render at once.
  qoTestClock::advance(5000);
  editor->destroyWindow();
  pumpRounds();
  editor.reset();
}

TEST_F(EdSampWindow, RebuildRunsAtOnceWhileOutputIsIdle) {
  open();
  watchContents();
  pressCell(0, suGuiwTrackGrid::kColumnFixed);
  EXPECT_EQ(doc.items.at(0)->fixedPitch, 1);
  EXPECT_TRUE(gone);
}

TEST_F(EdSampWindow, ProtectMarkIsNoRebuild) {
  open();
  watchContents();
  block();
  pressCell(0, suGuiwTrackGrid::kColumnProtect);
  EXPECT_EQ(doc.items.at(0)->protect, 1);
  EXPECT_EQ(doc.modified, 1);
  EXPECT_EQ(ws.commands.count(), 0);
  block();
  EXPECT_FALSE(gone);
}

// A user's close (WM_CLOSE) runs prepareClose before the window goes: the
// list is unbound and the view lets go of the sound's records, the player
// leaves the render.
TEST_F(EdSampWindow, AUsersCloseUnbindsTheSoundsBeforeTheWindowGoes) {
  const int before = ws.participants.size();
  open(5);
  ASSERT_NE(editor->currentSound(), nullptr);
  ASSERT_NE(editor->waveView().selectionModel, nullptr);
  EXPECT_EQ(ws.participants.size(), before + 1);
  SendMessageA(editor->hwnd, WM_CLOSE, 0, 0);
  pumpRounds();
  EXPECT_EQ(editor->hwnd, nullptr);
  EXPECT_EQ(editor->currentSound(), nullptr);
  EXPECT_EQ(editor->waveView().selectionModel, nullptr);
  EXPECT_EQ(editor->waveView().markerList, nullptr);
  EXPECT_EQ(ws.participants.size(), before);
}

// The analyser row's commands write the current sound's analyser
// settings; a slider's drag (14) writes nothing, its final report at the
// release (15) writes.
struct AnalyserCase {
  const char* what;
  int id;
  int code;
  suGuiwSlider suGuiwEdSamp::*slider;  // set to value first, when given
  int value;
  std::function<double(const suAnalysisSet&)> read;
  enum { Set, Toggled, Same } effect;
  double expected;
};

TEST_F(EdSampWindow, AnalyserRowCommandsWriteTheSoundsSettings) {
  using S = suAnalysisSet;
  auto pitch = [](const S& a) { return a.pitch; };
  auto level = [](int e) { return [e](const S& a) { return a.engines[e].inputLevel; }; };
  auto on = [](int e) { return [e](const S& a) { return a.engines[e].enabled ? 1.0 : 0.0; }; };
  const AnalyserCase cases[] = {
      {"pitch slider", 1432, 0, &suGuiwEdSamp::pitchSlider, 5000, pitch, AnalyserCase::Set, 0.5},
      {"pitch drag", 1432, 14, &suGuiwEdSamp::pitchSlider, 2000, pitch, AnalyserCase::Same, 0},
      {"pitch drag end", 1432, 15, &suGuiwEdSamp::pitchSlider, 2000, pitch, AnalyserCase::Set, 0.2},
      {"pitch reset", 1433, 0, nullptr, 0, pitch, AnalyserCase::Set, 0.0},
      {"pitch line", 1434, 0, nullptr, 0, [](const S& a) { return a.pitchOn ? 1.0 : 0.0; },
       AnalyserCase::Toggled, 0},
      {"OUT curve", 1435, 0, nullptr, 0, on(0), AnalyserCase::Toggled, 0},
      {"IN curve", 1436, 0, nullptr, 0, on(1), AnalyserCase::Toggled, 0},
      {"track curve", 1437, 0, nullptr, 0, on(3), AnalyserCase::Toggled, 0},
      {"OUT level", 1438, 0, &suGuiwEdSamp::outSlider, 4000, level(0), AnalyserCase::Set, 0.4},
      {"OUT drag", 1438, 14, &suGuiwEdSamp::outSlider, 9000, level(0), AnalyserCase::Same, 0},
      {"IN level", 1439, 0, &suGuiwEdSamp::inSlider, -2000, level(1), AnalyserCase::Set, -0.2},
      {"track level", 1440, 0, &suGuiwEdSamp::trackSlider, 3000, level(3), AnalyserCase::Set, 0.3},
      {"delayed level", 1440, 0, &suGuiwEdSamp::trackSlider, -3000, level(2), AnalyserCase::Set,
       -0.3},
      {"sensitivity", 1441, 0, &suGuiwEdSamp::sensSlider, 6000,
       [](const S& a) { return a.sensitivity; }, AnalyserCase::Set, 0.6},
      {"engine sensitivity", 1441, 0, &suGuiwEdSamp::sensSlider, 2500,
       [](const S& a) { return a.engines[1].sensitivity; }, AnalyserCase::Set, 0.25},
      {"sensitivity drag", 1441, 14, &suGuiwEdSamp::sensSlider, 9000,
       [](const S& a) { return a.sensitivity; }, AnalyserCase::Same, 0},
      {"sensitivity released", 1441, 15, &suGuiwEdSamp::sensSlider, 9000,
       [](const S& a) { return a.sensitivity; }, AnalyserCase::Set, 0.9},
      {"log axis", 1428, 0, nullptr, 0, [](const S& a) { return a.logAxis ? 1.0 : 0.0; },
       AnalyserCase::Toggled, 0},
  };
  open(5);
  suAnalysisSet& a = doc.items.at(0)->spectrumSet;
  ASSERT_EQ(editor->currentAnalysis(), &a);
  a.setPitch(0.3);
  for (const AnalyserCase& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.slider) (editor.get()->*c.slider).setValue(c.value);
    const double before = c.read(a);
    doc.modified = 0;
    SendMessageA(editor->hwnd, WM_COMMAND, c.id, c.code);
    switch (c.effect) {
      case AnalyserCase::Set:
        EXPECT_NEAR(c.read(a), c.expected, 1e-9);
        break;
      case AnalyserCase::Toggled:
        EXPECT_EQ(c.read(a), 1.0 - before);
        break;
      case AnalyserCase::Same:
        EXPECT_EQ(c.read(a), before);
        EXPECT_EQ(doc.modified, 0);
        break;
    }
  }
}

// The delayed curve follows the track curve's check only for a sound
// whose delay is on and whose wave shows a cursor.
TEST_F(EdSampWindow, TheTrackCheckCarriesTheDelayedCurveOnlyWithTheDelay) {
  open(5);
  suPerfItem* sound = doc.items.at(0);
  suAnalysisSet& a = sound->spectrumSet;
  sound->wave.selection.cursorShown = 1;
  for (int delay : {0, 1}) {
    SCOPED_TRACE(delay);
    sound->analysisOn = static_cast<uint8_t>(delay);
    a.engines[3].enabled = false;
    SendMessageA(editor->hwnd, WM_COMMAND, 1437, 0);
    ASSERT_TRUE(a.engines[3].enabled);
    EXPECT_EQ(a.engines[2].enabled, delay == 1);
    EXPECT_EQ(doc.modified, 1);
  }
}

// The transposition's semitones are stored in the document: the spin's
// change marks it modified, so that the change is saved.
TEST_F(EdSampWindow, TheSemitoneSpinMarksTheDocument) {
  open(5);
  doc.sweep.fine = 0.5;
  editor->semitoneSpin.setValue(5);
  SendMessageA(editor->hwnd, WM_COMMAND, 1484, 0);
  EXPECT_EQ(doc.sweep.semitones, 5);
  EXPECT_EQ(doc.sweep.fine, 0.0);
  EXPECT_EQ(doc.modified, 1);
}

}  // namespace edsamptest
