#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "suGenSource.h"
#include "suLoopReader.h"
#include "suWaveItem.h"
#include "waveOpContext.h"

namespace {

// A rendered source of n frames whose frame i holds i, so every value read
// names the frames it came from.
void loopRdRamp(suGenSource& s, int32_t n, double rate, int32_t loopStart, int32_t loopLength) {
  ASSERT_TRUE(s.allocate(n));
  for (int32_t i = 0; i < n; ++i) s.data[i] = i;
  s.sampleRate = rate;
  s.loopStart = loopStart;
  s.loopLength = loopLength;
}

// A 16-bit wave of n frames, frame i holding 100 x i.
void loopRdWave16(suWaveItem& item, int32_t n, double rate) {
  waveOpContext ctx;
  ASSERT_TRUE(item.data.setFormatAndResize(ctx, n, rate, 2));
  int16_t* v = reinterpret_cast<int16_t*>(item.data.data);
  for (int32_t i = 0; i < n; ++i) v[i] = static_cast<int16_t>(100 * i);
}

// The value 16-bit sample s becomes as a double.
double loopRdSample16(int32_t s) { return s / 32767.0; }

// A sample source scripted by the test: what it answers and what it saw.
class loopRdSource : public suLoopReader::SampleSource {
public:
  bool ready = true;
  bool hasFrames = true;
  Frames frames;
  double askedHz = 0.0;
  bool readyToPlay() const override { return ready; }
  bool framesFor(const suWaveItem&, double noteHz, Frames& out) override {
    askedHz = noteHz;
    if (!hasFrames) return false;
    out = frames;
    return true;
  }
};

}  // namespace

TEST(suLoopReader, blockWithoutLoopPlaysOnceAndStopsAtItsEnd) {
  suGenSource s;
  loopRdRamp(s, 100, 44100.0, 0, 0);
  suLoopReader r;
  ASSERT_TRUE(r.setupRaw(s, 44100.0, 1.0));
  EXPECT_EQ(99, r.lastIndex);
  EXPECT_DOUBLE_EQ(1.0, r.increment);
  for (int i = 0; i < 99; ++i) {
    ASSERT_TRUE(r.next()) << i;
    EXPECT_DOUBLE_EQ(i, r.output) << i;
  }
  // Position 99 needs index 100: the reader stops with a silent output.
  EXPECT_FALSE(r.next());
  EXPECT_FALSE(r.playing);
  EXPECT_EQ(0.0, r.output);
  // Stopped for good: neither rewind nor a new set-up restarts it.
  EXPECT_TRUE(r.rewind());
  EXPECT_FALSE(r.next());
  ASSERT_TRUE(r.setupRaw(s, 44100.0, 1.0));
  EXPECT_FALSE(r.next());
  EXPECT_EQ(0.0, r.output);
}

TEST(suLoopReader, loopRepeatsAfterTheLeadIn) {
  suGenSource s;
  loopRdRamp(s, 40, 44100.0, 10, 20);
  suLoopReader r;
  ASSERT_TRUE(r.setupRaw(s, 44100.0, 1.0));
  for (int n = 0; n < 500; ++n) {
    ASSERT_TRUE(r.next()) << n;
    const int expected = n < 10 ? n : 10 + (n - 10) % 20;
    ASSERT_DOUBLE_EQ(expected, r.output) << n;
  }
  // Frames 30 .. 39 behind the loop are never read.
  EXPECT_TRUE(r.playing);
}

TEST(suLoopReader, interpolationCrossesTheLoopSeam) {
  suGenSource s;
  loopRdRamp(s, 40, 44100.0, 10, 20);
  suLoopReader r;
  ASSERT_TRUE(r.setupRaw(s, 88200.0, 1.0));
  ASSERT_DOUBLE_EQ(0.5, r.increment);
  // Positions 0, 0.5, ... : at 29.5 the neighbours are frame 29 and the
  // loop's first frame 10.
  std::vector<double> values;
  for (int n = 0; n < 62; ++n) {
    ASSERT_TRUE(r.next());
    values.push_back(r.output);
  }
  EXPECT_DOUBLE_EQ(4.5, values[9]);
  EXPECT_DOUBLE_EQ(29.0, values[58]);
  EXPECT_DOUBLE_EQ(0.5 * 29.0 + 0.5 * 10.0, values[59]);
  EXPECT_DOUBLE_EQ(10.0, values[60]);  // position 30 wraps to 10
  EXPECT_DOUBLE_EQ(10.5, values[61]);
}

