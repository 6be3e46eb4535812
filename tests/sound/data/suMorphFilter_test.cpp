#include "suMorphFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "suFilterBank.h"
#include "suFilterTestUtil.h"
#include "suFilterUnit.h"
#include "suFormantList.h"
#include "suPartial.h"
#include "suPartialGroup.h"
#include "suPartialGroupList.h"
#include "suPartialList.h"
#include "suToneLayerSet.h"
#include "suToneTremolo.h"
#include "suToneVibrato.h"
#include "suTremoloShape.h"
#include "suVibratoShape.h"

namespace {

const double kMorphTestRate = 44100.0;
const double kMorphTestBase = 440.0;

// A broad signal with an impulse at the start, so every filter has
// something to shape at every frequency that matters here.
double morphTestSignal(int n) {
  const double t = n / kMorphTestRate;
  const double twoPi = 2.0 * 3.14159265358979323846;
  return 0.4 * std::sin(twoPi * 220.0 * t) + 0.3 * std::sin(twoPi * 1900.0 * t) +
         0.2 * std::sin(twoPi * 7300.0 * t) + (n == 0 ? 1.0 : 0.0);
}

// A formant starting at seconds with one band partial at bandHz (none for
// 0), its high pass at highHz and its low pass at lowHz, appended to list.
suToneLayerSet* morphTestFormant(suFormantList& list, double seconds, double bandHz,
                                 double highHz = 100.0, double lowHz = 5000.0) {
  suToneLayerSet* f = list.append(new suToneLayerSet());
  f->setTime(seconds);
  if (bandHz > 0.0) {
    suPartialGroup* g = f->layers().append(new suPartialGroup());
    suPartial* p = new suPartial();
    p->setFrequency(bandHz);
    p->setLevel(0.8);
    g->partials.append(p);
  }
  f->node1.setFrequency(highHz);
  f->node2.setFrequency(lowHz);
  return f;
}

// The band bank the chain must build for a formant.
std::unique_ptr<suFilterBank> morphTestBank(const suToneLayerSet& f, double rate = kMorphTestRate) {
  std::unique_ptr<suFilterBank> bank(new suFilterBank());
  bank->setupFromBands(&f.layers(), rate, kMorphTestBase, 1.0);
  bank->rebuildAndReset();
  return bank;
}

// Runs the chain over n samples of the test signal.
std::vector<double> morphTestRun(suMorphFilter& chain, int n, int from = 0) {
  std::vector<double> out;
  for (int i = from; i < from + n; ++i) out.push_back(chain.sample(morphTestSignal(i)));
  return out;
}

}  // namespace

// Without formants to play (no list, an empty one, only disabled formants)
// the chain passes the signal unchanged, whatever the switches say.
TEST(suMorphFilter, WithoutFormantsThePassIsExact) {
  suFormantList empty;
  suFormantList disabled;
  morphTestFormant(disabled, 0.0, 800.0)->enabled = 0;
  morphTestFormant(disabled, 0.1, 900.0)->enabled = 0;
  disabled.layoutScaled(1.0);
  for (suFormantList* list : {&empty, &disabled}) {
    list->byte1 = 1;
    list->byte2 = 1;
  }
  const suFormantList* tracks[] = {nullptr, &empty, &disabled};
  for (const suFormantList* t : tracks) {
    suMorphFilter chain;
    ASSERT_TRUE(chain.setup(t, kMorphTestRate, kMorphTestBase, 1.0));
    EXPECT_FALSE(chain.bandsActive);
    EXPECT_FALSE(chain.highActive);
    EXPECT_FALSE(chain.lowActive);
    EXPECT_EQ(nullptr, chain.prevFrame);
    EXPECT_EQ(nullptr, chain.curFrame);
    for (int i = 0; i < 3000; ++i) ASSERT_EQ(morphTestSignal(i), chain.sample(morphTestSignal(i)));
  }
}

