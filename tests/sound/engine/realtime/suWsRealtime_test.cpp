// The render thread through the real workstation. A thread of the test
// renders blocks as the wave device's callback does, while the test's own
// thread, for a few seconds, does what a user does meanwhile: parts change
// their factory instrument and the one let go is closed, the controls of
// the units on the aux buses, the send and master chains and the parts'
// inserts move, an ambience's points are dragged as the room view drags
// them, its point list rebuilt and its timing changed, a unit of the send
// chain is replaced, markers of a wave are auditioned in a loop and deleted
// while they sound, notes start and stop on every part, in bursts of
// more than a voice list holds, the size of an analysis fed by the output
// changes as the waves and tone windows change it, and parts let go of a
// variation (their voices cleared between blocks). The render thread must not
// allocate, free or call the host's windows (counted by suRtAllocCount and
// the host below, required to be 0, and reported with their call chains);
// nothing may crash and every output sample must be a number. With
// QO_RT_POISON=1 (as ctest runs it) freed memory reads as NaN, so a voice
// that plays on from freed data shows.
//
// The call chains of what was counted are printed as "rt-site" lines; to
// name them on the host:
//   python3 tools/rt-alloc-sites.py build/bin/test_sound_engine_realtime.exe OUTPUT
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "../../../base/core/qoTestClock.h"
#include "muiMain.h"
#include "qoLock.h"
#include "suAmbience.h"
#include "suAnalysisSet.h"
#include "suCommand.h"
#include "suFx.h"
#include "suFxCatalog.h"
#include "suInstContent.h"
#include "suInstFile.h"
#include "suOutputPoint.h"
#include "suRtAllocCount.h"
#include "suSampleVoice.h"
#include "suVqsInst.h"
#include "suWaveItem.h"
#include "suWs.h"
#include "suWsVoiceTarget.h"
#include "waveRenderReq.h"
#include "waveSample.h"