TEST(suLoopReader, incrementIsSourceRateOverRateTimesSpeed) {
  struct Case {
    double sourceRate, rate, speed, increment;
  } cases[] = {
      {44100.0, 44100.0, 1.0, 1.0},
      {44100.0, 44100.0, 2.0, 2.0},  // an octave higher
      {22050.0, 44100.0, 2.0, 1.0},
      {48000.0, 96000.0, 1.0, 0.5},
      {44100.0, 44100.0, 0.0, 0.0},  // holds the first value
  };
  for (const Case& c : cases) {
    suGenSource s;
    loopRdRamp(s, 100, c.sourceRate, 0, 0);
    suLoopReader r;
    ASSERT_TRUE(r.setupRaw(s, c.rate, c.speed));
    EXPECT_DOUBLE_EQ(c.increment, r.increment) << c.sourceRate << " " << c.speed;
  }
  suGenSource s;
  loopRdRamp(s, 100, 44100.0, 0, 0);
  suLoopReader r;
  ASSERT_TRUE(r.attach(s, 44100.0, 2.0));
  // Every second frame: position 98 still has index 99 beside it, 100 is
  // past the end.
  for (int i = 0; i < 50; ++i) {
    ASSERT_TRUE(r.next());
    EXPECT_DOUBLE_EQ(2.0 * i, r.value());
  }
  EXPECT_FALSE(r.next());
}

TEST(suLoopReader, loopOutsideTheDataIsDroppedAndTheBlockPlaysOnce) {
  struct Case {
    int32_t start, length;
    bool kept;
  } cases[] = {
      {80, 20, true},  // ends on the last frame
      {0, 100, true},
      {90, 20, false},
      {100, 1, false},
      {-5, 10, false},
      {INT32_MAX - 10, 100, false},  // start + length overflows int32
      {10, -3, false},
  };
  for (const Case& c : cases) {
    suGenSource s;
    loopRdRamp(s, 100, 44100.0, c.start, c.length);
    suLoopReader r;
    ASSERT_TRUE(r.setupRaw(s, 44100.0, 1.0));
    if (c.kept) {
      EXPECT_EQ(c.start, r.loopStart);
      EXPECT_EQ(c.length, r.loopLength);
      for (int n = 0; n < 300; ++n) ASSERT_TRUE(r.next());
      continue;
    }
    EXPECT_EQ(0, r.loopLength) << c.start << " " << c.length;
    int played = 0;
    while (r.next()) {
      ASSERT_DOUBLE_EQ(played, r.output);
      ++played;
      ASSERT_LT(played, 1000);
    }
    EXPECT_EQ(99, played) << c.start << " " << c.length;
    EXPECT_EQ(0.0, r.output);
  }
}

TEST(suLoopReader, damagedSetUpsStopWithoutNanOrInfinity) {
  struct Case {
    double sourceRate, rate, speed;
  } cases[] = {
      {44100.0, 0.0, 1.0},
      {44100.0, 44100.0, NAN},
      {44100.0, 44100.0, INFINITY},
      {44100.0, 44100.0, -1.0},
      {NAN, 44100.0, 1.0},
  };
  for (const Case& c : cases) {
    suGenSource s;
    loopRdRamp(s, 100, c.sourceRate, 10, 20);
    suLoopReader r;
    EXPECT_FALSE(r.setupRaw(s, c.rate, c.speed));
    EXPECT_FALSE(r.playing);
    EXPECT_FALSE(r.next());
    EXPECT_EQ(0.0, r.output);
    EXPECT_TRUE(std::isfinite(r.increment));
  }
  // An empty source stops at the first value.
  suGenSource empty;
  empty.release();
  suLoopReader r;
  ASSERT_TRUE(r.setupRaw(empty, 44100.0, 1.0));
  EXPECT_FALSE(r.next());
  EXPECT_EQ(0.0, r.output);
}

TEST(suLoopReader, longLoopedReadsKeepThePositionInsideTheLoop) {
  // A huge step would carry an unbounded position past what an index holds.
  suGenSource s;
  loopRdRamp(s, 8, 44100.0, 2, 4);
  suLoopReader r;
  ASSERT_TRUE(r.setupRaw(s, 1.0, 1.0));  // 44100 frames per value
  for (int n = 0; n < 100000; ++n) {
    ASSERT_TRUE(r.next());
    ASSERT_TRUE(std::isfinite(r.output));
    ASSERT_GE(r.output, 0.0);
    ASSERT_LE(r.output, 5.0);
    ASSERT_LT(r.position, 6.0 + r.increment);
  }
  // 44100 = 2 + 4 x 11024 + 2: every value after the first lies on frame
  // 2 + (44100 n - 2) mod 4.
  suLoopReader exact;
  ASSERT_TRUE(exact.setupRaw(s, 1.0, 1.0));
  for (int64_t n = 0; n < 20; ++n) {
    ASSERT_TRUE(exact.next());
    const int64_t p = 44100 * n;
    const int64_t expected = p < 2 ? p : 2 + (p - 2) % 4;
    EXPECT_DOUBLE_EQ(static_cast<double>(expected), exact.output) << n;
  }
}

