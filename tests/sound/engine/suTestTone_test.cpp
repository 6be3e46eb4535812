// The three sine sources: the plain test tone, and the vibrato and tremolo
// previews with generators of their settings.
#include "suTestTone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "suToneTremolo.h"
#include "suToneVibrato.h"
#include "suTremoloShape.h"
#include "suTremoloTone.h"
#include "suVibratoShape.h"
#include "suVibratoTone.h"

namespace {

const double kPi = 3.14159265358979323846;

// Both sides of n frames of a source mixed with gain g into silence.
struct suToneBlock {
  std::vector<double> left, right;
  suToneBlock(suSource& source, int n, double g = 1.0) : left(n, 0.0), right(n, 0.0) {
    source.render(left.data(), right.data(), n, g);
  }
  double peak() const {
    double most = 0.0;
    for (double v : left) most = std::max(most, std::fabs(v));
    return most;
  }
};

// Generators with a fixed output that count their live instances and
// remember what the setting was asked for.
struct suFixedVibrato : suVibratoShape {
  explicit suFixedVibrato(double v) : value(v) { ++live; }
  ~suFixedVibrato() override { --live; }
  double tick() override { return value; }
  double value;
  static int live;
};
int suFixedVibrato::live = 0;

struct suFixedTremolo : suTremoloShape {
  explicit suFixedTremolo(double v) : suTremoloShape(1.0), value(v) { ++live; }
  ~suFixedTremolo() override { --live; }
  double tick() override { return value; }
  double value;
  static int live;
};
int suFixedTremolo::live = 0;

struct suFixedVibratoSetting : suToneVibrato {
  std::unique_ptr<suVibratoShape> makeGenerator(double rate, double scale, double pitch, double speed,
                                                double ratio) override {
    asked = {rate, scale, pitch, speed, ratio};
    return std::unique_ptr<suVibratoShape>(new suFixedVibrato(offset));
  }
  double offset = kPi / 2.0;
  std::vector<double> asked;
};

struct suFixedTremoloSetting : suToneTremolo {
  std::unique_ptr<suTremoloShape> makeGenerator(double rate, double speed) override {
    asked = {rate, speed};
    return std::unique_ptr<suTremoloShape>(new suFixedTremolo(factor));
  }
  double factor = 0.25;
  std::vector<double> asked;
};

}  // namespace

// 440 Hz at 44100 Hz and gain 1.0: the sine of the running phase at half
// scale, starting at 0.0, the same on both sides.
TEST(suTestTone, SetUpAt440HzItIsAHalfScaleSine) {
  suTestTone tone;
  ASSERT_TRUE(tone.setup(44100.0, 440.0, 1.0));
  EXPECT_NEAR(0.062689, tone.increment, 5e-7);
  EXPECT_EQ(0.5, tone.gain);
  EXPECT_EQ(0, tone.playing.load());
  ASSERT_TRUE(tone.start());
  suToneBlock b(tone, 441);
  EXPECT_EQ(0.0, b.left[0]);
  EXPECT_NEAR(0.5, b.peak(), 1e-4);
  EXPECT_LE(b.peak(), 0.5);
  for (int k = 0; k < 441; ++k) {
    ASSERT_EQ(b.left[k], b.right[k]) << k;
    ASSERT_NEAR(0.5 * std::sin(2.0 * kPi * 440.0 * k / 44100.0), b.left[k], 1e-9) << k;
  }
  // The mix gain scales it; the block's own content stays under it.
  std::vector<double> l(4, 1.0), r(4, -1.0);
  tone.start();
  tone.render(l.data(), r.data(), 4, 0.5);
  EXPECT_EQ(1.0, l[0]);
  EXPECT_NEAR(1.0 + 0.25 * std::sin(tone.increment), l[1], 1e-12);
  EXPECT_NEAR(-1.0 + 0.25 * std::sin(tone.increment), r[1], 1e-12);
}