// A formant without partials, or whose partials or groups are switched
// off, has no active bands; with both switches off the signal passes.
TEST(suMorphFilter, FormantsWithoutActiveBandsPassWithSwitchesOff) {
  suFormantList list;
  morphTestFormant(list, 0.0, 0.0);
  suToneLayerSet* off = morphTestFormant(list, 0.05, 700.0);
  off->layers().at(0)->enabled = 0;
  suToneLayerSet* offPartial = morphTestFormant(list, 0.1, 700.0);
  offPartial->layers().at(0)->partials.at(0)->enabled = 0;
  list.layoutScaled(1.0);
  suMorphFilter chain;
  ASSERT_TRUE(chain.setup(&list, kMorphTestRate, kMorphTestBase, 1.0));
  EXPECT_EQ(3, chain.frameCount);
  EXPECT_FALSE(chain.hasActiveBands());
  EXPECT_FALSE(chain.bandsActive);
  for (int i = 0; i < 8000; ++i) ASSERT_EQ(morphTestSignal(i), chain.sample(morphTestSignal(i)));
}

// One formant filters the whole tone: its bands, then its high pass and its
// low pass (the live units morphing a unit with itself), with no fade.
TEST(suMorphFilter, OneFormantFiltersAlone) {
  suFormantList list;
  suToneLayerSet* a = morphTestFormant(list, 0.0, 1200.0, 300.3, 4000.0);
  list.byte1 = 1;
  list.byte2 = 1;
  list.layoutScaled(1.0);
  suMorphFilter chain;
  ASSERT_TRUE(chain.setup(&list, kMorphTestRate, kMorphTestBase, 1.0));
  EXPECT_EQ(a, chain.prevFrame);
  EXPECT_EQ(a, chain.curFrame);
  EXPECT_TRUE(chain.bandsActive);
  EXPECT_TRUE(chain.highActive);
  EXPECT_TRUE(chain.lowActive);
  EXPECT_EQ(0.0, chain.mixStep);

  std::unique_ptr<suFilterBank> bank = morphTestBank(*a);
  suFilterUnitHigh highSpec, high;
  suFilterUnitLow lowSpec, low;
  ASSERT_TRUE(highSpec.setup(kMorphTestRate, kMorphTestBase, 1.0, &a->node1));
  ASSERT_TRUE(lowSpec.setup(kMorphTestRate, kMorphTestBase, 1.0, &a->node2));
  EXPECT_EQ(300.5, highSpec.cutoff);
  for (int i = 0; i < 20000; ++i) {
    const double x = morphTestSignal(i);
    double y = bank->process(x, 1.0);
    high.morph(highSpec, highSpec, 0.0);
    y = high.process(y, 1.0);
    low.morph(lowSpec, lowSpec, 0.0);
    y = low.process(y, 1.0);
    ASSERT_NEAR(y, chain.sample(x), 1e-12) << "sample " << i;
  }
  EXPECT_EQ(300.5, chain.liveHigh.cutoff);
  EXPECT_EQ(4000.0, chain.liveLow.cutoff);
  EXPECT_NEAR(20000.0 / kMorphTestRate, chain.time, 1e-9);
}

// Two formants 0.1 s apart at 44100 Hz: the band banks cross-fade over
// 4410 samples; from then on the second filters alone, its filter history
// carried over the hand-over (no restart, no click).
TEST(suMorphFilter, TwoFormantsCrossFadeOver4410Samples) {
  suFormantList list;
  suToneLayerSet* a = morphTestFormant(list, 0.0, 500.0);
  suToneLayerSet* b = morphTestFormant(list, 0.1, 2500.0);
  list.layoutScaled(1.0);
  suMorphFilter chain;
  ASSERT_TRUE(chain.setup(&list, kMorphTestRate, kMorphTestBase, 1.0));
  EXPECT_EQ(a, chain.prevFrame);
  EXPECT_EQ(b, chain.curFrame);
  EXPECT_FALSE(chain.highActive);
  EXPECT_FALSE(chain.lowActive);
  EXPECT_DOUBLE_EQ(1.0 / 4410.0, chain.mixStep);

  std::unique_ptr<suFilterBank> bankA = morphTestBank(*a);
  std::unique_ptr<suFilterBank> bankB = morphTestBank(*b);
  const double step = 1.0 / 4410.0;
  double m = 0.0;
  int handOver = -1;
  for (int i = 0; i < 12000; ++i) {
    const double x = morphTestSignal(i);
    const double ya = bankA->process(x, 1.0);
    const double yb = bankB->process(x, 1.0);
    if (m >= 1.0 && handOver < 0) handOver = i;
    const double expected = handOver < 0 ? (1.0 - m) * ya + m * yb : yb;
    const double y = chain.sample(x);
    ASSERT_NEAR(expected, y, 1e-9) << "sample " << i;
    if (i == 2205) {
      EXPECT_NEAR(0.5, chain.w0, 1e-9);
      EXPECT_NEAR(0.5, chain.w1, 1e-9);
    }
    m += step;
  }
  EXPECT_NEAR(4410, handOver, 1);
  // The second formant plays on as the previous one, held (it is the last).
  EXPECT_EQ(b, chain.prevFrame);
  EXPECT_EQ(b, chain.curFrame);
  EXPECT_EQ(0.0, chain.mixStep);
}

