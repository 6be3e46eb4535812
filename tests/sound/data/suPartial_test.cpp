#include "suPartial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "qoRandom.h"
#include "suCountedTestUtil.h"
#include "suModTestUtil.h"
#include "suToneTremolo.h"
#include "suToneVibrato.h"
#include "suTremoloList.h"
#include "suTremoloShape.h"
#include "suVibratoList.h"
#include "suVibratoShape.h"

namespace {

const double kPartialTestPi = 3.14159265358979323846;
const double kPartialTestNaN = std::numeric_limits<double>::quiet_NaN();

// Counted settings (suModTestUtil.h): a test sees whether a partial deletes
// the clones it made.
class suPartialOwnership : public suCountedModsTest {
protected:
  suCountedTremolo* addTremolo(const char* name) {
    suCountedTremolo* t = new suCountedTremolo();
    t->name = name;
    tremolos.append(t);
    return t;
  }
  suCountedVibrato* addVibrato(const char* name) {
    suCountedVibrato* v = new suCountedVibrato();
    v->name = name;
    vibratos.append(v);
    return v;
  }
};

}  // namespace

TEST(suPartial, RendersTwoSecondsOfTheRoundedSineAndClosesTheLoop) {
  struct Case {
    double hz;
    double rounded;
  };
  const Case cases[] = {{440.3, 440.5}, {440.2, 440.0}, {0.5, 0.5}, {1.26, 1.5}, {27.5, 27.5}};
  const int frames = 88200;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hz);
    suPartial p;
    p.setFrequency(c.hz);
    p.setLevel(0.75);
    p.setFormat(44100.0, 16, 2, 1.0);
    EXPECT_DOUBLE_EQ(2.0 * kPartialTestPi * c.rounded / 44100.0, p.increment);
    std::vector<double> out(frames + 1, 0.0);
    ASSERT_TRUE(p.render(out.data(), 1000));
    ASSERT_TRUE(p.render(out.data() + 1000, frames + 1 - 1000));
    double worst = 0.0;
    for (int i = 0; i <= frames; ++i) {
      const double want = std::sin(2.0 * kPartialTestPi * c.rounded * i / 44100.0) * 0.75;
      worst = std::max(worst, std::fabs(out[i] - want));
    }
    // The reference's own rounding at phases near 5500 rad is about 1e-12.
    EXPECT_LT(worst, 4e-12);
    // The frame after the loop is the loop's first again.
    EXPECT_NEAR(out[0], out[frames], 1e-12);
    EXPECT_EQ(nullptr, p.ampModulator());
    EXPECT_EQ(nullptr, p.pitchModulator());
  }
}

TEST(suPartial, RenderAddsToTheBlockAndRefusesNoBlock) {
  suPartial p;
  p.setFormat(44100.0, 16, 2, 1.0);
  std::vector<double> out(64, 0.25);
  ASSERT_TRUE(p.render(out.data(), 64));
  EXPECT_DOUBLE_EQ(0.25, out[0]);
  EXPECT_NEAR(0.25 + 0.5 * std::sin(10 * p.increment), out[10], 1e-15);
  EXPECT_FALSE(p.render(nullptr, 4));
  EXPECT_TRUE(p.render(nullptr, 0));
}

TEST(suPartial, ZeroRateGivesNoIncrementInsteadOfNotANumber) {
  suPartial p;
  p.setFormat(0.0, 16, 2, 1.0);
  EXPECT_EQ(0.0, p.increment);
  std::vector<double> out(8, 0.0);
  p.render(out.data(), 8);
  for (double v : out) EXPECT_EQ(0.0, v);
  EXPECT_TRUE(p.randomizePhase());
  EXPECT_EQ(0.0, p.phase);
}

