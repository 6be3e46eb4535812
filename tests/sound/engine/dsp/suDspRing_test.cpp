/*
 * Checks the ring helpers that delay effects build on: sizing and allocating a ring, turning
 * seconds into samples, wrapping indices, reading between two slots, mix gains, clamping and the
 * pass-through fallback. Most tests run a table of inputs with worked results, and the tables lean
 * on the edges: zero, negative, NaN, infinite and oversized values. Where a helper can refuse, its
 * result after the refusal is checked too.
 */
#include "suDspRing.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "waveDblBuf.h"

namespace {
const double kRingNaN = std::numeric_limits<double>::quiet_NaN();
const double kRingInf = std::numeric_limits<double>::infinity();
}  // namespace

TEST(suDspRing, RingLengthIsAtLeastOneSampleAndRefusesRatesWithoutAValue) {
  struct Case {
    double rate, seconds;
    bool ok;
    int32_t length;
  } cases[] = {
      {44100.0, 2.0, true, 88200},
      {44100.0, 0.5, true, 22050},
      {44100.0, 0.00001, true, 1},  // 0.441 samples: one, never zero
      {44100.0, 0.0, true, 1},
      {44100.0, -3.0, true, 1},
      {44100.0, kRingNaN, true, 1},
      {0.05, 10.0, true, 1},  // rate x 10 s below one sample
      {8000.0, 0.03015, true, 241},
      {0.0, 1.0, false, 0},
      {-44100.0, 1.0, false, 0},
      {kRingNaN, 1.0, false, 0},
      {kRingInf, 1.0, false, 0},
      {44100.0, kRingInf, false, 0},
      {44100.0, 1.0e6, false, 0},  // beyond the int32 range
      {2147483647.0, 1.0, true, INT32_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rate << " Hz x " << c.seconds << " s");
    // The odd start value proves that the length is written on refusal as well, as 0. A rate must
    // be finite and above zero, while a NaN or negative time still yields one sample.
    int32_t n = -5;
    EXPECT_EQ(suDspRingLength(&n, c.rate, c.seconds), c.ok);
    EXPECT_EQ(n, c.length);
  }
}

TEST(suDspRing, RingAllocateLeavesACleanRingOrNone) {
  waveDblBuf ring;
  ASSERT_TRUE(suDspRingAllocate(&ring, 100.0, 0.3, "test", 1));
  ASSERT_EQ(ring.count, 30);
  for (int i = 0; i < ring.count; ++i) EXPECT_EQ(ring.data[i], 0.0);
  // The ring still holds 30 samples here, so a refused call must also give up the old storage.
  EXPECT_FALSE(suDspRingAllocate(&ring, 0.0, 1.0, "test", 2));
  EXPECT_EQ(ring.count, 0);
  EXPECT_EQ(ring.data, nullptr);
}

