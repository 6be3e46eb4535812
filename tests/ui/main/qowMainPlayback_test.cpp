// What the main window shows of playback: the no-device texts in the
// status line, the pane keyboard as playback's keyboard display, and the
// application's work that playback asks for on its own threads, run at
// the next status-line update.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <thread>

#include "qoaMain.h"
#include "qoaSettings.h"
#include "qocBar.h"
#include "qocMainSw.h"
#include "qocPartConductor.h"
#include "qocPartNormal.h"
#include "qocPerfBuilder.h"
#include "qocPlayKeyboard.h"
#include "qocPlayback.h"
#include "qocScore.h"
#include "qowMain.h"
#include "suRack.h"

namespace mainplayback {

HINSTANCE module() { return GetModuleHandleA(nullptr); }

std::string statusText(const qowMain& window, int part) {
  char text[256] = {0};
  SendMessageA(window.status.hwnd(), SB_GETTEXTA, part, (LPARAM)text);
  return text;
}

// The application with a real controller and builder, and a shown main
// window registered as the program's.
class qowMainPlaybackTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qoaSettings::createGlobal());
    ASSERT_TRUE(qocScore::createGlobal());
    ASSERT_TRUE(qoaMain::createGlobal());
    ASSERT_TRUE(qocMainSw::createGlobal());
    ASSERT_TRUE(qocPlayback::createGlobal());
    ASSERT_TRUE(qocPerfBuilder::createGlobal());
    app = qoaMain::instance();
    playback = qocPlayback::instance();
    ASSERT_TRUE(window.createTopLevel(module(), SW_SHOWNOACTIVATE));
    window.stopTimer();
    before = qowMain::setInstance(&window);
  }
  void TearDown() override {
    qowMain::setInstance(before);
    window.destroyWindow();
    qocPerfBuilder::destroyGlobal();
    qocPlayback::destroyGlobal();
    qocMainSw::destroyGlobal();
    qoaMain::destroyGlobal();
    qocScore::destroyGlobal();
    qoaSettings::destroyGlobal();
  }

  qowMain window;
  qowMain* before = nullptr;
  qoaMain* app = nullptr;
  qocPlayback* playback = nullptr;
};

// Nothing can sound (no MIDI module port open in mode 1, no audio block
// callback in mode 2): the status line says so, no box opens, and the
// performance passes its two end steps to idle.
TEST_F(qowMainPlaybackTest, WithoutADeviceTheStatusLineSaysSo) {
  const struct {
    int mode;
    bool rack;
    const char* text;
  } rows[] = {
      {1, false, "使用可能なＭＩＤＩ音源が見つかりません。"},
      {2, false, "デバイスが選択されていません。"},
      {2, true, "デバイスが選択されていません。"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.mode);
    if (row.rack) {
      ASSERT_TRUE(suRack::createGlobal());
    }
    qoaSettings::instance()->clockMode = row.mode;
    window.showStatusText("");
    ASSERT_TRUE(app->playFrom(1));
    EXPECT_EQ(statusText(window, 0), row.text);
    EXPECT_EQ(playback->state(), (int)stateEndStart);
    playback->step();
    playback->step();
    EXPECT_EQ(playback->state(), (int)stateIdle);
    EXPECT_FALSE(app->isPlaying());
    // Playing again after the end shows it again.
    window.showStatusText("");
    ASSERT_TRUE(app->playFrom(1));
    EXPECT_EQ(statusText(window, 0), row.text);
    app->stopPlayback();
    app->waitPlaybackIdle();
    EXPECT_EQ(playback->state(), (int)stateIdle);
    if (row.rack) suRack::destroyGlobal();
  }
}

// A builder whose repeat reading reports a missing repeat mark.
class ReportingBuilder : public qocPerfBuilder {
public:
  bool collectAllDirections() override {
    if (report) reportError(5, "反復の戻り記号が見つかりません。");
    return true;
  }
  bool report = true;
};

