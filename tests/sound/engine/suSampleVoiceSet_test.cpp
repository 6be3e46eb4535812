#include "suSampleVoiceSet.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>
#include <vector>

#include "../../audio/waveFakeDevice.h"
#include "../../base/core/qoTraceCapture.h"
#include "pcmKernels.h"
#include "qoWin.h"
#include "suSampleVoiceFormats.h"
#include "waveFormat.h"
#include "waveOut.h"

namespace {

class suVoiceSetTarget : public ::testing::Test {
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
  std::vector<WPARAM> commands() {
    std::vector<WPARAM> found;
    MSG msg;
    while (PeekMessageA(&msg, win.hwnd, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
      EXPECT_EQ(0, msg.lParam);
      found.push_back(msg.wParam);
    }
    return found;
  }
  qoWin win;
};

// A source that records its renders and its deletion.
struct suCountedSource : suSource {
  suCountedSource(int idValue, std::vector<int>* renderedInto, std::vector<int>* deletedInto)
      : id(idValue), rendered(renderedInto), deleted(deletedInto) {}
  ~suCountedSource() override { deleted->push_back(id); }
  bool render(double*, double*, int, double) override {
    rendered->push_back(id);
    return true;
  }
  int id;
  std::vector<int>* rendered;
  std::vector<int>* deleted;
};

int16_t sampleAt0(const std::vector<unsigned char>& b) {
  return (int16_t)(b[0] | (b[1] << 8));
}

struct suBus {
  explicit suBus(int n) : left((size_t)n, 0.0), right((size_t)n, 0.0) {}
  bool render(suSampleVoiceSet& set) { return set.render(left.data(), right.data(), (int)left.size(), 1.0); }
  std::vector<double> left;
  std::vector<double> right;
};

}  // namespace

TEST(suSampleVoiceSet, CreatesAVoiceForEachSampleTypeCodeOnly) {
  suSampleVoiceSet set;
  for (int code : {-1, 0, 11, 255}) EXPECT_EQ(nullptr, set.createVoice(code)) << code;
  for (int code = 1; code <= 10; ++code) {
    suSampleVoice* v = set.createVoice(code);
    ASSERT_NE(nullptr, v) << code;
    EXPECT_EQ(code > 5 ? 2 : 1, v->channelMode) << code;
    delete v;
  }
  EXPECT_EQ(0, set.count());  // not added
}

TEST(suSampleVoiceSet, PlayTakesTheSourceAndStartsItFromItsStartFrame) {
  std::vector<double> data(10, 0.5);
  suSampleVoiceSet set;
  suSampleVoice* v = set.createVoice(5);
  v->setupOneShot(nullptr, 0, 0, data.data(), 4, 3, 0, 44100.0, 44100.0, 1.0, 1.0);
  EXPECT_EQ(v, set.play(nullptr, 3, v));
  EXPECT_EQ(1, set.count());
  EXPECT_EQ(1, v->playing.load());
  EXPECT_EQ(4.0, v->position);
  EXPECT_EQ(3, v->commandId);
  qoTraceCapture log;
  EXPECT_EQ(nullptr, set.play(nullptr, 3, nullptr));
  EXPECT_EQ(std::vector<std::string>{"E:suSampleVoiceSet:46"}, log.messages());
  EXPECT_EQ(1, set.count());
}

// The output renders the marked sources once more and lets go of them; the
// interface thread deletes them at its next play or stop.
TEST(suSampleVoiceSet, RenderMixesInOrderAndTheInterfaceDeletesTheMarked) {
  std::vector<int> rendered;
  std::vector<int> deleted;
  suSampleVoiceSet set;
  suBus bus(4);
  EXPECT_FALSE(bus.render(set));  // empty
  suSource* s[5];
  for (int i = 0; i < 5; ++i) s[i] = set.play(nullptr, i, new suCountedSource(i + 1, &rendered, &deleted));
  EXPECT_TRUE(set.stop(s[1]));
  EXPECT_TRUE(set.stop(s[3]));
  EXPECT_EQ(1, s[1]->removeMark.load());
  EXPECT_TRUE(bus.render(set));
  EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5}), rendered);  // the marked still render this once
  EXPECT_TRUE(deleted.empty());                             // never by the output
  EXPECT_EQ(3, set.count());
  rendered.clear();
  EXPECT_TRUE(bus.render(set));
  EXPECT_EQ((std::vector<int>{1, 3, 5}), rendered);
  EXPECT_TRUE(deleted.empty());
  EXPECT_TRUE(set.stop(s[1]));  // let go of already: not touched, deleted
  EXPECT_EQ((std::vector<int>{2, 4}), deleted);
  // Their slots are taken again, in order.
  set.play(nullptr, 7, new suCountedSource(7, &rendered, &deleted));
  rendered.clear();
  EXPECT_TRUE(bus.render(set));
  EXPECT_EQ((std::vector<int>{1, 7, 3, 5}), rendered);
  {
    suSampleVoiceSet other;
    other.play(nullptr, 0, new suCountedSource(9, &rendered, &deleted));
  }
  EXPECT_EQ((std::vector<int>{2, 4, 9}), deleted);  // the destructor deletes
  EXPECT_TRUE(set.clear());
  EXPECT_EQ(0, set.count());
  EXPECT_EQ(7u, deleted.size());
  EXPECT_FALSE(bus.render(set));
}

