#include "suTremoloRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "suShapeReference.h"
#include "suToneTremolo.h"

namespace {

// The fluctuation's segments written out from their description.
struct FluctuationRef {
  double segmentLength, halfSwing, centre, sign, current, time, end, first, target, slope;
  int perCycle, index;
  suRefRandom& rnd;

  FluctuationRef(suRefRandom& r, double fs, double rate, double depth) : rnd(r) {
    segmentLength = fs * 0.5 / rate;
    perCycle = int(std::trunc(4.0 * rate));
    halfSwing = depth / 2.0;
    centre = (1.0 - depth) + halfSwing;
    sign = 1.0;
    current = halfSwing;
    index = -1;
    time = 0.0;
    end = 0.0;
    first = current;
    next();
  }
  void next() {
    sign = -sign;
    index = (index + 1) % perCycle;
    target = index == perCycle - 1 ? first : (rnd.next() % 10000) * (sign * halfSwing) / 10000.0;
    slope = (target - current) / segmentLength;
    end += segmentLength;
  }
  double tick() {
    const double out = centre + current;
    current += slope;
    time += 1.0;
    if (time >= end) next();
    return out;
  }
};

}  // namespace

TEST(suTremoloRandom, FollowsItsSegmentsSampleBySample) {
  struct Case {
    double fs, rate;
    int depth;
  } cases[] = {{8000.0, 2.0, 100}, {44100.0, 6.2, 70}, {96000.0, 0.5, 40}, {8000.0, 0.1, 90}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fs << " Hz, rate " << c.rate);
    suRefRandom rnd = suSeedShared(11);
    suToneTremolo t;
    t.type = 7;
    t.rate = c.rate;
    t.depth = c.depth;
    std::unique_ptr<suTremoloShape> g = t.makeGenerator(c.fs, 1.0);
    ASSERT_TRUE(g);
    const double q = std::fmax(0.5, std::floor(2.0 * c.rate + 0.5) / 2.0);
    FluctuationRef ref(rnd, c.fs, q, c.depth / 100.0);
    // Three cycles of 4 x rate segments of fs / (2 x rate) samples: 6 s.
    const int n = int(6.0 * c.fs);
    for (int i = 0; i < n; ++i) ASSERT_EQ(g->tick(), ref.tick()) << i;
  }
}

// The first segment starts at the top and every cycle's last segment comes
// back to it: with whole-sample segments the output is exactly 1.0 at the
// start of every cycle, and the segments lie alternately below and above
// the centre.
TEST(suTremoloRandom, EveryCycleReturnsToTheTop) {
  suSeedShared(2);
  suToneTremolo t;
  t.type = 7;
  t.rate = 2.0;  // 8 segments of 2000 samples at 8000 Hz: a cycle of 2 s
  t.depth = 60;
  std::unique_ptr<suTremoloShape> g = t.makeGenerator(8000.0, 1.0);
  const suTremoloRandom* r = static_cast<const suTremoloRandom*>(g.get());
  EXPECT_EQ(r->segmentsPerCycle, 8);
  EXPECT_EQ(r->segmentLength, 2000.0);
  EXPECT_DOUBLE_EQ(r->centre, 0.7);
  for (int i = 0; i < 5 * 16000; ++i) {
    const double v = g->tick();
    if (i % 16000 == 0) {
      ASSERT_NEAR(v, 1.0, 1e-12) << i;
    }
    ASSERT_GE(v, 0.4 - 1e-12);
    ASSERT_LE(v, 1.0 + 1e-12);
    if (i % 2000 == 0 && i % 16000 != 0) {
      // Segment k ends at the sign of segment k - 1's target.
      const int k = (i / 2000) % 8;
      if (k % 2 == 1)
        ASSERT_LE(v, 0.7 + 1e-12) << i;
      else
        ASSERT_GE(v, 0.7 - 1e-12) << i;
    }
  }
}
