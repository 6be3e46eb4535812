// The transport panel as a real child window over the real settings, score,
// rack and workstation, with a recording host in the application's place:
// the element table and widths, the clicks on every element kind, fader
// drags pinned at their ends, the mode switch opening and closing the audio
// side on the fake wave device, a missing picture, and the output-gain
// label.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../../audio/waveFakeDevice.h"
#include "../../base/core/qoTestClock.h"
#include "../../base/core/qoTraceCapture.h"
#include "qoArea.h"
#include "qoBitmap.h"
#include "qoDrawView.h"
#include "qoFileAccess.h"
#include "qoPopupMenu.h"
#include "qoWin.h"
#include "qoaPath.h"
#include "qoaSettings.h"
#include "qocPerfBuilder.h"
#include "qocPlayback.h"
#include "qocScore.h"
#include "qocTransportHost.h"
#include "qowPlayer.h"
#include "suRack.h"

namespace {

// Records every up-call in order; the keyboard part's mode is the test's.
class RecordingTransportHost : public qocTransportHost {
public:
  bool playFrom(int startMode) override { return note("playFrom " + std::to_string(startMode)); }
  bool stopPlayback() override { return note("stopPlayback"); }
  bool runBackup(HWND owner) override {
    backupOwner = owner;
    return note("runBackup");
  }
  bool backupRunning() override { return running; }
  bool setModified(bool modified) override { return note(modified ? "setModified 1" : "setModified 0"); }
  bool refreshAll() override { return note("refreshAll"); }
  int keyboardPartMode() override { return keyboardMode; }
  bool selectKeyboardPart(bool restore) override { return note(restore ? "selectKeyboardPart 1" : "selectKeyboardPart 0"); }
  bool applyModeToInstList() override { return note("applyModeToInstList"); }
  bool relayoutScore() override { return note("relayoutScore"); }
  bool showHint(qoStr text) override { return note(std::string("showHint ") + text.text()); }
  HWND mainWindow() override { return main; }
  bool note(const std::string& call) {
    calls.push_back(call);
    return true;
  }
  bool called(const std::string& call) const {
    for (const std::string& c : calls)
      if (c == call) return true;
    return false;
  }
  std::vector<std::string> calls;
  HWND backupOwner = nullptr;
  bool running = false;
  int keyboardMode = 1;
  HWND main = nullptr;
};

class PlayerFrame : public qoWin {
public:
  PlayerFrame() {
    style = WS_POPUP;
    storedPosition.set(0, 0);
    storedSize.set(700, 44);
  }
  ~PlayerFrame() override {
    if (hwnd) destroyWindow();
  }
};

const char* const kPlayerFiles[] = {"player-play.bmp", "player-stop.bmp", "player-mask.bmp", "player-lamp.bmp"};

class qowPlayerTest : public ::testing::Test {
protected:
  void SetUp() override {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    install = std::string(temp) + "qowPlayer-" + std::to_string(GetCurrentProcessId());
    images = install + "\\system\\image";
    qoFileAccess files;
    files.deleteFolder(install.c_str());
    ASSERT_TRUE(files.createFolderPath(images.c_str()));
    for (const char* file : kPlayerFiles) {
      qoBitmap picture(20, 20);
      picture.clear(RGB(190, 190, 190));
      ASSERT_TRUE(picture.saveFile((images + "\\" + file).c_str()));
    }
    ASSERT_TRUE(qoaPath::createGlobal());
    qoaPath::instance()->installFolder = install.c_str();
    ASSERT_TRUE(qoaSettings::createGlobal());
    settings = qoaSettings::instance();
    settings->manualBackupButton = false;
    ASSERT_TRUE(qocScore::createGlobal());
    ASSERT_TRUE(suRack::createGlobal());
    rack = suRack::instance();
    ASSERT_TRUE(rack->workstation.setOutputFormat(44100.0, 16, 512));
    ASSERT_TRUE(rack->workstation.setInputFormat(44100.0, 16, 512));
    playbackBefore = qocPlayback::setInstance(&playback);
    hostBefore = qocTransportHost::install(&host);
  }
  void TearDown() override {
    if (panel.hwnd) panel.destroyWindow();
    frame.destroyWindow();
    qocTransportHost::install(hostBefore);
    qocPlayback::setInstance(playbackBefore);
    suRack::destroyGlobal();
    qocScore::destroyGlobal();
    qoaSettings::destroyGlobal();
    qoaPath::destroyGlobal();
    qoFileAccess().deleteFolder(install.c_str());
  }
  void createPanel() {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    ASSERT_TRUE(frame.createTopLevel(instance, SW_SHOWNA));
    ASSERT_TRUE(panel.createChild(instance, frame.hwnd, 1001));
    panel.buildElements();
  }
  qoArea* element(int kind) {
    for (int i = 0; i < panel.elements.chips.count(); ++i)
      if (panel.elements.chipByIndex(i)->id == kind) return panel.elements.chipByIndex(i);
    return nullptr;
  }
  std::vector<int> kinds() {
    std::vector<int> ids;
    for (int i = 0; i < panel.elements.chips.count(); ++i) ids.push_back(panel.elements.chipByIndex(i)->id);
    return ids;
  }
  // A press (and release) at (dx, dy) inside the element of that kind.
  void click(int kind, int dx, int dy, int button = 1) {
    qoArea* e = element(kind);
    ASSERT_NE(e, nullptr) << kind;
    panel.onButtonDown(e->position.x + dx, e->position.y + dy, button, 0);
    panel.onButtonUp(e->position.x + dx, e->position.y + dy, button, 0);
  }
  // The rack's audio output and input on the fake device's first ports.
  void bindFakeDevices() {
    rack->audioOutChoices.rebuild();
    ASSERT_GE(rack->audioOutChoices.count(), 1);
    rack->audioOutput.record.assign(*rack->audioOutChoices.at(0));
    rack->audioOutput.format.setFrames(512);
    rack->audioInChoices.rebuild();
    ASSERT_GE(rack->audioInChoices.count(), 1);
    rack->audioInput.record.assign(*rack->audioInChoices.at(0));
  }

