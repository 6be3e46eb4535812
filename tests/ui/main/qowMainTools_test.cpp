// The frame's keyboard part, its tool windows and settings panels: the
// forwarding operations, switches 6 and 9, and the wind-down closing them.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "../../midi/midiFakeOut.h"
#include "midiDevIn.h"
#include "midiPortInList.h"
#include "qoMessageBox.h"
#include "qoaMain.h"
#include "qoaSettings.h"
#include "qocMainSw.h"
#include "qocPart.h"
#include "qocPartSound.h"
#include "qocPartSoundRef.h"
#include "qocPlayback.h"
#include "qocScore.h"
#include "qocScoreHost.h"
#include "qocScorePosition.h"
#include "qocSplitFrame.h"
#include "qocTransTools.h"
#include "qocGuiwInstSettings.h"
#include "qocInstSettingRow.h"
#include "qofSettingsReader.h"
#include "qofSettingsWriter.h"
#include "qowMain.h"
#include "suRack.h"

namespace frametools {

HINSTANCE module() { return GetModuleHandleA(nullptr); }

void pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// Settings, score and switches of their own for each test: two MIDI
// settings and one of the built-in source.
class FrameToolsTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qoaSettings::createGlobal());
    ASSERT_TRUE(qocScore::createGlobal());
    ASSERT_TRUE(qocMainSw::createGlobal());
    settings = qoaSettings::instance();
    score = qocScore::instance();
    midiA = score->midiSettings.newMidi("SC", 0, 0);
    midiB = score->midiSettings.newMidi("SC", 0, 1);
    builtin = score->builtinSettings.newSu();
    ASSERT_TRUE(midiA && midiB && builtin);
    before = qowMain::setInstance(nullptr);
  }
  void TearDown() override {
    qowMain::setInstance(before);
    qocMainSw::destroyGlobal();
    qocScore::destroyGlobal();
    qoaSettings::destroyGlobal();
  }
  qoaSettings* settings = nullptr;
  qocScore* score = nullptr;
  qocPartSound* midiA = nullptr;
  qocPartSound* midiB = nullptr;
  qocPartSound* builtin = nullptr;
  qowMain* before = nullptr;
};

// The keyboard decides: when it takes a setting, the chord dialog's
// keyboard and note entry take it too; a refusal (locked, or the same
// setting) reaches neither.
TEST_F(FrameToolsTest, TheKeyboardPartReachesTheChordKeyboardAndNoteEntry) {
  qowMain window;
  qocKeyboard& chordKeys = window.chordDialog.keyboard.model;
  EXPECT_EQ(window.keyboard.model.mode, 1);
  EXPECT_EQ(chordKeys.mode, 0);
  ASSERT_TRUE(window.setKeyboardPart(midiA));
  EXPECT_EQ(window.keyboard.model.target(), midiA);
  EXPECT_EQ(chordKeys.target(), midiA);
  EXPECT_EQ(window.noteEntry.target(), midiA);
  EXPECT_FALSE(window.setKeyboardPart(midiA));
  window.keyboard.model.lock = true;
  EXPECT_FALSE(window.setKeyboardPart(midiB));
  EXPECT_EQ(window.keyboard.model.target(), midiA);
  EXPECT_EQ(chordKeys.target(), midiA);
  EXPECT_EQ(window.noteEntry.target(), midiA);
  window.keyboard.model.lock = false;

  // Another setting going away changes nothing; this one is forgotten by
  // all three, the chord dialog's keyboard included.
  EXPECT_TRUE(window.keyboardPartRemoved(midiB));
  EXPECT_EQ(window.noteEntry.target(), midiA);
  EXPECT_TRUE(window.keyboardPartRemoved(midiA));
  EXPECT_EQ(window.keyboard.model.target(), nullptr);
  EXPECT_EQ(chordKeys.target(), nullptr);
  EXPECT_EQ(window.noteEntry.target(), nullptr);

  ASSERT_TRUE(window.setKeyboardPart(midiB));
  EXPECT_TRUE(window.clearKeyboardPart());
  EXPECT_EQ(window.keyboard.model.target(), nullptr);
  EXPECT_EQ(window.noteEntry.target(), nullptr);
  // Closing the chord keyboard clears it as well.
  EXPECT_TRUE(window.closeChordKeyboard());
  EXPECT_EQ(chordKeys.target(), nullptr);
}