// A previous formant of length 0 holds the fade where it is: two formants
// starting together leave the first filtering alone for ever.
TEST(suMorphFilter, ZeroLengthFormantHoldsTheFade) {
  suFormantList list;
  suToneLayerSet* a = morphTestFormant(list, 0.0, 600.0);
  suToneLayerSet* b = morphTestFormant(list, 0.0, 3000.0);
  list.layoutScaled(1.0);
  suMorphFilter chain;
  ASSERT_TRUE(chain.setup(&list, kMorphTestRate, kMorphTestBase, 1.0));
  EXPECT_EQ(a, chain.prevFrame);
  EXPECT_EQ(b, chain.curFrame);
  EXPECT_EQ(0.0, chain.mixStep);
  std::unique_ptr<suFilterBank> bankA = morphTestBank(*a);
  for (int i = 0; i < 10000; ++i) {
    const double x = morphTestSignal(i);
    ASSERT_NEAR(bankA->process(x, 1.0), chain.sample(x), 1e-12) << "sample " << i;
  }
  EXPECT_EQ(0.0, chain.mix);
  EXPECT_EQ(a, chain.prevFrame);
}

// A formant far shorter than a sample fades in one sample, and the chain
// neither passes formants by the thousand nor hangs on it.
TEST(suMorphFilter, FormantShorterThanASampleFadesInOne) {
  suFormantList list;
  suToneLayerSet* a = morphTestFormant(list, 0.0, 600.0);
  suToneLayerSet* b = morphTestFormant(list, 0.1, 3000.0);
  list.layoutScaled(1e-12);  // the first formant lasts 1e-13 s
  suMorphFilter chain;
  ASSERT_TRUE(chain.setup(&list, kMorphTestRate, kMorphTestBase, 1.0));
  EXPECT_EQ(1.0, chain.mixStep);
  std::unique_ptr<suFilterBank> bankA = morphTestBank(*a);
  std::unique_ptr<suFilterBank> bankB = morphTestBank(*b);
  for (int i = 0; i < 2000; ++i) {
    const double x = morphTestSignal(i);
    const double ya = bankA->process(x, 1.0);
    const double yb = bankB->process(x, 1.0);
    ASSERT_NEAR(i == 0 ? ya : yb, chain.sample(x), 1e-12) << "sample " << i;
  }
  EXPECT_EQ(b, chain.prevFrame);
}

// The high-pass stage runs only with the list's high-pass switch, and its
// cut-off moves from the first formant's to the second's along the second's
// morph curvature; the low pass likewise with its own switch.
TEST(suMorphFilter, PassStagesMorphTheirCutOffWhenSwitchedOn) {
  struct Case {
    int8_t high, low;
    int8_t curve;
  };
  const Case cases[] = {{1, 0, 0}, {1, 0, 60}, {0, 1, -40}, {1, 1, 25}, {0, 0, 50}};
  for (const Case& c : cases) {
    suFormantList list;
    suToneLayerSet* a = morphTestFormant(list, 0.0, 0.0, 200.0, 6000.0);
    suToneLayerSet* b = morphTestFormant(list, 0.05, 0.0, 2000.0, 900.0);
    b->node1.curve1 = c.curve;
    b->node2.curve1 = c.curve;
    list.byte1 = c.high;
    list.byte2 = c.low;
    list.layoutScaled(1.0);
    suMorphFilter chain;
    ASSERT_TRUE(chain.setup(&list, kMorphTestRate, kMorphTestBase, 1.0));
    EXPECT_EQ(c.high != 0, chain.highActive);
    EXPECT_EQ(c.low != 0, chain.lowActive);

    suFilterUnitHigh highA, highB, high;
    suFilterUnitLow lowA, lowB, low;
    ASSERT_TRUE(highA.setup(kMorphTestRate, kMorphTestBase, 1.0, &a->node1));
    ASSERT_TRUE(highB.setup(kMorphTestRate, kMorphTestBase, 1.0, &b->node1));
    ASSERT_TRUE(lowA.setup(kMorphTestRate, kMorphTestBase, 1.0, &a->node2));
    ASSERT_TRUE(lowB.setup(kMorphTestRate, kMorphTestBase, 1.0, &b->node2));
    const double step = 1.0 / 2205.0;
    double m = 0.0;
    for (int i = 0; i < 2000; ++i) {
      const double x = morphTestSignal(i);
      double y = x;
      if (c.high) {
        high.morph(highA, highB, m);
        y = high.process(y, 1.0);
      }
      if (c.low) {
        low.morph(lowA, lowB, m);
        y = low.process(y, 1.0);
      }
      ASSERT_NEAR(y, chain.sample(x), 1e-9) << "case " << int(c.curve) << " sample " << i;
      if (c.high) {
        ASSERT_NEAR(high.cutoff, chain.liveHigh.cutoff, 1e-9);
      }
      if (c.low) {
        ASSERT_NEAR(low.cutoff, chain.liveLow.cutoff, 1e-9);
      }
      m += step;
    }
    if (c.high) {
      EXPECT_GT(chain.liveHigh.cutoff, 200.0);
      EXPECT_LT(chain.liveHigh.cutoff, 2000.0);
    }
  }
}