  std::string install, images;
  qoaSettings* settings = nullptr;
  suRack* rack = nullptr;
  qocPlayback playback;
  qocPlayback* playbackBefore = nullptr;
  RecordingTransportHost host;
  qocTransportHost* hostBefore = nullptr;
  PlayerFrame frame;
  qowPlayer panel;
};

// ---- Elements and width

TEST_F(qowPlayerTest, WidthAndElementsFollowTheActiveSidesAndTheBackupOption) {
  ASSERT_NO_FATAL_FAILURE(createPanel());
  struct Case {
    int mode;
    bool audioAlso, midiAlso, backup;
    int width;
    std::vector<int> kinds;
  };
  const std::vector<int> head = {4, 5, 6};
  auto with = [&](std::vector<int> tail, bool backup) {
    std::vector<int> all = head;
    if (backup) all.push_back(0);
    all.insert(all.end(), tail.begin(), tail.end());
    return all;
  };
  const Case cases[] = {
      {1, false, false, false, 310, with({1, 2, 3, 7}, false)},
      {1, false, false, true, 347, with({1, 2, 3, 7}, true)},
      // The MIDI-also flag counts only in AUDIO mode.
      {1, false, true, true, 347, with({1, 2, 3, 7}, true)},
      {1, true, false, true, 619, with({1, 2, 3, 7, 8, 10, 9, 11}, true)},
      {2, false, true, true, 619, with({1, 2, 3, 7, 8, 10, 9, 11}, true)},
      {2, false, false, true, 551, with({1, 2, 3, 8, 10, 9, 11}, true)},
      {2, true, false, false, 514, with({1, 2, 3, 8, 10, 9, 11}, false)},
  };
  for (const Case& c : cases) {
    settings->clockMode = c.mode;
    settings->audioAlsoInMidiMode = c.audioAlso;
    settings->midiAlsoInAudioMode = c.midiAlso;
    settings->manualBackupButton = c.backup;
    EXPECT_EQ(panel.buildElements(), c.width) << c.mode << c.audioAlso << c.midiAlso << c.backup;
    EXPECT_EQ(panel.width(), c.width);
    EXPECT_EQ(kinds(), c.kinds) << c.width;
  }
  // Positions of the full panel: each fader 4 pixels left of the running x.
  settings->clockMode = 1;
  settings->audioAlsoInMidiMode = true;
  settings->manualBackupButton = true;
  panel.buildElements();
  struct Place {
    int kind, x, y, w, h;
  };
  const Place places[] = {{4, 8, 2, 45, 40},    {5, 53, 2, 39, 40},   {6, 92, 2, 12, 40},   {0, 104, 6, 31, 30},
                          {1, 141, 3, 35, 36},  {2, 178, 3, 35, 36},  {3, 221, 11, 50, 20}, {7, 275, 3, 64, 34},
                          {8, 343, 3, 64, 34},  {10, 411, 3, 64, 34}, {9, 479, 3, 64, 34},  {11, 547, 3, 64, 34}};
  for (const Place& p : places) {
    qoArea* e = element(p.kind);
    ASSERT_NE(e, nullptr) << p.kind;
    EXPECT_EQ(e->position.x, p.x) << p.kind;
    EXPECT_EQ(e->position.y, p.y) << p.kind;
    EXPECT_EQ(e->size.width, p.w) << p.kind;
    EXPECT_EQ(e->size.height, p.h) << p.kind;
  }
}

TEST_F(qowPlayerTest, LampPositionAndFaderFractions) {
  int x = 10, y = 20;
  EXPECT_TRUE(panel.lampPosition(x, y, 1));
  EXPECT_EQ(x, 16);
  EXPECT_EQ(y, 29);
  x = 10, y = 20;
  EXPECT_TRUE(panel.lampPosition(x, y, 2));
  EXPECT_EQ(y, 46);
  EXPECT_FALSE(panel.lampPosition(x, y, 3));
  qoArea fader;
  fader.position.set(100, 3);
  fader.size.set(64, 34);
  struct Case {
    int x;
    double plain, signedValue;
  };
  // The track runs from left + 4 to left + 60 (56 pixels).
  const Case cases[] = {{90, 0.0, -1.0}, {104, 0.0, -1.0}, {132, 0.5, 0.0}, {146, 0.75, 0.5}, {160, 1.0, 1.0}, {200, 1.0, 1.0}};
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(panel.faderFraction(fader, c.x), c.plain) << c.x;
    EXPECT_DOUBLE_EQ(panel.faderSignedFraction(fader, c.x), c.signedValue) << c.x;
  }
}