// A build clears the status line as it starts and shows the builder's
// error text when it ends; the next build without an error clears it.
TEST_F(qowMainPlaybackTest, TheBuildersErrorShowsInTheStatusLine) {
  qocScore score;
  score.parts.append(new qocPartConductor());
  score.parts.append(new qocPartNormal());
  for (int j = 0; j < 2; ++j) {
    score.bars.append(new qocBar());
    for (int i = 0; i < score.parts.count(); ++i) score.parts.get(i)->appendBar();
  }
  window.showStatusText("前の表示");
  ReportingBuilder builder;
  ASSERT_TRUE(builder.build(&score, false));
  EXPECT_EQ(statusText(window, 0), "反復の戻り記号が見つかりません。(5 小節目)");
  EXPECT_EQ(builder.performers.count(), 2);
  EXPECT_EQ(builder.playOrder.count(), 2);
  builder.report = false;
  ASSERT_TRUE(builder.build(&score, false));
  EXPECT_EQ(statusText(window, 0), "");
  EXPECT_EQ(builder.errorText, "");
}

// The pane keyboard's model is playback's keyboard display while the
// window is the program's; its keys count presses.
TEST_F(qowMainPlaybackTest, ThePaneKeyboardIsPlaybacksKeyboardDisplay) {
  qocPlayKeyboard* display = qocPlayKeyboard::instance();
  ASSERT_EQ(display, &window.keyboard.model);
  EXPECT_TRUE(display->keyDown(60));
  EXPECT_TRUE(display->keyDown(60));
  EXPECT_TRUE(display->keyUp(60));
  EXPECT_EQ(window.keyboard.model.soundingCount(60), 1);
  EXPECT_TRUE(display->releaseAllKeys());
  EXPECT_EQ(window.keyboard.model.soundingCount(60), 0);
  qowMain::setInstance(nullptr);
  EXPECT_EQ(qocPlayKeyboard::instance(), nullptr);
  qowMain::setInstance(&window);
}

// Greying the play commands and telling the parts of a stop touch the
// interface: from the timer thread they are only noted and run at the
// next status-line update; on the interface thread they run at once. The
// monitor refresh redraws at the status-line update.
TEST_F(qowMainPlaybackTest, PlaybackThreadsWorkRunsAtTheStatusUpdate) {
  HMENU bar = GetMenu(window.hwnd);
  ASSERT_NE(bar, nullptr);
  const UINT exportSmf = 5007;
  EnableMenuItem(bar, exportSmf, MF_BYCOMMAND | MF_ENABLED);
  playback->playing = true;
  std::thread timer([this] {
    app->playbackHost.updatePlayCommands();
    app->playbackHost.notifyPlaybackStopped();
    app->playbackHost.requestMonitorRefresh();
  });
  timer.join();
  EXPECT_EQ(GetMenuState(bar, exportSmf, MF_BYCOMMAND) & MF_GRAYED, 0u);
  EXPECT_TRUE(app->playbackHost.commandsPending);
  EXPECT_TRUE(app->playbackHost.stoppedPending);
  EXPECT_TRUE(window.masterRedrawPending);
  ASSERT_TRUE(window.updateStatusLine());
  EXPECT_NE(GetMenuState(bar, exportSmf, MF_BYCOMMAND) & MF_GRAYED, 0u);
  EXPECT_FALSE(app->playbackHost.commandsPending);
  EXPECT_FALSE(app->playbackHost.stoppedPending);
  EXPECT_FALSE(window.masterRedrawPending);

  playback->playing = false;
  EXPECT_TRUE(app->playbackHost.updatePlayCommands());
  EXPECT_EQ(GetMenuState(bar, exportSmf, MF_BYCOMMAND) & MF_GRAYED, 0u);
  EXPECT_FALSE(app->playbackHost.commandsPending);
}

// Closing the window stops a running performance and waits for its end
// phase; without the timer the wait steps the controller itself.
TEST_F(qowMainPlaybackTest, TheWindDownEndsAPerformance) {
  playback->playing = true;
  playback->setState(stateRunning);
  window.ready = true;
  ASSERT_TRUE(window.shutdownViews());
  EXPECT_EQ(playback->state(), (int)stateIdle);
  EXPECT_FALSE(app->isPlaying());
}

}  // namespace mainplayback