namespace {

const double kRate = 44100.0;
const int kFrames = 512;

bool poison() {
  const char* value = std::getenv("QO_RT_POISON");
  return value && std::string(value) == "1";
}

// ---- The counter itself

// A thread that marks itself counts what it allocates and frees (and
// where); a thread that does not, nothing.
TEST(suRtAllocCount, CountsOnlyTheMarkedThreadAndKeepsItsSites) {
  suRtAllocCount::reset();
  int* unmarked = new int(1);
  delete unmarked;
  EXPECT_EQ(0, suRtAllocCount::allocations());
  EXPECT_EQ(0, suRtAllocCount::frees());

  long allocations = -1, frees = -1;
  std::thread marked([&] {
    suRtAllocCount::markThread(true);
    int* one = new int(2);
    std::vector<double> grown;
    grown.push_back(1.0);  // the container's own allocation counts too
    int* none = nullptr;
    delete none;  // frees nothing
    delete one;
    grown = std::vector<double>();
    double* aligned = new (std::align_val_t(64)) double[4];
    operator delete[](aligned, std::align_val_t(64));
    allocations = suRtAllocCount::allocations();
    frees = suRtAllocCount::frees();
    suRtAllocCount::markThread(false);
    int* after = new int(3);
    delete after;
  });
  marked.join();
  EXPECT_EQ(3, allocations);
  EXPECT_EQ(3, frees);
  EXPECT_EQ(3, suRtAllocCount::allocations());
  EXPECT_EQ(3, suRtAllocCount::frees());
  // Each call was made from its own line: six chains, each with frames
  // beyond the operator.
  ASSERT_EQ(6, suRtAllocCount::siteCount());
  for (int i = 0; i < suRtAllocCount::siteCount(); ++i) {
    EXPECT_GE(suRtAllocCount::site(i).depth, 2) << i;
    EXPECT_EQ(1, suRtAllocCount::site(i).count) << i;
  }
  EXPECT_FALSE(suRtAllocCount::site(0).isFree);
  suRtAllocCount::reset();
  EXPECT_EQ(0, suRtAllocCount::siteCount());
}

// The same place allocating again is one site counted twice.
TEST(suRtAllocCount, OnePlaceIsOneSite) {
  suRtAllocCount::reset();
  std::thread marked([] {
    suRtAllocCount::markThread(true);
    for (int i = 0; i < 5; ++i) delete new int(i);
    suRtAllocCount::markThread(false);
  });
  marked.join();
  EXPECT_EQ(5, suRtAllocCount::allocations());
  ASSERT_EQ(2, suRtAllocCount::siteCount());
  EXPECT_EQ(5, suRtAllocCount::site(0).count);
  EXPECT_EQ(5, suRtAllocCount::site(1).count);
  suRtAllocCount::reset();
}

// ---- The stress test

// The host of a program whose factory root is the staged install tree's.
// The notices a window would take count when the render thread gives them.
class StagedHost : public muiMain {
public:
  qoStr factoryRootFolder() override { return root; }
  bool refreshSoundWindows() override { return noted(); }
  bool refreshSoundWindow2() override { return noted(); }
  bool refreshInstrumentEditors() override { return noted(); }
  bool instrumentsChanged() override { return noted(); }
  bool noted() {
    if (suRtAllocCount::threadMarked()) ++fromRender;
    return true;
  }
  qoStr root;
  std::atomic<long> fromRender{0};
};

// Renders 16-bit stereo blocks on its own thread, as the device callback
// does, one after another as fast as it can, until stopped; checks every
// block's output bus for numbers and keeps what the test reads after.
class Renderer {
public:
  explicit Renderer(suWs& workstation, suVqsInst& burstPart)
      : ws(workstation), burst(burstPart), device(kFrames * 2, 0) {}
  ~Renderer() { stop(); }
  void start() {
    running = true;
    thread = std::thread([this] { run(); });
  }
  void stop() {
    running = false;
    if (thread.joinable()) thread.join();
  }
  // Waits, bounded, until n more blocks have been rendered.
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
  suVqsInst& burst;
  std::atomic<bool> running{false};
  std::atomic<int> position{0};
  std::atomic<long> blocks{0};
  std::atomic<long> nonFinite{0};
  std::atomic<long> soundingBlocks{0};
  std::atomic<int> mostReleasing{0};

private:
  void run() {
    suRtAllocCount::markThread(true);
    int at = 0;
    int releasing = 0;
    while (running.load()) {
      qoTestClock::advance(1);
      ws.render(device.data(), kFrames, 7, at);
      at += kFrames;
      position.store(at);
      long bad = 0;
      double peak = 0.0;
      for (int i = 0; i < kFrames; ++i) {
        const double l = ws.outBusL.data[i], r = ws.outBusR.data[i];
        if (!std::isfinite(l) || !std::isfinite(r)) ++bad;
        else peak = std::max(peak, std::max(std::fabs(l), std::fabs(r)));
      }
      if (bad) nonFinite += bad;
      if (peak > 1e-4) ++soundingBlocks;
      // The lists are the render thread's: read here, between blocks.
      releasing = std::max(releasing, burst.releasingVoices().count());
      ++blocks;
      // Lets the interface thread in on a machine with one free core.
      SwitchToThread();
    }
    mostReleasing = releasing;
    suRtAllocCount::markThread(false);
  }
  std::thread thread;
  std::vector<short> device;
};

// The controls of one unit that a user may move: every listed parameter
// but the layout markers and the power switch.
struct UnitControls {
  suFx* unit;
  std::vector<int> ids;
};

UnitControls controlsOf(suFx* unit) {
  UnitControls c{unit, {}};
  qoPtrList<int> ids;
  unit->listParams(ids);
  const int power = unit->paramForRole(suFx::kRolePower);
  for (int i = 0; i < ids.count(); ++i) {
    const int id = ids.get(i);
    if (id == suFx::kNextColumn || id == suFx::kEmptyRow || id == power) continue;
    c.ids.push_back(id);
  }
  return c;
}

suFx* poweredUnit(suWs& ws, int catalogCode) {
  return createEffect(ws.fxCatalog.findByCatalogCode(catalogCode), 2, false, true);
}

// The size of an analysis changed between blocks, as the analyser windows'
// commands change it.
class AnalysisBits : public suCommand {
public:
  AnalysisBits(suAnalysisSet* set, int bits) : suCommand(suWs::kindOwnCall, set), m_set(set), m_bits(bits) {}
  bool run(suWs*) override { return m_set->setBits(m_bits); }

private:
  suAnalysisSet* m_set;
  int m_bits;
};

// The instruments the parts change between: one of each family and the
// drum kit.
const int kCodes[] = {1, 9, 17, 25, 33, 41, 49, 57, 65, 73, 81, 89, 97, 105, 113, 121, 129};

class suWsRealtime : public ::testing::Test {
protected:
  static const int kParts = 4;