// ---- Clicks

TEST_F(qowPlayerTest, PlayStopAndBackupReachTheHost) {
  settings->manualBackupButton = true;
  ASSERT_NO_FATAL_FAILURE(createPanel());
  for (int button : {1, 2, 4}) click(qowPlayer::kPlay, 10, 10, button);
  click(qowPlayer::kStop, 10, 10);
  click(qowPlayer::kBackup, 5, 5, 1);
  // The middle button on the backup button only redraws.
  click(qowPlayer::kBackup, 5, 5, 4);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"playFrom 1", "playFrom 1", "playFrom 1", "stopPlayback", "runBackup"}));
  EXPECT_EQ(host.backupOwner, panel.hwnd);
  // Outside every element nothing happens.
  panel.onButtonDown(2, 2, 1, 0);
  EXPECT_EQ(host.calls.size(), 5u);
  // Pointing at play shows the timeline builder's message (not the
  // controller's setup status); elsewhere nothing.
  qocPerfBuilder builder;
  qocPerfBuilder* builderBefore = qocPerfBuilder::setInstance(&builder);
  builder.errorText = "ﾃﾝﾎﾟがありません";
  playback.status = "CH ｾｯﾄｱｯﾌﾟを実行しています";
  qoArea* play = element(qowPlayer::kPlay);
  panel.onMouseMove(play->position.x + 3, play->position.y + 3, 0);
  qoArea* stop = element(qowPlayer::kStop);
  panel.onMouseMove(stop->position.x + 3, stop->position.y + 3, 0);
  ASSERT_EQ(host.calls.size(), 6u);
  EXPECT_EQ(host.calls.back(), "showHint ﾃﾝﾎﾟがありません");
  playback.status = "";
  qocPerfBuilder::setInstance(builderBefore);
}

