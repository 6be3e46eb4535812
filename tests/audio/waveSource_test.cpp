/*
 * Checks the start, stop, gain and end-of-sound behaviour that a waveSource has without any audio
 * data, by reading its public fields after each call. The fixture owns a message-only window
 * wrapped in win, so a WM_COMMAND posted by finish() stays in this thread's queue until commands()
 * takes it out. A test therefore calls finish() first and commands() afterwards.
 */
#include "waveSource.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "qoWin.h"

namespace {

// A message-only window so the posted end notification can be read back.
class waveSourceTarget : public ::testing::Test {
protected:
  void SetUp() override {
    win.hwnd = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(win.hwnd, nullptr);
  }
  void TearDown() override {
    DestroyWindow(win.hwnd);
    win.hwnd = nullptr;
  }
  std::vector<std::pair<WPARAM, LPARAM>> commands() {
    std::vector<std::pair<WPARAM, LPARAM>> found;
    // No message loop runs here, so posted messages simply wait. PM_REMOVE empties the queue, and
    // a second call to commands() sees just what was posted after the first.
    MSG msg;
    while (PeekMessageA(&msg, win.hwnd, WM_COMMAND, WM_COMMAND, PM_REMOVE)) found.push_back({msg.wParam, msg.lParam});
    return found;
  }
  qoWin win;
};

}  // namespace

TEST(waveSource, StartsSilentWithUnitGain) {
  waveSource s;
  EXPECT_EQ(s.tag, 0);
  EXPECT_EQ(s.playing, 0);
  EXPECT_EQ(s.gain, 1.0);
  EXPECT_EQ(s.target, nullptr);
  double l = 0.25, r = -0.5;
  EXPECT_TRUE(s.render(&l, &r, 1, 1.0));  // adds nothing
  EXPECT_EQ(l, 0.25);
  EXPECT_EQ(r, -0.5);
}

TEST_F(waveSourceTarget, PlaySwitchesAndTheTarget) {
  waveSource s;
  EXPECT_TRUE(s.startNotify(&win, 42));
  EXPECT_EQ(s.playing, 1);
  EXPECT_EQ(s.target, &win);
  EXPECT_EQ(s.commandId, 42);
  EXPECT_TRUE(s.stop());
  EXPECT_EQ(s.playing, 0);
  EXPECT_TRUE(s.resume());
  EXPECT_EQ(s.playing, 1);
  EXPECT_TRUE(s.reset());
  EXPECT_EQ(s.playing, 0);
  // A plain start forgets the target.
  EXPECT_TRUE(s.start());
  EXPECT_EQ(s.target, nullptr);
  EXPECT_EQ(s.commandId, 0);
  EXPECT_TRUE(s.setGain(0.3));
  EXPECT_EQ(s.gain, 0.3);
}

TEST_F(waveSourceTarget, FinishNotifiesEvenWhenNotPlaying) {
  waveSource s;
  s.startNotify(&win, 1234);
  s.stop();
  EXPECT_TRUE(s.finish());
  EXPECT_EQ(s.playing, 0);
  auto got = commands();
  ASSERT_EQ(got.size(), 1u);
  // The command id travels as the whole wParam, with lParam 0.
  EXPECT_EQ(got[0].first, (WPARAM)1234);
  EXPECT_EQ(got[0].second, (LPARAM)0);

  s.start();  // no target: nothing posted
  EXPECT_TRUE(s.finish());
  EXPECT_EQ(s.playing, 0);
  EXPECT_TRUE(commands().empty());
}