// A stopped source the output let go of is deleted by freeRetired too, and
// a full table refuses (and deletes) what it cannot hold.
TEST(suSampleVoiceSet, FreeRetiredDeletesAndAFullTableRefuses) {
  std::vector<int> rendered;
  std::vector<int> deleted;
  suSampleVoiceSet set;
  suBus bus(4);
  suSource* first = set.play(nullptr, 0, new suCountedSource(1, &rendered, &deleted));
  set.stop(first);
  bus.render(set);
  EXPECT_TRUE(deleted.empty());
  EXPECT_TRUE(set.freeRetired());
  EXPECT_EQ(std::vector<int>{1}, deleted);

  for (int i = 0; i < suSampleVoiceSet::capacity; ++i)
    ASSERT_NE(nullptr, set.play(nullptr, 0, new suCountedSource(100, &rendered, &deleted))) << i;
  deleted.clear();
  qoTraceCapture log;
  EXPECT_EQ(nullptr, set.play(nullptr, 0, new suCountedSource(5, &rendered, &deleted)));
  EXPECT_EQ(std::vector<std::string>{"E:suSampleVoiceSet:55"}, log.messages());
  EXPECT_EQ(std::vector<int>{5}, deleted);
  EXPECT_EQ(suSampleVoiceSet::capacity, set.count());
}

TEST_F(suVoiceSetTarget, StopNotifiesAPlayingVoiceOnceAndAnEndedOneNever) {
  std::vector<double> data(8, 0.25);
  suSampleVoiceSet set;
  suSampleVoice* playing = set.createVoice(5);
  playing->setupOneShot(&win, 0, 0, data.data(), 0, 8, 0, 44100.0, 44100.0, 1.0, 1.0);
  set.play(&win, 11, playing);
  suSampleVoice* ended = set.createVoice(5);
  ended->setupOneShot(&win, 0, 0, data.data(), 0, 2, 0, 44100.0, 44100.0, 1.0, 1.0);
  set.play(&win, 12, ended);
  suSampleVoice* silent = set.createVoice(5);
  silent->setupOneShot(nullptr, 0, 0, data.data(), 0, 8, 0, 44100.0, 44100.0, 1.0, 1.0);
  set.play(nullptr, 13, silent);

  suBus bus(2);
  bus.render(set);  // 12 reaches its end in this block
  EXPECT_EQ(std::vector<WPARAM>{12}, commands());
  set.stop(playing);
  set.stop(ended);
  set.stop(silent);
  EXPECT_EQ(std::vector<WPARAM>{11}, commands());
  EXPECT_EQ(3, set.count());
  suBus after(4);
  EXPECT_TRUE(after.render(set));  // stopped voices add nothing, then go
  EXPECT_EQ(std::vector<double>(4, 0.0), after.left);
  EXPECT_EQ(0, set.count());
}