// The menu shown in place of TrackPopupMenu: its entries and owner.
std::vector<std::pair<int, std::string>> g_menuItems;
HWND g_menuOwner = nullptr;
int recordMenu(HMENU menu, UINT, int, int, HWND owner) {
  g_menuOwner = owner;
  g_menuItems.clear();
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    char text[128] = {0};
    GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
    g_menuItems.push_back({(int)GetMenuItemID(menu, i), text});
  }
  return 0;
}

TEST_F(qowPlayerTest, BackupRightClickShowsOneEntryOwnedByTheMainWindow) {
  settings->manualBackupButton = true;
  ASSERT_NO_FATAL_FAILURE(createPanel());
  host.main = frame.hwnd;
  qoPopupMenuFn before = qoPopupMenuInstall(recordMenu);
  // Twice: the menu is emptied before each showing.
  click(qowPlayer::kBackup, 5, 5, 2);
  click(qowPlayer::kBackup, 5, 5, 2);
  qoPopupMenuInstall(before);
  EXPECT_TRUE(host.calls.empty());
  EXPECT_EQ(g_menuOwner, frame.hwnd);
  ASSERT_EQ(g_menuItems.size(), 1u);
  EXPECT_EQ(g_menuItems[0].first, 5017);
  EXPECT_EQ(g_menuItems[0].second, "バックアップから開く");
}

TEST_F(qowPlayerTest, TranspositionArrowsStepPinnedAtTwentyFourAndMarkModified) {
  ASSERT_NO_FATAL_FAILURE(createPanel());
  qocScore* score = qocScore::instance();
  struct Case {
    int before, dx, dy, after;
    bool marked;
  };
  // The box is 50 x 20: its arrows are x 34..49; the lower half y > 10.
  const Case cases[] = {
      {0, 10, 5, 0, false},     // left part: nothing
      {0, 33, 15, 0, false},    // just left of the arrows
      {0, 34, 10, 1, true},     // exactly the middle raises
      {0, 49, 0, 1, true},      //
      {0, 40, 11, -1, true},    // lower half lowers
      {24, 40, 3, 24, true},    // pinned, modified all the same
      {-24, 40, 15, -24, true}, //
      {-24, 40, 3, -23, true},  //
  };
  for (const Case& c : cases) {
    score->playbackKeyShift = c.before;
    host.calls.clear();
    click(qowPlayer::kTranspose, c.dx, c.dy);
    EXPECT_EQ(score->playbackKeyShift, c.after) << c.before << " " << c.dx << "," << c.dy;
    EXPECT_EQ(host.called("setModified 1"), c.marked) << c.before << " " << c.dx << "," << c.dy;
  }
}

TEST_F(qowPlayerTest, FadersSetTheValueAtOncePinnedAtTheRangeEnds) {
  settings->audioAlsoInMidiMode = true;
  ASSERT_NO_FATAL_FAILURE(createPanel());
  suWs& ws = rack->workstation;
  qoArea* midi = element(qowPlayer::kMidiVolume);
  const int left = midi->position.x, y = midi->position.y + 10;
  // The press sets the value at once; the drag follows, pinned at the ends.
  panel.onButtonDown(left + 32, y, 1, 0);
  EXPECT_DOUBLE_EQ(rack->masterLevel, 0.5);
  EXPECT_EQ(panel.dragElement, midi);
  panel.onMouseMove(left - 50, y, 0);
  EXPECT_DOUBLE_EQ(rack->masterLevel, 0.0);
  panel.onMouseMove(left + 500, y + 40, 0);
  EXPECT_DOUBLE_EQ(rack->masterLevel, 1.0);
  // While dragging another press is ignored.
  qoArea* play = element(qowPlayer::kPlay);
  panel.onButtonDown(play->position.x + 5, play->position.y + 5, 1, 0);
  EXPECT_TRUE(host.calls.empty());
  panel.onButtonUp(left + 500, y, 1, 0);
  EXPECT_EQ(panel.dragElement, nullptr);
  panel.onMouseMove(left + 4, y, 0);
  EXPECT_DOUBLE_EQ(rack->masterLevel, 1.0);

  struct Case {
    int kind, x;
    double expected;
  };
  const Case cases[] = {
      {qowPlayer::kAudioVolume, -100, 0.0},  {qowPlayer::kAudioVolume, 500, 1.0},
      {qowPlayer::kMonitorVolume, 18, 0.25}, {qowPlayer::kMonitorVolume, 500, 1.0},
      // The output gain never rises above 0.
      {qowPlayer::kOutputGain, 500, 0.0},    {qowPlayer::kOutputGain, -100, -1.0},
      {qowPlayer::kOutputGain, 32, -0.5},
      // The input gain is signed.
      {qowPlayer::kInputGain, -100, -1.0},   {qowPlayer::kInputGain, 32, 0.0},
      {qowPlayer::kInputGain, 500, 1.0},
  };
  for (const Case& c : cases) {
    qoArea* e = element(c.kind);
    ASSERT_NE(e, nullptr);
    // Pressed in the middle, then dragged to x.
    panel.onButtonDown(e->position.x + 20, e->position.y + 10, 1, 0);
    panel.onMouseMove(e->position.x + c.x, e->position.y + 10, 0);
    panel.onButtonUp(e->position.x + c.x, e->position.y + 10, 1, 0);
    double value = c.kind == qowPlayer::kAudioVolume     ? rack->audioLevel.load()
                   : c.kind == qowPlayer::kMonitorVolume ? rack->monitorLevel.load()
                   : c.kind == qowPlayer::kOutputGain    ? ws.masterVolume()
                                                         : ws.inputVolume();
    EXPECT_DOUBLE_EQ(value, c.expected) << c.kind << " at " << c.x;
  }
}