// 0.0007 s x 44100 is 30.87 and becomes 30. An infinite time is capped at 2^53, the point up to
// which a double holds every whole number.
TEST(suDspRing, DelaySamplesTruncateAndAreAtLeastOne) {
  struct Case {
    double seconds, rate;
    int64_t samples;
  } cases[] = {
      {0.5, 44100.0, 22050}, {0.03985, 44100.0, 1757}, {0.0007, 44100.0, 30},
      {0.0, 44100.0, 1},     {-1.0, 44100.0, 1},       {kRingNaN, 44100.0, 1},
      {0.00002, 44100.0, 1}, {kRingInf, 44100.0, 9007199254740992LL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(suDspDelaySamples(c.seconds, c.rate), c.samples);
  }
}

TEST(suDspRing, WrapAndReadIndexMatchTheRingArithmeticAndStayInside) {
  // (1000 x L + w - d) mod L wherever that is defined, and in range beyond.
  const int32_t L = 441;
  for (int32_t w : {0, 1, 200, 440}) {
    for (int64_t d : {1LL, 2LL, 440LL, 441LL, 442LL, 1000LL * 441, 1000LL * 441 + 440}) {
      SCOPED_TRACE(testing::Message() << "w " << w << " d " << d);
      // For w 0 and d 1 this is 440999, and the remainder 440 is the last slot. For d 441440 it is
      // -440, where the expected slot is 1.
      const int64_t shifted = 1000LL * L + w - d;
      const int32_t r = suDspReadIndex(w, d, L);
      if (shifted >= 0) {
        EXPECT_EQ(r, shifted % L);
      } else {
        // There the shifted sum would give a negative index; the wrap stays
        // inside and keeps the same remainder.
        EXPECT_GE(r, 0);
        EXPECT_EQ((r - shifted) % L, 0);
      }
    }
  }
  // A delay wrapped beyond 1000 ring lengths still reads inside the ring.
  const int32_t wrapped = suDspReadIndex(3, 5000LL * L + 7, L);
  // 3 - 7 is -4 once the 5000 whole rings drop out, which is slot 437.
  EXPECT_EQ(wrapped, L - 4);
  EXPECT_EQ(suDspWrap(-1, 1), 0);
  EXPECT_EQ(suDspWrap(-1, 7), 6);
  // The remainder is -7, so the result is 3.
  EXPECT_EQ(suDspWrap(INT64_MIN + 1, 10), (INT64_MIN + 1) % 10 + 10);
}

// The position is truncated to a slot and f is what remains; the value is slot x (1 - f) + next x
// f. For 5.75 that is slot 1 with f 0.75: 0.25 x 1 + 0.75 x 3 = 2.5. A negative position has a
// negative f, so it extrapolates, and -1.5 gives 10.5. Positions that are not finite give 0.
TEST(suDspRing, FracTapInterpolatesTowardTheNextSlot) {
  const double ring[4] = {0.0, 1.0, 3.0, 7.0};
  struct Case {
    double p, value;
  } cases[] = {
      {0.0, 0.0},
      {0.25, 0.25},
      {1.5, 2.0},
      {3.0, 7.0},
      {3.5, 3.5},     // between the last slot and the first
      {4.0, 0.0},     // wraps
      {5.75, 2.5},
      {-1.0, 7.0},    // one behind slot 0
      {-0.25, -0.25}, // truncation toward zero: slot 0 and 1 with f = -0.25
      {-1.5, 7.0 * 1.5 + 0.0 * -0.5},
      {kRingNaN, 0.0},
      {kRingInf, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p);
    EXPECT_DOUBLE_EQ(suDspFracTap(ring, 4, c.p), c.value);
  }
  const double one[1] = {5.0};
  // In a ring of one slot the next slot is the same one.
  EXPECT_EQ(suDspFracTap(one, 1, 0.5), 5.0);
}

// Wet is (1 + v) / 2 and dry is (1 - v) / 2, with v held to -1 .. 1. NaN falls to the lower bound,
// which for the mix means the dry signal alone.
TEST(suDspRing, MixGainsAndClamp) {
  struct Case {
    double v, dry, wet;
  } cases[] = {{-1.0, 1.0, 0.0}, {1.0, 0.0, 1.0},   {0.0, 0.5, 0.5}, {0.5, 0.25, 0.75},
               {-7.0, 1.0, 0.0}, {3.0, 0.0, 1.0},   {kRingNaN, 1.0, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    double dry = -1.0, wet = -1.0;
    suDspMixGains(c.v, &dry, &wet);
    EXPECT_EQ(dry, c.dry);
    EXPECT_EQ(wet, c.wet);
  }
  EXPECT_EQ(suDspClamp(kRingNaN, 0.1, 10.0), 0.1);
  EXPECT_EQ(suDspClamp(-kRingInf, 0.1, 10.0), 0.1);
  EXPECT_EQ(suDspClamp(kRingInf, 0.1, 10.0), 10.0);
  EXPECT_EQ(suDspClamp(2.0, 0.1, 10.0), 2.0);
}

// The false answer lets a processor without rings copy its input and report the failure in a
// single step.
TEST(suDspRing, PassThroughCopiesTheInputAndAnswersFalse) {
  std::vector<double> in = {0.5, -0.25, 1.0};
  std::vector<double> out(3, 9.0);
  EXPECT_FALSE(suDspPassThrough(out.data(), in.data(), 3, "test", 1));
  EXPECT_EQ(out, in);
  EXPECT_FALSE(suDspPassThrough(in.data(), in.data(), 3, "test", 2));  // in place
  EXPECT_EQ(in, (std::vector<double>{0.5, -0.25, 1.0}));
}
