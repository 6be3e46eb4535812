// What the interface thread changes while the render thread reads it,
// through the real workstation: a window retuning and re-levelling a sound
// it auditions, and a tone group deleted while a note started from it
// sounds. A block renders at the values it took at its start, and nothing
// a block may read is freed before the block has let go of it, nor on the
// render thread.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "../../../base/core/qoTestClock.h"
#include "muiMain.h"
#include "suBlockVoice.h"
#include "suMainKeyNode.h"
#include "suPcmTone.h"
#include "suRtAllocCount.h"
#include "suSampleVoice.h"
#include "suTestTone.h"
#include "suToneGroup.h"
#include "suToneVoice.h"
#include "suVqsInst.h"
#include "suWs.h"

namespace {

const double kStateRate = 44100.0;
const int kStateBlock = 1024;

// Renders blocks of the workstation on a thread of its own, as the wave
// device's callback does, one after another, and hands each block's left
// output to check (on that thread). Its allocations and frees count.
class BlockThread {
public:
  BlockThread(suWs& workstation, std::function<void(const double*, int)> check)
      : ws(workstation), m_check(std::move(check)) {}
  ~BlockThread() { stop(); }
  // Closed, the thread stops before its next block (parked) until opened.
  void setGate(bool open) { gateOpen = open; }
  bool waitParked() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!parked.load()) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::yield();
    }
    return true;
  }
  void start() {
    running = true;
    m_thread = std::thread([this] { run(); });
  }
  void stop() {
    running = false;
    if (m_thread.joinable()) m_thread.join();
  }
  // Bounded: false when n more blocks did not come within ten seconds.
  bool waitBlocks(long n) {
    const long target = blocks.load() + n;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (blocks.load() < target) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::yield();
    }
    return true;
  }

  suWs& ws;
  std::atomic<bool> running{false};
  std::atomic<long> blocks{0};
  std::atomic<unsigned long> threadId{0};
  std::atomic<int> position{0};  // of the next block
  std::atomic<bool> gateOpen{true};
  std::atomic<bool> parked{false};

private:
  void run() {
    threadId = GetCurrentThreadId();
    suRtAllocCount::markThread(true);
    int at = 0;
    while (running.load()) {
      if (!gateOpen.load()) {
        parked = true;
        while (!gateOpen.load() && running.load()) std::this_thread::yield();
        parked = false;
        continue;
      }
      qoTestClock::advance(1);
      ws.render(nullptr, kStateBlock, 7, at);
      at += kStateBlock;
      position = at;
      if (m_check) m_check(ws.outBusL.data, kStateBlock);
      ++blocks;
      SwitchToThread();
    }
    suRtAllocCount::markThread(false);
  }
  std::function<void(const double*, int)> m_check;
  std::thread m_thread;
};

// ---- A sound the sampler window changes while it plays

struct RetuneRun {
  long blocks = 0;
  long changes = 0;  // the window's calls
  long mixedBlocks = 0;
  long kinds = 0;  // distinct settings the blocks showed
};

// Starts source in the workstation's voice set, renders blocks while this
// thread calls retune(i) for i = 0, 1, 2 ... as fast as it can until 150
// blocks are out, and counts the blocks that uniform (a block's samples,
// the kind it showed by reference) finds not made at one setting.
RetuneRun renderWhileRetuning(suSource* source, const std::function<void(long)>& retune,
                              const std::function<bool(const double*, int, int*)>& uniform) {
  RetuneRun run;
  suWs ws;
  EXPECT_TRUE(ws.setOutputFormat(kStateRate, 16, kStateBlock));
  EXPECT_EQ(source, ws.voices.play(nullptr, 0, source));
  std::atomic<long> mixed{0};
  std::atomic<int> seen{0};  // a bit per setting shown
  suRtAllocCount::reset();
  BlockThread renderer(ws, [&](const double* out, int n) {
    int kind = -1;
    if (!uniform(out, n, &kind)) ++mixed;
    else if (kind >= 0) seen |= 1 << kind;
  });
  renderer.start();
  EXPECT_TRUE(renderer.waitBlocks(2));
  const long stopAt = renderer.blocks.load() + 150;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  long i = 0;
  while (renderer.blocks.load() < stopAt && std::chrono::steady_clock::now() < end) retune(i++);
  renderer.stop();
  ws.voices.stop(source);
  run.blocks = renderer.blocks.load();
  run.changes = i;
  run.mixedBlocks = mixed.load();
  for (int b = 0; b < 8; ++b) run.kinds += (seen.load() >> b) & 1;
  EXPECT_EQ(0, suRtAllocCount::allocations());
  EXPECT_EQ(0, suRtAllocCount::frees());
  return run;
}

