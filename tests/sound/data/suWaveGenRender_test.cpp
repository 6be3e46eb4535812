#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "qoBitmap.h"
#include "qoRandom.h"
#include "suBandItem.h"
#include "suBasicWaveGen.h"
#include "suDiscGen.h"
#include "suFilterUnit.h"
#include "suGroupTestUtil.h"
#include "suNoiseGen.h"
#include "suPartial.h"
#include "suPartialGroup.h"
#include "suPcmGen.h"
#include "suPartialGen.h"
#include "suTestText.h"
#include "suToneTremolo.h"
#include "suToneVibrato.h"
#include "suWaveItem.h"
#include "suWaveList.h"
#include "suWaveTestUtil.h"
#include "suWsServices.h"
#include "waveOpContext.h"
#include "waveSample.h"

namespace {

constexpr double kRenderPi = 3.14159265358979323846;

// The increment of a partial at f Hz, rounded to 0.5 Hz as every looped
// render rounds it, written as the partial's formula has it so the
// reference and the render agree to the last bit of the phase.
double renderIncrement(double f, double rate) {
  const double r = std::floor(2.0 * f + 0.5) / 2.0;
  return kRenderPi / (0.5 * rate / r);
}

suPartial* renderAddPartial(suPartialGroup& group, double hz, double level) {
  suPartial* p = suTestAddPartial(group, hz);
  p->setLevel(level);
  return p;
}

// A mono wave of doubles (type code 5) of reproducible noise, so a
// filtered render can be traced frame by frame.
void renderNoiseWave(suWaveItem& item, int32_t frames, double rate) {
  waveOpContext ctx;
  ASSERT_TRUE(item.data.setFormatAndResize(ctx, frames, rate, 5));
  double* v = reinterpret_cast<double*>(item.data.data);
  uint32_t state = 12345;
  for (int32_t i = 0; i < frames; ++i) {
    state = state * 1103515245u + 12345u;
    v[i] = static_cast<double>((state >> 8) & 0xFFFF) / 32768.0 - 1.0;
  }
}

// Counts the pixels of colour in the bitmap.
int renderCountPixels(qoBitmap& bmp, int width, int height, COLORREF colour) {
  int n = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (bmp.getPixel(x, y) == colour) ++n;
  return n;
}

}  // namespace

// ---- Spectrum

TEST(suPartialGenRender, threePartialsAreTheSumOfTheirSinesOverTheLoop) {
  suPartialGen gen;
  gen.randomPhase = 0;
  gen.dirty = 1;
  suPartialGroup* g = gen.groups.newGroup();
  ASSERT_NE(nullptr, g);
  const double hz[3] = {440.3, 1000.0, 3000.2};  // 440.5, 1000, 3000 after rounding
  const double level[3] = {0.5, 0.25, 0.125};
  for (int k = 0; k < 3; ++k) renderAddPartial(*g, hz[k], level[k]);

  ASSERT_TRUE(gen.render(1.0));
  EXPECT_EQ(1, gen.source.loopMode);
  EXPECT_EQ(0, gen.dirty);
  ASSERT_EQ(88200, gen.source.count);
  double worst = 0.0;
  for (int32_t i = 0; i < gen.source.count; ++i) {
    double want = 0.0;
    for (int k = 0; k < 3; ++k)
      want += std::sin(0.0 + double(i) * renderIncrement(hz[k], 44100.0)) * level[k];
    worst = std::max(worst, std::fabs(want - gen.source.data[i]));
  }
  EXPECT_LE(worst, 1e-12);
  // Whole cycles: the frame after the loop would be frame 0 again.
  for (int k = 0; k < 3; ++k)
    EXPECT_NEAR(0.0, std::sin(88200.0 * renderIncrement(hz[k], 44100.0)), 1e-9);
  // The group's own partials are untouched by the render.
  EXPECT_EQ(3, g->partials.count());
  EXPECT_EQ(nullptr, g->partials.at(0)->ampModulator());
}

TEST(suPartialGenRender, renderIsTwoSecondsOfZerosWithoutAnEnabledSoundingPartial) {
  struct Case {
    const char* what;
    int groups;
    bool enabled;
    double hz;
  } cases[] = {
      {"no groups", 0, true, 440.0},
      {"disabled group", 1, false, 440.0},
      {"partial above 20000 Hz", 1, true, 30000.0},
      {"partial below 0.5 Hz", 1, true, 0.2},
      {"partial at no frequency", 1, true, std::numeric_limits<double>::quiet_NaN()},
  };
  for (const Case& c : cases) {
    suPartialGen gen;
    if (c.groups) {
      suPartialGroup* g = gen.groups.newGroup();
      g->enabled = c.enabled ? 1 : 0;
      renderAddPartial(*g, c.hz, 0.5);
    }
    ASSERT_TRUE(gen.render(1.0)) << c.what;
    EXPECT_EQ(1, gen.source.loopMode) << c.what;
    EXPECT_EQ(88200, gen.source.count) << c.what;
    EXPECT_TRUE(suTestAllZero(gen.source)) << c.what;
  }
}

TEST(suPartialGenRender, loopSecondsZeroRendersOneSecond) {
  suPartialGen gen;
  gen.source.loopSeconds = 0;
  ASSERT_TRUE(gen.render(1.0));
  EXPECT_EQ(44100, gen.source.count);
  EXPECT_DOUBLE_EQ(44100.0, gen.renderFrameCount());
  gen.source.loopSeconds = 7;  // any positive value gives 2 seconds
  EXPECT_DOUBLE_EQ(88200.0, gen.renderFrameCount());
}