TEST(suLoopReader, waveWithoutSampleSourcePlaysItsFramesOnce) {
  suWaveItem item;
  loopRdWave16(item, 20, 22050.0);
  suLoopReader r;
  ASSERT_TRUE(r.setupFromWave(&item, nullptr, 44100.0, 440.0, 1.0));
  EXPECT_EQ(&item, r.wave);
  EXPECT_EQ(19, r.lastIndex);
  EXPECT_EQ(0, r.loopLength);
  EXPECT_DOUBLE_EQ(0.5, r.increment);  // not following the pitch
  for (int n = 0; n < 38; ++n) {
    ASSERT_TRUE(r.next()) << n;
    const int i = n / 2;
    const double expected =
        n % 2 ? 0.5 * (loopRdSample16(100 * i) + loopRdSample16(100 * (i + 1)))
              : loopRdSample16(100 * i);
    EXPECT_NEAR(expected, r.output, 1e-12) << n;
  }
  EXPECT_FALSE(r.next());

  // Following the pitch: the note over the wave's frequency for it.
  suWaveItem follows;
  loopRdWave16(follows, 20, 44100.0);
  follows.keyInfo.followPitch = 1;
  ASSERT_TRUE(follows.keyInfo.setRootFrequency(220.0));
  suLoopReader f;
  ASSERT_TRUE(f.setupFromWave(&follows, nullptr, 44100.0, 440.0, 1.5));
  EXPECT_DOUBLE_EQ(3.0, f.increment);
}

TEST(suLoopReader, waveSetUpsThatCannotRead) {
  suLoopReader none;
  EXPECT_FALSE(none.setupFromWave(nullptr, nullptr, 44100.0, 440.0, 1.0));
  suWaveItem empty;
  suLoopReader noFrames;
  EXPECT_FALSE(noFrames.setupFromWave(&empty, nullptr, 44100.0, 440.0, 1.0));
  EXPECT_FALSE(noFrames.next());

  suWaveItem item;
  loopRdWave16(item, 20, 44100.0);
  loopRdSource notReady;
  notReady.ready = false;
  suLoopReader a;
  EXPECT_TRUE(a.setupFromWave(&item, &notReady, 44100.0, 440.0, 1.0));
  EXPECT_FALSE(a.playing);
  EXPECT_FALSE(a.next());
  loopRdSource nothing;
  nothing.hasFrames = false;
  suLoopReader b;
  EXPECT_TRUE(b.setupFromWave(&item, &nothing, 44100.0, 440.0, 1.0));
  EXPECT_FALSE(b.next());
  EXPECT_EQ(0.0, b.output);
}

TEST(suLoopReader, sampleSourceSuppliesLeadAndLoopForTheNote) {
  suWaveItem item;
  loopRdWave16(item, 20, 44100.0);
  item.keyInfo.followPitch = 1;
  loopRdSource src;
  // Frames 5 .. 14 of the wave: 4 lead frames, then a loop of 6.
  src.frames.data = reinterpret_cast<const int16_t*>(item.data.data) + 5;
  src.frames.lead = 4;
  src.frames.loop = 6;
  src.frames.keyHz = 880.0;
  suLoopReader r;
  ASSERT_TRUE(r.setupFromWave(&item, &src, 44100.0, 440.0, 2.0));
  EXPECT_DOUBLE_EQ(440.0, src.askedHz);
  EXPECT_EQ(4, r.loopStart);
  EXPECT_EQ(6, r.loopLength);
  EXPECT_EQ(9, r.lastIndex);
  EXPECT_DOUBLE_EQ(1.0, r.increment);  // 2 x 440 / 880
  for (int n = 0; n < 40; ++n) {
    ASSERT_TRUE(r.next());
    const int i = n < 4 ? n : 4 + (n - 4) % 6;
    EXPECT_NEAR(loopRdSample16(100 * (i + 5)), r.output, 1e-12) << n;
  }
}
