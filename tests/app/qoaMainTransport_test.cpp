// The transport panel inside the real main window's master pane, over the
// application's first start against a copy of the staged tree: a click on
// play reaches the application's play request and the playback controller
// starts; a click on the selector's AUDIO row switches the performance mode
// through the real application, main window, rack and fake wave device, and
// the transport's rebuilt elements follow.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../audio/waveFakeDevice.h"
#include "qoArea.h"
#include "qoErrorNumber.h"
#include "qoFileAccess.h"
#include "qoMessageBox.h"
#include "qoWinDialog.h"
#include "qoaMain.h"
#include "qoaPath.h"
#include "qoaSettings.h"
#include "qoaStartAsEntry.h"
#include "qocEditMgr.h"
#include "qocFile.h"
#include "qocItemFactory.h"
#include "qocMainSw.h"
#include "qocMuiMain.h"
#include "qocPerfBuilder.h"
#include "qocPlayback.h"
#include "qocScore.h"
#include "qofSettingsWriter.h"
#include "qowMain.h"
#include "qowPlayer.h"
#include "suRack.h"

namespace transport {

std::vector<std::string> g_boxes;
int g_boxAnswer = IDOK;
int scriptBox(HWND__*, const char* text, const char*, unsigned) {
  g_boxes.push_back(text);
  return g_boxAnswer;
}
int scriptDialog(qoWinDialog*) { return IDCANCEL; }

void pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

class TransportTest : public ::testing::Test {
protected:
  void SetUp() override {
    const char* stageDir = getenv("QO_STAGE_DIR");
    if (!stageDir) GTEST_SKIP() << "QO_STAGE_DIR is not set";
    g_boxAnswer = IDOK;
    g_boxes.clear();
    previousBox = qoMessageBoxInstall(scriptBox);
    qoErrorNumber::open(28, 13, "qomva", "9", "77", "230922", "");
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    top = std::string(temp) + "qoaMainTransport-" + std::to_string(GetCurrentProcessId());
    const std::string install = top + "\\inst";
    const std::string home = top + "\\home";
    qoFileAccess files;
    files.deleteFolder(top.c_str());
    ASSERT_TRUE(files.createFolderPath(install.c_str()));
    ASSERT_TRUE(files.copyFolder(install.c_str(), stageDir));
    ASSERT_TRUE(qoaPath::createGlobal());
    qoaPath::instance()->installFolder = install.c_str();
    qoaPath::instance()->homeFolder = home.c_str();
    ASSERT_TRUE(qoFileAccess::createGlobal());
    ASSERT_TRUE(qoaSettings::createGlobal());
    ASSERT_TRUE(qocMainSw::createGlobal());
    ASSERT_TRUE(qocScore::createGlobal());
    ASSERT_TRUE(qocItemFactory::createGlobal());
    ASSERT_TRUE(qocFile::createGlobal());
    ASSERT_TRUE(qocPerfBuilder::createGlobal());
    ASSERT_TRUE(qoaMain::createGlobal());
    ASSERT_TRUE(qocPlayback::createGlobal());
    ASSERT_TRUE(qocMuiMain::createGlobal());
    fakeWave.reset(new waveFakeDevice(1, 1));
    dialogBefore = qoWinDialogAnswerInstall(scriptDialog);
    previousEdit = qocEditMgr::setInstance(&edit);

    // The settings `make run` writes, the first start, the main window and
    // its first score.
    ASSERT_TRUE(qoFileAccess::instance()->createFolderPath(qoaPath::instance()->configFolder()));
    ASSERT_TRUE(suRack::createGlobal());
    qoaSettings::instance()->midiMapperModule = "no device";
    ASSERT_EQ(qofSettingsWriter().write(*qoaSettings::instance(), *suRack::instance()), 0);
    suRack::destroyGlobal();
    qoaSettings::instance()->reset();
    ASSERT_TRUE(qoaStartAsEntry(qoaMain::instance()));
    ASSERT_EQ(qoaMain::instance()->initReport, 0);
    window.reset(new qowMain);
    qowMain::setInstance(window.get());
    ASSERT_TRUE(window->init());
    ASSERT_TRUE(window->createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    ASSERT_TRUE(window->openScore("", 13, false));
    pump();
    score = qocScore::instance();
    g_boxes.clear();
    // The transport where the master panel holds it.
    ASSERT_TRUE(player.createChild(GetModuleHandleA(nullptr), window->master.hwnd, 1001));
    player.buildElements();
  }
  void TearDown() override {
    if (top.empty()) return;
    if (player.hwnd) player.destroyWindow();
    if (window) {
      // The performance the click started ends before the window goes.
      qoaMain::instance()->stopPlayback();
      window->destroyWindow();
    }
    qowMain::setInstance(nullptr);
    window.reset();
    qocEditMgr::setInstance(previousEdit);
    qoWinDialogAnswerInstall(dialogBefore);
    fakeWave.reset();
    qocMuiMain::destroyGlobal();
    qocPlayback::destroyGlobal();
    qoaMain::destroyGlobal();
    qocPerfBuilder::destroyGlobal();
    qocFile::destroyGlobal();
    qocItemFactory::destroyGlobal();
    qocScore::destroyGlobal();
    qocMainSw::destroyGlobal();
    qoaSettings::destroyGlobal();
    qoaPath::destroyGlobal();
    qoFileAccess::destroyGlobal();
    qoFileAccess().deleteFolder(top.c_str());
    qoErrorNumber::close();
    qoMessageBoxInstall(previousBox);
  }

  // A left click at (dx, dy) inside the transport's element of that kind,
  // as Windows delivers it.
  void click(int kind, int dx, int dy) {
    qoArea* e = nullptr;
    for (int i = 0; i < player.elements.chips.count(); ++i)
      if (player.elements.chipByIndex(i)->id == kind) e = player.elements.chipByIndex(i);
    ASSERT_NE(e, nullptr) << kind;
    const int x = e->position.x + dx, y = e->position.y + dy;
    SendMessageA(player.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(player.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    pump();
  }

  qocEditMgr edit;
  qowPlayer player;
  std::unique_ptr<qowMain> window;
  qocScore* score = nullptr;
  std::string top;
  qoMessageBoxFn previousBox = nullptr;
  std::unique_ptr<waveFakeDevice> fakeWave;
  qoWinDialogAnswerFn dialogBefore = nullptr;
  qocEditMgr* previousEdit = nullptr;
};

TEST_F(TransportTest, PlayClickStartsThePlaybackAndTheModeSwitchRebuildsTheTransport) {
  qocPlayback* playback = qocPlayback::instance();
  ASSERT_NE(playback, nullptr);
  qoaSettings* settings = qoaSettings::instance();
  settings->manualBackupButton = true;
  EXPECT_EQ(player.buildElements(), 347);
  EXPECT_EQ(playback->state(), stateIdle);
  playback->startUnit = 0;
  click(qowPlayer::kPlay, 17, 18);
  EXPECT_EQ(playback->startUnit, 1);
  EXPECT_NE(playback->state(), stateIdle);

  // AUDIO: the request stops the performance, the rack opens the fake
  // device and the transport shows the four AUDIO faders.
  click(qowPlayer::kSelector, 10, 30);
  EXPECT_EQ(settings->clockMode, 2);
  // The stop request ended the performance.
  EXPECT_TRUE(qoaMain::instance()->waitPlaybackIdle());
  EXPECT_FALSE(playback->playing);
  suRack* rack = suRack::instance();
  ASSERT_NE(rack, nullptr);
  EXPECT_TRUE(rack->showAudioSection);
  EXPECT_EQ(player.buildElements(), 551);
  // And back: the audio output closes.
  click(qowPlayer::kSelector, 10, 5);
  EXPECT_EQ(settings->clockMode, 1);
  EXPECT_TRUE(rack->audioOutput.isStopped());
  EXPECT_EQ(player.buildElements(), 347);
}

}  // namespace transport