TEST(suPartial, RandomPhaseIsAWholeNumberOfFrames) {
  suPartial p;
  p.setFrequency(1000.0);
  p.setFormat(44100.0, 16, 2, 1.0);
  std::vector<double> seen;
  for (int i = 0; i < 20; ++i) {
    p.reset();
    p.randomizePhase();
    const double frames = p.phase / p.increment;
    EXPECT_NEAR(std::round(frames), frames, 1e-6);
    EXPECT_GE(frames, 0.0);
    EXPECT_LT(frames, 32768.0);
    seen.push_back(std::round(frames));
  }
  std::sort(seen.begin(), seen.end());
  EXPECT_GT(std::unique(seen.begin(), seen.end()) - seen.begin(), 10);
  // A partial's own randomiser draws when it is made, so the seed comes
  // right before the draw: seeded with 1 the generator answers 16838, then
  // 5758, each taken modulo the 44100 frames of a second.
  for (int expected : {16838, 5758}) {
    p.reset();
    if (expected == 16838) qoRandom::shared().seed(1);
    p.randomizePhase();
    EXPECT_NEAR(expected * p.increment, p.phase, 1e-9);
  }
}

TEST(suPartial, TremoloAndVibratoFollowTheirShapes) {
  suToneTremolo trem;
  trem.randomPhase = 0;
  trem.setRate(5.0);
  trem.setDepth(60);
  suToneVibrato vib;
  vib.randomPhase = 0;
  vib.setRate(7.0);
  vib.setDepth(50);
  const double rate = 44100.0;

  struct Case {
    bool amp;
    bool pitch;
  };
  for (Case c : {Case{true, false}, Case{false, true}, Case{true, true}}) {
    SCOPED_TRACE(c.amp * 2 + c.pitch);
    suPartial p;
    p.setFrequency(330.0);
    if (c.amp) p.setAmpModRef(&trem);
    if (c.pitch) p.setPitchModRef(&vib);
    // The generators' preparation order.
    p.createAmpModulator(rate, 1.0);
    p.createPitchModulator(rate, 330.0, 1.0);
    p.setFormat(rate, 16, 2, 1.0);
    p.reset();
    EXPECT_EQ(c.amp, p.ampModulator() != nullptr);
    EXPECT_EQ(c.pitch, p.pitchModulator() != nullptr);

    std::unique_ptr<suTremoloShape> ts = trem.makeGenerator(rate, 1.0);
    std::unique_ptr<suVibratoShape> vs = vib.makeGenerator(rate * 1.0, rate, 330.0, 1.0, 1.0);
    ASSERT_TRUE(ts && vs);
    ts->resetPhase();
    vs->start();
    const int n = 20000;
    std::vector<double> out(n, 0.0);
    p.render(out.data(), n);
    double worst = 0.0;
    bool moved = false;
    for (int i = 0; i < n; ++i) {
      const double d = c.pitch ? vs->tick() : 0.0;
      double want = std::sin(i * p.increment + d) * 0.5;
      if (c.amp) want *= ts->tick();
      worst = std::max(worst, std::fabs(out[i] - want));
      if (std::fabs(out[i] - std::sin(i * p.increment) * 0.5) > 1e-3) moved = true;
    }
    EXPECT_LT(worst, 1e-12);
    EXPECT_TRUE(moved);  // the modulation does change the sine
  }
}

