// The transport panel inside the real main window's master pane, over the
// application's first start against a copy of the staged tree: a click on
// play reaches the application's play request and the playback controller
// starts; a click on the selector's AUDIO row switches the performance mode
// through the real application, main window, rack and fake wave device, and
// the transport's rebuilt elements follow.
#include <windows.h>

#include <gtest/gtest.h>

#include "qoArea.h"
#include "qoaMain.h"
#include "qoaMainWindowTest.h"
#include "qoaSettings.h"
#include "qocPlayback.h"
#include "qowMain.h"
#include "qowPlayer.h"
#include "suRack.h"

namespace transport {

using qoaMainHarness::pump;

class TransportTest : public qoaMainWindowTest {
protected:
  TransportTest() : qoaMainWindowTest("qoaMainTransport") {}
  void beforeStart() override { ASSERT_TRUE(qocPlayback::createGlobal()); }
  // The transport where the master panel holds it.
  void afterStart() override {
    ASSERT_TRUE(player.createChild(GetModuleHandleA(nullptr), window->master.hwnd, 1001));
    player.buildElements();
  }
  void closePanels() override {
    if (player.hwnd) player.destroyWindow();
    // The performance the click started ends before the window goes.
    qoaMain::instance()->stopPlayback();
  }
  void afterClose() override { qocPlayback::destroyGlobal(); }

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

  qowPlayer player;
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