TEST_F(suVoiceSetTarget, AFinishedVoiceStaysSilentUntilStoppedAndALoopOnlyGoesWhenStopped) {
  std::vector<double> data(8, 0.25);
  suSampleVoiceSet set;
  suSampleVoice* once = set.createVoice(5);
  once->setupOneShot(&win, 0, 0, data.data(), 0, 2, 0, 44100.0, 44100.0, 1.0, 1.0);
  set.play(&win, 1, once);
  suBus first(4);
  first.render(set);
  EXPECT_EQ(std::vector<WPARAM>{1}, commands());
  suBus second(4);
  EXPECT_TRUE(second.render(set));  // held, finished, silent
  EXPECT_EQ(std::vector<double>(4, 0.0), second.left);
  EXPECT_EQ(1, set.count());
  set.stop(once);
  EXPECT_TRUE(commands().empty());

  suSampleVoice* loop = set.createVoice(5);
  loop->setupLooped(&win, 0, 0, data.data(), 2, 4, 0, 44100.0, 44100.0, 1.0, 1.0, false);
  set.play(&win, 2, loop);
  for (int i = 0; i < 50; ++i) {
    suBus bus(64);
    bus.render(set);
    EXPECT_DOUBLE_EQ(0.25, bus.right[63]);
  }
  EXPECT_TRUE(commands().empty());
  set.stop(loop);
  EXPECT_EQ(std::vector<WPARAM>{2}, commands());  // stopped while playing
  suBus last(4);
  last.render(set);
  EXPECT_EQ(0, set.count());
}

// A window may stop a source the set has deleted already (a clear, or
// another stop rendered meanwhile): the set touches only what it holds.
TEST_F(suVoiceSetTarget, StopLeavesASourceTheSetDoesNotHold) {
  suSampleVoiceSet set;
  suSource outside;
  outside.startNotify(&win, 5);
  EXPECT_TRUE(set.stop(&outside));
  EXPECT_EQ(1, outside.playing.load());
  EXPECT_EQ(0, outside.removeMark.load());
  EXPECT_TRUE(commands().empty());

  std::vector<double> data(8, 0.25);
  suSampleVoice* v = set.createVoice(5);
  v->setupOneShot(&win, 0, 0, data.data(), 0, 8, 0, 44100.0, 44100.0, 1.0, 1.0);
  set.play(&win, 6, v);
  set.clear();  // deletes without a notification
  EXPECT_TRUE(set.stop(v));  // freed: must not be touched
  EXPECT_TRUE(set.stop(v));
  EXPECT_TRUE(commands().empty());
  suBus bus(4);
  EXPECT_FALSE(bus.render(set));
}

// The voice ends on the wave-output device's thread inside the device's
// render callback; the window hears it once, and its stop afterwards posts
// nothing more and deletes the voice at the next block.
TEST_F(suVoiceSetTarget, AVoiceEndingOnTheOutputThreadNotifiesTheWindowOnce) {
  struct Owner {
    suSampleVoiceSet set;
    std::vector<double> left = std::vector<double>(2048);
    std::vector<double> right = std::vector<double>(2048);
    std::atomic<DWORD> thread{0};
    static int render(void* user, void* buffer, int frames, int type) {
      Owner* self = (Owner*)user;
      self->thread = GetCurrentThreadId();
      std::fill(self->left.begin(), self->left.end(), 0.0);
      std::fill(self->right.begin(), self->right.end(), 0.0);
      self->set.render(self->left.data(), self->right.data(), frames, 1.0);
      pcmFromDoubleBlocks(buffer, self->left.data(), self->right.data(), frames, type);
      return 0;
    }
    static int phase(void*, int) { return 0; }
  };
  qoTestClock clock;
  waveFakeDevice fake(1);
  Owner owner;
  waveOut out;
  ASSERT_TRUE(out.open(0, waveFormat(), Owner::render, Owner::phase, &owner));
  out.start();
  ASSERT_EQ(3, fake.play(3));  // the silent ring; the first block is rendered

  std::vector<double> data(3000, 0.5);
  suSampleVoice* v = owner.set.createVoice(5);
  v->setupOneShot(&win, 0, 0, data.data(), 0, 3000, 0, 44100.0, 44100.0, 1.0, 1.0);
  owner.set.play(&win, 1234, v);
  ASSERT_EQ(2, fake.play(2));  // ends in the second block it renders
  EXPECT_NE(GetCurrentThreadId(), owner.thread.load());
  EXPECT_EQ(std::vector<WPARAM>{1234}, commands());
  EXPECT_EQ(0, v->playing.load());
  owner.set.stop(v);  // the window's reaction
  ASSERT_EQ(1, fake.play(1));
  EXPECT_EQ(0, owner.set.count());
  EXPECT_TRUE(commands().empty());

  // The device plays each block three buffers after it was rendered: the
  // voice's first block whole, then its end.
  ASSERT_EQ(2, fake.play(2));
  ASSERT_EQ(8u, fake.played.size());
  EXPECT_EQ(0, sampleAt0(fake.played[5]));
  auto sampleAt = [&](size_t buffer, int frame) {
    const std::vector<unsigned char>& b = fake.played[buffer];
    return (int16_t)(b[(size_t)frame * 4] | (b[(size_t)frame * 4 + 1] << 8));
  };
  EXPECT_EQ(16383, sampleAt(6, 0));
  EXPECT_EQ(16383, sampleAt(6, 2047));
  EXPECT_EQ(16383, sampleAt(7, 2998 - 2048));
  EXPECT_EQ(0, sampleAt(7, 2999 - 2048));
  qoTestClock::tickEachRead(1);  // lets the closing stop's wait end
}

