// Loading the workstation's saved state into a running workstation: the
// fields windows read at once, the output filter and the volumes at the
// start of the next block, through the real command queue and drain.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "../../base/core/qoTestClock.h"
#include "../../base/core/qoTraceCapture.h"
#include "qoByteBuffer.h"
#include "suCommand.h"
#include "suPerfItem.h"
#include "suTestTone.h"
#include "suWs.h"
#include "suWsTestKit.h"

namespace {

struct stateFilter {
  bool highOn;
  double highHz;
  int highStep;
  bool lowOn;
  double lowHz;
  int lowStep;
  bool bandOn;
  double bandHz;
  double bandWidth;
  int bandStep;
};

// The low-pass at the stage's own 1760 Hz (the coefficients the format
// computed stay: a load recomputes none), and the filter off again.
const stateFilter kLowPass = {false, 110.0, 0, true, 1760.0, -4, false, 440.0, 100.0, 0};
const stateFilter kOff = {false, 150.0, 2, false, 1760.0, 0, false, 500.0, 80.0, 5};

void filterRecord(qoByteBuffer& b, const stateFilter& f) {
  b.appendUInt8(0);
  b.appendUInt8(f.highOn);
  b.appendDouble(f.highHz);
  b.appendInt8(f.highStep);
  b.appendUInt8(f.lowOn);
  b.appendDouble(f.lowHz);
  b.appendInt8(f.lowStep);
  b.appendUInt8(f.bandOn);
  b.appendDouble(f.bandHz);
  b.appendDouble(f.bandWidth);
  b.appendInt8(f.bandStep);
}

// Version 8, as the settings writer lays it out (view type 4 is stored 3).
std::string v8State(const stateFilter& f, const char* space, double audition) {
  qoByteBuffer b;
  b.appendUInt8(8);
  b.appendUInt8(1);
  filterRecord(b, f);
  b.appendShortString(space);
  b.appendShortString("Sub");
  b.appendUInt8(1);
  b.appendUInt8(3);
  b.appendDouble(audition);
  return std::string((const char*)b.data, (size_t)b.size);
}

// Version 6: items emptied, filter, a dropped filter, the legacy item list
// (here one item of a kind no record has: damaged), then the attenuation
// and input gain in signed hundredths.
std::string v6State(const stateFilter& f, int attenuation, int gain, bool damaged) {
  qoByteBuffer b;
  b.appendUInt8(6);
  b.appendUInt8(1);
  b.appendUInt16(0);
  filterRecord(b, f);
  b.appendUInt8(0);
  b.appendUInt16(0);
  filterRecord(b, kOff);
  b.appendUInt8(0);
  b.appendInt16(damaged ? 1 : 0);
  if (damaged) {
    b.appendUInt8(0);
    b.appendUInt8(3);
  }
  for (int i = 0; i < 7; ++i) b.appendUInt8(0);
  b.appendInt8(attenuation);
  b.appendInt8(gain);
  b.appendUInt8(1);
  b.appendUInt8(0);
  b.appendUInt8(0);
  return std::string((const char*)b.data, (size_t)b.size);
}

void expectFilter(const suFilterStage& s, const stateFilter& f) {
  EXPECT_EQ(s.highPassOn, f.highOn);
  EXPECT_EQ(s.highPassCutoff(), f.highHz);
  EXPECT_EQ(s.highPassGain(), f.highStep);
  EXPECT_EQ(s.lowPassOn, f.lowOn);
  EXPECT_EQ(s.lowPassCutoff(), f.lowHz);
  EXPECT_EQ(s.lowPassGain(), f.lowStep);
  EXPECT_EQ(s.bandPassOn, f.bandOn);
  EXPECT_EQ(s.bandPassCentre(), f.bandHz);
  EXPECT_EQ(s.bandPassWidth(), f.bandWidth);
  EXPECT_EQ(s.bandPassGain(), f.bandStep);
}

// A started workstation of 512-frame blocks whose output runs: one block
// rendered at the test clock's now (the clock stands, so output never
// looks idle).
struct RunningWs {
  static const int kFrames = 512;
  RunningWs() : clock(200000) {
    ws.startUp(0);
    ws.setOutputFormat(44100.0, 16, kFrames);
    ws.tap.filterStage.restoreStored(150.0, 2, 1760.0, 0, 500.0, 80.0, 5);
    block();
  }
  // On a thread of its own, as a device's: what its drain runs is handed
  // back to this one.
  void block() {
    std::thread([this] { ws.render(nullptr, kFrames, 7, position); }).join();
    position += kFrames;
  }
  qoTestClock clock;
  suWs ws;
  int position = 0;
};

// Root mean square of frames first .. last - 1 of the last block's left
// output.
double outputRms(const suWs& ws, int first, int last) {
  double sum = 0.0;
  for (int i = first; i < last; ++i) sum += ws.outBusL.data[i] * ws.outBusL.data[i];
  return std::sqrt(sum / (last - first));
}

// Holds the drain that runs it until released.
class suHoldingCommand : public suCommand {
public:
  suHoldingCommand(std::atomic<bool>* entered, std::atomic<bool>* release)
      : suCommand(0), m_entered(entered), m_release(release) {}
  bool run(suWs*) override {
    *m_entered = true;
    while (!*m_release) std::this_thread::yield();
    return true;
  }

private:
  std::atomic<bool>* m_entered;
  std::atomic<bool>* m_release;
};

// Posted while blocks render, a state's window fields are stored before
// the answer; the filter and the volumes wait in the queue behind what was
// posted before and are stored by the next block's drain, which hands the
// command back to be freed by the interface thread's next posting.
TEST(suWsLoadState, PostedWhileRenderingTheBlocksPartWaitsForTheNextBlock) {
  const struct {
    const char* name;
    std::string record;
    bool editorFields;
    bool volumes;
  } cases[] = {
      {"version 8", v8State(kLowPass, "Work", 0.3), true, false},
      {"version 6", v6State(kLowPass, -50, 25, false), false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RunningWs r;
    r.ws.perfItems.append(new suPerfItem);
    r.ws.setMasterVolume(-0.25);
    r.ws.setInputVolume(0.5);
    const double gainBefore = r.ws.masterGain.load();
    std::atomic<int> before{0};
    ASSERT_TRUE(r.ws.postCommand(new suCountingCommand(&before)));

    EXPECT_TRUE(r.ws.postLoadState(c.record.data(), (int)c.record.size()));
    EXPECT_EQ(r.ws.commands.count(), 2);
    // The fields only windows read: now.
    EXPECT_STREQ(r.ws.lastSpace.text(), c.editorFields ? "Work" : "");
    EXPECT_EQ(r.ws.editorInt, c.editorFields ? 4 : 2);
    EXPECT_EQ(r.ws.previewLevel(), c.editorFields ? 0.3 : 0.5);
    EXPECT_EQ(r.ws.perfItems.count(), c.volumes ? 0 : 1);
    // What the blocks read: not yet.
    EXPECT_FALSE(r.ws.tap.filterStage.lowPassOn);
    EXPECT_EQ(r.ws.tap.filterStage.lowPassGain(), 0);
    EXPECT_EQ(r.ws.masterVolume(), -0.25);
    EXPECT_EQ(r.ws.masterGain.load(), gainBefore);

    r.block();
    EXPECT_EQ(before, 1);
    EXPECT_EQ(r.ws.commands.count(), 0);
    expectFilter(r.ws.tap.filterStage, kLowPass);
    EXPECT_EQ(r.ws.masterVolume(), c.volumes ? -0.5 : -0.25);
    EXPECT_EQ(r.ws.inputVolume(), c.volumes ? 0.25 : 0.5);
    EXPECT_DOUBLE_EQ(r.ws.masterGain.load(), c.volumes ? std::pow(10.0, -0.6) : gainBefore);
    // Both handed back, not freed on the block's side; the next posting
    // frees them.
    EXPECT_EQ(r.ws.returnedCommands.count(), 2);
    EXPECT_TRUE(r.ws.postPing(nullptr));
    EXPECT_EQ(r.ws.returnedCommands.count(), 0);
  }
}

// A state posted while a block is under way (its drain held by a command)
// leaves that block as it was: a busy drain answers false and leaves the
// load queued; the block after starts with the low-pass on, and a 10 kHz
// tone on the output drops to a few percent of its level.
TEST(suWsLoadState, LoadedDuringABlockItTakesEffectAtTheNextBlock) {
  RunningWs r;
  suTestTone* tone = new suTestTone;
  ASSERT_TRUE(tone->setup(44100.0, 10000.0, 1.0));
  ASSERT_NE(r.ws.voices.play(nullptr, 0, tone), nullptr);
  r.block();
  const double open = outputRms(r.ws, 0, RunningWs::kFrames);
  EXPECT_NEAR(open, 0.5 / std::sqrt(2.0), 0.01);

  std::atomic<bool> entered{false}, release{false};
  ASSERT_TRUE(r.ws.postCommand(new suHoldingCommand(&entered, &release)));
  std::thread device([&] { r.block(); });
  while (!entered) std::this_thread::yield();
  EXPECT_FALSE(r.ws.drainCommands());
  const std::string record = v8State(kLowPass, "Work", 0.5);
  EXPECT_TRUE(r.ws.postLoadState(record.data(), (int)record.size()));
  EXPECT_EQ(r.ws.commands.count(), 1);
  release = true;
  device.join();
  // The block under way ran with the filter off, and the load still waits.
  EXPECT_NEAR(outputRms(r.ws, 0, RunningWs::kFrames), open, 0.01);
  EXPECT_FALSE(r.ws.tap.filterStage.lowPassOn);
  EXPECT_EQ(r.ws.commands.count(), 1);

  r.block();
  EXPECT_TRUE(r.ws.tap.filterStage.lowPassOn);
  EXPECT_EQ(r.ws.commands.count(), 0);
  EXPECT_LT(outputRms(r.ws, RunningWs::kFrames / 2, RunningWs::kFrames), 0.05 * open);
}

// Edge cases: no block, an empty or negative size load nothing and post
// nothing (true); a record of a later version reads as version 8; a
// damaged record answers false with its line and loads the sections read
// before the damage (items emptied, the filter at the next block) but not
// the volumes after it.
TEST(suWsLoadState, EmptyLaterAndDamagedStates) {
  const std::string v8 = v8State(kLowPass, "Work", 0.3);
  std::string later = v8State(kLowPass, "Later", 0.3);
  later[0] = 12;
  const std::string damaged = v6State(kLowPass, -50, 25, true);
  const struct {
    const char* name;
    const void* block;
    int size;
    bool answer;
    int queued;
    const char* space;
    bool lowPass;
    int items;
  } cases[] = {
      {"no block", nullptr, 30, true, 0, "", false, 1},
      {"empty", v8.data(), 0, true, 0, "", false, 1},
      {"negative size", v8.data(), -5, true, 0, "", false, 1},
      {"later version", later.data(), (int)later.size(), true, 1, "Later", true, 1},
      {"damaged", damaged.data(), (int)damaged.size(), false, 1, "", true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RunningWs r;
    r.ws.perfItems.append(new suPerfItem);
    r.ws.setMasterVolume(-0.25);
    qoTraceCapture log;
    EXPECT_EQ(r.ws.postLoadState(c.block, c.size), c.answer);
    const std::vector<std::string> lines = log.messages();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "E:suWsState:1"), c.answer ? 0 : 1);
    EXPECT_EQ(r.ws.commands.count(), c.queued);
    EXPECT_STREQ(r.ws.lastSpace.text(), c.space);
    EXPECT_EQ(r.ws.perfItems.count(), c.items);
    r.block();
    EXPECT_EQ(r.ws.tap.filterStage.lowPassOn, c.lowPass);
    EXPECT_EQ(r.ws.masterVolume(), -0.25);
  }
}

// A full queue does not lose a state: its poster waits until a block
// frees a slot, the commands before it run first, and the block after
// stores it.
TEST(suWsLoadState, AFullQueueMakesTheLoadWaitAndNothingIsLost) {
  RunningWs r;
  std::atomic<int> ran{0};
  for (int i = 0; i < 1023; ++i) ASSERT_TRUE(r.ws.postCommand(new suCountingCommand(&ran)));
  const std::string record = v8State(kLowPass, "Work", 0.3);
  std::atomic<bool> posted{false}, answer{false};
  std::thread poster([&] {
    answer = r.ws.postLoadState(record.data(), (int)record.size());
    posted = true;
  });
  for (int i = 0; i < 50 && !posted; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_FALSE(posted);
  r.block();  // the block runs its share: the poster's load gets a slot
  poster.join();
  EXPECT_TRUE(answer);
  EXPECT_EQ(ran, suWs::commandsPerBlock);
  EXPECT_EQ(r.ws.commands.count(), 1023 - suWs::commandsPerBlock + 1);
  // The rest, a share a block; the load comes last.
  for (int b = 2; b <= 15; ++b) {
    r.block();
    if (b == 8) r.ws.freeReturnedCommands();
  }
  EXPECT_EQ(ran, 15 * suWs::commandsPerBlock);
  EXPECT_FALSE(r.ws.tap.filterStage.lowPassOn);
  r.block();
  EXPECT_EQ(ran, 1023);
  EXPECT_EQ(r.ws.commands.count(), 0);
  expectFilter(r.ws.tap.filterStage, kLowPass);
  r.ws.freeReturnedCommands();
}

// Several states posted between two blocks are stored in order: the last
// one stands, and every command comes back to be freed.
TEST(suWsLoadState, StatesPostedInARowAreStoredInOrder) {
  RunningWs r;
  const std::string first = v8State(kLowPass, "First", 0.3);
  const std::string second = v6State(kLowPass, -80, 10, false);
  const std::string third = v8State(kOff, "Third", 0.6);
  for (const std::string* b : {&first, &second, &third}) ASSERT_TRUE(r.ws.postLoadState(b->data(), (int)b->size()));
  EXPECT_EQ(r.ws.commands.count(), 3);
  r.block();
  expectFilter(r.ws.tap.filterStage, kOff);
  EXPECT_EQ(r.ws.masterVolume(), -0.8);  // only the old record holds volumes
  EXPECT_STREQ(r.ws.lastSpace.text(), "Third");
  EXPECT_EQ(r.ws.returnedCommands.count(), 3);
  EXPECT_TRUE(r.ws.postPing(nullptr));
  EXPECT_EQ(r.ws.returnedCommands.count(), 0);
}

// With output idle (start-up, a stopped device) the whole state is loaded
// before the answer, also before startUp gave the queues their slots; the
// direct load goes the same way.
TEST(suWsLoadState, IdleOutputLoadsEverythingBeforeTheAnswer) {
  qoTestClock clock(1000);
  suWs fresh;
  const std::string record = v6State(kLowPass, -50, 25, false);
  EXPECT_TRUE(fresh.loadState(record.data(), (int)record.size()));
  expectFilter(fresh.tap.filterStage, kLowPass);
  EXPECT_EQ(fresh.masterVolume(), -0.5);

  suWs started;
  started.startUp(0);
  started.setOutputFormat(44100.0, 16, 64);
  ASSERT_TRUE(started.isOutputIdle());
  const std::string v8 = v8State(kLowPass, "Work", 0.3);
  EXPECT_TRUE(started.postLoadState(v8.data(), (int)v8.size()));
  expectFilter(started.tap.filterStage, kLowPass);
  EXPECT_STREQ(started.lastSpace.text(), "Work");
  EXPECT_EQ(started.commands.count(), 0);
  EXPECT_EQ(started.returnedCommands.count(), 0);
}

}  // namespace
