/*
 * Tests how sweep settings turn into a pitch ratio and how a performance-mode object passes one of
 * two parallel sample streams to its recorder. The recording tests share one path: start a
 * recording, feed blocks, then read back the takes as 16-bit samples and compare them with the
 * values fed. A stop is only a request that a later block carries out, so the tests keep feeding
 * until the object is idle. The last test runs that same sequence with feeding and control on
 * separate threads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

#include "suPerfMode.h"
#include "suSweep.h"
#include "waveBuffer.h"

namespace {

// Passed both to startRecording and to the feeds. perfModeRecorded casts the take data to int16_t
// with one sample per frame, so its result fits only recordings made with this type.
const int kPerfModeMono16 = 2;

// Every 16-bit sample the recorder holds, take after take.
std::vector<int16_t> perfModeRecorded(const waveRecorder& rec) {
  std::vector<int16_t> out;
  int left = rec.recordedFrames;
  for (int t = 0; t < rec.takes.count() && left > 0; ++t) {
    const waveBuffer* take = rec.takes.get(t);
    // A take may hold more frames than are still wanted, so the count is clipped: with 3 frames
    // left and a frameCount of 8, only 3 are copied.
    const int n = take->frameCount < left ? take->frameCount : left;
    const int16_t* s = reinterpret_cast<const int16_t*>(take->data);
    out.insert(out.end(), s, s + n);
    left -= n;
  }
  return out;
}

// Its address travels through the recorder's integer user value, so it has to outlive every
// callback of that recording.
struct PerfModeEnds {
  int ended = 0;
};

// Counts only calls with reason 0; a call with another reason leaves the counter alone.
uint8_t perfModeLimit(intptr_t user, intptr_t, int32_t reason) {
  if (reason == 0) ++reinterpret_cast<PerfModeEnds*>(user)->ended;
  return 0;
}

}  // namespace

// Semitones and fine add up before the division by 12: 7 and -0.25 give 2^(6.75/12). When
// disabled, both are ignored and the ratio is 1.
TEST(suSweep, ratioFollowsSemitonesOnlyWhileEnabled) {
  struct Case {
    uint8_t enabled;
    int32_t semitones;
    double fine;
    double ratio;
  } cases[] = {
      {0, 12, 0.5, 1.0},
      {1, 12, 0.5, std::pow(2.0, 12.5 / 12.0)},
      {1, 0, 0.0, 1.0},
      {1, -12, 0.0, 0.5},
      {1, 7, -0.25, std::pow(2.0, 6.75 / 12.0)},
  };
  for (const Case& c : cases) {
    suSweep s;
    s.enabled = c.enabled;
    s.semitones = c.semitones;
    s.fine = c.fine;
    EXPECT_DOUBLE_EQ(c.ratio, s.ratio()) << int(c.enabled) << " " << c.semitones << " " << c.fine;
  }
}

TEST(suSweep, modePairs) {
  struct Case {
    int32_t mode;
    bool pair12;
    bool pair34;
  } cases[] = {{0, false, false}, {1, true, false}, {2, true, false},
               {3, false, true},  {4, false, true}, {5, false, false}};
  for (const Case& c : cases) {
    suSweep s;
    s.mode = c.mode;
    EXPECT_EQ(c.pair12, s.isMode12()) << c.mode;
    EXPECT_EQ(c.pair34, s.isMode34()) << c.mode;
  }
}

// Every field is given a value other than its default first, so one that the copy or the reset
// skips shows up.
TEST(suSweep, resetRestoresDefaultsAndCopyTakesEveryField) {
  suSweep a;
  a.enabled = 0;
  a.semitones = -5;
  a.fine = 0.75;
  a.flagA = 1;
  a.flagB = 1;
  a.mode = 4;
  a.extra = 9;
  suSweep b;
  ASSERT_TRUE(b.copyFrom(a));
  EXPECT_EQ(0, b.enabled);
  EXPECT_EQ(-5, b.semitones);
  EXPECT_EQ(0.75, b.fine);
  EXPECT_EQ(1, b.flagA);
  EXPECT_EQ(1, b.flagB);
  EXPECT_EQ(4, b.mode);
  EXPECT_EQ(9, b.extra);
  ASSERT_TRUE(a.reset());
  EXPECT_EQ(1, a.enabled);
  EXPECT_EQ(0, a.semitones);
  EXPECT_EQ(0.0, a.fine);
  EXPECT_EQ(0, a.flagA + a.flagB + a.extra);
  EXPECT_EQ(2, a.mode);
  EXPECT_EQ(1.0, a.ratio());
}

// Each mode against a pair of streams of distinct values: only its stream
// reaches the recorder.
TEST(suPerfMode, modeChoosesTheRecordedStream) {
  struct Case {
    int32_t mode;
    int recordedFirst;
    int recordedSecond;
  } cases[] = {{1, 4, 0}, {2, 0, 4}, {3, 0, 0}, {0, 0, 0}};
  // The two values differ, so counting them tells which stream a sample came from; the size check
  // below catches samples that are neither.
  const std::vector<int16_t> first(4, 111);
  const std::vector<int16_t> second(4, -222);
  for (const Case& c : cases) {
    // A new object for each case keeps one mode's takes out of the next count.
    suPerfMode m;
    m.mode = c.mode;
    ASSERT_TRUE(m.startRecording(44100.0, kPerfModeMono16, nullptr, nullptr, 0, 0, 0));
    EXPECT_TRUE(m.feedPair(first.data(), second.data(), 4, 44100.0, kPerfModeMono16));
    std::vector<int16_t> got = perfModeRecorded(m.recorder);
    int firsts = 0;
    int seconds = 0;
    for (int16_t v : got) {
      if (v == 111) ++firsts;
      if (v == -222) ++seconds;
    }
    EXPECT_EQ(c.recordedFirst, firsts) << c.mode;
    EXPECT_EQ(c.recordedSecond, seconds) << c.mode;
    EXPECT_EQ(c.recordedFirst + c.recordedSecond, static_cast<int>(got.size())) << c.mode;
  }
}

TEST(suPerfMode, resetRecordsTheSecondStreamAgain) {
  suPerfMode m;
  m.state = 7;
  m.mode = 3;
  m.modeFlag = 1;
  ASSERT_TRUE(m.reset());
  EXPECT_EQ(1, m.state);
  EXPECT_EQ(2, m.mode);
  EXPECT_EQ(0, m.modeFlag);
  const int16_t first[2] = {5, 5};
  const int16_t second[2] = {9, 9};
  ASSERT_TRUE(m.startRecording(44100.0, kPerfModeMono16, nullptr, nullptr, 0, 0, 0));
  m.feedPair(first, second, 2, 44100.0, kPerfModeMono16);
  EXPECT_EQ((std::vector<int16_t>{9, 9}), perfModeRecorded(m.recorder));
}

TEST(suPerfMode, startWhileRecordingLeavesTheRecordingAndStopWhileIdleIsTrue) {
  suPerfMode m;
  EXPECT_TRUE(m.isIdle());
  EXPECT_TRUE(m.stopRecording());
  EXPECT_TRUE(m.isIdle());

  PerfModeEnds ends;
  ASSERT_TRUE(m.startRecording(44100.0, kPerfModeMono16, nullptr, perfModeLimit, 0,
                               reinterpret_cast<intptr_t>(&ends), 0));
  EXPECT_FALSE(m.isIdle());
  const int16_t block[3] = {1, 2, 3};
  m.feedSecond(block, 3, 44100.0, kPerfModeMono16);
  // Another rate and type would make the recorder refuse every block.
  EXPECT_TRUE(m.startRecording(22050.0, 5, nullptr, nullptr, 0, 0, 0));
  // The second start answers true yet changes nothing: rate, type, user value and the 3 recorded
  // frames are still those of the first.
  EXPECT_EQ(44100.0, m.recorder.sampleRate);
  EXPECT_EQ(kPerfModeMono16, m.recorder.typeCode);
  EXPECT_EQ(reinterpret_cast<intptr_t>(&ends), m.recorder.user);
  EXPECT_EQ(3, m.recorder.recordedFrames);

  // The object goes idle only when the next block arrives. That block triggers the end callback
  // and is not stored, so the takes stay at 1, 2, 3.
  EXPECT_TRUE(m.stopRecording());
  m.feedSecond(block, 3, 44100.0, kPerfModeMono16);  // the block that ends it
  EXPECT_TRUE(m.isIdle());
  EXPECT_EQ(1, ends.ended);
  m.feedSecond(block, 3, 44100.0, kPerfModeMono16);
  EXPECT_EQ((std::vector<int16_t>{1, 2, 3}), perfModeRecorded(m.recorder));
}

TEST(suPerfMode, limitReachesTheRecorder) {
  suPerfMode m;
  ASSERT_TRUE(m.startRecording(44100.0, kPerfModeMono16, nullptr, nullptr, 1234, 0, 0));
  EXPECT_EQ(1234, m.recorder.maxFrames);
}

// The device thread feeds pairs without pause while the interface thread
// starts and stops a recording: what was recorded is whole blocks of the
// second stream only.
TEST(suPerfMode, deviceThreadFeedsWhileInterfaceStartsAndStops) {
  suPerfMode m;
  const int kBlock = 64;
  const std::vector<int16_t> first(kBlock, 1000);
  const std::vector<int16_t> second(kBlock, -1000);
  std::atomic<bool> done(false);
  // Raised after feedPair returns, so it counts finished feeds.
  std::atomic<int> blocks(0);
  std::thread device([&] {
    while (!done.load()) {
      m.feedPair(first.data(), second.data(), kBlock, 44100.0, kPerfModeMono16);
      blocks.fetch_add(1);
      std::this_thread::yield();
    }
  });
  ASSERT_TRUE(m.startRecording(44100.0, kPerfModeMono16, nullptr, nullptr, 0, 0, 0));
  // Waiting for 50 more feeds ensures that blocks arrive after the start, which the check for a
  // count above zero relies on.
  const int startBlocks = blocks.load();
  while (blocks.load() < startBlocks + 50) std::this_thread::yield();
  // The device thread must still be feeding here, because the stop completes on a fed block;
  // ending the thread first would leave the wait for idle spinning forever.
  EXPECT_TRUE(m.stopRecording());
  while (!m.isIdle()) std::this_thread::yield();
  const int32_t recorded = m.recorder.recordedFrames;
  // Twenty further feeds give a late write the chance to change the count taken above.
  const int stopBlocks = blocks.load();
  while (blocks.load() < stopBlocks + 20) std::this_thread::yield();
  done.store(true);
  // The takes are read only after the join, when no other thread can touch the recorder.
  device.join();

  EXPECT_EQ(recorded, m.recorder.recordedFrames);  // nothing after the stop
  EXPECT_GT(recorded, 0);
  EXPECT_EQ(0, recorded % kBlock);
  std::vector<int16_t> got = perfModeRecorded(m.recorder);
  ASSERT_EQ(static_cast<size_t>(recorded), got.size());
  for (int16_t v : got) ASSERT_EQ(-1000, v);
}