// Voices end on the output thread while the interface thread stops them at
// any moment: each window command arrives exactly once.
TEST_F(suVoiceSetTarget, RacingEndsAndStopsNotifyEachVoiceOnce) {
  const int voices = 300;
  std::vector<double> data(64, 0.1);
  suSampleVoiceSet set;
  std::atomic<bool> done{false};
  std::thread output([&] {
    std::vector<double> l(16), r(16);
    while (!done) set.render(l.data(), r.data(), 16, 1.0);
  });
  std::vector<suSampleVoice*> played;
  for (int i = 0; i < voices; ++i) {
    suSampleVoice* v = set.createVoice(5);
    v->setupOneShot(&win, 0, 0, data.data(), 0, 2 + (i % 40), 0, 44100.0, 44100.0, 1.0, 1.0);
    played.push_back((suSampleVoice*)set.play(&win, 100 + i, v));
    if (i % 3 == 0) set.stop(played.back());
  }
  for (int i = 0; i < voices; ++i) {
    if (i % 3 != 0) set.stop(played[(size_t)i]);
  }
  for (int i = 0; i < voices; ++i) set.stop(played[(size_t)i]);  // again, some already deleted
  done = true;
  output.join();
  std::map<WPARAM, int> heard;
  for (WPARAM id : commands()) ++heard[id];
  ASSERT_EQ((size_t)voices, heard.size());
  for (const auto& entry : heard) EXPECT_EQ(1, entry.second) << entry.first;
  suBus bus(1);
  bus.render(set);
  EXPECT_EQ(0, set.count());
}

// A block about to be freed loses its readers between blocks: exactly the
// voices whose frames start inside it finish (each window told once) and
// render nothing more; a voice of frames just past its end, one of another
// block and a source of no frames play on.
TEST_F(suVoiceSetTarget, FinishReadersEndsOnlyTheVoicesOfTheBlock) {
  std::vector<double> frames(16, 0.25);
  std::vector<double> other(4, 0.5);
  const double* begin = frames.data();
  const double* end = frames.data() + 8;  // the block is the first half
  const struct {
    const double* first;
    int command;
    bool finished;
  } cases[] = {
      {begin, 21, true},      // its first frame
      {begin + 7, 22, true},  // its last frame
      {end, 23, false},       // one past its end
      {other.data(), 24, false},
  };
  suSampleVoiceSet set;
  std::vector<suSampleVoice*> voices;
  for (const auto& c : cases) {
    suSampleVoice* v = set.createVoice(5);
    v->setupLooped(&win, 0, 0, c.first, 0, 4, 0, 44100.0, 44100.0, 1.0, 1.0, false);
    set.play(&win, c.command, v);
    voices.push_back(v);
  }
  suSource* frameless = set.play(&win, 25, new suSource());
  suBus first(4);
  first.render(set);
  EXPECT_DOUBLE_EQ(1.25, first.left[3]);

  EXPECT_EQ(2, set.finishReaders(begin, end));
  EXPECT_EQ((std::vector<WPARAM>{21, 22}), commands());
  EXPECT_EQ(0, set.finishReaders(begin, end));  // each finished once
  for (size_t i = 0; i < voices.size(); ++i)
    EXPECT_EQ(cases[i].finished ? 0 : 1, (int)voices[i]->playing.load()) << i;
  EXPECT_EQ(1, (int)frameless->playing.load());
  suBus after(4);
  after.render(set);
  EXPECT_EQ(std::vector<double>(4, 0.75), after.left);  // 0.25 past the end + 0.5
  EXPECT_EQ(3, set.count());  // the finished ones let go of
  EXPECT_TRUE(commands().empty());
}