// The first setting of the current sound mode becomes the keyboard part;
// restoring leaves a part the keyboard has, and takes the lock back from
// the settings either way (at start-up the opened score has given the
// keyboard its part already).
TEST_F(FrameToolsTest, SelectingTheKeyboardPartTakesTheFirstSettingOfTheMode) {
  const struct {
    int mode;
    bool restore, lockedBefore, storedLock, hadPart;
    int expected;  // 0 none, 1 midiA, 2 builtin, 3 midiB (kept)
    bool lockAfter;
  } cases[] = {
      {1, false, false, false, false, 1, false}, {2, false, false, false, false, 2, false},
      {1, false, true, false, false, 0, true},   // locked: refused
      {1, true, true, true, false, 1, true},     // cleared for it, then restored
      {2, true, true, false, false, 2, false},   {1, true, false, true, true, 3, true},
      {1, true, true, false, true, 3, false},
  };
  for (const auto& c : cases) {
    qowMain window;
    ASSERT_TRUE(window.init());
    settings->clockMode = c.mode;
    settings->startupPaneFlag = c.storedLock;
    if (c.hadPart) window.setKeyboardPart(midiB);
    window.keyboard.model.lock = c.lockedBefore;
    EXPECT_TRUE(window.selectKeyboardPart(c.restore));
    qocPartSound* expected[] = {nullptr, midiA, builtin, midiB};
    EXPECT_EQ(window.keyboard.model.target(), expected[c.expected]) << c.mode << c.restore << c.lockedBefore;
    EXPECT_EQ(window.keyboard.model.lock, c.lockAfter) << c.mode << c.restore << c.lockedBefore;
  }
}

TEST_F(FrameToolsTest, TheKeyboardPartsIndexModeAndTheCurrentPlayPart) {
  qowMain window;
  ASSERT_TRUE(window.init());
  const struct {
    int mode;
    qocPartSound* part;
    int index, partMode;
    qocPartSound* playPart;
  } cases[] = {
      {1, nullptr, 0, 1, midiA}, {2, nullptr, 0, 2, builtin}, {1, midiB, 1, 1, midiA},
      {2, midiB, 0, 1, builtin},  // a MIDI part while the built-in source plays
      {1, builtin, 0, 2, midiA},
  };
  for (const auto& c : cases) {
    settings->clockMode = c.mode;
    window.clearKeyboardPart();
    if (c.part) window.setKeyboardPart(c.part);
    EXPECT_EQ(window.keyboardPartIndex(), c.index) << c.mode;
    EXPECT_EQ(window.keyboardPartMode(), c.partMode) << c.mode;
    EXPECT_EQ(window.currentPlayPart(), c.playPart) << c.mode;
  }
  EXPECT_EQ(window.keyboardState(), -1);
}

// A part's sound state is its active setting's readiness.
TEST_F(FrameToolsTest, APartsSoundStateIsItsSettingsReadiness) {
  qowMain window;
  qocPart* part = score->appendPart(2);
  ASSERT_NE(part, nullptr);
  ASSERT_NE(part->soundRef(), nullptr);
  int index = score->partIndex(part);
  part->soundRef()->kind = 1;
  part->soundRef()->midiSetting = midiA;
  midiA->ready = 0;
  EXPECT_FALSE(window.partSoundState(index));
  midiA->ready = 1;
  EXPECT_TRUE(window.partSoundState(index));
  for (int missing : {-1, score->parts.count(), 999}) EXPECT_FALSE(window.partSoundState(missing)) << missing;
}