  void SetUp() override {
    const char* stage = std::getenv("QO_STAGE_DIR");
    if (!stage) GTEST_SKIP() << "QO_STAGE_DIR is not set";
    host.root = (std::string(stage) + "\\system\\vqs").c_str();
    before = muiMain::install(&host);
  }
  void TearDown() override {
    if (muiMain::instance() == &host) muiMain::install(before);
  }

  StagedHost host;
  muiMain* before = nullptr;
};

TEST_F(suWsRealtime, TheRenderThreadAllocatesNothingWhileTheInterfaceWorks) {
  qoTestClock clock(900000);
  suWs ws;
  ASSERT_TRUE(ws.startUp(0));
  ASSERT_TRUE(ws.setOutputFormat(kRate, 16, kFrames));
  suVqsInst parts[kParts];
  int codes[kParts] = {1, 49, 129, 89};
  std::vector<UnitControls> units;

  // The aux units on (the defaults start off), a chain on each bus.
  for (int i = 1; i <= 3; ++i) {
    suFx* aux = ws.auxEffect(i);
    ASSERT_NE(nullptr, aux) << i;
    aux->setSwitch(aux->paramForRole(suFx::kRolePower), 1);
    aux->applyParams();
    units.push_back(controlsOf(aux));
  }
  const int sendCodes[] = {10, 9, 8, 11};    // filter, phaser, flanger, drive
  const int masterCodes[] = {1, 4, 2, 3};    // compressor, equalizer, limiter, maximizer
  const int insertCodes[] = {11, 4, 12, 7};  // drive, equalizer, convolution, delay
  for (int i = 0; i < 4; ++i) {
    suFx* send = poweredUnit(ws, sendCodes[i]);
    suFx* master = poweredUnit(ws, masterCodes[i]);
    ASSERT_NE(nullptr, send) << i;
    ASSERT_NE(nullptr, master) << i;
    ASSERT_TRUE(ws.setSendEffect(i + 1, send));
    ASSERT_TRUE(ws.setMasterEffect(i + 1, master));
    units.push_back(controlsOf(send));
    units.push_back(controlsOf(master));
  }
  for (int p = 0; p < kParts; ++p) {
    suInstFile* instrument = ws.factoryInstrument(codes[p]);
    ASSERT_NE(nullptr, instrument) << codes[p];
    parts[p].attachInstrument(instrument);
    parts[p].channel.values[suChannelState::typePan] = -0.6 + 0.4 * p;
    for (int s = 0; s < 3; ++s) parts[p].channel.values[suChannelState::typeReverb + s] = 0.4;
    parts[p].channel.values[suChannelState::typeAux] = 0.3;
    suFx* insert = poweredUnit(ws, insertCodes[p]);
    ASSERT_NE(nullptr, insert) << p;
    ASSERT_TRUE(ws.replaceParticipantInsert(&parts[p], 1, insert));
    units.push_back(controlsOf(insert));
  }
  // Part 1 is heard through its room.
  parts[1].channel.ambienceOn = 1;
  suAmbience& room = parts[1].ambience;
  ASSERT_GE(room.points.count(), 2);
  for (suVqsInst& part : parts) ASSERT_TRUE(ws.registerPlayer(&part));
  // A wave whose markers the waves window auditions and deletes.
  suWaveItem wave;
  ASSERT_TRUE(ws.makeWhiteNoise(wave));
  struct Audition {
    waveSample* marker;
    suSampleVoice* voice;
  };
  std::vector<Audition> auditions;
  std::vector<suSampleVoice*> deletedWhilePlaying;
  // An analysis the output feeds, as the tone editor's.
  suAnalysisSet analysis;
  ASSERT_NE(nullptr, ws.buildAnalyser(10, &analysis));

  // From here every block is counted. Strict, freed memory also reads as
  // NaN with QO_RT_POISON=1: a voice that plays on from freed data shows.
  suRtAllocCount::reset();
  suRtAllocCount::poisonFreed(poison());
  Renderer renderer(ws, parts[0]);
  renderer.start();
  ASSERT_TRUE(renderer.waitBlocks(2));

  std::mt19937 random(169);
  auto pick = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
  std::vector<int> held[kParts];
  int opened = 0, closed = 0, moved = 0, controlled = 0, bursts = 0, notes = 0, markers = 0, swapped = 0;
  int resized = 0, variations = 0;
  // About two seconds of work, and on a loaded machine at least every kind
  // of change at least once, within eight.
  const auto began = std::chrono::steady_clock::now();
  auto goOn = [&](int step) {
    const auto spent = std::chrono::steady_clock::now() - began;
    if (spent > std::chrono::seconds(8)) return false;
    return spent < std::chrono::seconds(2) || step < 24;
  };
  for (int step = 0; goOn(step); ++step) {
    const int at = renderer.position.load() + kFrames;
    // Notes: each part lets go of what it held and takes three more.
    for (int p = 0; p < kParts; ++p) {
      for (int key : held[p]) parts[p].postNoteOff(at, 0, key, 64);
      held[p].clear();
      for (int n = 0; n < 3; ++n) {
        const int key = pick(36, 96);
        if (parts[p].postNoteOn(at, 0, key, pick(30, 127), 0)) ++notes;
        held[p].push_back(key);
      }
    }
    // More than a list holds: every key on, off, and on again over the
    // releasing ones, on the first part.
    if (step % 10 == 5) {
      for (int key = 0; key < 128; ++key) parts[0].postNoteOn(at, 0, key, 100, 0);
      for (int key = 0; key < 128; ++key) parts[0].postNoteOff(at + 2 * kFrames, 0, key, 64);
      for (int key = 0; key < 128; ++key) parts[0].postNoteOn(at + 3 * kFrames, 0, key, 80, 0);
      for (int key = 0; key < 128; ++key) parts[0].postNoteOff(at + 4 * kFrames, 0, key, 64);
      ++bursts;
    }
    // An effect control, as the unit's window sets it.
    for (int n = 0; n < 3; ++n) {
      UnitControls& c = units[pick(0, (int)units.size() - 1)];
      if (c.ids.empty()) continue;
      const int id = c.ids[pick(0, (int)c.ids.size() - 1)];
      c.unit->setControl(id, pick(c.unit->controlMin(id), c.unit->controlMax(id)));
      ++controlled;
    }
    // A point of the room dragged, as the room view drags it.
    {
      suOutputPoint* point = room.points.at(pick(0, room.points.count() - 1));
      point->position.set(pick(-20, 20), pick(-20, 20), pick(0, 3));
      room.room.clampSource(&point->position);
      qoLockHold hold(room.points.lock());
      point->prepare(room.room);
      ++moved;
    }
    // The point list changed (the editor's list): rebuilt between blocks;
    // the room's size changed: its delay lines follow.
    if (step % 25 == 12) ws.queueAmbienceRebuild(&room);
    if (step % 25 == 20) ws.queueAmbienceMaxTime(&room, 0.05 + 0.01 * pick(0, 20));
    // A unit of the send chain replaced by one of the same kind, as the
    // slot bar does; the one displaced is destroyed between blocks.
    if (step % 20 == 3) {
      const int position = pick(1, 4);
      suFx* replacement = poweredUnit(ws, sendCodes[position - 1]);
      if (replacement) {
        for (UnitControls& c : units)
          if (c.unit == ws.sendEffect(position)) c = controlsOf(replacement);
        if (ws.setSendEffect(position, replacement)) ++swapped;
      }
    }
    // A marker auditioned in a loop, as the waves window plays it; the one
    // auditioned before is deleted while it still sounds, and its
    // audition stopped only a while later.
    if (step % 6 == 1) {
      for (suSampleVoice* voice : deletedWhilePlaying) ws.voices.stop(voice);
      deletedWhilePlaying.clear();
      for (Audition& a : auditions) {
        if (wave.data.deleteMark(a.marker)) ++markers;
        deletedWhilePlaying.push_back(a.voice);
      }
      auditions.clear();
      const int start = pick(0, wave.data.frameCount - 5000);
      if (wave.data.addMark(start, 4000, false)) {
        waveSample* marker = wave.data.getCurrentMark();
        marker->looped = 1;
        marker->setLoopStart(start + pick(100, 3000));
        marker->prepareLoop(wave.data);
        suWsVoiceTarget target(&ws);
        waveRenderReq settings;
        settings.sample = marker;
        settings.loop = true;
        wave.data.prepareLoopPlayback(nullptr, 0, 0, 0, &target, settings);
        auditions.push_back({marker, target.voice});
      }
    }
    // A part changes its instrument as the instrument list does it, and
    // the one it let go of is closed when no other part plays it.
    if (step % 15 == 7) {
      const int p = pick(1, kParts - 1);
      int code = codes[p];
      while (std::find(codes, codes + kParts, code) != codes + kParts)
        code = kCodes[pick(0, (int)(sizeof(kCodes) / sizeof(kCodes[0])) - 1)];
      suInstFile* next = ws.factoryInstrument(code);
      if (next) {
        ++opened;
        held[p].clear();
        const bool rendered = ws.unregisterPlayer(&parts[p]);
        parts[p].clearAll();
        suInstFile* old = parts[p].attachInstrument(next);
        if (rendered) ws.registerPlayer(&parts[p]);
        codes[p] = code;
        bool shared = false;
        for (suVqsInst& other : parts) shared = shared || other.instrument() == old;
        if (old && !shared && ws.postCloseInstrument(old)) ++closed;
      }
    }
    // The analysis takes another size between blocks.
    if (step % 7 == 2) {
      AnalysisBits* bits = new AnalysisBits(&analysis, pick(suAnalysisSet::kMinBits, suAnalysisSet::kMaxBits));
      if (ws.postCommand(bits)) ++resized;
    }
    // A part lets go of a variation: its voices are cleared between
    // blocks, the variation freed where the command is.
    if (step % 9 == 4) {
      if (ws.releaseVariation(&parts[pick(0, kParts - 1)], new suInstContent)) ++variations;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  for (int p = 0; p < kParts; ++p) {
    for (int key : held[p]) parts[p].postNoteOff(renderer.position.load() + kFrames, 0, key, 64);
  }
  for (Audition& a : auditions) ws.voices.stop(a.voice);
  for (suSampleVoice* voice : deletedWhilePlaying) ws.voices.stop(voice);
  // The last commands and notes go through a few more blocks.
  EXPECT_TRUE(renderer.waitBlocks(8));
  renderer.stop();
  suRtAllocCount::poisonFreed(false);

  const long allocations = suRtAllocCount::allocations();
  const long frees = suRtAllocCount::frees();
  std::printf("rt-stress blocks %ld sounding %ld, notes %d, bursts %d, instruments opened %d closed %d, "
              "controls %d, units replaced %d, points moved %d, markers deleted %d, analyses resized %d, "
              "variations released %d\n",
              renderer.blocks.load(), renderer.soundingBlocks.load(), notes, bursts, opened, closed, controlled,
              swapped, moved, markers, resized, variations);
  std::printf("rt-stress render thread: %ld allocations, %ld frees, %ld host notices\n", allocations, frees,
              host.fromRender.load());
  suRtAllocCount::print(stdout);

  // Output idle: the parts leave at once, on this thread.
  qoTestClock::advance(3000);
  for (suVqsInst& part : parts) ws.unregisterPlayer(&part);
  EXPECT_TRUE(ws.stopAnalysis(&analysis));

  EXPECT_EQ(0, renderer.nonFinite.load());
  EXPECT_GT(renderer.blocks.load(), 20);
  EXPECT_GT(renderer.soundingBlocks.load(), renderer.blocks.load() / 2);
  EXPECT_GT(opened, 0);
  EXPECT_GT(closed, 0);
  EXPECT_GT(bursts, 0);
  EXPECT_GT(markers, 0);
  EXPECT_GT(swapped, 0);
  EXPECT_GT(resized, 0);
  EXPECT_GT(variations, 0);
  // The bursts filled the releasing list, so that later releases took the
  // places of voices there (whose fades are short to be seen between
  // blocks: suWsVoiceSteal tests them).
  EXPECT_EQ(128, renderer.mostReleasing.load());
  EXPECT_EQ(0, allocations);
  EXPECT_EQ(0, frees);
  EXPECT_EQ(0, host.fromRender.load());
}

}  // namespace