TEST(suPartial, SettersKeepTheirRanges) {
  struct Case {
    const char* what;
    bool (suPartial::*set)(double);
    double (suPartial::*get)() const;
    double in;
    double want;
  };
  const Case cases[] = {
      {"level", &suPartial::setLevel, &suPartial::level, 1.5, 1.0},
      {"level", &suPartial::setLevel, &suPartial::level, -0.2, 0.0},
      {"level", &suPartial::setLevel, &suPartial::level, 0.3, 0.3},
      {"level", &suPartial::setLevel, &suPartial::level, kPartialTestNaN, 0.0},
      {"width", &suPartial::setNoiseWidth, &suPartial::noiseWidth, 0.1, 0.5},
      {"width", &suPartial::setNoiseWidth, &suPartial::noiseWidth, 50000.0, 20000.0},
      {"width", &suPartial::setNoiseWidth, &suPartial::noiseWidth, kPartialTestNaN, 0.5},
      {"width", &suPartial::setNoiseWidth, &suPartial::noiseWidth, 250.0, 250.0},
      {"frequency", &suPartial::setFrequency, &suPartial::frequency, 30000.0, 30000.0},
      {"frequency", &suPartial::setFrequency, &suPartial::frequency, -5.0, -5.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    suPartial p;
    EXPECT_TRUE((p.*c.set)(c.in));
    EXPECT_EQ(c.want, (p.*c.get)());
  }
  suPartial p;
  const int curves[][2] = {{-300, -100}, {300, 100}, {-37, -37}};
  for (const auto& c : curves) {
    p.setCurve1(c[0]);
    p.setCurve2(c[0]);
    EXPECT_EQ(c[1], p.curve1);
    EXPECT_EQ(c[1], p.curve2);
  }
  p.setKind(3);
  EXPECT_EQ(3, p.kind);
  EXPECT_EQ(1.0, p.level());
  p.setFrequencyScaled(2.0, 110.0);
  p.scaleFrequency(1.5);
  EXPECT_DOUBLE_EQ(330.0, p.frequency());
}

TEST(suPartial, OutOfRangeTable) {
  const struct {
    double hz;
    bool out;
  } cases[] = {{0.5, false},   {20000.0, false}, {440.0, false},
               {0.4999, true}, {20000.01, true}, {-1.0, true},
               {30000.0, true}, {kPartialTestNaN, true},
               {std::numeric_limits<double>::infinity(), true}};
  for (const auto& c : cases) {
    suPartial p;
    p.setFrequency(c.hz);
    EXPECT_EQ(c.out, p.isOutOfRange()) << c.hz;
  }
}

TEST(suPartial, CurvesAndRelativeFrequency) {
  suPartial p;
  EXPECT_EQ(0.7, p.decayCurve(0.7, 0.0));
  EXPECT_EQ(0.0, p.relativeFrequency(0.0));
  EXPECT_DOUBLE_EQ(2.0, p.relativeFrequency(220.0));
  for (double T : {0.0, 3.0, -3.0}) {
    p.setLevel(0.2);
    p.setLevelForCurve(1.0, T, 5.0);
    EXPECT_EQ(1.0, p.level());
  }
  // setLevelForCurve is decayCurve's inverse at t = c.
  const double vs[][3] = {{0.9, -0.5, 1.0}, {0.5, -1.0, 3.0}, {0.2, -4.0, 0.5}};
  for (const auto& c : vs) {
    p.setLevelForCurve(c[0], c[1], c[2]);
    EXPECT_NEAR(c[0], p.decayCurve(c[2], c[1]), 1e-12) << c[0];
  }
}

// Level capture (magnitude m, curve value r, weight w): 1.0 from m = 1 on,
// else r x log10(1 - m) / w held to 0 .. 1; 1.0 for w = 0; 0 for r = 0.
TEST(suPartial, CaptureLevelFollowsTheCurve) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct {
    double m, r, w, level;
  } cases[] = {
      {0.9, -0.5, 1.0, 0.5},           // -0.5 x -1
      {0.99, -0.25, 1.0, 0.5},         // -0.25 x -2
      {0.9, -0.25, 0.5, 0.5},          // the weight divides
      {0.5, -1.0, 1.0, std::log10(2.0)},
      {0.999, -1.0, 1.0, 1.0},         // 3 held to 1
      {0.9, 1.0, 1.0, 0.0},            // a rising curve gives below 0: 0
      {0.5, 0.0, 1.0, 0.0},            // a flat curve reads level 0
      {0.5, -1.0, 0.0, 1.0},           // no weight: full level
      {1.0, 0.0, 0.0, 1.0},            // m at 1: full level
      {7.0, -1.0, 1.0, 1.0},
      {nan, -1.0, 1.0, 0.0},           // no number: 0 through the setter
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "m " << c.m << " r " << c.r << " w " << c.w);
    suPartial p;
    EXPECT_TRUE(p.setLevelForCurve(c.m, c.r, c.w));
    EXPECT_NEAR(c.level, p.level(), 1e-12);
    EXPECT_FALSE(std::signbit(p.level()));
  }
}