// The band set generates for the generator's base frequency at render
// time, even when nobody propagated it before.
TEST(suPartialGenRender, bandSetPartialsAreGeneratedForTheBaseFrequency) {
  suPartialGen gen;
  gen.randomPhase = 0;
  gen.baseFrequency = 100.0;
  suPartialGroup* g = gen.groups.newGroup();
  for (double hz : {300.0, 1000.0}) {
    suBandItem* item = new suBandItem();
    item->frequency = hz;
    item->level = 1.0;
    g->bands.append(item);
  }
  ASSERT_TRUE(gen.render(1.0));
  double worst = 0.0;
  for (int32_t i = 0; i < 4000; ++i) {
    double want = 0.0;
    for (int h = 3; h <= 10; ++h)
      want += std::sin(double(i) * renderIncrement(100.0 * h, 44100.0)) * 1.0;
    worst = std::max(worst, std::fabs(want - gen.source.data[i]));
  }
  EXPECT_LE(worst, 1e-12);
}

// With random phases every partial but the first starts a whole number of
// frames into its cycle, drawn from the shared generator.
TEST(suPartialGenRender, randomPhaseMovesOnlyTheLaterPartials) {
  suPartialGen gen;
  suPartialGroup* g = gen.groups.newGroup();
  renderAddPartial(*g, 441.0, 0.5);
  renderAddPartial(*g, 882.0, 0.5);
  qoRandom::shared().seed(99);
  ASSERT_TRUE(gen.render(1.0));
  const double inc1 = renderIncrement(441.0, 44100.0);
  const double inc2 = renderIncrement(882.0, 44100.0);
  // The second partial's start, found from frame 0 (the first contributes 0
  // there) and its slope sign; then every frame must fit.
  int found = -1;
  for (int k = 0; k < 44100 / 882 + 1 && found < 0; ++k) {
    bool fits = true;
    for (int32_t i = 0; i < 200 && fits; ++i) {
      const double want = std::sin(i * inc1) * 0.5 + std::sin((k + i) * inc2) * 0.5;
      fits = std::fabs(want - gen.source.data[i]) < 1e-9;
    }
    if (fits) found = k;
  }
  EXPECT_GE(found, 0);
  // Off: the plain sum.
  gen.randomPhase = 0;
  ASSERT_TRUE(gen.render(1.0));
  EXPECT_NEAR(std::sin(10 * inc1) * 0.5 + std::sin(10 * inc2) * 0.5, gen.source.data[10], 1e-12);
}

// ---- Disc builders

TEST(suDiscGenBuild, buildersGiveTheirPartialLists) {
  const std::vector<double> prime = {440,  880,  1320,  2200,  3080,  4840,  5720, 7480,
                                     8360, 10120, 12760, 13640, 16280, 18040, 18920};
  const std::vector<double> table = {227, 284, 403, 445, 513, 555, 619, 299, 331, 507, 616, 674,
                                     582, 859, 182, 278, 403, 442, 512, 556, 619, 330, 314};
  struct Case {
    const char* what;
    bool (suDiscGen::*build)();
    double density;
    std::vector<double> hz;
    std::vector<double> level;
  } cases[] = {
      {"prime", &suDiscGen::buildPrimePartials, 0.01, prime, {}},
      {"table", &suDiscGen::buildTablePartials, 0.01, table, {}},
      {"power 1", &suDiscGen::buildPowerPartials, 1.0, {}, {}},
      {"power 0.01", &suDiscGen::buildPowerPartials, 0.01, {}, {}},
  };
  // Prime levels: 0.5, 0.5, then 0.5 x 0.8^k along the odd primes.
  cases[0].level = {0.5, 0.5};
  for (int k = 0; k < 13; ++k) cases[0].level.push_back(0.5 * std::pow(0.8, k));
  cases[1].level.assign(23, 0.5);
  for (int c = 2; c < 4; ++c)
    for (int i = 1; i <= 20; ++i) {
      cases[c].hz.push_back(20.6 * std::pow(double(i), cases[c].density));
      cases[c].level.push_back(0.5 * std::pow(0.8, i - 1));
    }
  for (const Case& c : cases) {
    suDiscGen gen;
    gen.baseFrequency = 1234.0;  // the lists do not depend on it
    gen.density = c.density;
    gen.addGroup();
    gen.addGroup();
    ASSERT_TRUE((gen.*c.build)()) << c.what;
    ASSERT_EQ(1, gen.groups.count()) << c.what;
    const suPartialList& partials = gen.groups.at(0)->partials;
    ASSERT_EQ(static_cast<int>(c.hz.size()), partials.count()) << c.what;
    for (int i = 0; i < partials.count(); ++i) {
      EXPECT_NEAR(c.hz[i], partials.at(i)->frequency(), 1e-9) << c.what << " " << i;
      EXPECT_NEAR(c.level[i], partials.at(i)->level(), 1e-12) << c.what << " " << i;
    }
  }
  suDiscGen gen;
  gen.buildPowerPartials();
  EXPECT_NEAR(20.6 * std::pow(20.0, 0.01), gen.groups.at(0)->partials.at(19)->frequency(), 1e-12);
}

