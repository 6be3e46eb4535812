/*
 * Replays the random vibrato (type 2) beside a reference that draws from an identically seeded
 * random sequence. The reference glides the sine's amplitude in straight lines between random
 * targets, and each tick must match it. The number and order of draws count as much as the
 * formula, since one extra draw would shift every later target.
 */
#include "suVibratoRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "suShapeReference.h"
#include "suToneVibrato.h"

// The gliding amplitude and its sine, from the description: phase 3 pi,
// a first target as the amplitude, then segments of fs / (2 x rate).
TEST(suVibratoRandom, FollowsItsSegmentsSampleBySample) {
  struct Case {
    double fs, rate;
    int depth;
  } cases[] = {{44100.0, 6.0, 100}, {8000.0, 0.2, 37}, {192000.0, 12.3, 5}};
  const double pi = suShapePi;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fs << " Hz, rate " << c.rate);
    suRefRandom rnd = suSeedShared(17);
    suToneVibrato v;
    v.type = 2;
    v.rate = c.rate;
    v.depth = c.depth;
    std::unique_ptr<suVibratoShape> g = v.makeGenerator(c.fs, 1.0, 440.0, 1.0, 1.0);
    ASSERT_TRUE(g);
    // Rounds to half steps but not below 0.5: rate 0.2 gives floor(0.9) / 2 = 0, raised to 0.5.
    const double q = std::fmax(0.5, std::floor(2.0 * c.rate + 0.5) / 2.0);
    // Half a period in samples: 44100 * 0.5 / 6 = 3675.
    const double segment = c.fs * 0.5 / q;
    const double step = 2.0 * pi * q / c.fs;
    const double maxDev = c.fs * 0.05946 * c.depth / 600.0 / (2.0 * pi * q);
    double phase = 3.0 * pi;
    double target = (rnd.next() % 10000) * maxDev / 10000.0;
    double amplitude = target, end = segment, counter = 0.0;
    double previous = target;
    target = (rnd.next() % 10000) * maxDev / 10000.0;
    double slope = (target - previous) / segment;
    for (int n = 0; n < int(3.0 * c.fs); ++n) {
      const double want = std::sin(phase) * amplitude;
      ASSERT_NEAR(g->tick(), want, 1e-12 * maxDev + 1e-15) << n;
      ASSERT_EQ(g->pitchRatio(2.0), 1.0);
      phase += step;
      amplitude += slope;
      counter += 1.0;
      if (counter >= end) {
        // Moving the end on, instead of restarting the counter, carries over a fractional segment
        // length.
        end += segment;
        previous = target;
        target = (rnd.next() % 10000) * maxDev / 10000.0;
        slope = (target - previous) / segment;
      }
      ASSERT_LE(std::fabs(amplitude), maxDev * (1.0 + 1e-9) + 1e-15);
    }
  }
}