// Switch 6 shows and hides the symbol parameter window; switch 9 opens
// the loop sequencer panel on the score's patterns and closes it.
TEST_F(FrameToolsTest, SwitchesSixAndNineOpenAndCloseTheirWindows) {
  qowMain window;
  qowMain::setInstance(&window);
  ASSERT_TRUE(window.createTopLevel(module(), SW_SHOWNOACTIVATE));
  ASSERT_TRUE(window.applySwitch(6, 1));
  ASSERT_NE(window.cursorWindow.hwnd, nullptr);
  EXPECT_EQ(GetWindow(window.cursorWindow.hwnd, GW_OWNER), window.hwnd);
  ASSERT_TRUE(window.applySwitch(6, 0));
  EXPECT_EQ(window.cursorWindow.hwnd, nullptr);

  // The window's close box turns the switch off through the main window,
  // and laying the panes out again keeps it closed.
  ASSERT_TRUE(window.applySwitch(6, 1));
  ASSERT_NE(window.cursorWindow.hwnd, nullptr);
  SendMessageA(window.cursorWindow.hwnd, WM_CLOSE, 0, 0);
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
  EXPECT_EQ(window.cursorWindow.hwnd, nullptr);
  ASSERT_NE(qocMainSw::instance(), nullptr);
  EXPECT_FALSE(qocMainSw::instance()->isOn(6));
  window.layoutPanes();
  EXPECT_EQ(window.cursorWindow.hwnd, nullptr);

  ASSERT_TRUE(window.applySwitch(9, 1));
  ASSERT_NE(window.loopSeqPanel.hwnd, nullptr);
  EXPECT_EQ(window.loopSeqPanel.patterns, &score->loopPatterns);
  HWND panel = window.loopSeqPanel.hwnd;
  ASSERT_TRUE(window.applySwitch(9, 1));  // already open: the same window
  EXPECT_EQ(window.loopSeqPanel.hwnd, panel);
  ASSERT_TRUE(window.applySwitch(9, 0));
  EXPECT_EQ(window.loopSeqPanel.hwnd, nullptr);
  // Without a score nothing opens and the switch says so no more than the
  // model does.
  qocScore::destroyGlobal();
  ASSERT_TRUE(window.applySwitch(9, 1));
  EXPECT_EQ(window.loopSeqPanel.hwnd, nullptr);
  ASSERT_TRUE(qocScore::createGlobal());
  window.destroyWindow();
}

// Switch 1 found off runs the MIDI setup; found on it does not. The setup's
// end sets playback back to asking the parts and turns the lamp off.
TEST_F(FrameToolsTest, SwitchOneRunsTheMidiSetupAndItsEndTurnsItOff) {
  // A module is there to set up (there is no device under test).
  struct SoundingPlayback : qocPlayback {
    qoStr missingOutputText() override { return qoStr(""); }
  } sounding;
  ASSERT_TRUE(qoaMain::createGlobal());
  qocPlayback* before = qocPlayback::setInstance(&sounding);
  qocPlayback* playback = &sounding;
  qowMain window;
  qocMainSw::instance()->setOn(1, false);
  ASSERT_TRUE(window.applySwitch(1, 1));
  EXPECT_EQ(playback->setupMode, 2);
  EXPECT_EQ(playback->state(), (int)stateResetStart);
  EXPECT_TRUE(qocMainSw::instance()->isOn(1));

  playback->reset();
  playback->setState(stateIdle);
  playback->setSetupMode(0);
  ASSERT_TRUE(window.applySwitch(1, 1));
  EXPECT_EQ(playback->setupMode, 0);
  EXPECT_EQ(playback->state(), (int)stateIdle);

  ASSERT_TRUE(window.midiSetupDone());
  EXPECT_EQ(playback->setupMode, 1);
  EXPECT_FALSE(qocMainSw::instance()->isOn(1));
  qocPlayback::setInstance(before);
  qoaMain::destroyGlobal();
}

TEST_F(FrameToolsTest, SwitchesAreSetAndTheSoundEditorSwitchFollowsTheEditors) {
  qowMain window;
  EXPECT_TRUE(window.setSwitch(4, 1));
  EXPECT_TRUE(qocMainSw::instance()->isOn(4));
  EXPECT_TRUE(window.setSwitch(4, 0));
  EXPECT_FALSE(qocMainSw::instance()->isOn(4));
  qocMainSw::instance()->setOn(10, true);
  // No sound editor is open.
  EXPECT_TRUE(window.syncSoundEditorSwitch(10));
  EXPECT_FALSE(qocMainSw::instance()->isOn(10));
  for (int missing : {0, 12, -1}) EXPECT_FALSE(window.syncSoundEditorSwitch(missing)) << missing;
}