TEST(suDiscGenBuild, membraneDefaultsStartAtAbout133Hz) {
  suDiscGen gen;
  ASSERT_TRUE(gen.buildMembranePartials());
  ASSERT_EQ(1, gen.groups.count());
  const suPartialList& partials = gen.groups.at(0)->partials;
  ASSERT_EQ(12, partials.count());
  const double f01 = partials.at(0)->frequency();
  EXPECT_NEAR(133.2, f01, 0.05);
  const double modes[12] = {1.0,   1.594, 2.136, 2.296, 2.653, 2.918,
                            3.156, 3.501, 3.6,   3.652, 4.06,  4.154};
  for (int i = 0; i < 12; ++i) {
    EXPECT_NEAR(f01 * modes[i], partials.at(i)->frequency(), 1e-9) << i;
    EXPECT_NEAR(std::pow(0.9, i), partials.at(i)->level(), 1e-12) << i;
  }
}

// The panel stores an empty field as 0: a membrane whose density, tension
// or diameter is not above 0 has no peaks at all (not twelve at 0 Hz or
// below it).
TEST(suDiscGenBuild, aMembraneValueNotAbove0LeavesNoPeaks) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct Case {
    double density, tension, diameter;
  } cases[] = {{0.0, 50.0, 16.0},  {0.01, 0.0, 16.0},  {0.01, 50.0, 0.0},
               {-0.01, 50.0, 16.0}, {0.01, -50.0, 16.0}, {0.01, 50.0, -16.0},
               {nan, 50.0, 16.0},   {0.01, nan, 16.0},   {0.01, 50.0, nan}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.density << " " << c.tension << " " << c.diameter);
    suDiscGen gen;
    gen.buildPrimePartials();
    gen.density = c.density;
    gen.tension = c.tension;
    gen.diameter = c.diameter;
    ASSERT_TRUE(gen.buildMembranePartials());
    ASSERT_EQ(1, gen.groups.count());
    EXPECT_EQ(0, gen.groups.at(0)->partials.count());
  }
}

// The render rebuilds the membrane, replacing whatever the groups held.
TEST(suDiscGenBuild, renderSoundsTheMembraneModes) {
  suDiscGen gen;
  gen.randomPhase = 0;
  gen.buildPrimePartials();
  ASSERT_TRUE(gen.render(1.0));
  ASSERT_EQ(1, gen.groups.count());
  const suPartialList& partials = gen.groups.at(0)->partials;
  ASSERT_EQ(12, partials.count());
  ASSERT_EQ(88200, gen.source.count);
  double worst = 0.0;
  for (int32_t i = 0; i < 3000; ++i) {
    double want = 0.0;
    for (int k = 0; k < 12; ++k)
      want += std::sin(double(i) * renderIncrement(partials.at(k)->frequency(), 44100.0)) *
              partials.at(k)->level();
    worst = std::max(worst, std::fabs(want - gen.source.data[i]));
  }
  EXPECT_LE(worst, 1e-12);
}

TEST(suDiscGenBuild, damagedMembraneValuesRenderSilenceWithoutNaN) {
  struct Case {
    double density, tension, diameter;
  } cases[] = {{0.0, 50.0, 16.0}, {0.01, -50.0, 16.0}, {0.01, 50.0, 0.0},
               {std::numeric_limits<double>::quiet_NaN(), 50.0, 16.0}, {0.01, 0.0, 16.0}};
  for (const Case& c : cases) {
    suDiscGen gen;
    gen.density = c.density;
    gen.tension = c.tension;
    gen.diameter = c.diameter;
    ASSERT_TRUE(gen.render(1.0)) << c.density << " " << c.tension << " " << c.diameter;
    EXPECT_EQ(88200, gen.source.count);
    EXPECT_TRUE(suTestAllZero(gen.source)) << c.density << " " << c.tension;
    const suPartialList& partials = gen.groups.at(0)->partials;
    for (int i = 0; i < partials.count(); ++i)
      EXPECT_FALSE(std::isnan(partials.at(i)->frequency()));
    gen.finishRender();
    EXPECT_TRUE(suTestAllFinite(gen.source));
  }
}

// ---- Basic waveform