// start rewinds the phase; resume and the voice set's startNotify go on
// from where the tone was, and so does a new frequency set while playing.
TEST(suTestTone, OnlyStartRewinds) {
  suTestTone tone;
  ASSERT_TRUE(tone.setup(44100.0, 440.0, 1.0));
  tone.start();
  suToneBlock first(tone, 100);
  const double after100 = tone.phase;
  EXPECT_NEAR(100 * tone.increment, after100, 1e-12);

  tone.stop();
  suToneBlock silent(tone, 10);
  EXPECT_EQ(0.0, silent.peak());
  EXPECT_EQ(after100, tone.phase);
  tone.resume();
  EXPECT_EQ(after100, tone.phase);
  tone.stop();
  tone.startNotify(nullptr, 5);
  EXPECT_EQ(after100, tone.phase);
  suToneBlock next(tone, 1);
  EXPECT_NEAR(0.5 * std::sin(after100), next.left[0], 1e-12);

  const double playedTo = tone.phase;
  ASSERT_TRUE(tone.setFrequency(880.0));
  EXPECT_NEAR(2.0 * kPi * 880.0 / 44100.0, tone.increment, 1e-15);
  EXPECT_EQ(playedTo, tone.phase);
  tone.start();
  EXPECT_EQ(0.0, tone.phase);

  // A frequency that is not finite would poison the block: kept as it was.
  EXPECT_FALSE(tone.setFrequency(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_EQ(880.0, tone.frequency);
  EXPECT_TRUE(tone.reset());
  EXPECT_EQ(0, tone.playing.load());
  EXPECT_EQ(44100.0, tone.sampleRate);
  EXPECT_EQ(440.0, tone.frequency);
  EXPECT_EQ(0.0, tone.increment);
}

// Without a setting both previews are the plain 440 Hz sine of the test
// tone of the same gain.
TEST(suTestTone, PreviewsWithoutASettingEqualTheTestTone) {
  suTestTone plain;
  suVibratoTone vibrato;
  suTremoloTone tremolo;
  ASSERT_TRUE(plain.setup(48000.0, 440.0, 0.8));
  ASSERT_TRUE(vibrato.setup(nullptr, 48000.0, 0.8));
  ASSERT_TRUE(tremolo.setup(nullptr, 48000.0, 0.8));
  EXPECT_EQ(nullptr, vibrato.modulator);
  EXPECT_EQ(nullptr, tremolo.modulator);
  plain.start();
  vibrato.start();
  tremolo.start();
  suToneBlock a(plain, 500), b(vibrato, 500), c(tremolo, 500);
  for (int k = 0; k < 500; ++k) {
    ASSERT_EQ(a.left[k], b.left[k]) << k;
    ASSERT_EQ(a.right[k], b.right[k]) << k;
    ASSERT_EQ(a.left[k], c.left[k]) << k;
  }
}

// The vibrato's value moves the phase (a quarter turn gives the cosine),
// the tremolo's multiplies the sample; each setting is asked with the
// tone's rate in the preview's form.
TEST(suTestTone, PreviewsApplyTheirGenerators) {
  suFixedVibratoSetting vibratoSetting;
  suVibratoTone vibrato;
  ASSERT_TRUE(vibrato.setup(&vibratoSetting, 44100.0, 1.0));
  EXPECT_EQ((std::vector<double>{44100.0, 44100.0, 440.0, 1.0, 1.0}), vibratoSetting.asked);
  vibrato.start();
  suToneBlock v(vibrato, 50);
  for (int k = 0; k < 50; ++k) {
    ASSERT_NEAR(0.5 * std::cos(k * vibrato.increment), v.left[k], 1e-12) << k;
    ASSERT_EQ(v.left[k], v.right[k]);
  }

  suFixedTremoloSetting tremoloSetting;
  suTremoloTone tremolo;
  ASSERT_TRUE(tremolo.setup(&tremoloSetting, 22050.0, 1.0));
  EXPECT_EQ((std::vector<double>{22050.0, 1.0}), tremoloSetting.asked);
  EXPECT_NEAR(2.0 * kPi * 440.0 / 22050.0, tremolo.increment, 1e-15);
  tremolo.start();
  suToneBlock t(tremolo, 50);
  for (int k = 0; k < 50; ++k) ASSERT_NEAR(0.25 * 0.5 * std::sin(k * tremolo.increment), t.left[k], 1e-12) << k;

  // The tone editor's own settings make real generators: the vibrato's
  // sine moves away from the plain one, the level stays in bounds.
  suToneVibrato real;
  real.randomPhase = 0;
  suVibratoTone moved;
  suTestTone plain;
  ASSERT_TRUE(moved.setup(&real, 44100.0, 1.0));
  ASSERT_NE(nullptr, moved.modulator);
  plain.setup(44100.0, 440.0, 1.0);
  moved.start();
  plain.start();
  suToneBlock m(moved, 4410), p(plain, 4410);
  double most = 0.0;
  for (int k = 0; k < 4410; ++k) most = std::max(most, std::fabs(m.left[k] - p.left[k]));
  EXPECT_GT(most, 0.01);
  EXPECT_LE(m.peak(), 0.5);
}

// A modulated tone owns its generator until reset, the next setup or its
// end; each deletes it once.
TEST(suTestTone, GeneratorsLiveFromSetupToResetOrTheNextSetup) {
  suFixedVibrato::live = 0;
  suFixedTremolo::live = 0;
  suFixedVibratoSetting vs;
  suFixedTremoloSetting ts;
  {
    suVibratoTone vibrato;
    suTremoloTone tremolo;
    vibrato.setup(&vs, 44100.0, 1.0);
    tremolo.setup(&ts, 44100.0, 1.0);
    EXPECT_EQ(1, suFixedVibrato::live);
    EXPECT_EQ(1, suFixedTremolo::live);
    // A second setup: the old generator goes before the new one comes.
    vibrato.setup(&vs, 44100.0, 1.0);
    tremolo.setup(&ts, 44100.0, 1.0);
    EXPECT_EQ(1, suFixedVibrato::live);
    EXPECT_EQ(1, suFixedTremolo::live);
    vibrato.start();
    tremolo.start();
    EXPECT_TRUE(vibrato.reset());
    EXPECT_TRUE(tremolo.reset());
    EXPECT_EQ(0, suFixedVibrato::live);
    EXPECT_EQ(0, suFixedTremolo::live);
    EXPECT_EQ(0, vibrato.playing.load());
    EXPECT_EQ(0.0, vibrato.increment);
    EXPECT_EQ(44100.0, tremolo.sampleRate);
    // Without a setting the next setup holds none.
    vibrato.setup(&vs, 44100.0, 1.0);
    vibrato.setup(nullptr, 44100.0, 1.0);
    EXPECT_EQ(0, suFixedVibrato::live);
    tremolo.setup(&ts, 44100.0, 1.0);
    EXPECT_EQ(1, suFixedTremolo::live);
  }
  EXPECT_EQ(0, suFixedTremolo::live);
}

// A rate not above 0 (or not finite) would divide by zero into the
// increment: every setup refuses it and the tone, started anyway, is
// silent.
TEST(suTestTone, ARateNotAbove0IsRefusedAndTheToneStaysSilent) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (double rate : {0.0, -44100.0, nan, inf}) {
    SCOPED_TRACE(rate);
    suFixedVibrato::live = 0;
    suFixedVibratoSetting vs;
    suFixedTremoloSetting ts;
    suTestTone plain;
    suVibratoTone vibrato;
    suTremoloTone tremolo;
    // Each sounded before: the refusal leaves nothing of that set-up.
    ASSERT_TRUE(plain.setup(44100.0, 440.0, 1.0));
    ASSERT_TRUE(vibrato.setup(&vs, 44100.0, 1.0));
    plain.start();
    vibrato.start();
    EXPECT_FALSE(plain.setup(rate, 440.0, 1.0));
    EXPECT_FALSE(vibrato.setup(&vs, rate, 1.0));
    EXPECT_FALSE(tremolo.setup(&ts, rate, 1.0));
    EXPECT_EQ(0, suFixedVibrato::live);
    EXPECT_EQ(nullptr, tremolo.modulator);
    suSource* sources[] = {&plain, &vibrato, &tremolo};
    for (suSource* s : sources) {
      EXPECT_EQ(0, s->playing.load());
      s->start();
      suToneBlock b(*s, 64);
      for (int k = 0; k < 64; ++k) ASSERT_EQ(0.0, b.left[k]) << k;
      EXPECT_EQ(0.0, b.peak());
    }
  }
  // A frequency that is not finite is refused by the setup too.
  suTestTone tone;
  EXPECT_FALSE(tone.setup(44100.0, nan, 1.0));
  tone.start();
  EXPECT_EQ(0.0, suToneBlock(tone, 16).peak());
}