// A rebuild in the middle of a drag (the main window's full refresh) frees
// the old elements: the drag goes on with the same fader of the new list,
// and ends when that fader is gone.
TEST_F(qowPlayerTest, ADragOutlivesARebuildOfTheElements) {
  settings->audioAlsoInMidiMode = true;
  ASSERT_NO_FATAL_FAILURE(createPanel());
  qoArea* gain = element(qowPlayer::kOutputGain);
  const int x = gain->position.x, y = gain->position.y + 10;
  panel.onButtonDown(x + 20, y, 1, 0);
  panel.buildElements();
  ASSERT_EQ(panel.dragElement, element(qowPlayer::kOutputGain));
  panel.onMouseMove(x + 500, y, 0);
  EXPECT_DOUBLE_EQ(rack->workstation.masterVolume(), 0.0);
  settings->audioAlsoInMidiMode = false;
  panel.buildElements();
  EXPECT_EQ(panel.dragElement, nullptr);
  panel.onMouseMove(x, y, 0);
  EXPECT_DOUBLE_EQ(rack->workstation.masterVolume(), 0.0);
}

// A drag whose capture another window took (a box, another program) saw no
// release: the pointer passing over the panel moves no fader afterwards,
// and the next press acts.
TEST_F(qowPlayerTest, ADragEndsWhenItsCaptureIsTakenAway) {
  settings->audioAlsoInMidiMode = true;
  ASSERT_NO_FATAL_FAILURE(createPanel());
  qoArea* midi = element(qowPlayer::kMidiVolume);
  const int left = midi->position.x, y = midi->position.y + 10;
  panel.onButtonDown(left + 32, y, 1, 0);
  ASSERT_EQ(GetCapture(), panel.hwnd);
  ReleaseCapture();
  panel.onMouseMove(left + 500, y, 0);
  EXPECT_DOUBLE_EQ(rack->masterLevel, 0.5);
  EXPECT_EQ(panel.dragElement, nullptr);
  qoArea* play = element(qowPlayer::kPlay);
  panel.onButtonDown(play->position.x + 5, play->position.y + 5, 1, 0);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"playFrom 1"}));
}

TEST_F(qowPlayerTest, SelectorRowsSwitchTheModeAndTheViewsFollow) {
  ASSERT_NO_FATAL_FAILURE(createPanel());
  host.keyboardMode = 1;
  click(qowPlayer::kSelector, 10, 25);
  EXPECT_EQ(settings->clockMode, 2);
  // The keyboard part's MIDI output is no longer active: chosen afresh.
  EXPECT_EQ(host.calls, (std::vector<std::string>{"stopPlayback", "applyModeToInstList", "relayoutScore",
                                                  "selectKeyboardPart 0", "refreshAll"}));
  EXPECT_TRUE(rack->showAudioSection);
  EXPECT_FALSE(rack->showMidiSection);
  host.calls.clear();
  click(qowPlayer::kSelector, 10, 19);
  EXPECT_EQ(settings->clockMode, 1);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"stopPlayback", "applyModeToInstList", "relayoutScore", "refreshAll"}));
  EXPECT_TRUE(rack->showMidiSection);
  EXPECT_FALSE(rack->showAudioSection);
}