// At an output rate other than 44100 Hz the live units filter at that
// rate, so a cut-off stays where the formant puts it.
TEST(suMorphFilter, PassStagesFilterAtTheOutputRate) {
  const double rate = 22050.0;
  suFormantList list;
  suToneLayerSet* a = morphTestFormant(list, 0.0, 0.0, 1500.0, 3000.0);
  list.byte1 = 1;
  list.byte2 = 1;
  list.layoutScaled(1.0);
  suMorphFilter chain;
  ASSERT_TRUE(chain.setup(&list, rate, kMorphTestBase, 1.0));
  suFilterUnitHigh high;
  suFilterUnitLow low;
  ASSERT_TRUE(high.setup(rate, kMorphTestBase, 1.0, &a->node1));
  ASSERT_TRUE(low.setup(rate, kMorphTestBase, 1.0, &a->node2));
  high.gain = 1.0;
  low.gain = 1.0;
  for (int i = 0; i < 4000; ++i) {
    const double x = morphTestSignal(i);
    ASSERT_NEAR(low.process(high.process(x, 1.0), 1.0), chain.sample(x), 1e-12) << i;
  }
}

// A formant's own tremolo sets the level of its part of the fade; its
// vibrato moves its band filters by the vibrato's pitch factor. A reference
// that names a setting no formant plays is ignored.
TEST(suMorphFilter, FormantModulatorsShapeLevelAndBands) {
  suToneTremolo tremolo;
  suToneVibrato vibrato;
  suFilterTestModulators(tremolo, vibrato);

  suFormantList list;
  suToneLayerSet* a = morphTestFormant(list, 0.0, 900.0);
  suToneLayerSet* b = morphTestFormant(list, 0.05, 1800.0);
  a->setAmpModRef(&tremolo);
  b->setPitchModRef(&vibrato);
  list.layoutScaled(1.0);
  suMorphFilter chain;
  ASSERT_TRUE(chain.setup(&list, kMorphTestRate, kMorphTestBase, 1.0));
  ASSERT_NE(nullptr, chain.prevTremolo);
  EXPECT_EQ(&tremolo, chain.prevTremolo->setting);
  EXPECT_EQ(nullptr, chain.curTremolo);
  EXPECT_EQ(nullptr, chain.prevVibrato);
  ASSERT_NE(nullptr, chain.curVibrato);

  std::unique_ptr<suTremoloShape> trem = tremolo.makeGenerator(kMorphTestRate, 1.0);
  std::unique_ptr<suVibratoShape> vib =
      vibrato.makeGenerator(kMorphTestRate, 1.0, kMorphTestBase, 1.0, 1.0);
  ASSERT_TRUE(trem && vib);
  trem->resetPhase();
  vib->start();
  std::unique_ptr<suFilterBank> bankA = morphTestBank(*a);
  std::unique_ptr<suFilterBank> bankB = morphTestBank(*b);
  const double step = 1.0 / 2205.0;
  double m = 0.0;
  for (int i = 0; i < 2000; ++i) {
    const double x = morphTestSignal(i);
    const double gain = trem->tick();
    vib->tick();
    const double f = vib->pitchRatio(1.0);
    const double y = (1.0 - m) * bankA->process(x, 1.0) + m * bankB->process(x, f);
    const double g = (1.0 - m) * gain + m;
    ASSERT_NEAR(g * y, chain.sample(x), 1e-9) << "sample " << i;
    m += step;
  }
}