// The "♪" audition of the sampler is transposed and its level follows the
// preview level while it sounds. Over a rising ramp every block must rise
// by one step x gain per frame: a block that changes its slope inside took
// a value the window wrote while it rendered.
TEST(suWsSharedState, AnAuditionTakesItsPitchAndGainAtABlockStart) {
  qoTestClock clock(900000);
  const int frames = 600000;  // more than 150 blocks read at step 2
  std::vector<double> ramp(frames);
  for (int i = 0; i < frames; ++i) ramp[(size_t)i] = (double)i / frames;
  suSampleVoiceSet factory;
  suSampleVoice* voice = factory.createVoice(5);  // doubles, mono
  ASSERT_NE(nullptr, voice);
  voice->setupOneShot(nullptr, 0, 0, ramp.data(), 0, frames, 0, kStateRate, kStateRate, 1.0, 0.5);
  // The four settings (pitch 1 or 2, gain 0.5 or 0.3) give four slopes.
  const double slopes[4] = {0.5 / frames, 1.0 / frames, 0.3 / frames, 0.6 / frames};
  RetuneRun run = renderWhileRetuning(
      voice,
      [&](long i) {
        voice->setPitch(i & 1 ? 2.0 : 1.0);
        voice->setGain(i & 2 ? 0.3 : 0.5);
      },
      [&](const double* out, int n, int* kind) {
        const double slope = out[1] - out[0];
        for (int k = 2; k < n; ++k)
          if (std::fabs(out[k] - out[k - 1] - slope) > 1e-12) return false;
        for (int s = 0; s < 4; ++s)
          if (std::fabs(slope - slopes[s]) < 1e-12) *kind = s;
        return true;
      });
  std::printf("audition: %ld blocks, %ld changes, %ld mixed\n", run.blocks, run.changes, run.mixedBlocks);
  EXPECT_GT(run.changes, run.blocks);
  EXPECT_EQ(0, run.mixedBlocks);
  EXPECT_GE(run.kinds, 2);  // the changes did reach the blocks
}

// The reference tone follows the sound's tuning while it sounds (and the
// waves window's tuning fork its key). A block of a sine of one frequency
// w keeps s[n-1] + s[n+1] = 2 cos(w) s[n] throughout; one whose frequency
// or gain moved inside does not.
TEST(suWsSharedState, AReferenceToneTakesItsFrequencyAtABlockStart) {
  qoTestClock clock(900000);
  suTestTone* tone = new suTestTone();
  ASSERT_TRUE(tone->setup(kStateRate, 440.0, 1.0));
  const double hz[2] = {440.0, 1320.0};
  double twoCos[2];
  for (int f = 0; f < 2; ++f) twoCos[f] = 2.0 * std::cos(2.0 * 3.14159265358979323846 * hz[f] / kStateRate);
  RetuneRun run = renderWhileRetuning(
      tone,
      [&](long i) {
        tone->setFrequency(hz[i & 1]);
        tone->setGain(i & 2 ? 0.4 : 1.0);
      },
      [&](const double* out, int n, int* kind) {
        // The frequencies a triple allows: both where s[n] is too small to
        // tell them apart.
        int allowed = 3;
        for (int k = 1; k + 1 < n; ++k) {
          int here = 0;
          for (int f = 0; f < 2; ++f)
            if (std::fabs(out[k - 1] + out[k + 1] - twoCos[f] * out[k]) < 1e-9) here |= 1 << f;
          allowed &= here;
          if (!allowed) return false;
        }
        if (allowed != 3) *kind = allowed == 1 ? 0 : 1;
        return true;
      });
  std::printf("tone: %ld blocks, %ld changes, %ld mixed\n", run.blocks, run.changes, run.mixedBlocks);
  EXPECT_GT(run.changes, run.blocks);
  EXPECT_EQ(0, run.mixedBlocks);
  EXPECT_EQ(2, run.kinds);
}

// ---- A tone group deleted while its note sounds