TEST(suBasicWaveGenTable, tablesFollowTheWaveformFormulas) {
  const double s = std::sqrt(0.5);
  struct Case {
    int waveform, shape;
    double t[8];
  } cases[] = {
      {1, 0, {0, s, 1, s, 0, -s, -1, -s}},
      {1, 100, {0, s, 1, s, 0, -s, -1, -s}},
      {2, -100, {-1, -1, -1, -1, -1, -1, -1, -1}},
      {2, 0, {1, 1, 1, 1, -1, -1, -1, -1}},
      {2, 100, {1, 1, 1, 1, 1, 1, 1, 1}},
      {3, -100, {-1, -0.875, -0.75, -0.625, -0.5, -0.375, -0.25, -0.125}},
      {3, 0, {0, 0.25, 0.5, 0.75, -1, -0.75, -0.5, -0.25}},
      {3, 100, {0, 0.125, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875}},
      {4, -100, {1, 0.75, 0.5, 0.25, 0, -0.25, -0.5, -0.75}},
      {4, 0, {0, 0.5, 1, 0.5, 0, -0.5, -1, -0.5}},
      {4, 100, {0, 0.25, 0.5, 0.75, -1, -0.75, -0.5, -0.25}},
      {5, -100, {1, -1, 0, 0, 0, 0, 0, 0}},
      {5, 0, {1, -1, 0, 0, 0, 0, 0, 0}},
      {5, 100, {1, -1, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    suBasicWaveGen gen;
    gen.waveform = c.waveform;
    gen.setShape(c.shape);
    gen.tableLength = 8.0;
    ASSERT_TRUE(gen.buildTable());
    ASSERT_EQ(8, gen.table.count);
    for (int i = 0; i < 8; ++i)
      EXPECT_NEAR(c.t[i], gen.table.data[i], 1e-12)
          << "waveform " << c.waveform << " shape " << c.shape << " i " << i;
  }
  // An odd length with a full-width triangle: the falling part is one entry.
  suBasicWaveGen gen;
  gen.waveform = 4;
  gen.setShape(100);
  gen.tableLength = 9.0;
  ASSERT_TRUE(gen.buildTable());
  const double t9[9] = {0, 0.25, 0.5, 0.75, 1, -1, -0.75, -0.5, -0.25};
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(t9[i], gen.table.data[i], 1e-12) << i;
  EXPECT_TRUE(suTestAllFinite(gen.table));
}

// At the full 44100 entries the split points are whole numbers cut toward
// zero: n = 44100 (shape + 100) / 200, q = 44100 (shape + 100) / 400, and a
// pulse part of 44100 / 8, so the samples on either side of each split
// show where it fell.
TEST(suBasicWaveGenTable, splitPointsAreWholeNumbersAtTheFullLength) {
  const double kTwoPi = 2.0 * 3.14159265358979323846;
  struct Case {
    int waveform, shape, index;
    double value;
  } cases[] = {
      {1, 0, 7350, std::sin(7350 * kTwoPi / 44100)},
      {1, 0, 11025, 1.0},
      {1, 0, 44099, std::sin(44099 * kTwoPi / 44100)},
      // shape 33: n = 29326 (29326.5 cut), q = 14663 (14663.25 cut)
      {2, 33, 29325, 1.0},
      {2, 33, 29326, -1.0},
      {3, 33, 29325, 29325.0 / 29326.0},
      {3, 33, 29326, -1.0},
      {3, 33, 44099, (44099.0 - 29326.0) / (44100.0 - 29326.0) - 1.0},
      {4, 33, 14662, 14662.0 / 14663.0},
      {4, 33, 14663, 1.0},
      {4, 33, 22050, 1.0 - 2.0 * (22050.0 - 14663.0) / (44100.0 - 2 * 14663.0)},
      {4, 33, 29437, -1.0},  // 44100 - q
      {4, 33, 44099, (44099.0 - 29437.0) / 14663.0 - 1.0},
      // shape -33: n = 14773 (14773.5 cut)
      {2, -33, 14772, 1.0},
      {2, -33, 14773, -1.0},
      {3, -33, 14773, -1.0},
      // pulse: 5512 entries of +1 (5512.5 cut), 5512 of -1, then 0
      {5, 0, 5511, 1.0},
      {5, 0, 5512, -1.0},
      {5, 0, 11023, -1.0},
      {5, 0, 11024, 0.0},
  };
  for (const Case& c : cases) {
    suBasicWaveGen gen;
    gen.waveform = c.waveform;
    gen.setShape(c.shape);
    ASSERT_EQ(44100.0, gen.tableLength);
    ASSERT_TRUE(gen.buildTable());
    ASSERT_EQ(44100, gen.table.count);
    EXPECT_NEAR(c.value, gen.table.data[c.index], 1e-9)
        << "waveform " << c.waveform << " shape " << c.shape << " i " << c.index;
  }
}

// A waveform the table does not know writes nothing: a new table holds
// zeros, never what the memory held; an old table of the same length stays.
TEST(suBasicWaveGenTable, unknownWaveformLeavesTheTableAlone) {
  suBasicWaveGen gen;
  gen.tableLength = 16.0;
  gen.waveform = 6;
  ASSERT_TRUE(gen.buildTable());
  ASSERT_EQ(16, gen.table.count);
  EXPECT_TRUE(suTestAllZero(gen.table));
  gen.waveform = 2;
  ASSERT_TRUE(gen.buildTable());
  gen.waveform = 6;
  ASSERT_TRUE(gen.buildTable());
  EXPECT_EQ(1.0, gen.table.data[0]);
  EXPECT_EQ(-1.0, gen.table.data[15]);
}

TEST(suBasicWaveGenTable, tableValueWrapsAndInterpolates) {
  suBasicWaveGen gen;
  gen.waveform = 3;
  gen.setShape(100);  // t[i] = i / 8
  gen.tableLength = 8.0;
  ASSERT_TRUE(gen.buildTable());
  const struct {
    double x, v;
  } cases[] = {
      {0.0, 0.0},   {3.0, 0.375},    {3.5, 0.4375}, {7.5, 0.4375},  // 7 / 8 halfway to 0
      {9.25, 0.15625}, {8000.0, 0.0}, {-0.5, 0.4375},  // below 0 stays between the neighbours
  };
  for (const auto& c : cases) EXPECT_NEAR(c.v, gen.tableValue(c.x), 1e-12) << c.x;
}

TEST(suBasicWaveGenRender, renderReadsTheTableAtTheBaseFrequency) {
  // 441 entries at 100 Hz and 44100 Hz: one entry per frame.
  const struct {
    int waveform, shape;
    int32_t frame;
    double v;
  } spots[] = {
      {2, 0, 219, 0.01},   {2, 0, 220, -0.01},  {2, -100, 0, -0.01}, {2, 100, 440, 0.01},
      {3, 0, 110, 0.005},  {3, 100, 441, 0.0},  {3, -100, 0, -0.01}, {4, 0, 110, 0.01},
      {4, -100, 0, 0.01},  {5, 0, 54, 0.01},    {5, 0, 55, -0.01},   {5, 0, 110, 0.0},
  };
  for (const auto& c : spots) {
    suBasicWaveGen gen;
    gen.waveform = c.waveform;
    gen.setShape(c.shape);
    gen.tableLength = 441.0;
    gen.baseFrequency = 100.0;
    gen.dirty = 1;
    ASSERT_TRUE(gen.render(1.0));
    EXPECT_EQ(1, gen.source.loopMode);
    EXPECT_EQ(0, gen.dirty);
    ASSERT_EQ(88200, gen.source.count);
    ASSERT_EQ(441, gen.table.count);
    EXPECT_NEAR(c.v, gen.source.data[c.frame], 1e-12)
        << "waveform " << c.waveform << " shape " << c.shape << " frame " << c.frame;
    double worst = 0.0;
    for (int32_t i = 0; i < gen.source.count; ++i)
      worst = std::max(worst, std::fabs(gen.source.data[i] - 0.01 * gen.table.data[i % 441]));
    EXPECT_LE(worst, 1e-12) << "waveform " << c.waveform << " shape " << c.shape;
  }
}

TEST(suBasicWaveGenRender, harmonicsStopAboveHalfTheRateLessOne) {
  // Harmonic series from 5000 Hz: 5000, 10000, 15000, 20000 sound; 25000
  // lies above (44100 - 1) / 2. Each harmonic at half the level before.
  suBasicWaveGen gen;
  gen.baseFrequency = 5000.0;
  gen.series.kind = suPartialSeries::kHarmonic;
  gen.series.enabled = 0;  // no random start phases
  gen.series.setPercent(50);
  ASSERT_TRUE(gen.render(1.0));
  double worst = 0.0;
  for (int32_t i = 0; i < gen.source.count; ++i) {
    double want = 0.0;
    double amp = 0.01;
    for (int h = 1; h <= 4; ++h) {
      want += std::sin(2.0 * kRenderPi * 5000.0 * h * i / 44100.0) * amp;
      amp *= 0.5;
    }
    worst = std::max(worst, std::fabs(want - gen.source.data[i]));
  }
  EXPECT_LE(worst, 1e-9);
}

TEST(suBasicWaveGenRender, baseFrequencyAtTheLimitRendersOrStaysSilent) {
  const struct {
    double hz;
    bool silent;
  } cases[] = {{22050.0, true}, {22049.8, true}, {22049.5, false}, {22049.3, false}};
  for (const auto& c : cases) {
    suBasicWaveGen gen;
    gen.baseFrequency = c.hz;
    ASSERT_TRUE(gen.render(1.0)) << c.hz;
    EXPECT_EQ(88200, gen.source.count);
    EXPECT_EQ(c.silent, suTestAllZero(gen.source)) << c.hz;
  }
}

// Series kind 0 sounds the fundamental alone, without modulators even
// where references are set; a series makes them tick.
TEST(suBasicWaveGenRender, seriesKindZeroIsOnePlainHarmonicThatNormalisesToOne) {
  suToneTremolo tremolo;
  tremolo.randomPhase = 0;
  suToneVibrato vibrato;
  vibrato.randomPhase = 0;
  suBasicWaveGen gen;
  gen.baseFrequency = 441.0;
  gen.ampModRef2 = &tremolo;
  gen.pitchModRef2 = &vibrato;
  ASSERT_TRUE(gen.render(1.0));
  EXPECT_NEAR(0.01, gen.source.peak(), 1e-9);
  ASSERT_TRUE(gen.finishRender());
  EXPECT_NEAR(1.0, gen.source.peak(), 1e-12);
  double worst = 0.0;
  for (int32_t i = 0; i < gen.source.count; ++i)
    worst = std::max(worst, std::fabs(std::sin(2.0 * kRenderPi * 441.0 * i / 44100.0) -
                                      gen.source.data[i]));
  EXPECT_LE(worst, 1e-9);

  // One harmonic of a harmonic series with the same references: modulated.
  suBasicWaveGen modulated;
  modulated.baseFrequency = 441.0;
  modulated.ampModRef2 = &tremolo;
  modulated.pitchModRef2 = &vibrato;
  modulated.series.kind = suPartialSeries::kHarmonic;
  modulated.series.setCount(1);
  ASSERT_TRUE(modulated.render(1.0));
  EXPECT_LT(modulated.source.peak(), 0.0099);  // the tremolo takes up to 70 %
  EXPECT_TRUE(suTestAllFinite(modulated.source));
}

TEST(suBasicWaveGenRender, laterHarmonicsStartAtASeededRandomFrame) {
  suBasicWaveGen gen;
  gen.baseFrequency = 100.0;
  gen.series.kind = suPartialSeries::kHarmonic;
  gen.series.setCount(2);
  gen.series.setPercent(50);
  qoRandom::shared().seed(1);  // first value 16838
  ASSERT_TRUE(gen.render(1.0));
  for (int32_t i : {0, 1, 77, 44099, 88199}) {
    const double second = std::sin(2.0 * kRenderPi * (16838.0 * 200.0 + 200.0 * i) / 44100.0);
    const double want = 0.01 * std::sin(2.0 * kRenderPi * 100.0 * i / 44100.0) + 0.005 * second;
    EXPECT_NEAR(want, gen.source.data[i], 1e-9) << i;
  }
}

TEST(suBasicWaveGenRender, damagedTableLengthRendersSilence) {
  for (double length : {0.0, 0.5, -3.0, std::numeric_limits<double>::quiet_NaN(),
                        -std::numeric_limits<double>::infinity()}) {
    suBasicWaveGen gen;
    gen.tableLength = length;
    gen.series.kind = suPartialSeries::kHarmonic;  // random phases would take rand() mod L
    gen.series.setCount(4);
    ASSERT_TRUE(gen.render(1.0)) << length;
    EXPECT_EQ(0, gen.table.count) << length;
    EXPECT_EQ(88200, gen.source.count) << length;
    EXPECT_TRUE(suTestAllZero(gen.source)) << length;
    EXPECT_EQ(0.0, gen.tableValue(3.5)) << length;
    gen.finishRender();
    EXPECT_TRUE(suTestAllFinite(gen.source)) << length;
    EXPECT_EQ(0, gen.clipped);
  }
}

// ---- PCM

TEST(suPcmGenRender, regionsGiveTheirLoopModes) {
  suWaveItem item;
  renderNoiseWave(item, 1000, 44100.0);
  waveSample looped;
  suTestLoopRegion(looped, item, 100, 300, 699);  // head 200, loop 400
  waveSample oneShot;
  oneShot.startFrame = 100;
  oneShot.endFrame = 599;
  oneShot.hasEnd = 1;
  const struct {
    const char* what;
    waveSample* region;
    int transpose;
    int32_t mode, frames, loopStart, loopLength;
  } cases[] = {
      {"looped", &looped, 0, 3, 600, 200, 400},
      {"looped an octave up", &looped, 12, 3, 300, 100, 200},
      {"one-shot region", &oneShot, 0, 2, 500, 0, 0},
      {"whole wave", nullptr, 0, 2, 1000, 0, 0},
  };
  for (const auto& c : cases) {
    suPcmGen gen;
    gen.setReferenceWave(&item);
    gen.setRegion(c.region);
    gen.setTranspose(c.transpose);
    gen.dirty = 1;
    ASSERT_TRUE(gen.render(1.0)) << c.what;
    EXPECT_EQ(0, gen.dirty) << c.what;
    EXPECT_EQ(c.mode, gen.source.loopMode) << c.what;
    EXPECT_EQ(c.frames, gen.source.count) << c.what;
    EXPECT_EQ(c.loopStart, gen.source.loopStart) << c.what;
    EXPECT_EQ(c.loopLength, gen.source.loopLength) << c.what;
    EXPECT_EQ(c.mode == 2, gen.isOneShot()) << c.what;
  }
  // At its own pitch the head starts at the region's first frame.
  suPcmGen gen;
  gen.setReferenceWave(&item);
  gen.setRegion(&looped);
  ASSERT_TRUE(gen.render(1.0));
  EXPECT_NEAR(reinterpret_cast<const double*>(item.data.data)[100], gen.source.data[0], 1e-12);
}

TEST(suPcmGenRender, shortComplementedLoopLeavesSilenceAndTheShortfallText) {
  suWaveItem item;
  renderNoiseWave(item, 100000, 44100.0);
  waveSample region;
  suTestLoopRegion(region, item, 0, 0, 66149);  // a 1.5 s loop
  suPcmGen gen;
  gen.setReferenceWave(&item);
  gen.setRegion(&region);
  gen.source.complement = 1;
  gen.render(1.0);
  EXPECT_EQ(22050, gen.source.loopShortfall);
  EXPECT_EQ(0, gen.source.loopMode);
  EXPECT_TRUE(suTestAllZero(gen.source));
  qoStr text;
  ASSERT_TRUE(gen.loopShortfallMessage(text));
  EXPECT_NE(std::string::npos, str(text).find("あと 0.50 秒"));
  // Without the complement switch the same loop plays as it is.
  gen.source.complement = 0;
  ASSERT_TRUE(gen.render(1.0));
  EXPECT_EQ(3, gen.source.loopMode);
  EXPECT_EQ(66150, gen.source.loopLength);
  ASSERT_TRUE(gen.loopShortfallMessage(text));
  EXPECT_EQ("", str(text));
}

TEST(suPcmGenRender, noWaveResetsTheSource) {
  suPcmGen gen;
  ASSERT_TRUE(gen.source.allocate(10));
  gen.source.loopMode = 3;
  gen.dirty = 1;
  gen.render(1.0);
  EXPECT_EQ(0, gen.dirty);
  EXPECT_EQ(0, gen.source.loopMode);
  EXPECT_EQ(44100, gen.source.count);
  EXPECT_TRUE(suTestAllZero(gen.source));
}

// ---- Noise

// One enabled band (a disabled one beside it adds nothing): the render is
// that band-pass section run over the looped wave, keeping the loop after
// two seconds of settling, or everything from the start with keepAttack.
TEST(suNoiseGenRender, oneBandIsTheSectionOverTheLoopedWave) {
  suWaveItem item;
  renderNoiseWave(item, 1000, 44100.0);
  waveSample region;
  suTestLoopRegion(region, item, 100, 300, 699);  // head 200, loop 400
  const double* wave = reinterpret_cast<const double*>(item.data.data);
  const struct {
    const char* what;
    bool keepAttack;
    bool upperEdge;
    int32_t loopStart, frames, skip;
  } cases[] = {
      {"loop only", false, false, 0, 400, 200 + 88200},
      {"with attack", true, false, 200 + 88200, 200 + 88200 + 400, 0},
      {"loop only, then a serial filter", false, true, 0, 400, 200 + 88200},
  };
  for (const auto& c : cases) {
    suNoiseGen gen;
    gen.keepAttack = c.keepAttack ? 1 : 0;
    gen.setReferenceWave(&item);
    gen.setRegion(&region);
    suPartialGroup* g = gen.groups.newGroup();
    suPartial* band = renderAddPartial(*g, 1000.0, 0.5);
    band->kind = 2;
    band->setNoiseWidth(200.0);
    suPartial* off = renderAddPartial(*g, 5000.0, 0.5);
    off->kind = 2;
    off->enabled = 0;
    if (c.upperEdge) gen.filterNode2.enabled = 1;
    gen.dirty = 1;
    ASSERT_TRUE(gen.render(1.0)) << c.what;
    EXPECT_EQ(0, gen.dirty);
    EXPECT_EQ(3, gen.source.loopMode) << c.what;
    EXPECT_EQ(c.loopStart, gen.source.loopStart) << c.what;
    EXPECT_EQ(400, gen.source.loopLength) << c.what;
    ASSERT_EQ(c.frames, gen.source.count) << c.what;

    suFilterUnitBand unit;
    ASSERT_TRUE(unit.setup(44100.0, gen.baseFrequency, 1.0, band));
    unit.reset();
    suFilterUnitLow edge;
    ASSERT_TRUE(edge.setup(44100.0, gen.baseFrequency, 1.0, &gen.filterNode2));
    edge.reset();
    double worst = 0.0;
    for (int32_t k = 0; k < c.skip + c.frames; ++k) {
      // Frame k of the head and loop: the region's frames from 100 on.
      const int32_t at = k < 200 ? k : 200 + (k - 200) % 400;
      double y = unit.process(wave[100 + at], 1.0);
      if (c.upperEdge) y = edge.process(y, 1.0);
      if (k >= c.skip) worst = std::max(worst, std::fabs(y - gen.source.data[k - c.skip]));
    }
    EXPECT_LE(worst, 1e-12) << c.what;
    EXPECT_GT(gen.source.peak(), 0.0) << c.what;
  }
}

// A wave that follows the note is read at base frequency over its pitch;
// transpose and fine tune do not apply to noise.
TEST(suNoiseGenRender, followingWaveIsResampledToTheBaseFrequency) {
  suWaveItem item;
  renderNoiseWave(item, 1000, 44100.0);
  item.keyInfo.followPitch = 1;
  item.keyInfo.setRootFrequency(220.0);
  waveSample region;
  suTestLoopRegion(region, item, 100, 300, 699);
  const struct {
    unsigned char flag;
    int32_t loopLength;
  } cases[] = {{1, 200}, {0, 400}};
  for (const auto& c : cases) {
    item.flag = c.flag;
    suNoiseGen gen;
    gen.setReferenceWave(&item);
    gen.setRegion(&region);
    gen.setTranspose(12);
    gen.keepAttack = 1;
    ASSERT_TRUE(gen.render(1.0));
    EXPECT_EQ(c.loopLength, gen.source.loopLength) << int(c.flag);
    // No band: the input passes, and without a filter there is nothing to
    // settle, so the loop starts where the head ends.
    EXPECT_EQ(c.loopLength / 2, gen.source.loopStart) << int(c.flag);
  }
}

// Without a reference wave the render reads the workstation's first wave
// and its first mark, through the installed services.
TEST(suNoiseGenRender, withoutReferenceWaveReadsTheWorkstationsFirstWave) {
  suTestWaveServices services;
  suWaveItem* item = new suWaveItem();
  renderNoiseWave(*item, 1000, 44100.0);
  waveSample* mark = item->data.marks.createRange(100, 600);
  ASSERT_NE(nullptr, mark);
  mark->loopStart = 300;
  mark->looped = 1;
  mark->crossfadeLoop = 0;
  ASSERT_TRUE(mark->prepareLoop(item->data));
  services.waves.append(item);

  suNoiseGen gen;
  ASSERT_TRUE(gen.render(1.0));
  EXPECT_EQ(3, gen.source.loopMode);
  EXPECT_EQ(0, gen.source.loopStart);
  EXPECT_EQ(400, gen.source.loopLength);
  ASSERT_EQ(400, gen.source.count);
  // No filter: the loop as it stands in the wave.
  const double* wave = reinterpret_cast<const double*>(item->data.data);
  EXPECT_EQ(wave[300], gen.source.data[0]);
  EXPECT_EQ(wave[699], gen.source.data[399]);
}

TEST(suNoiseGenRender, noWaveAnywhereRendersNothingFinite) {
  suNoiseGen gen;
  suPartialGroup* g = gen.groups.newGroup();
  renderAddPartial(*g, 1000.0, 0.5)->kind = 2;
  ASSERT_TRUE(gen.render(1.0));
  EXPECT_EQ(3, gen.source.loopMode);
  EXPECT_EQ(0, gen.source.loopLength);
  EXPECT_TRUE(suTestAllFinite(gen.source));
  EXPECT_FALSE(gen.hasLoop());
}

// ---- Preview

TEST(suWaveGenPreview, widthsUpToFiveDrawNothing) {
  const int w = 20, h = 24;
  const COLORREF red = RGB(255, 0, 0);
  suPcmGen pcm;
  ASSERT_TRUE(pcm.source.allocate(10));
  for (int i = 0; i < 10; ++i) pcm.source.data[i] = (i - 5) / 5.0;
  const struct {
    int width;
    bool answer;
  } cases[] = {{-1, false}, {0, false}, {1, true}, {2, true}, {3, true}, {4, true}, {5, true}};
  for (const auto& c : cases) {
    qoBitmap bmp(w, h);
    EXPECT_EQ(c.answer, pcm.drawPreview(&bmp, c.width, h, red)) << c.width;
    EXPECT_EQ(0, renderCountPixels(bmp, w, h, red)) << c.width;
  }
}

TEST(suWaveGenPreview, eachKindDrawsItsFramesThroughTheMiddle) {
  const int width = 15, height = 24;  // half 10, middle 12, i = 0 .. 10
  const COLORREF red = RGB(255, 0, 0);
  const double v[10] = {0.0, 0.5, 1.0, 0.5, 0.0, -0.5, -1.0, -0.5, 0.0, 0.3};

  suPcmGen pcm;  // the whole source: m = 10
  ASSERT_TRUE(pcm.source.allocate(10));
  suPartialGen spectrum;  // one period: 44100 / 4410 = 10 frames
  spectrum.baseFrequency = 4410.0;
  ASSERT_TRUE(spectrum.source.allocate(30));
  for (int i = 0; i < 10; ++i) pcm.source.data[i] = spectrum.source.data[i] = v[i];
  for (int i = 10; i < 30; ++i) spectrum.source.data[i] = 0.9;
  suBasicWaveGen basic;  // the table: m = 10
  basic.tableLength = 10.0;
  ASSERT_TRUE(basic.table.allocate(10));
  for (int i = 0; i < 10; ++i) basic.table.data[i] = v[i];

  suWaveGen* gens[3] = {&pcm, &spectrum, &basic};
  for (suWaveGen* gen : gens) {
    qoBitmap bmp(width + 4, height);
    ASSERT_TRUE(gen->drawPreview(&bmp, width, height, red)) << gen->kind;
    for (int i = 0; i <= 10; ++i) {
      const double value = i < 10 ? v[i] : 0.0;  // index 10 lies past m
      const int y = 12 - static_cast<int>(std::trunc(10 * value));
      EXPECT_EQ(red, bmp.getPixel(i + 2, y)) << "kind " << gen->kind << " i " << i;
    }
    EXPECT_EQ(red, bmp.getPixel(2, 12));  // the start point
    // Nothing outside columns 2 .. 12.
    for (int y = 0; y < height; ++y) {
      EXPECT_NE(red, bmp.getPixel(1, y));
      EXPECT_NE(red, bmp.getPixel(13, y));
    }
  }
}

TEST(suWaveGenPreview, emptyOrDamagedSourcesDrawNothing) {
  const COLORREF red = RGB(255, 0, 0);
  qoBitmap bmp(40, 24);
  suPartialGen spectrum;
  spectrum.source.release();
  EXPECT_TRUE(spectrum.drawPreview(&bmp, 30, 24, red));
  suBasicWaveGen basic;
  basic.tableLength = 0.0;
  EXPECT_TRUE(basic.drawPreview(&bmp, 30, 24, red));
  suPcmGen pcm;
  pcm.source.release();
  EXPECT_TRUE(pcm.drawPreview(&bmp, 30, 24, red));
  EXPECT_EQ(0, renderCountPixels(bmp, 40, 24, red));
  // Huge or missing values neither crash nor wrap around.
  ASSERT_TRUE(pcm.source.allocate(3));
  pcm.source.data[0] = 1e300;
  pcm.source.data[1] = std::numeric_limits<double>::quiet_NaN();
  pcm.source.data[2] = -std::numeric_limits<double>::infinity();
  EXPECT_TRUE(pcm.drawPreview(&bmp, 30, 24, red));
}

// A stored key pitch of 0 would make the reading speed infinite: the
// source is left reset (PCM) or loopless (noise), never filled with NaN.
TEST(suPcmGenRender, damagedKeyPitchLeavesAFiniteSource) {
  suWaveItem item;
  renderNoiseWave(item, 1000, 44100.0);
  item.keyInfo.followPitch = 1;
  item.flag = 1;
  waveSample region;
  suTestLoopRegion(region, item, 100, 300, 699);
  for (double root : {0.0, std::numeric_limits<double>::quiet_NaN()}) {
    item.keyInfo.rootFrequency = root;
    suPcmGen pcm;
    pcm.setReferenceWave(&item);
    pcm.setRegion(&region);
    pcm.dirty = 1;
    pcm.render(1.0);
    EXPECT_EQ(0, pcm.dirty) << root;
    EXPECT_EQ(0, pcm.source.loopMode) << root;
    EXPECT_TRUE(suTestAllZero(pcm.source)) << root;
    suNoiseGen noise;
    noise.setReferenceWave(&item);
    noise.setRegion(&region);
    noise.keepAttack = 1;
    noise.render(1.0);
    EXPECT_EQ(0, noise.source.loopLength) << root;
    EXPECT_TRUE(suTestAllFinite(noise.source)) << root;
  }
}