// The panel forwards: each reaches its panel and answers as the panel's
// state says.
TEST_F(FrameToolsTest, PanelForwardsReachTheirPanels) {
  qowMain window;
  qowMain::setInstance(&window);
  ASSERT_TRUE(window.createTopLevel(module(), SW_SHOWNOACTIVATE));

  // The temperament record and the panel's working copy.
  qocTemper record;
  record.hz = 438.0;
  EXPECT_TRUE(window.temperPanelCopyIn(record));
  EXPECT_DOUBLE_EQ(window.temperPanel.working.hz, 438.0);
  qocTemper out;
  EXPECT_TRUE(window.temperPanelCopyOut(out));
  EXPECT_DOUBLE_EQ(out.hz, 438.0);

  // The lyrics panel reloads only while shown.
  EXPECT_FALSE(window.lyricsPanelReload());
  qocPart* part = score->appendPart(2);
  qocScorePosition lyric;
  ASSERT_TRUE(window.lyricsPanel.open(nullptr, part, &lyric));
  ASSERT_TRUE(window.lyricsPanel.open(window));
  EXPECT_TRUE(window.lyricsPanelReload());
  window.lyricsPanel.close();

  // A changed definition closes the dynamics panel only when it edits it.
  ASSERT_TRUE(window.dynamicsPanel.setup(nullptr, nullptr));
  ASSERT_TRUE(window.dynamicsPanel.open(window));
  EXPECT_TRUE(window.dynamicsChanged(part->ownDynamicsDef()));
  EXPECT_TRUE(window.dynamicsChanged(nullptr));
  EXPECT_NE(window.dynamicsPanel.hwnd, nullptr);
  EXPECT_TRUE(window.dynamicsChanged(&score->dynamics));
  EXPECT_EQ(window.dynamicsPanel.hwnd, nullptr);

  // The bracket and part display panels reload from the score.
  ASSERT_TRUE(window.bracketPanel.setup(nullptr, &score->brackets));
  ASSERT_TRUE(window.bracketPanel.open(window));
  ASSERT_TRUE(window.partShowPanel.open(nullptr, score));
  ASSERT_TRUE(window.partShowPanel.open(window));
  window.bracketPanel.modified = 1;
  window.partShowPanel.modified = 1;
  EXPECT_TRUE(window.refreshBracketsAndPartShow());
  EXPECT_FALSE(window.bracketPanel.isModified());
  EXPECT_FALSE(window.partShowPanel.isModified());
  window.bracketPanel.close();
  window.partShowPanel.close();

  // The instrument list takes the sound mode.
  settings->clockMode = 2;
  EXPECT_TRUE(window.applyModeToInstList());
  EXPECT_EQ(window.instSettings.soundMode, 2);
  EXPECT_TRUE(window.instListUpdate(6));
  EXPECT_TRUE(window.instListRefresh());
  EXPECT_FALSE(window.refreshItem(nullptr));
  window.destroyWindow();
}

// The main window's instrument list after a settings file was read: the
// columns and marks the user left, and the rows of the mode's list.
TEST_F(FrameToolsTest, TheInstrumentListTakesTheColumnsOfTheSettingsFile) {
  ASSERT_TRUE(suRack::createGlobal());
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  std::string path = std::string(folder) + "qowMainInstColumns_" +
                     std::to_string(GetCurrentProcessId()) + ".qomvacfg";
  {
    qowMain window;
    settings->clockMode = 1;
    ASSERT_TRUE(window.applyModeToInstList());
    window.instSettings.columns.setCheck(1, 7, false);
    window.instSettings.columns.setCheck(1, 2, true);
    window.instSettings.columns.setVisible(8, 0);
    ASSERT_TRUE(window.instSettings.storeColumns());
  }
  ASSERT_EQ(qofSettingsWriter().writeFile(path.c_str(), *settings, *suRack::instance()), 0);
  settings->reset();
  ASSERT_EQ(qofSettingsReader().readFile(path.c_str(), *settings, *suRack::instance()), 0);
  DeleteFileA(path.c_str());

  qowMain window;
  ASSERT_TRUE(window.applyModeToInstList());
  qocGuiwInstSettings& list = window.instSettings;
  EXPECT_TRUE(list.columns.isChecked(1, 2));
  EXPECT_FALSE(list.columns.isChecked(1, 7));
  EXPECT_TRUE(list.columns.isChecked(1, 9));
  EXPECT_FALSE(list.columns.isVisible(8));
  EXPECT_TRUE(list.columns.isVisible(17));
  ASSERT_EQ(list.rows.count(), 2);
  EXPECT_EQ(list.rows.get(0)->setting, midiA);
  EXPECT_EQ(list.rows.get(1)->setting, midiB);
  // Nothing is selected until a row is chosen.
  EXPECT_EQ(list.currentSetting(), nullptr);

  settings->clockMode = 2;
  ASSERT_TRUE(window.applyModeToInstList());
  EXPECT_TRUE(list.columns.isVisible(16));  // the audio side's defaults
  ASSERT_EQ(list.rows.count(), 1);
  EXPECT_EQ(list.rows.get(0)->setting, builtin);
  suRack::destroyGlobal();
}