// A tone of a constant level for the whole of its half second.
class LevelTone : public suPcmTone {
public:
  explicit LevelTone(double value) : level(value) {}
  double duration() const override { return 0.5; }
  double spanU() const override { return 0.0; }
  double spanV() const override { return 0.0; }
  bool prepareRender(suBakeProgress*, double, double) override { return true; }
  bool renderAdd(suBakeProgress*, double* samples, int n, double, double, double, double gain) override {
    for (int i = 0; i < n; ++i) samples[i] += gain * level;
    return true;
  }
  double level;
};

// A group that notes where and when it goes.
class WatchedGroup : public suToneGroup {
public:
  ~WatchedGroup() override {
    destroyedOn = GetCurrentThreadId();
    ++destroyed;
  }
  static inline std::atomic<int> destroyed{0};
  static inline std::atomic<unsigned long> destroyedOn{0};
};

// A node at 441 Hz of one tone in a group that answers the dynamics
// (expression source 1), baked.
WatchedGroup* groupedNode(suMainKeyNode& node) {
  node.sampleRate = kStateRate;
  node.setPitch(441.0);
  WatchedGroup* group = new WatchedGroup();
  group->name = "dyn";
  group->curve.controller = 1;
  node.toneGroups.append(group);
  LevelTone* tone = new LevelTone(0.4);
  tone->toneGroup = group;
  node.tones.append(tone);
  EXPECT_TRUE(node.bake(nullptr));
  return group;
}

// A note of the node whose dynamics start at a quarter (the ramp holds its
// start for 0.4 s): its layer answers the group's source by that level.
void startNote(suMainKeyNode& node, suToneVoice& note) {
  note.sampleRate = kStateRate;
  note.referencePitch = 441.0;
  note.rampKind1.setRampInEnabled(true);
  note.rampKind1.setStart(0.25);
  ASSERT_TRUE(node.prepare(&note, nullptr));
  note.layers.build();
  note.prepare();
}

// The tone editor deletes the group (with no workstation it is destroyed
// at once; freed memory reads as 0xFF bytes here): the sounding note goes
// on answering the source it started with, at the level it started at.
TEST(suWsSharedState, ANoteKeepsWhatItTookOfADeletedToneGroup) {
  suMainKeyNode node;
  groupedNode(node);
  suToneVoice note;
  startNote(node, note);
  ASSERT_EQ(1u, note.layers.all.size());
  std::vector<double> before(441, 0.0), after(441, 0.0);
  ASSERT_TRUE(note.renderA(before.data(), 441));
  ASSERT_NEAR(0.1, before[100], 1e-12);  // 0.4 at a quarter

  WatchedGroup::destroyed = 0;
  suRtAllocCount::poisonFreed(true);
  ASSERT_TRUE(node.deleteGroupAt(0));
  suRtAllocCount::poisonFreed(false);
  EXPECT_EQ(1, WatchedGroup::destroyed.load());
  EXPECT_EQ(1, note.layers.all[0]->kindCode());
  ASSERT_TRUE(note.renderA(after.data(), 441));
  for (double x : after) ASSERT_NEAR(0.1, x, 1e-12);
  note.layers.clear();
}

// With blocks rendering, a group deleted may still be read by a note the
// block under way is starting: it is destroyed only once a later block's
// drain has run, and on the interface thread, where the returned commands
// are freed. With output idle it goes at once.
TEST(suWsSharedState, ADeletedToneGroupOutlivesTheBlockThatMayReadIt) {
  qoTestClock clock(900000);
  suWs ws;
  ASSERT_TRUE(ws.startUp(0));
  ASSERT_TRUE(ws.setOutputFormat(kStateRate, 16, kStateBlock));

  {  // idle: nobody renders
    qoTestClock::advance(5000);
    suMainKeyNode node;
    groupedNode(node);
    WatchedGroup::destroyed = 0;
    ASSERT_TRUE(node.deleteGroupAt(0));
    EXPECT_EQ(1, WatchedGroup::destroyed.load());
  }

  suMainKeyNode node;
  groupedNode(node);
  suRtAllocCount::reset();
  BlockThread renderer(ws, nullptr);
  renderer.start();
  ASSERT_TRUE(renderer.waitBlocks(2));
  WatchedGroup::destroyed = 0;
  ASSERT_TRUE(node.deleteGroupAt(0));
  EXPECT_EQ(0, WatchedGroup::destroyed.load());
  // The blocks' drains hand it back rather than free it.
  ASSERT_TRUE(renderer.waitBlocks(3));
  EXPECT_EQ(0, WatchedGroup::destroyed.load());
  ws.freeReturnedCommands();
  EXPECT_EQ(1, WatchedGroup::destroyed.load());
  EXPECT_EQ(GetCurrentThreadId(), WatchedGroup::destroyedOn.load());
  renderer.stop();
  EXPECT_EQ(0, suRtAllocCount::frees());
}

