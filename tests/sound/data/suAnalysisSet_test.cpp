/*
 * Checks the feed interface that passes audio blocks on and the analysis set that implements it
 * with several spectrum engines. A recording feed shows in which order the base class splits a
 * pair into its two streams. The set's setters limit their values and hand the shared ones, such
 * as block order and sensitivity, to the engines. Its window on the linear axis is kept by
 * updateWidth() and setRangeStart() together. The last tests send sines through the set and look
 * for the loudest bin in each engine's current view.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "suAudioFeed.h"
#include "suAnalysisSet.h"

namespace {

// NaN compares false with every limit, so a plain range check would let it through; the setter
// tests therefore give it a case of its own.
const double kSpecNaN = std::numeric_limits<double>::quiet_NaN();

// Records the order and the arguments of the calls the base's pair
// operations make.
class specRecordingFeed : public suAudioFeed {
public:
  // One letter is logged per call: capitals for the typed blocks, small letters for the blocks of
  // doubles. lastFrames is shared by the four methods, so it holds the count of the latest call.
  bool feedSecond(const void* block, int frames, double, int) override {
    calls += "S";
    secondBlock = block;
    lastFrames = frames;
    // Can be made to fail, to show whether the pair operation still goes on to the first stream
    // and still reports the failure.
    return answerSecond;
  }
  bool feedFirst(const void* block, int frames, double, int) override {
    calls += "F";
    firstBlock = block;
    lastFrames = frames;
    return true;
  }
  bool analyseSecond(const double* samples, int count) override {
    calls += "s";
    secondBlock = samples;
    lastFrames = count;
    return true;
  }
  bool analyseFirstPair(const double* left, const double* right, int count) override {
    calls += "p";
    firstBlock = left;
    firstRight = right;
    lastFrames = count;
    return answerFirstPair;
  }
  std::string calls;
  const void* firstBlock = nullptr;
  const void* firstRight = nullptr;
  const void* secondBlock = nullptr;
  int lastFrames = 0;
  bool answerSecond = true;
  bool answerFirstPair = true;
};

// Amplitude 0.5 keeps the samples within -0.5 to 0.5.
std::vector<double> specSine(double hz, double rate, int n) {
  std::vector<double> v(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) v[i] = 0.5 * std::sin(2.0 * 3.14159265358979323846 * hz * i / rate);
  return v;
}

// The bin with the highest level of the engine's current view.
int specLoudestBin(const waveSpectrum& e) {
  // The view pointer is loaded once, so the count and the levels come from the same view even if
  // the engine puts up another.
  const waveSpectrumView* v = e.current.load();
  int best = 0;
  // The strict comparison keeps the lowest bin on a tie, so a silent view answers 0. Use
  // specViewSilent to tell silence from a peak in bin 0.
  for (int k = 1; k < v->count; ++k)
    if (v->levels[k] > v->levels[best]) best = k;
  return best;
}

bool specViewSilent(const waveSpectrum& e) {
  const waveSpectrumView* v = e.current.load();
  for (int k = 0; k < v->count; ++k)
    if (v->levels[k] != 0.0) return false;
  return true;
}

// A set whose every copied field differs from a new one's.
void specMakeDistinct(suAnalysisSet& s) {
  // The one field copyFrom must leave behind; 9 differs from the 2 of a new set so that a copied
  // state would be seen.
  s.state = 9;
  s.setBits(12);
  s.setSensitivity(0.5);
  s.widthCode = 3;
  // widthCode is a plain field, so the width follows it only after this call. It comes before
  // setRangeStart because the start is limited by the width: code 3 gives 400, which leaves room
  // for a start of 1234.
  s.updateWidth();
  s.setRangeStart(1234);
  s.grid = 0;
  s.setReferenceHz(432.5);
  s.setPitch(-0.25);
  s.pitchOn = 1;
  s.logAxis = 1;
  s.logPosition = 1.5;
  s.logOctaves = 3.0;
  s.logLow = 5.0;
  s.logHigh = 15.0;
  s.engines[0].enabled = false;
  // One engine is switched off and another gets its own level, so the copy test can tell that
  // settings are taken engine by engine.
  s.engines[1].setInputLevel(0.5);
}

}  // namespace

// The base class does nothing with a block but still answers true, so a feed may override just the
// calls it needs.
TEST(suAudioFeed, baseAcceptsEveryBlock) {
  suAudioFeed f;
  const double block[4] = {0.1, 0.2, 0.3, 0.4};
  EXPECT_TRUE(f.reset());
  EXPECT_TRUE(f.feedPair(block, block, 4, 44100.0, 5));
  EXPECT_TRUE(f.feedSecond(block, 4, 44100.0, 5));
  EXPECT_TRUE(f.feedFirst(block, 4, 44100.0, 5));
  EXPECT_TRUE(f.feedPair2(block, block, block, 4));
  EXPECT_TRUE(f.analyseSecond(block, 4));
  EXPECT_TRUE(f.analyseFirstPair(block, block, 4));
  EXPECT_TRUE(f.analyseFirst(block, 4));
}

// Both pair operations pass the second stream before the first, each with
// its own block, and fail when either part fails.
TEST(suAudioFeed, pairsPassTheSecondStreamFirst) {
  specRecordingFeed f;
  const double a[2] = {1.0, 2.0};
  const double b[2] = {3.0, 4.0};
  const double c[2] = {5.0, 6.0};
  EXPECT_TRUE(f.feedPair(a, b, 2, 48000.0, 5));
  EXPECT_EQ("SF", f.calls);
  // The first argument is the first stream although it is delivered last; mixing up order of
  // delivery and order of arguments would swap the two blocks.
  EXPECT_EQ(a, f.firstBlock);
  EXPECT_EQ(b, f.secondBlock);

  f.calls.clear();
  EXPECT_TRUE(f.feedPair2(a, b, c, 2));
  EXPECT_EQ("sp", f.calls);
  // Here the third argument is the second stream, while the first two are the left and right side
  // of the first.
  EXPECT_EQ(c, f.secondBlock);
  EXPECT_EQ(a, f.firstBlock);
  EXPECT_EQ(b, f.firstRight);
  EXPECT_EQ(2, f.lastFrames);

  f.calls.clear();
  f.answerSecond = false;
  EXPECT_FALSE(f.feedPair(a, b, 2, 48000.0, 5));
  EXPECT_EQ("SF", f.calls);  // the first stream still gets its block
  f.calls.clear();
  f.answerFirstPair = false;
  EXPECT_FALSE(f.feedPair2(a, b, c, 2));
  EXPECT_EQ("sp", f.calls);
}

TEST(suAnalysisSet, newSetHoldsTheResetValues) {
  suAnalysisSet s;
  EXPECT_EQ(2, s.state);
  EXPECT_EQ(0.0, s.sensitivity);
  EXPECT_EQ(10, s.bits);
  EXPECT_EQ(7, s.widthCode);
  EXPECT_EQ(0, s.rangeStart);
  EXPECT_EQ(10000, s.rangeWidth);
  // Stays 0 until the window is worked out for the first time; the range tests below find 20000
  // after updateWidth() and setRangeStart().
  EXPECT_EQ(0, s.rangeTotal);
  EXPECT_EQ(1, s.grid);
  EXPECT_EQ(440.0, s.referenceHz);
  EXPECT_EQ(0.0, s.pitch);
  EXPECT_EQ(0, s.pitchOn);
  EXPECT_EQ(0, s.logAxis);
  EXPECT_EQ(0.0, s.logPosition);
  EXPECT_EQ(6.0, s.logOctaves);
  EXPECT_EQ(8.18, s.logLow);
  EXPECT_EQ(17.18, s.logHigh);
  // Sensitivity 0 gives -(100^0) = -1, the same factor the engines hold as their level scale.
  EXPECT_EQ(-1.0, s.levelFactor);
  for (const waveSpectrum& e : s.engines) {
    EXPECT_EQ(100.0, e.levelBase);
    EXPECT_EQ(10, e.order);
    EXPECT_EQ(1024, e.blockSize());
    EXPECT_EQ(0.0, e.sensitivity);
  }
}

TEST(suAnalysisSet, resetRestoresTheValuesAndTheEnginesLevelBase) {
  suAnalysisSet s;
  specMakeDistinct(s);
  // The changed base must be in place before the level is set, so that the gain is first worked
  // out from 10 and reset() has something to correct.
  for (waveSpectrum& e : s.engines) e.levelBase = 10.0;
  s.engines[2].setInputLevel(0.5);  // 10^0.5 with the changed base
  EXPECT_TRUE(s.reset());
  EXPECT_EQ(2, s.state);
  EXPECT_EQ(10, s.bits);
  EXPECT_EQ(0.0, s.sensitivity);
  EXPECT_EQ(7, s.widthCode);
  EXPECT_EQ(10000, s.rangeWidth);
  EXPECT_EQ(0, s.rangeStart);
  EXPECT_EQ(1, s.grid);
  EXPECT_EQ(440.0, s.referenceHz);
  EXPECT_EQ(0.0, s.pitch);
  EXPECT_EQ(0, s.pitchOn);
  EXPECT_EQ(0, s.logAxis);
  EXPECT_EQ(6.0, s.logOctaves);
  for (const waveSpectrum& e : s.engines) {
    EXPECT_EQ(100.0, e.levelBase);
    EXPECT_EQ(10, e.order);
    EXPECT_EQ(-1.0, e.levelScale);
  }
  // The engine's own gain stays, its factor follows the restored base.
  EXPECT_EQ(0.5, s.engines[2].inputLevel);
  // The level 0.5 is raised anew on the restored base: 100^0.5 = 10, where it was 10^0.5, about
  // 3.16, before the reset.
  EXPECT_DOUBLE_EQ(10.0, s.engines[2].inputGain);
  EXPECT_EQ(-1.0, s.levelFactor);
}

TEST(suAnalysisSet, setBitsHoldsTheOrderAndGivesItToEveryEngine) {
  const struct {
    int given;
    // Orders are held between 8 and 12: 7 becomes 8 and 13 becomes 12, for blocks of 256 to 4096
    // samples.
    int bits;
  } cases[] = {{7, 8}, {8, 8}, {11, 11}, {12, 12}, {13, 12}, {-100, 8}};
  for (const auto& c : cases) {
    suAnalysisSet s;
    EXPECT_TRUE(s.setBits(c.given)) << c.given;
    EXPECT_EQ(c.bits, s.bits) << c.given;
    for (const waveSpectrum& e : s.engines) {
      EXPECT_EQ(c.bits, e.order) << c.given;
      EXPECT_EQ(1 << c.bits, e.blockSize()) << c.given;
    }
  }
}

TEST(suAnalysisSet, setSensitivityReachesEveryEngineAndTheLevelFactor) {
  const struct {
    double given;
    double held;
  } cases[] = {{0.5, 0.5}, {1.0, 1.0}, {1.5, 1.0}, {-0.5, 0.0}, {kSpecNaN, 0.0}};
  for (const auto& c : cases) {
    suAnalysisSet s;
    // Starts away from 0, so that the cases ending at 0 show a real change and not a setter that
    // ignored the value.
    s.setSensitivity(0.25);
    EXPECT_TRUE(s.setSensitivity(c.given)) << c.given;
    EXPECT_EQ(c.held, s.sensitivity) << c.given;
    // For 0.5 this is -(100^-0.5) = -0.1, and for 1.0 it is -0.01. The expected value uses the
    // limited sensitivity, not the given one.
    const double scale = -std::pow(100.0, -c.held);
    for (const waveSpectrum& e : s.engines) {
      EXPECT_EQ(c.held, e.sensitivity) << c.given;
      EXPECT_DOUBLE_EQ(scale, e.levelScale) << c.given;
    }
    EXPECT_EQ(s.engines[0].levelScale, s.levelFactor) << c.given;
  }
}

TEST(suAnalysisSet, referenceAndPitchAreHeldToTheirRanges) {
  const struct {
    // One number goes to both setters: 0.75 is below the lowest reference of 1 Hz but is a valid
    // pitch, while 440.5 is a valid reference and a pitch limited to 1.
    double given;
    double reference;
    double pitch;
  } cases[] = {
      {0.0, 1.0, 0.0},          {20000.0, 9999.99, 1.0}, {440.5, 440.5, 1.0},
      {-3.0, 1.0, -1.0},        {0.75, 1.0, 0.75},       {kSpecNaN, 440.0, 0.0},
      {1.0, 1.0, 1.0},          {9999.99, 9999.99, 1.0}, {-0.5, 1.0, -0.5},
  };
  for (const auto& c : cases) {
    suAnalysisSet s;
    // Neither value is what NaN leads to, so the NaN case proves that the setters fall back to 440
    // and 0 and do not keep the old value.
    s.referenceHz = 123.0;
    s.pitch = 0.5;
    EXPECT_TRUE(s.setReferenceHz(c.given)) << c.given;
    EXPECT_TRUE(s.setPitch(c.given)) << c.given;
    EXPECT_EQ(c.reference, s.referenceHz) << c.given;
    EXPECT_EQ(c.pitch, s.pitch) << c.given;
  }
}

// The window on the linear axis: its width comes from the code, its start
// never lets it pass 20000 Hz nor fall below 0.
TEST(suAnalysisSet, rangeStartKeepsTheWindowOnTheAxis) {
  // Code 7 is 10000 wide, so a start of 15000 is pulled back to 20000 - 10000 = 10000. Code 1 is
  // 100 wide and turns 19950 into 19900. The codes 0 and 99 give the full 20000, which leaves 0 as
  // the only start.
  const struct {
    int widthCode;
    int given;
    int start;
    int end;
  } cases[] = {
      {7, 15000, 10000, 20000}, {7, 5000, 5000, 15000}, {7, -10, 0, 10000},
      {8, 0, 0, 20000},         {8, 7000, 0, 20000},    {8, 20000, 0, 20000},
      {1, 19950, 19900, 20000}, {4, 1, 1, 1001},        {0, 300, 0, 20000},
      {99, 300, 0, 20000},
  };
  for (const auto& c : cases) {
    suAnalysisSet s;
    s.widthCode = c.widthCode;
    EXPECT_TRUE(s.updateWidth());
    EXPECT_TRUE(s.setRangeStart(c.given)) << c.widthCode << " " << c.given;
    EXPECT_EQ(c.start, s.rangeStart) << c.widthCode << " " << c.given;
    EXPECT_EQ(c.start, s.rangeStartHz());
    EXPECT_EQ(c.end, s.rangeEnd()) << c.widthCode << " " << c.given;
    EXPECT_EQ(20000, s.rangeTotal);
  }
  // The limits of the axis are there in a new set too, before any width has been worked out.
  suAnalysisSet s;
  EXPECT_EQ(0, s.minimumHz());
  EXPECT_EQ(20000, s.maximumHz());
}

// A wider window pulls a start near the top back down; a narrower one
// leaves the start where it was.
TEST(suAnalysisSet, updateWidthMovesTheStartBackWhenTheWindowGrows) {
  // With the start at 19900 and a width of 400 the window would end at 20300, so the start moves
  // to 19600. With 15000 and a width of 4000 it ends at 19000 and nothing moves.
  const struct {
    int start;
    int widthCode;
    int width;
    int newStart;
  } cases[] = {
      {15000, 8, 20000, 0}, {15000, 7, 10000, 10000}, {15000, 6, 4000, 15000},
      {19900, 3, 400, 19600}, {0, 8, 20000, 0},
  };
  for (const auto& c : cases) {
    suAnalysisSet s;
    // The narrow window of 100 lets starts up to 19900 through unchanged; the wider default would
    // already have moved most of them.
    s.widthCode = 1;
    s.updateWidth();
    s.setRangeStart(c.start);
    // Without the intended start the rest of the case would prove nothing, so the test stops here.
    ASSERT_EQ(c.start, s.rangeStart);
    s.widthCode = c.widthCode;
    EXPECT_TRUE(s.updateWidth());
    EXPECT_EQ(c.width, s.rangeWidth) << c.widthCode;
    EXPECT_EQ(c.newStart, s.rangeStart) << c.start << " " << c.widthCode;
  }
}

TEST(suAnalysisSet, copyFromTakesEverythingButTheState) {
  suAnalysisSet a;
  specMakeDistinct(a);
  suAnalysisSet b;
  EXPECT_TRUE(b.copyFrom(a));
  // Still the value of a new set, although the source holds 9.
  EXPECT_EQ(2, b.state);
  EXPECT_EQ(12, b.bits);
  EXPECT_EQ(0.5, b.sensitivity);
  EXPECT_EQ(3, b.widthCode);
  EXPECT_EQ(400, b.rangeWidth);
  EXPECT_EQ(1234, b.rangeStart);
  EXPECT_EQ(20000, b.rangeTotal);
  EXPECT_EQ(0, b.grid);
  EXPECT_EQ(432.5, b.referenceHz);
  EXPECT_EQ(-0.25, b.pitch);
  EXPECT_EQ(1, b.pitchOn);
  EXPECT_EQ(1, b.logAxis);
  EXPECT_EQ(1.5, b.logPosition);
  EXPECT_EQ(3.0, b.logOctaves);
  EXPECT_EQ(5.0, b.logLow);
  EXPECT_EQ(15.0, b.logHigh);
  EXPECT_EQ(a.levelFactor, b.levelFactor);
  // Checks the factor against the number as well, since two equally wrong factors would pass the
  // line above: -(100^-0.5) = -0.1.
  EXPECT_DOUBLE_EQ(-0.1, b.levelFactor);
  for (int i = 0; i < suAnalysisSet::kEngineCount; ++i) {
    EXPECT_EQ(12, b.engines[i].order) << i;
    EXPECT_EQ(4096, b.engines[i].blockSize()) << i;
    EXPECT_EQ(a.engines[i].enabled, b.engines[i].enabled) << i;
    EXPECT_EQ(a.engines[i].inputGain, b.engines[i].inputGain) << i;
    EXPECT_EQ(a.engines[i].levelScale, b.engines[i].levelScale) << i;
  }
  EXPECT_FALSE(b.engines[0].enabled);

  // The copy owns its engines: changing one leaves the other's alone.
  b.setBits(8);
  b.setSensitivity(0.0);
  EXPECT_EQ(12, a.engines[0].order);
  EXPECT_EQ(0.5, a.engines[3].sensitivity);

  // Copying a set onto itself must succeed and leave its values as they were.
  EXPECT_TRUE(a.copyFrom(a));
  EXPECT_EQ(9, a.state);
  EXPECT_EQ(12, a.bits);
}

// A 1 kHz sine fed as the first stream lights the 1 kHz bin of engine 0
// only; engine 1 analyses the second stream and nothing else.
TEST(suAnalysisSet, analyseSendsEachStreamToItsOwnEngine) {
  const double rate = 44100.0;
  suAnalysisSet s;
  // The rate decides which bin a frequency falls into, so it is set before any samples are fed.
  for (waveSpectrum& e : s.engines) ASSERT_TRUE(e.setSampleRate(rate));
  const std::vector<double> low = specSine(1000.0, rate, 1024);
  const std::vector<double> high = specSine(5000.0, rate, 1024);

  // A block is analysed only once 2^bits samples have been collected.
  EXPECT_FALSE(s.analyseFirst(low.data(), 1000));
  EXPECT_TRUE(specViewSilent(s.engines[0]));
  // 1000 + 24 samples complete the block of 2^10 = 1024. Before that the answer is false, which
  // here means "not yet" and not a failure, and the samples already given are kept.
  EXPECT_TRUE(s.analyseFirst(low.data() + 1000, 24));
  // A bin is rate / 1024 wide, about 43.07 Hz, so 1000 Hz lies at 23.2 and is expected in bin 23.
  // In the same way 5000 Hz lies at 116.1, in bin 116.
  EXPECT_EQ(static_cast<int>(std::lround(1000.0 * 1024 / rate)), specLoudestBin(s.engines[0]));
  EXPECT_TRUE(specViewSilent(s.engines[1]));

  EXPECT_TRUE(s.analyseSecond(high.data(), 1024));
  EXPECT_EQ(static_cast<int>(std::lround(5000.0 * 1024 / rate)), specLoudestBin(s.engines[1]));
  // Engine 0 must still show the earlier sine: a block of the second stream may not replace its
  // view.
  EXPECT_EQ(static_cast<int>(std::lround(1000.0 * 1024 / rate)), specLoudestBin(s.engines[0]));
  EXPECT_TRUE(specViewSilent(s.engines[2]));
  EXPECT_TRUE(specViewSilent(s.engines[3]));

  // Through the base's pair: the third block is the second stream.
  suAnalysisSet p;
  for (waveSpectrum& e : p.engines) ASSERT_TRUE(e.setSampleRate(rate));
  EXPECT_TRUE(p.feedPair2(low.data(), low.data(), high.data(), 1024));
  EXPECT_EQ(static_cast<int>(std::lround(5000.0 * 1024 / rate)), specLoudestBin(p.engines[1]));
  // The pair is accepted, yet the left and right blocks of the first stream do not reach engine 0,
  // which takes its samples through analyseFirst.
  EXPECT_TRUE(specViewSilent(p.engines[0]));
  // The typed pair is not the set's: it analyses nothing.
  EXPECT_TRUE(p.feedPair(low.data(), low.data(), 1024, rate, 5));
  EXPECT_TRUE(specViewSilent(p.engines[0]));
}

TEST(suAnalysisSet, analyseRefusesAnEmptyBlock) {
  suAnalysisSet s;
  const double one = 1.0;
  EXPECT_FALSE(s.analyseFirst(nullptr, 1024));
  EXPECT_FALSE(s.analyseSecond(&one, 0));
  EXPECT_FALSE(s.analyseSecond(&one, -5));
  // A refused block must leave nothing behind, or the next real block would be completed too
  // early.
  EXPECT_EQ(0, s.engines[1].filled);
}