TEST_F(FrameToolsTest, DisablingRefusesInputAndEnablingShowsTheFrameAgain) {
  qowMain window;
  ASSERT_TRUE(window.createTopLevel(module(), SW_HIDE));
  EXPECT_TRUE(window.disable());
  EXPECT_FALSE(IsWindowEnabled(window.hwnd));
  EXPECT_TRUE(window.enable());
  EXPECT_TRUE(IsWindowEnabled(window.hwnd));
  EXPECT_TRUE(IsWindowVisible(window.hwnd));
  window.destroyWindow();
}

// A pane's window is hidden only while its pane is shown and open; the
// splitter repaint has no bar to paint (no pane has one) and is harmless.
// The main panel's window drawing its panel, so its pane has a height.
class FacedMasterMain : public qowMain {
public:
  bool paneHasFace(int paneId) override { return paneId == 7; }
};

TEST_F(FrameToolsTest, HidingAPaneWindowNeedsItsPaneShown) {
  FacedMasterMain window;
  ASSERT_TRUE(window.init());
  ASSERT_TRUE(window.createTopLevel(module(), SW_SHOWNOACTIVATE));
  window.master.show(SW_SHOWNA);
  qocSplitFrame* pane = window.panes.findById(7);
  pane->shown = false;
  EXPECT_TRUE(window.hidePaneWindow(7, window.master));
  EXPECT_TRUE(IsWindowVisible(window.master.hwnd));
  pane->shown = true;
  EXPECT_TRUE(window.hidePaneWindow(7, window.master));
  EXPECT_FALSE(IsWindowVisible(window.master.hwnd));
  EXPECT_TRUE(window.hidePaneWindow(99, window.master));
  EXPECT_TRUE(window.repaintSplitterBars());
  window.destroyWindow();
}

// Initialisation hands the rack the frame's note entry and the settings;
// the frame takes it back when it goes.
TEST_F(FrameToolsTest, InitHandsTheRackTheNoteEntry) {
  ASSERT_TRUE(suRack::createGlobal());
  {
    qowMain window;
    ASSERT_TRUE(window.init());
    EXPECT_EQ(suRack::instance()->noteEntry, &window.noteEntry);
    EXPECT_EQ(window.noteEntry.settings, settings);
    EXPECT_EQ(window.settings, settings);
  }
  EXPECT_EQ(suRack::instance()->noteEntry, nullptr);
  suRack::destroyGlobal();
}