// ---- Reading an instrument again while its players sound

// The host of a program whose factory root is the staged install tree's.
class FactoryHost : public muiMain {
public:
  qoStr factoryRootFolder() override { return root; }
  qoStr root;
};

// "再読" while blocks render: every player of the instrument leaves the
// render, silenced, before the file is read into the document, also one
// whose joining was still queued (the render's list is read between
// blocks, not from the interface thread as it changes); afterwards they
// all play the new contents. Freed memory reads as NaN meanwhile.
TEST(suWsSharedState, AReloadTakesOutEveryPlayerOfTheInstrumentAlsoOneStillJoining) {
  const char* stage = std::getenv("QO_STAGE_DIR");
  if (!stage) GTEST_SKIP() << "QO_STAGE_DIR is not set";
  FactoryHost host;
  host.root = (std::string(stage) + "\\system\\vqs").c_str();
  muiMain* before = muiMain::install(&host);
  qoTestClock clock(900000);
  {
    suWs ws;
    ASSERT_TRUE(ws.startUp(0));
    ASSERT_TRUE(ws.setOutputFormat(kStateRate, 16, kStateBlock));
    suInstFile* piano = ws.factoryInstrument(1);
    ASSERT_NE(nullptr, piano);
    suVqsInst joined, joining;
    joined.attachInstrument(piano);
    joining.attachInstrument(piano);
    std::atomic<long> nonFinite{0};
    std::atomic<double> peak{0.0};
    suRtAllocCount::reset();
    suRtAllocCount::poisonFreed(true);
    BlockThread renderer(ws, [&](const double* out, int n) {
      double most = peak.load();
      for (int k = 0; k < n; ++k) {
        if (!std::isfinite(out[k])) ++nonFinite;
        else most = std::max(most, std::fabs(out[k]));
      }
      peak = most;
    });
    renderer.start();
    ASSERT_TRUE(ws.registerPlayer(&joined));
    ASSERT_TRUE(renderer.waitBlocks(2));

    // Between two blocks: the second player's joining is queued and both
    // are given a held chord.
    renderer.setGate(false);
    ASSERT_TRUE(renderer.waitParked());
    ASSERT_TRUE(ws.registerPlayer(&joining));
    const int at = renderer.position.load();
    for (int key : {60, 64, 67}) {
      joined.postNoteOn(at, 0, key, 100, 0);
      joining.postNoteOn(at, 0, key, 100, 0);
    }
    // The blocks go on once the reload has begun (it waits for them).
    std::thread opener([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      renderer.setGate(true);
    });
    const bool reloaded = ws.reloadDocument(nullptr, piano);
    opener.join();
    EXPECT_TRUE(reloaded);
    // The chord went with the players' leaving: nothing of it sounds.
    ASSERT_TRUE(renderer.waitBlocks(2));
    peak = 0.0;
    ASSERT_TRUE(renderer.waitBlocks(10));
    EXPECT_EQ(0.0, peak.load());
    // Both play the document read again.
    const int later = renderer.position.load() + kStateBlock;
    joined.postNoteOn(later, 0, 62, 100, 0);
    joining.postNoteOn(later, 0, 69, 100, 0);
    ASSERT_TRUE(renderer.waitBlocks(10));
    EXPECT_GT(peak.load(), 1e-3);
    renderer.stop();
    suRtAllocCount::poisonFreed(false);
    EXPECT_EQ(0, nonFinite.load());
    EXPECT_EQ(0, suRtAllocCount::allocations());
    EXPECT_EQ(0, suRtAllocCount::frees());
    std::vector<suVqsInst*> left;
    qoTestClock::advance(5000);
    EXPECT_TRUE(ws.takeOutPlayersOf(piano, left));
    EXPECT_EQ(2u, left.size());
  }
  muiMain::install(before);
}

}  // namespace