TEST_F(suPartialOwnership, CopyTakesEveryValueAndFreshSettingClones) {
  suCountedTremolo* t = addTremolo("Tr01");
  t->setRate(3.0);
  suCountedVibrato* v = addVibrato("Vb01");
  v->setDepth(40);
  suPartial src;
  src.id = 7;
  src.enabled = 0;
  src.label = "a";
  src.auxFlag = 1;
  src.setFrequency(123.0);
  src.setLevel(0.25);
  src.setNoiseWidth(77.0);
  src.kind = 4;
  src.auxValue = 9;
  src.setCurve1(-5);
  src.setCurve2(6);
  src.auxFlag2 = 1;
  src.randomiser.enabled = 1;
  src.randomiser.setCopies(3);
  src.setAmpModRef(t);
  src.setPitchModRef(v);
  src.setFormat(22050.0, 24, 1, 2.0);
  src.phase = 1.25;
  {
    std::unique_ptr<suPartial> copy(src.clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(7, copy->id);
    EXPECT_EQ(0, copy->enabled);
    EXPECT_STREQ("a", copy->label.text());
    EXPECT_EQ(1, copy->auxFlag);
    EXPECT_EQ(123.0, copy->frequency());
    EXPECT_EQ(0.25, copy->level());
    EXPECT_EQ(77.0, copy->noiseWidth());
    EXPECT_EQ(4, copy->kind);
    EXPECT_EQ(9, copy->auxValue);
    EXPECT_EQ(-5, copy->curve1);
    EXPECT_EQ(6, copy->curve2);
    EXPECT_EQ(1, copy->auxFlag2);
    EXPECT_EQ(1, copy->randomiser.enabled);
    EXPECT_EQ(3, copy->randomiser.copies);
    EXPECT_EQ(22050.0, copy->rate);
    EXPECT_EQ(24, copy->bits);
    EXPECT_EQ(1, copy->channels);
    EXPECT_EQ(2.0, copy->scale);
    EXPECT_EQ(1.25, copy->phase);
    EXPECT_EQ(src.increment, copy->increment);
    ASSERT_NE(nullptr, copy->ampModRef());
    ASSERT_NE(nullptr, copy->pitchModRef());
    EXPECT_NE(t, copy->ampModRef());
    EXPECT_NE(v, copy->pitchModRef());
    EXPECT_EQ(3.0, copy->ampModRef()->rate);
    EXPECT_STREQ("Tr01", copy->ampModRef()->name.text());
    EXPECT_EQ(40, copy->pitchModRef()->depth);
    EXPECT_EQ(2, suCountedTremolo::live());
    EXPECT_EQ(2, suCountedVibrato::live());
    // A second copy replaces the clones rather than leaking them.
    copy->copyFrom(src);
    EXPECT_EQ(2, suCountedTremolo::live());
    EXPECT_EQ(2, suCountedVibrato::live());
    // The copy renders with its own clone while the tone's setting goes.
    copy->createAmpModulator(22050.0, 1.0);
    EXPECT_NE(nullptr, copy->ampModulator());
  }
  EXPECT_EQ(1, suCountedTremolo::live());
  EXPECT_EQ(1, suCountedVibrato::live());
  EXPECT_EQ(t, src.ampModRef());  // the tone's own settings stay
}

TEST_F(suPartialOwnership, CloneIsReleasedByRemapNewReferenceOrPlainCopy) {
  suCountedTremolo* t0 = addTremolo("Tr01");
  suCountedTremolo* t1 = addTremolo("Tr02");
  suCountedVibrato* v0 = addVibrato("Vb01");
  suCountedVibrato* v1 = addVibrato("Vb02");
  suPartial src;
  src.setAmpModRef(t1);
  src.setPitchModRef(v0);

  // A tone copy: lists cloned, the partial copied, then remapped by position.
  suTremoloList dstT;
  suVibratoList dstV;
  ASSERT_TRUE(dstT.copyFrom(tremolos));
  ASSERT_TRUE(dstV.copyFrom(vibratos));
  EXPECT_EQ(4, suCountedTremolo::live());
  suPartial copy;
  copy.copyFrom(src);
  EXPECT_EQ(5, suCountedTremolo::live());
  EXPECT_EQ(5, suCountedVibrato::live());
  copy.remapReferences(src, &dstT, &tremolos, &dstV, &vibratos);
  EXPECT_EQ(dstT.at(1), copy.ampModRef());
  EXPECT_EQ(dstV.at(0), copy.pitchModRef());
  EXPECT_EQ(4, suCountedTremolo::live());
  EXPECT_EQ(4, suCountedVibrato::live());

  // A reference missing from the source list, or no lists, becomes null.
  suCountedTremolo stray;
  suPartial other;
  other.setAmpModRef(&stray);
  copy.remapReferences(other, &dstT, &tremolos, nullptr, nullptr);
  EXPECT_EQ(nullptr, copy.ampModRef());
  EXPECT_EQ(nullptr, copy.pitchModRef());

  // New reference, and a copy from a partial without references.
  copy.copyFrom(src);
  EXPECT_EQ(6, suCountedTremolo::live());  // stray counts too
  copy.setAmpModRef(t0);
  EXPECT_EQ(5, suCountedTremolo::live());
  copy.copyFrom(suPartial());
  EXPECT_EQ(nullptr, copy.ampModRef());
  EXPECT_EQ(nullptr, copy.pitchModRef());
  EXPECT_EQ(4, suCountedVibrato::live());
  // Copying or remapping a partial onto itself keeps what it has.
  copy.setPitchModRef(v1);
  copy.copyFrom(copy);
  EXPECT_EQ(v1, copy.pitchModRef());
  copy.remapReferences(copy, &tremolos, &tremolos, &vibratos, &vibratos);
  EXPECT_EQ(v1, copy.pitchModRef());
  dstT.clear();
  dstV.clear();
}

// Without vibrato the frames come in stretches from an anchor's sine and a
// table of offsets: every frame still is the sine of its own rounded phase
// start + i x increment (within a few units in the last place), whatever
// the start phase, the frequency (up to near half the rate) and the
// lengths of the calls, stretch borders included.
TEST(suPartial, StretchesGiveTheSineOfEachFramesOwnPhase) {
  const double rate = 44100.0;
  const int calls[] = {1, 255, 256, 257, 5000, 3};
  for (double hz : {0.5, 440.3, 7919.0, 21000.0}) {
    SCOPED_TRACE(hz);
    suPartial p;
    p.setFrequency(hz);
    p.setLevel(0.8);
    p.setFormat(rate, 16, 2, 1.0);
    p.phase = 1234.5;  // as a random start phase leaves it
    int total = 0;
    for (int n : calls) total += n;
    std::vector<double> out(total, 0.0);
    int at = 0;
    for (int n : calls) {
      const double start = p.phase;
      ASSERT_TRUE(p.render(out.data() + at, n));
      for (int i = 0; i < n; ++i) {
        const double want = std::sin(start + double(i) * p.increment) * p.level();
        ASSERT_NEAR(out[at + i], want, 1e-15) << at + i;
      }
      at += n;
    }
  }
}