// Keys played on the MIDI input port the settings name reach the frame's
// own keyboard pane on the interface thread, through the port's real
// thread, once the sound rack starts; stopping it, and closing the frame,
// let the port go.
TEST_F(FrameToolsTest, KeysPlayedOnTheMidiInputShowOnTheFramesKeyboard) {
  midiFakeOut devices(0, 1);
  ASSERT_TRUE(midiPortInList::createGlobal());
  midiPortInList::instance()->detect();
  midiDevIn* port = midiPortInList::instance()->findPort("Fake MIDI In 1");
  ASSERT_NE(port, nullptr);
  ASSERT_TRUE(suRack::createGlobal());
  settings->noteNameInput = true;
  settings->midiInputDevice = "Fake MIDI In 1";
  {
    qowMain window;
    ASSERT_TRUE(window.init());
    ASSERT_TRUE(window.createTopLevel(module(), SW_HIDE));
    ASSERT_TRUE(suRack::instance()->activate());
    ASSERT_TRUE(window.noteEntry.attached);
    EXPECT_EQ(port->receiverCount(), 1);
    devices.inShort(0, 0x00644090);  // note on, key 64, velocity 100
    devices.inShort(0, 0x00503C90);  // note on, key 60
    devices.inShort(0, 0x00004080);  // note off, key 64
    EXPECT_EQ(window.keyboard.model.pressedTotal(), 0);
    pump();
    EXPECT_EQ(window.keyboard.model.pressedCount(60), 1);
    EXPECT_EQ(window.keyboard.model.pressedCount(64), 0);
    EXPECT_EQ(window.keyboard.model.pressedTotal(), 1);
    ASSERT_TRUE(suRack::instance()->deactivate());
    EXPECT_EQ(port->receiverCount(), 0);
    ASSERT_TRUE(suRack::instance()->activate());
    EXPECT_EQ(port->receiverCount(), 1);
    window.destroyWindow();
  }
  EXPECT_EQ(port->receiverCount(), 0);
  suRack::destroyGlobal();
  midiPortInList::destroyGlobal();
}

// Creating the frame gives the toolbox the transposition tools' panels
// and its own group.
TEST_F(FrameToolsTest, TheToolboxShowsTheTranspositionTools) {
  ASSERT_TRUE(qocTransTools::createGlobal());
  qowMain window;
  ASSERT_TRUE(window.init());
  ASSERT_TRUE(window.createTopLevel(module(), SW_SHOWNOACTIVATE));
  EXPECT_EQ(window.toolbox.builder, qocTransTools::instance());
  EXPECT_EQ(window.toolbox.builderMode, 3);
  // The four panels, then the toolbox's own group.
  EXPECT_EQ(window.toolbox.groups.count(), 5);
  EXPECT_GT(window.toolbox.preferredWidth(300), 0);
  EXPECT_TRUE(window.refreshToolbox());
  EXPECT_EQ(window.toolbox.groups.count(), 5);
  window.destroyWindow();
  qocTransTools::destroyGlobal();
}

// Records when the wind-down reaches its steps.
class WindDownMain : public qowMain {
public:
  bool closeChordKeyboard() override {
    chordKeyboardStep = windowProgress;
    return qowMain::closeChordKeyboard();
  }
  bool saveStartupState() override {
    startupStep = windowProgress;
    return true;
  }
  int chordKeyboardStep = -1, startupStep = -1;
};

class MarkingHost : public qocScoreHost {
public:
  MarkingHost() { before = install(this); }
  ~MarkingHost() override { install(before); }
  bool setDocumentTitle(qoStr, bool) override { return true; }
  bool setModified(bool flag) override {
    marks.push_back(flag);
    return true;
  }
  bool suspendMeters() override { return true; }
  bool resumeMeters() override { return true; }
  std::vector<bool> marks;
  qocScoreHost* before = nullptr;
};

int g_questions = 0;
int countingBox(HWND__*, const char*, const char*, unsigned) {
  ++g_questions;
  return IDCANCEL;
}