// The next formant index advances to the last formant and stays there.
TEST(suMorphFilter, NextFrameItemStopsAtTheLast) {
  suFormantList list;
  suToneLayerSet* a = morphTestFormant(list, 0.0, 0.0);
  suToneLayerSet* b = morphTestFormant(list, 0.1, 0.0);
  suToneLayerSet* c = morphTestFormant(list, 0.2, 0.0);
  list.layoutScaled(1.0);
  suMorphFilter chain;
  EXPECT_EQ(nullptr, chain.nextFrameItem());
  EXPECT_EQ(nullptr, chain.nextFrameItem());
  ASSERT_TRUE(list.collectEnabled(chain.frames));
  suToneLayerSet* expected[] = {a, b, c, c, c};
  for (suToneLayerSet* f : expected) EXPECT_EQ(f, chain.nextFrameItem());
  EXPECT_EQ(2, chain.nextIndex);
}

// A copy plays on exactly as its original, with modulators of its own
// that outlive the original.
TEST(suMorphFilter, CopyPlaysOnWithItsOwnModulators) {
  suToneTremolo tremolo;
  tremolo.type = 1;
  tremolo.setDepth(50);
  tremolo.randomPhase = 0;
  suFormantList list;
  suToneLayerSet* a = morphTestFormant(list, 0.0, 700.0, 150.0, 5000.0);
  morphTestFormant(list, 0.1, 1400.0, 400.0, 3000.0)->setAmpModRef(&tremolo);
  a->setAmpModRef(&tremolo);
  list.byte1 = 1;
  list.byte2 = 1;
  list.layoutScaled(1.0);
  std::unique_ptr<suMorphFilter> original(new suMorphFilter());
  ASSERT_TRUE(original->setup(&list, kMorphTestRate, kMorphTestBase, 1.0));
  morphTestRun(*original, 1000);
  suMorphFilter copy;
  ASSERT_TRUE(copy.copyFrom(*original));
  EXPECT_NE(original->prevTremolo, copy.prevTremolo);
  ASSERT_NE(nullptr, copy.prevTremolo);
  EXPECT_EQ(&tremolo, copy.prevTremolo->setting);
  std::vector<double> fromOriginal = morphTestRun(*original, 6000, 1000);
  original.reset();
  std::vector<double> fromCopy = morphTestRun(copy, 6000, 1000);
  for (size_t i = 0; i < fromCopy.size(); ++i) ASSERT_EQ(fromOriginal[i], fromCopy[i]) << i;
  EXPECT_TRUE(copy.copyFrom(copy));
}

// clear forgets the formants and passes the signal; a rate that is not a
// positive number is refused and leaves the chain passing the signal.
TEST(suMorphFilter, ClearAndRefusedRatesPassTheSignal) {
  suFormantList list;
  morphTestFormant(list, 0.0, 900.0);
  list.byte1 = 1;
  list.layoutScaled(1.0);
  const double rates[] = {0.0, -44100.0, std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::infinity()};
  for (double r : rates) {
    suMorphFilter chain;
    ASSERT_TRUE(chain.setup(&list, kMorphTestRate, kMorphTestBase, 1.0));
    EXPECT_FALSE(chain.setup(&list, r, kMorphTestBase, 1.0));
    EXPECT_EQ(nullptr, chain.track);
    EXPECT_FALSE(chain.bandsActive);
    EXPECT_FALSE(chain.highActive);
    for (int i = 0; i < 500; ++i) ASSERT_EQ(morphTestSignal(i), chain.sample(morphTestSignal(i)));
  }
  suMorphFilter chain;
  ASSERT_TRUE(chain.setup(&list, kMorphTestRate, kMorphTestBase, 1.0));
  morphTestRun(chain, 100);
  EXPECT_TRUE(chain.clear());
  EXPECT_EQ(0, chain.frames.count());
  EXPECT_EQ(nullptr, chain.track);
  EXPECT_EQ(nullptr, chain.prevFrame);
  EXPECT_FALSE(chain.highActive);
  EXPECT_EQ(nullptr, chain.prevTremolo);
  for (int i = 0; i < 500; ++i) ASSERT_EQ(morphTestSignal(i), chain.sample(morphTestSignal(i)));
}
