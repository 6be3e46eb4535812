/*
 * Checks a ring-buffer delay line against indexes and sample values worked out by hand. init sizes
 * the ring, setDelay places the read index behind the write index, and each sample then goes
 * through read, write and advance, which delayLineRun repeats over a whole input. The later tests
 * cover fractional reads, the state that clear and copyFrom preserve, and a line that has no ring.
 */
#include "suDelayLine.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {
// Read, write, advance per sample, as every owner drives the line.
std::vector<double> delayLineRun(suDelayLine& line, const std::vector<double>& in) {
  std::vector<double> out;
  for (double x : in) {
    // The read has to come first: at a delay of the whole ring both indexes name the same slot,
    // and writing first would return the new sample instead of the oldest one.
    out.push_back(line.read());
    line.write(x);
    line.advance();
  }
  return out;
}
}  // namespace

TEST(suDelayLine, InitSizesTheRingAndSetDelayPlacesTheReadIndex) {
  // Delays are cut to whole samples, then taken modulo the length: 0.03985 s x 44100 is 1757.385,
  // so 1757, and 2.5 s is 110250 samples, which leaves 22050.
  struct Case {
    double rate, maxSeconds, delay;
    int32_t length, readIndex;
  } cases[] = {
      {44100.0, 1.0, 1.0, 44100, 0},          // init's own delay: a whole ring
      {44100.0, 1.0, 0.03985, 44100, 44100 - 1757},
      {44100.0, 1.0, 0.0007, 44100, 44100 - 30},
      {44100.0, 1.0, 0.0, 44100, 44099},       // at least one sample
      {44100.0, 1.0, -2.0, 44100, 44099},
      {44100.0, 1.0, 2.5, 44100, 22050},       // longer than the ring wraps
      {100.0, 0.001, 0.5, 1, 0},               // rate x seconds below one sample: one
      {100.0, 0.05, 0.01, 5, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rate << " " << c.maxSeconds << " " << c.delay);
    suDelayLine line;
    ASSERT_TRUE(line.init(c.rate, c.maxSeconds));
    EXPECT_EQ(line.length, c.length);
    EXPECT_EQ(line.data, line.ring.data);
    EXPECT_EQ(line.writeIndex, 0);
    EXPECT_TRUE(line.setDelay(c.delay));
    EXPECT_EQ(line.readIndex, c.readIndex);
  }
}

TEST(suDelayLine, AReadAnswersTheSampleWrittenDSamplesEarlier) {
  for (int d : {1, 2, 7, 49, 50}) {
    SCOPED_TRACE(d);
    suDelayLine line;
    ASSERT_TRUE(line.init(1000.0, 0.05));  // 50 samples
    // The extra half sample keeps the product away from a whole number, so truncation lands on d
    // whatever the rounding. d = 50 is the whole ring.
    line.setDelay((d + 0.5) / 1000.0);
    std::vector<double> in(200, 0.0);
    in[3] = 1.0;
    in[90] = -0.5;
    const std::vector<double> out = delayLineRun(line, in);
    for (size_t i = 0; i < in.size(); ++i) {
      double expected = i >= static_cast<size_t>(d) ? in[i - d] : 0.0;
      EXPECT_EQ(out[i], expected) << "sample " << i;
    }
  }
}

TEST(suDelayLine, ReadFracWeighsTheNextSlot) {
  suDelayLine line;
  ASSERT_TRUE(line.init(1000.0, 0.01));
  line.setDelay(0.004);
  // 0 at the read position, 1 after it.
  line.data[(line.readIndex + 1) % line.length] = 1.0;
  EXPECT_EQ(line.readFrac(0.25), 0.25);
  EXPECT_EQ(line.readFrac(1.0), 1.0);
  // Halfway between the slot holding 1 and the 0 after it.
  EXPECT_EQ(line.readFrac(1.5), 0.5);
  EXPECT_EQ(line.readFrac(0.0), 0.0);
  EXPECT_EQ(line.readFrac(-7.0 * line.length + 1.0), 1.0);  // far behind wraps, never outside
  EXPECT_EQ(line.readFrac(std::numeric_limits<double>::quiet_NaN()), 0.0);
}

TEST(suDelayLine, ClearKeepsTheIndexesAndCopyContinuesIdentically) {
  suDelayLine a;
  ASSERT_TRUE(a.init(1000.0, 0.02));
  a.setDelay(0.007);
  std::vector<double> in(45);
  for (size_t i = 0; i < in.size(); ++i) in[i] = 0.1 * static_cast<double>(i) - 1.0;
  // 45 samples go twice round the 20-sample ring and 5 further, so the copy is taken from a filled
  // ring with a moved write index.
  delayLineRun(a, in);
  suDelayLine b;
  ASSERT_TRUE(b.copyFrom(a));
  EXPECT_EQ(b.length, a.length);
  EXPECT_NE(b.data, a.data);
  EXPECT_EQ(b.data, b.ring.data);
  EXPECT_EQ(b.readIndex, a.readIndex);
  EXPECT_EQ(b.writeIndex, a.writeIndex);
  EXPECT_EQ(delayLineRun(a, in), delayLineRun(b, in));

  // Two runs of 45 samples leave the write index at 90 mod 20 = 10, so a clear that reset it to 0
  // would show.
  const int32_t w = a.writeIndex, r = a.readIndex;
  EXPECT_TRUE(a.clear());
  EXPECT_EQ(a.writeIndex, w);
  EXPECT_EQ(a.readIndex, r);
  for (int32_t i = 0; i < a.length; ++i) EXPECT_EQ(a.data[i], 0.0);
}

TEST(suDelayLine, WithoutARingNothingIsTouched) {
  suDelayLine line;
  EXPECT_EQ(line.read(), 0.0);
  EXPECT_EQ(line.readFrac(0.5), 0.0);
  EXPECT_FALSE(line.write(1.0));
  EXPECT_FALSE(line.advance());
  EXPECT_FALSE(line.setDelay(0.1));  // no modulo by a zero length
  for (double rate : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_FALSE(line.init(rate, 1.0));
    EXPECT_EQ(line.length, 0);
    EXPECT_EQ(line.data, nullptr);
  }
  ASSERT_TRUE(line.init(1000.0, 0.01));
  EXPECT_TRUE(line.release());
  EXPECT_EQ(line.length, 0);
  EXPECT_EQ(line.data, nullptr);
  EXPECT_EQ(line.read(), 0.0);
  // Copying an empty line empties this one.
  suDelayLine full;
  ASSERT_TRUE(full.init(1000.0, 0.01));
  suDelayLine empty;
  EXPECT_TRUE(full.copyFrom(empty));
  EXPECT_EQ(full.length, 0);
  EXPECT_FALSE(full.write(1.0));
}