TEST_F(qowPlayerTest, CompanionSwitchesReapplyOnlyWhenTheirRowBelongsToTheMode) {
  ASSERT_NO_FATAL_FAILURE(createPanel());
  struct Case {
    int mode, dy;
    bool audioAlso, midiAlso, reapplied;
  };
  const Case cases[] = {
      {2, 5, true, false, false},   // AUDIO-also in AUDIO mode: the flag only
      {1, 5, true, false, true},    // AUDIO-also in MIDI mode: mode 1 again
      {1, 25, false, true, false},  // MIDI-also in MIDI mode: the flag only
      {2, 39, false, true, true},   // MIDI-also in AUDIO mode: mode 2 again
  };
  for (const Case& c : cases) {
    settings->clockMode = c.mode;
    settings->audioAlsoInMidiMode = false;
    settings->midiAlsoInAudioMode = false;
    host.calls.clear();
    click(qowPlayer::kSwitches, 5, c.dy);
    EXPECT_EQ(settings->audioAlsoInMidiMode, c.audioAlso) << c.mode << " " << c.dy;
    EXPECT_EQ(settings->midiAlsoInAudioMode, c.midiAlso) << c.mode << " " << c.dy;
    EXPECT_EQ(host.called("stopPlayback"), c.reapplied) << c.mode << " " << c.dy;
    EXPECT_EQ(host.called("refreshAll"), c.reapplied) << c.mode << " " << c.dy;
    EXPECT_EQ(settings->clockMode, c.mode);
  }
}

// Through the real rack on the fake wave device: AUDIO opens and starts
// the output and input, MIDI closes them again, and the rebuilt elements
// gain and lose the four AUDIO faders.
TEST_F(qowPlayerTest, ModeSwitchOpensAndClosesTheAudioSideAndItsFaders) {
  qoTestClock clock(1000);
  qoTestClock::tickEachRead(1);
  waveFakeDevice wave(1, 1);
  ASSERT_NO_FATAL_FAILURE(bindFakeDevices());
  ASSERT_NO_FATAL_FAILURE(createPanel());
  EXPECT_EQ(panel.width(), 310);
  EXPECT_TRUE(rack->audioOutput.isStopped());

  // The AUDIO-also switch in MIDI mode re-applies mode 1 with the AUDIO side.
  click(qowPlayer::kSwitches, 5, 5);
  EXPECT_FALSE(rack->audioOutput.isStopped());
  EXPECT_FALSE(rack->audioInput.isStopped());
  EXPECT_TRUE(rack->audioOutRunning);
  EXPECT_EQ(panel.buildElements(), 582);
  EXPECT_NE(element(qowPlayer::kInputGain), nullptr);

  // Off again: the devices close and the faders go.
  click(qowPlayer::kSwitches, 5, 5);
  EXPECT_TRUE(rack->audioOutput.isStopped());
  EXPECT_TRUE(rack->audioInput.isStopped());
  EXPECT_FALSE(rack->audioOutRunning);
  EXPECT_EQ(panel.buildElements(), 310);
  EXPECT_EQ(element(qowPlayer::kAudioVolume), nullptr);

  // AUDIO mode: MIDI fader gone, the four AUDIO ones there.
  click(qowPlayer::kSelector, 10, 30);
  EXPECT_FALSE(rack->audioOutput.isStopped());
  EXPECT_EQ(panel.buildElements(), 514);
  EXPECT_EQ(element(qowPlayer::kMidiVolume), nullptr);
  click(qowPlayer::kSelector, 10, 5);
  EXPECT_TRUE(rack->audioOutput.isStopped());
  EXPECT_EQ(panel.buildElements(), 310);
}

// ---- Pictures and drawing

