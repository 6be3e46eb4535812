/*
 * Checks how a sound source starts, stops and ends, and when its end is posted as a WM_COMMAND to
 * the window it was started with. The fixture owns a message-only window on the test's thread, and
 * its tests drive a source, then read the posted messages back from that thread's queue. The
 * playing flag decides the outcome: finish clears it and returns true only if it was set. The last
 * test makes two threads race for that flag.
 */
#include "suSource.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <utility>
#include <vector>

#include "qoWin.h"

namespace {

// A message-only window so the posted end notification can be read back.
class suSourceTarget : public ::testing::Test {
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
  // Takes the waiting commands off the queue, so each call returns only what was posted since the
  // one before.
  std::vector<std::pair<WPARAM, LPARAM>> commands() {
    std::vector<std::pair<WPARAM, LPARAM>> found;
    MSG msg;
    while (PeekMessageA(&msg, win.hwnd, WM_COMMAND, WM_COMMAND, PM_REMOVE)) found.push_back({msg.wParam, msg.lParam});
    return found;
  }
  qoWin win;
};

}  // namespace

TEST(suSource, StartsSilentWithUnitGainAndAddsNothing) {
  suSource s;
  EXPECT_EQ(0, s.tag);
  EXPECT_EQ(0, s.tag2);
  EXPECT_EQ(0, s.removeMark.load());
  EXPECT_EQ(0, s.playing.load());
  EXPECT_EQ(1.0, s.gain);
  EXPECT_EQ(nullptr, s.target);
  EXPECT_EQ(0, s.commandId);
  double l[2] = {0.25, -0.5};
  double r[2] = {0.5, 0.75};
  s.start();
  EXPECT_TRUE(s.render(l, r, 2, 1.0));
  EXPECT_EQ(0.25, l[0]);
  EXPECT_EQ(0.75, r[1]);
  EXPECT_TRUE(s.setGain(0.5));
  EXPECT_EQ(0.5, s.gain);
}

TEST_F(suSourceTarget, FinishPostsOnceWhilePlayingOnly) {
  suSource s;
  ASSERT_TRUE(s.startNotify(&win, 4711));
  EXPECT_EQ(&win, s.target);
  EXPECT_EQ(1, s.playing.load());
  EXPECT_TRUE(s.finish());
  EXPECT_EQ(0, s.playing.load());
  EXPECT_FALSE(s.finish());  // already ended: no second message
  std::vector<std::pair<WPARAM, LPARAM>> expected = {{4711, 0}};
  EXPECT_EQ(expected, commands());
}

TEST_F(suSourceTarget, StopAndResetAreSilentAndResumeKeepsTheTarget) {
  suSource s;
  s.startNotify(&win, 9);
  EXPECT_TRUE(s.stop());
  EXPECT_EQ(0, s.playing.load());
  EXPECT_FALSE(s.finish());
  EXPECT_TRUE(s.resume());
  EXPECT_EQ(&win, s.target);
  EXPECT_EQ(9, s.commandId);
  EXPECT_TRUE(s.reset());
  EXPECT_EQ(0, s.playing.load());
  EXPECT_TRUE(commands().empty());
  // The target and id 9 outlive the reset, so resuming without a new startNotify still leads to
  // {9, 0}.
  s.resume();
  s.finish();
  std::vector<std::pair<WPARAM, LPARAM>> expected = {{9, 0}};
  EXPECT_EQ(expected, commands());
}

TEST_F(suSourceTarget, StartForgetsTheTarget) {
  suSource s;
  s.startNotify(&win, 9);
  s.stop();
  ASSERT_TRUE(s.start());
  EXPECT_EQ(nullptr, s.target);
  EXPECT_EQ(0, s.commandId);
  EXPECT_TRUE(s.finish());  // playing, but nobody to tell
  EXPECT_TRUE(commands().empty());
}

// The output thread ends a voice while the interface thread finishes it
// too: one of the two posts, never both.
TEST_F(suSourceTarget, TwoThreadsFinishingAtOnceNotifyOnce) {
  suSource s;
  const int rounds = 2000;
  std::atomic<int> go{0};
  std::atomic<int> ready{0};
  std::atomic<int> won{0};
  std::thread other([&] {
    for (int round = 1; round <= rounds; ++round) {
      while (go.load() != round) {}
      if (s.finish()) ++won;
      ++ready;
    }
  });
  int posted = 0;
  for (int round = 1; round <= rounds; ++round) {
    s.startNotify(&win, round);
    // Set only after startNotify, so both threads find the source playing when they call finish.
    go = round;
    if (s.finish()) ++won;
    // ready grows by one a round and equals round once the other thread's finish has returned;
    // only then is its message surely queued and the source free for the next startNotify.
    while (ready.load() != round) {}
    posted += (int)commands().size();
  }
  other.join();
  EXPECT_EQ(rounds, won.load());
  EXPECT_EQ(rounds, posted);
}