// The wind-down keeps the keyboard part's index before it clears the part,
// keeps the tool windows' places while they are still open, then closes
// every panel and window without asking, lets the rack stop and empties
// the score.
TEST_F(FrameToolsTest, TheWindDownKeepsThePlacesThenClosesEveryPanel) {
  ASSERT_TRUE(suRack::createGlobal());
  qoMessageBoxFn boxBefore = qoMessageBoxInstall(&countingBox);
  g_questions = 0;
  MarkingHost host;
  WindDownMain window;
  qowMain::setInstance(&window);
  ASSERT_TRUE(window.init());
  ASSERT_TRUE(window.createTopLevel(module(), SW_SHOWNOACTIVATE));
  window.ready = true;
  suRack::instance()->activate();

  ASSERT_TRUE(window.setKeyboardPart(midiB));
  window.keyboard.model.lock = true;
  // The symbol parameter window is open; the others were left earlier.
  ASSERT_TRUE(window.applySwitch(6, 1));
  window.cursorWindow.moveTo(55, 66);
  window.itemEditWindow.storedPosition.set(7, 8);
  window.chordDialog.storedPosition.set(9, 10);
  ASSERT_TRUE(window.applySwitch(9, 1));
  qocPart* part = score->appendPart(2);
  qocScorePosition lyric;
  ASSERT_TRUE(window.lyricsPanel.open(nullptr, part, &lyric));
  ASSERT_TRUE(window.lyricsPanel.open(window));
  ASSERT_TRUE(window.temperPanel.setup(nullptr, &score->temperament));
  ASSERT_TRUE(window.temperPanel.open(window));
  window.temperPanel.working.cents[2] = 9.0;
  window.temperPanel.setModified(true);
  ASSERT_TRUE(window.dynamicsPanel.setup(nullptr, nullptr));
  window.dynamicsPanel.working.applyPreset(3);
  ASSERT_TRUE(window.bracketPanel.setup(nullptr, &score->brackets));
  ASSERT_TRUE(window.bracketPanel.open(window));
  window.bracketPanel.modified = 1;

  ASSERT_TRUE(window.shutdownViews());
  pump();
  EXPECT_EQ(window.windowProgress, 10);
  EXPECT_FALSE(window.ready);
  // Step 1 before step 2: the index of the part the keyboard still had.
  EXPECT_TRUE(settings->startupPaneFlag);
  EXPECT_EQ(settings->startupPaneValue, 1);
  EXPECT_EQ(window.chordKeyboardStep, 2);
  EXPECT_EQ(window.startupStep, 5);
  EXPECT_EQ(window.keyboard.model.target(), nullptr);
  EXPECT_EQ(window.noteEntry.target(), nullptr);
  EXPECT_EQ(window.chordDialog.keyboard.model.target(), nullptr);
  // Step 6 before step 8: the open window's place, the others' kept ones.
  EXPECT_EQ(settings->windowPositions[0].x, 55);
  EXPECT_EQ(settings->windowPositions[0].y, 66);
  EXPECT_EQ(settings->windowPositions[1].x, 7);
  EXPECT_EQ(settings->windowPositions[2].y, 10);
  EXPECT_EQ(window.cursorWindow.hwnd, nullptr);
  EXPECT_EQ(window.loopSeqPanel.hwnd, nullptr);
  EXPECT_FALSE(qocMainSw::instance()->isOn(9));
  EXPECT_EQ(window.lyricsPanel.hwnd, nullptr);
  EXPECT_EQ(window.lyricsPanel.syllable, nullptr);
  // Unapplied temperament and dynamics edits are dropped without a
  // question; the bracket panel's applied edits mark the document.
  EXPECT_EQ(window.temperPanel.hwnd, nullptr);
  EXPECT_EQ(window.temperPanel.modified, 0);
  EXPECT_DOUBLE_EQ(score->temperament.cents[2], 0.0);
  EXPECT_FALSE(window.dynamicsPanel.isModified());
  EXPECT_EQ(window.bracketPanel.hwnd, nullptr);
  EXPECT_EQ(host.marks, std::vector<bool>{true});
  EXPECT_EQ(g_questions, 0);
  EXPECT_FALSE(suRack::instance()->active);

  // Not ready: nothing happens.
  ASSERT_TRUE(window.applySwitch(6, 1));
  ASSERT_TRUE(window.shutdownViews());
  EXPECT_NE(window.cursorWindow.hwnd, nullptr);
  window.destroyWindow();
  qoMessageBoxInstall(boxBefore);
  suRack::destroyGlobal();
}

// The tool windows open where the settings say they were left.
TEST_F(FrameToolsTest, StartupSettingsPlaceTheToolWindows) {
  qowMain window;
  ASSERT_TRUE(window.init());
  settings->windowPositions[0].set(1, 2);
  settings->windowPositions[1].set(3, 4);
  settings->windowPositions[2].set(5, 6);
  ASSERT_TRUE(window.applyStartupSettings());
  EXPECT_EQ(window.cursorWindow.storedPosition.x, 1);
  EXPECT_EQ(window.itemEditWindow.storedPosition.y, 4);
  EXPECT_EQ(window.chordDialog.storedPosition.x, 5);
}

}  // namespace frametools