TEST_F(qowPlayerTest, AMissingPictureLogsItsLineYetThePanelWorks) {
  struct Case {
    int missing, line;
  };
  const Case cases[] = {{0, 138}, {1, 140}, {2, 142}, {3, 144}};
  for (const Case& c : cases) {
    DeleteFileA((images + "\\" + kPlayerFiles[c.missing]).c_str());
    qoTraceCapture trace;
    ASSERT_TRUE(trace.opened);
    qowPlayer player;
    ASSERT_TRUE(frame.hwnd || frame.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNA));
    ASSERT_TRUE(player.createChild(GetModuleHandleA(nullptr), frame.hwnd, 1001));
    EXPECT_TRUE(IsWindow(player.hwnd));
    std::vector<std::string> messages = trace.messages();
    int errors = 0;
    for (const std::string& m : messages)
      if (m.rfind("E:qowPlayer:", 0) == 0) {
        ++errors;
        EXPECT_EQ(m, "E:qowPlayer:" + std::to_string(c.line));
      }
    EXPECT_EQ(errors, 1) << c.line;
    // The pictures before the missing one loaded, none after it.
    qoBitmap* pictures[] = {&player.playPicture, &player.stopPicture, &player.maskPicture, &player.lampPicture};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(pictures[i]->width() > 0, i < c.missing) << c.line << " " << i;
    // The elements still work and draw.
    player.buildElements();
    host.calls.clear();
    qoArea* play = player.elements.chipAt(player.elements.chipByIndex(3)->position.x + 5, 10);
    ASSERT_NE(play, nullptr);
    ASSERT_EQ(play->id, qowPlayer::kPlay);
    player.onButtonDown(play->position.x + 5, 10, 1, 0);
    EXPECT_EQ(host.calls, std::vector<std::string>{"playFrom 1"});
    qoBitmap canvas(player.width(), 44);
    qoDrawView view;
    ASSERT_TRUE(view.attach(&canvas));
    EXPECT_TRUE(player.onDraw(view));
    player.destroyWindow();
    qoBitmap picture(20, 20);
    picture.clear(RGB(190, 190, 190));
    ASSERT_TRUE(picture.saveFile((images + "\\" + kPlayerFiles[c.missing]).c_str()));
  }
}

// The label rows of a drawn fader against the same text written by hand
// with the same font at the same place.
TEST_F(qowPlayerTest, OutputGainLabelAtZeroTakesThePlusForm) {
  settings->audioAlsoInMidiMode = true;
  ASSERT_NO_FATAL_FAILURE(createPanel());
  qoArea* e = element(qowPlayer::kOutputGain);
  ASSERT_NE(e, nullptr);
  auto labelRows = [&](qoBitmap& canvas) {
    std::vector<COLORREF> pixels;
    for (int y = e->position.y + 16; y < e->position.y + e->size.height; ++y)
      for (int x = e->position.x; x < e->position.x + e->size.width; ++x) pixels.push_back(canvas.getPixel(x, y));
    return pixels;
  };
  auto handWritten = [&](const char* text) {
    qoBitmap canvas(panel.width(), 44);
    qoDrawView view;
    view.attach(&canvas);
    view.fill(GetSysColor(COLOR_BTNFACE), 0);
    view.setFontFace("ＭＳ Ｐゴシック", 9, 0, 0, 1);
    qoSize extent = view.textSize(text);
    view.textAnchored(e->position.x + e->size.width / 2, e->position.y + e->size.height - extent.height, text,
                      RGB(0, 0, 0), 4);
    view.releaseFont();
    return labelRows(canvas);
  };
  struct Case {
    double gain;
    const char* label;
    const char* other;
  };
  const Case cases[] = {{0.0, "OUT +0 dB", "OUT 0 dB"}, {-0.5, "OUT -6 dB", "OUT +6 dB"}, {-1.0, "OUT -12 dB", "OUT 12 dB"}};
  for (const Case& c : cases) {
    rack->workstation.setMasterVolume(c.gain);
    qoBitmap canvas(panel.width(), 44);
    qoDrawView view;
    ASSERT_TRUE(view.attach(&canvas));
    panel.onDraw(view);
    std::vector<COLORREF> drawn = labelRows(canvas);
    EXPECT_EQ(drawn, handWritten(c.label)) << c.label;
    EXPECT_NE(drawn, handWritten(c.other)) << c.other;
  }
}

}  // namespace
