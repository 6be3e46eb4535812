/*
 * Checks a set of frequency and level points that serves both as a list to edit and as an envelope
 * for generated partials. Generation steps through multiples of a fundamental, stretches each
 * step, keeps those between the first and last item as clones of a master partial, and gives them
 * their levels. A later change to items or partial frequencies reaches the levels only through
 * evaluate or a new generation. The remaining tests cover sorting, copying, list edits and the
 * modulation references held by the master.
 */
#include "suBandSet.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <vector>

#include "suBandItem.h"
#include "suPartial.h"
#include "suPartialRandomiser.h"
#include "suToneTremolo.h"
#include "suToneVibrato.h"
#include "suTremoloList.h"
#include "suVibratoList.h"

namespace {

struct suBandPoint {
  double hz;
  double level;
  int curve;
};

// Items are appended in the order given, without sorting, so a test that needs an envelope lists
// its points by rising frequency. The set takes over each new item; nothing here deletes them. The
// curve is narrowed to int8_t and must fit in -128..127.
void bandSetFill(suBandSet& set, const std::vector<suBandPoint>& points) {
  for (const suBandPoint& p : points) {
    suBandItem* item = new suBandItem();
    item->frequency = p.hz;
    item->level = p.level;
    item->curve = static_cast<int8_t>(p.curve);
    set.append(item);
  }
}

std::vector<double> bandSetFrequencies(const suBandSet& set) {
  std::vector<double> out;
  for (int i = 0; i < set.partialCount(); ++i) out.push_back(set.partialAt(i)->frequency());
  return out;
}

// The end value is included only if the running sum lands on it exactly. The steps used here, 100
// and 0.5, add up without rounding in a double, so 300 to 1000 by 100 gives all 8 values.
std::vector<double> bandSetRange(double from, double to, double step) {
  std::vector<double> out;
  for (double f = from; f <= to; f += step) out.push_back(f);
  return out;
}

// An empty expected list also means that generate has to return false.
struct suBandGenCase {
  const char* name;
  std::vector<double> items;
  double fundamental;
  double stretchBase;
  double stretchExponent;
  std::vector<double> expected;
};

TEST(suBandSetTest, GenerationPlacesOnePartialPerMappedStepBetweenTheOuterItems) {
  const suBandGenCase cases[] = {
      {"two items", {300, 1000}, 100, 1, 1, bandSetRange(300, 1000, 100)},
      {"inner item ignored", {300, 500, 1000}, 100, 1, 1, bandSetRange(300, 1000, 100)},
      {"first item between steps", {250, 1000}, 100, 1, 1, bandSetRange(300, 1000, 100)},
      {"last item between steps", {300, 1050}, 100, 1, 1, bandSetRange(300, 1000, 100)},
      // h maps to 2h - 100: h = 200 .. 550 gives 300, 500, 700, 900.
      {"stretch base 2", {300, 1000}, 100, 2, 1, {300, 500, 700, 900}},
      // 4^0.5 = 2: the same mapping.
      {"stretch exponent", {300, 1000}, 100, 4, 0.5, {300, 500, 700, 900}},
      {"fundamental below 1 Hz", {10, 12}, 0.5, 1, 1, bandSetRange(10, 12, 0.5)},
      {"items below the fundamental", {50, 80}, 100, 1, 1, {}},
      {"first above last", {1000, 300}, 100, 1, 1, {}},
  };
  for (const suBandGenCase& c : cases) {
    SCOPED_TRACE(c.name);
    suBandSet set;
    for (double hz : c.items) bandSetFill(set, {{hz, 1.0, 0}});
    set.stretchBase = c.stretchBase;
    set.stretchExponent = c.stretchExponent;
    bool ok = set.generate(c.fundamental);
    EXPECT_EQ(!c.expected.empty(), ok);
    std::vector<double> got = bandSetFrequencies(set);
    ASSERT_EQ(c.expected.size(), got.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(c.expected[i], got[i], 1e-9) << i;
    // The fundamental is stored even when no step falls between the items, as in the last two
    // cases. With no items at all it is not stored, which the next test relies on.
    EXPECT_EQ(c.fundamental, set.fundamental());
  }
}

// The distance from the fundamental is multiplied by stretchBase to the power of stretchExponent.
// With 440 and a factor of 2, 500 maps to 440 + 2 * 60 = 560, and 440 stays where it is. A base of
// 0 gives 0, not the 440 that the formula alone would give.
TEST(suBandSetTest, StretchMapsAboutTheFundamental) {
  suBandSet set;
  set.generate(100.0);  // no items: stores no fundamental, keeps 440
  EXPECT_DOUBLE_EQ(440.0, set.mapFrequency(440.0));
  set.stretchBase = 2.0;
  EXPECT_DOUBLE_EQ(2 * 500.0 - 440.0, set.mapFrequency(500.0));
  set.stretchBase = 0.0;
  EXPECT_EQ(0.0, set.mapFrequency(500.0));
}

// With ownFundamental set, the master's 200 overrides the 100 passed to generate. The steps are
// then multiples of 200, and the first one at or above the item at 300 is 400.
TEST(suBandSetTest, OwnFundamentalUsesTheMastersFrequency) {
  suBandSet set;
  bandSetFill(set, {{300, 1, 0}, {1000, 1, 0}});
  set.setFundamental(200.0);
  EXPECT_EQ(200.0, set.master().frequency());
  set.ownFundamental = 1;
  set.setFundamental(50.0);  // ignored while the master's frequency rules
  EXPECT_EQ(200.0, set.master().frequency());
  EXPECT_TRUE(set.generate(100.0));
  EXPECT_EQ(200.0, set.fundamental());
  EXPECT_EQ((std::vector<double>{400, 600, 800, 1000}), bandSetFrequencies(set));
}

// Values that would never let the steps reach the first item, or that
// could not be counted, end at once with no partial.
TEST(suBandSetTest, DamagedFundamentalOrStretchEndsPromptlyWithNoPartials) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // 2 to the power -2000 is too small for a double and becomes 0, so that case acts as a zero
  // stretch. A fundamental of 1e-3 is a valid number, but covering 300 to 20000 with it would take
  // about 19.7 million partials, and generate refuses it.
  struct Case {
    const char* name;
    double fundamental, base, exponent;
  } cases[] = {
      {"fundamental 0", 0, 1, 1},       {"negative fundamental", -100, 1, 1},
      {"NaN fundamental", nan, 1, 1},   {"infinite fundamental", inf, 1, 1},
      {"stretch base 0", 100, 0, 1},    {"negative stretch", 100, -2, 1},
      {"stretch to zero", 100, 2, -2000}, {"NaN stretch", 100, nan, 1},
      {"tiny fundamental", 1e-300, 1, 1}, {"steps too fine to count", 1e-3, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    suBandSet set;
    bandSetFill(set, {{300, 1, 0}, {20000, 1, 0}});
    // Without partials from a good generation first, the count of 0 at the end would not show that
    // a refused call also empties the list.
    ASSERT_TRUE(set.generate(100.0));  // something to replace
    set.stretchBase = c.base;
    set.stretchExponent = c.exponent;
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(set.generate(c.fundamental));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(0, set.partialCount());
  }
}

// Switching generation off does not just skip the work: the next call removes the partials already
// there. The items are untouched, so switching it on again brings back the same 8, from 300 to
// 1000.
TEST(suBandSetTest, GenerationOffOrWithoutItemsEmptiesTheList) {
  suBandSet set;
  EXPECT_FALSE(set.generate(100.0));
  EXPECT_EQ(0, set.partialCount());
  bandSetFill(set, {{300, 1, 0}, {1000, 1, 0}});
  ASSERT_TRUE(set.generate(100.0));
  ASSERT_EQ(8, set.partialCount());
  set.generateOn = 0;
  EXPECT_FALSE(set.generate(100.0));
  EXPECT_EQ(0, set.partialCount());
  set.generateOn = 1;
  EXPECT_TRUE(set.generate(100.0));
  EXPECT_EQ(8, set.partialCount());
}

// Generated partials carry what the master holds, with their own frequency
// and the envelope's level.
TEST(suBandSetTest, GeneratedPartialsAreClonesOfTheMaster) {
  suBandSet set;
  bandSetFill(set, {{300, 0.5, 0}, {1000, 0.5, 0}});
  set.master().enabled = 0;
  set.master().randomiser.copies = 7;
  ASSERT_TRUE(set.generate(100.0));
  for (int i = 0; i < set.partialCount(); ++i) {
    const suPartial* p = set.partialAt(i);
    EXPECT_NE(&set.master(), p);
    EXPECT_EQ(0, p->enabled);
    EXPECT_EQ(7, p->randomiser.copies);
    EXPECT_DOUBLE_EQ(0.5, p->level());
  }
  // The test sets neither of these two values; the master of a new set holds them and still does
  // after a generation.
  EXPECT_EQ(200.0, set.master().randomiser.noteFreqSpread);
  EXPECT_EQ(0.8, set.master().randomiser.curve);
}

const double kBandPi = std::acos(-1.0);

// The level at x between two items: curveValue's shape from the lower
// item's level to the upper one's, bent by minus the upper item's curve.
double bandSetExpectedLevel(double a, double b, int upperCurve, double u) {
  double c = upperCurve / -100.0;
  if (c == 0) return a + (b - a) * u;
  if (c > 0) return a + (b - a) * std::pow(u, std::tan((c + 1) * kBandPi / 4));
  return b + (a - b) * std::pow(1 - u, std::tan((1 - c) * kBandPi / 4));
}

TEST(suBandSetTest, EvaluateGivesTheEnvelopeLevelsBetweenItems) {
  suBandSet set;
  // 300 -> 600 straight rise, 600 -> 1000 fall bent both ways by the
  // upper item's curve.
  bandSetFill(set, {{300, 0.2, 0}, {600, 0.8, 0}, {1000, 0.4, -50}});
  ASSERT_TRUE(set.generate(100.0));
  ASSERT_EQ(8, set.partialCount());
  for (int i = 0; i < 8; ++i) {
    double x = set.partialAt(i)->frequency();
    double want = x < 600 ? bandSetExpectedLevel(0.2, 0.8, 0, (x - 300) / 300.0)
                          : bandSetExpectedLevel(0.8, 0.4, -50, (x - 600) / 400.0);
    EXPECT_NEAR(want, set.partialAt(i)->level(), 1e-12) << x;
  }
  EXPECT_NEAR(0.4, set.partialAt(1)->level(), 1e-12);  // 400 Hz, a third of the rise
  // A positive stored curve bends the other way: the fall leaves its start
  // steeply and ends below the straight line's midpoint.
  set.at(2)->curve = 50;
  // evaluate works out the levels again for the partials that exist, so the changed curve takes
  // effect without a new generation.
  ASSERT_TRUE(set.evaluate());
  double x = set.partialAt(5)->frequency();  // 800 Hz
  EXPECT_NEAR(bandSetExpectedLevel(0.8, 0.4, 50, 0.5), set.partialAt(5)->level(), 1e-12);
  EXPECT_LT(set.partialAt(5)->level(), 0.6) << x;
}

// Beyond the outer items the level is held flat, not extended along the slope. A set with no items
// answers 1.0 at a frequency, while evaluate returns false when there are no partials to set.
TEST(suBandSetTest, LevelOutsideTheItemsIsTheOuterItemsLevel) {
  suBandSet set;
  EXPECT_EQ(1.0, set.levelAt(500));
  bandSetFill(set, {{300, 0.2, 0}, {1000, 0.7, 0}});
  EXPECT_DOUBLE_EQ(0.2, set.levelAt(100));
  EXPECT_DOUBLE_EQ(0.2, set.levelAt(300));
  EXPECT_DOUBLE_EQ(0.7, set.levelAt(1000));
  EXPECT_DOUBLE_EQ(0.7, set.levelAt(5000));
  EXPECT_FALSE(suBandSet().evaluate());  // no partials
}

// Among items closer than 0.01 Hz the louder one comes first, whatever their exact frequencies:
// 440.004 at 0.9 goes before 440.001 at 0.3. In the last case all levels are equal, so only the
// frequency check at the end can tell whether the order is right.
TEST(suBandSetTest, SortOrdersByFrequencyAndWithinAHundredthOfAHertzByLevel) {
  struct Case {
    std::vector<suBandPoint> items;
    std::vector<double> levels;  // expected order, by level
  } cases[] = {
      {{{1000, 0.1, 0}, {440.004, 0.3, 0}, {440.001, 0.9, 0}, {100, 0.2, 0}}, {0.2, 0.9, 0.3, 0.1}},
      {{{440.001, 0.3, 0}, {440.004, 0.9, 0}}, {0.9, 0.3}},
      {{{440.004, 0.9, 0}, {440.001, 0.3, 0}}, {0.9, 0.3}},
      {{{500, 0.5, 0}, {400, 0.5, 0}, {300, 0.5, 0}, {200, 0.5, 0}}, {0.5, 0.5, 0.5, 0.5}},
  };
  for (const Case& c : cases) {
    suBandSet set;
    bandSetFill(set, c.items);
    EXPECT_TRUE(set.sort());
    ASSERT_EQ(static_cast<int>(c.levels.size()), set.count());
    for (int i = 0; i < set.count(); ++i) EXPECT_EQ(c.levels[i], set.at(i)->level) << i;
    // The 0.01 allows for neighbours ordered by level, where the first may lie slightly higher in
    // frequency.
    for (int i = 1; i < set.count(); ++i) EXPECT_LT(set.at(i - 1)->frequency, set.at(i)->frequency + 0.01);
  }
}

// The copy starts with an item of its own at 50 Hz, which copyFrom has to replace. The source is
// deleted before the partials are compared, so a copy that merely pointed at the source's partials
// would fail.
TEST(suBandSetTest, CopyHoldsItsOwnItemsAndTheSourcesPartials) {
  suBandSet* source = new suBandSet();
  bandSetFill(*source, {{300, 0.2, 10}, {1000, 0.7, -20}});
  source->stretchBase = 2.0;
  source->stretchExponent = 1.0;
  source->ownFundamental = 0;
  source->master().randomiser.copies = 3;
  ASSERT_TRUE(source->generate(100.0));
  suBandSet copy;
  bandSetFill(copy, {{50, 1, 0}});
  ASSERT_TRUE(copy.copyFrom(*source));
  EXPECT_EQ(2.0, copy.stretchBase);
  EXPECT_EQ(100.0, copy.fundamental());
  EXPECT_EQ(3, copy.master().randomiser.copies);
  ASSERT_EQ(2, copy.count());
  EXPECT_NE(source->at(0), copy.at(0));
  EXPECT_EQ(-20, copy.at(1)->curve);
  std::vector<double> partials = bandSetFrequencies(*source);
  delete source;
  EXPECT_EQ(partials, bandSetFrequencies(copy));
  EXPECT_TRUE(copy.generate(100.0));
  EXPECT_EQ(partials, bandSetFrequencies(copy));
  // Copying a set onto itself must not clear its items before reading them.
  EXPECT_TRUE(copy.copyFrom(copy));
  EXPECT_EQ(2, copy.count());
}

// Removing items alone leaves the partials in place, as a later test shows, so clear has to empty
// both lists.
TEST(suBandSetTest, ClearDeletesItemsAndPartials) {
  suBandSet set;
  bandSetFill(set, {{300, 1, 0}, {1000, 1, 0}});
  ASSERT_TRUE(set.generate(100.0));
  ASSERT_TRUE(set.generate(200.0));  // both lists filled
  EXPECT_TRUE(set.clear());
  EXPECT_EQ(0, set.count());
  EXPECT_EQ(0, set.partialCount());
}

TEST(suBandSetTest, ItemListOperations) {
  suBandSet set;
  bandSetFill(set, {{100, 1, 0}, {200, 1, 0}, {100, 0.5, 0}, {300, 1, 0}});
  EXPECT_EQ(nullptr, set.insertAt(9, new suBandItem()));
  EXPECT_EQ(nullptr, set.insertAt(-1, new suBandItem()));
  EXPECT_EQ(nullptr, set.at(4));
  // Every item at that frequency goes, not just the first: both 100s are removed, leaving 200 and
  // 300.
  EXPECT_TRUE(set.removeAtFrequency(100));
  ASSERT_EQ(2, set.count());
  EXPECT_EQ(200, set.at(0)->frequency);
  suBandItem* outside = new suBandItem();
  // An item that is not in the set is refused and left alone, so it still belongs to the caller,
  // who deletes it.
  EXPECT_FALSE(set.remove(outside));
  delete outside;
  EXPECT_EQ(-1, set.indexOf(nullptr));
  qoPtrList<suBandItem*> doomed;
  doomed.append(set.at(1));
  EXPECT_TRUE(set.removeAll(doomed));
  ASSERT_EQ(1, set.count());
  EXPECT_EQ(200, set.at(0)->frequency);
  EXPECT_FALSE(set.removeAt(1));
  EXPECT_TRUE(set.removeAt(0));
  EXPECT_EQ(0, set.count());
}

// The index names the upper item of a segment, so 0 and the item count are refused. The level
// follows the envelope, including the upper item's curve, and is not a plain average: the last
// segment bends the fall from 0.3 to 0.1 and gives about 0.262 instead of 0.2. Where two items
// share a frequency, the later one's level is returned.
TEST(suBandSetTest, MidpointAndSlope) {
  suBandSet set;
  bandSetFill(set, {{200, 0.2, 0}, {400, 0.6, 0}, {400, 0.3, 0}, {800, 0.1, -50}});
  double f = -1, level = -1;
  EXPECT_FALSE(set.midpoint(&f, &level, 0));
  EXPECT_FALSE(set.midpoint(&f, &level, 4));
  ASSERT_TRUE(set.midpoint(&f, &level, 1));
  EXPECT_DOUBLE_EQ(300, f);
  EXPECT_DOUBLE_EQ(0.4, level);
  ASSERT_TRUE(set.midpoint(&f, &level, 2));  // one frequency: no segment
  EXPECT_DOUBLE_EQ(400, f);
  EXPECT_DOUBLE_EQ(0.3, level);
  ASSERT_TRUE(set.midpoint(&f, &level, 3));
  EXPECT_DOUBLE_EQ(600, f);
  EXPECT_NEAR(bandSetExpectedLevel(0.3, 0.1, -50, 0.5), level, 1e-12);
  // The sign is opposite to the level change that leads into the item: the rise from 0.2 to 0.6
  // gives -1 and the fall from 0.6 to 0.3 gives 1. The first item has nothing before it and gives
  // 1.
  EXPECT_EQ(1.0, set.slope(set.at(0)));
  EXPECT_EQ(-1.0, set.slope(set.at(1)));
  EXPECT_EQ(1.0, set.slope(set.at(2)));
}

// scaleFrequencies multiplies by the first number over the second, so 3 and 2 turn 400 into 600; a
// divisor of 0 is refused and changes nothing. Halving and adding 10 then give 160 and 310.
TEST(suBandSetTest, FrequencyEditsMoveEveryItem) {
  suBandSet set;
  bandSetFill(set, {{200, 1, 0}, {400, 1, 0}});
  EXPECT_TRUE(set.scaleFrequencies(3, 2));
  EXPECT_DOUBLE_EQ(600, set.at(1)->frequency);
  EXPECT_FALSE(set.scaleFrequencies(3, 0));
  EXPECT_DOUBLE_EQ(600, set.at(1)->frequency);
  EXPECT_TRUE(set.multiplyFrequencies(0.5));
  EXPECT_TRUE(set.addToFrequencies(10));
  EXPECT_DOUBLE_EQ(160, set.at(0)->frequency);
  EXPECT_DOUBLE_EQ(310, set.at(1)->frequency);
}

// The items named in the list (of this set or another) take the frequency
// a x b; the others keep theirs.
TEST(suBandSetTest, ApplyToItemsSetsTheNamedItemsFrequencies) {
  suBandSet set;
  bandSetFill(set, {{200, 1, 0}, {400, 1, 0}, {800, 1, 0}});
  suBandSet other;
  bandSetFill(other, {{50, 1, 0}});
  qoPtrList<suBandItem*> named;
  named.append(set.at(0));
  named.append(nullptr);
  named.append(set.at(2));
  named.append(other.at(0));
  EXPECT_TRUE(set.applyToItems(named, 110.0, 3.0));
  EXPECT_DOUBLE_EQ(330.0, set.at(0)->frequency);
  EXPECT_EQ(400.0, set.at(1)->frequency);
  EXPECT_DOUBLE_EQ(330.0, set.at(2)->frequency);
  EXPECT_DOUBLE_EQ(330.0, other.at(0)->frequency);
  EXPECT_TRUE(set.applyToItems(qoPtrList<suBandItem*>(), 1.0, 1.0));
  EXPECT_EQ(400.0, set.at(1)->frequency);
}

// Evaluation walks the items forward and starts again from the first item
// whenever a partial lies below the one before it, so partials in any order
// get the envelope at their own frequency.
TEST(suBandSetTest, EvaluateFollowsTheEnvelopeInAnyOrderOfPartials) {
  suBandSet set;
  bandSetFill(set, {{300, 0.2, 0}, {600, 0.8, 0}, {1000, 0.4, -50}});
  ASSERT_TRUE(set.generate(100.0));
  ASSERT_EQ(8, set.partialCount());
  struct Case {
    double hz;
    double level;
  };
  const Case cases[] = {
      {800, bandSetExpectedLevel(0.8, 0.4, -50, 0.5)},
      {400, 0.4},  // lower: the walk starts again
      {100, 0.2},  // below the first item
      {1000, 0.4},  // on the last item
      {600, 0.8},  // lower again, on an inner item
      {450, 0.5},
      {450, 0.5},  // the same frequency twice
      {700, bandSetExpectedLevel(0.8, 0.4, -50, 0.25)},
  };
  // Moving a partial leaves its level as it was, so the levels are wrong until evaluate runs.
  for (int i = 0; i < 8; ++i) set.partialAt(i)->setFrequency(cases[i].hz);
  ASSERT_TRUE(set.evaluate());
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(cases[i].level, set.partialAt(i)->level(), 1e-12) << cases[i].hz;
  // Beyond the last item, after a walk that ended there.
  set.partialAt(7)->setFrequency(5000);
  ASSERT_TRUE(set.evaluate());
  EXPECT_DOUBLE_EQ(0.4, set.partialAt(7)->level());
}

// Two items on one frequency make a step: from that frequency on the later
// item's level holds.
TEST(suBandSetTest, EvaluateStepsAtItemsOnOneFrequency) {
  suBandSet set;
  bandSetFill(set, {{300, 0.2, 0}, {600, 0.2, 0}, {600, 0.9, 0}, {1000, 0.9, 0}});
  ASSERT_TRUE(set.generate(100.0));
  ASSERT_TRUE(set.evaluate());
  for (int i = 0; i < set.partialCount(); ++i) {
    const suPartial* p = set.partialAt(i);
    EXPECT_DOUBLE_EQ(p->frequency() < 600 ? 0.2 : 0.9, p->level()) << p->frequency();
  }
  // Items removed after a generation: the partials stay, at full level.
  while (set.count() > 0) set.removeAt(0);
  ASSERT_TRUE(set.evaluate());
  EXPECT_EQ(1.0, set.partialAt(0)->level());
}

// The randomiser is recognised by its address, not by its contents, so another one with the same
// values is refused, as is null.
TEST(suBandSetTest, TablesRefillOnlyForTheMastersRandomiser) {
  suBandSet set;
  bandSetFill(set, {{300, 1, 0}, {1000, 1, 0}});
  ASSERT_TRUE(set.generate(100.0));
  suPartialRandomiser other;
  EXPECT_FALSE(set.refillCopyTable(&other));
  EXPECT_FALSE(set.refillNoteTable(nullptr));
  EXPECT_TRUE(set.refillCopyTable(&set.master().randomiser));
  EXPECT_TRUE(set.refillNoteTable(&set.master().randomiser));
}

// Collecting adds a reference only once, so the second call leaves the count at 1, and an unset
// reference adds no null entry. A disabled master adds nothing even though its references are
// still set. The tremolo and vibrato are declared before the set, so they are destroyed after it.
TEST(suBandSetTest, ModulationReferencesAreTheMasters) {
  suToneTremolo tremolo;
  suToneVibrato vibrato;
  suBandSet set;
  qoPtrList<suToneTremolo*> tremolos;
  qoPtrList<suToneVibrato*> vibratos;
  set.collectAmpMods(tremolos);
  EXPECT_EQ(0, tremolos.count());
  set.master().setAmpModRef(&tremolo);
  set.master().setPitchModRef(&vibrato);
  EXPECT_TRUE(set.usesAmpMod(&tremolo));
  EXPECT_TRUE(set.usesPitchMod(&vibrato));
  set.collectAmpMods(tremolos);
  set.collectAmpMods(tremolos);
  set.collectPitchMods(vibratos);
  EXPECT_EQ(1, tremolos.count());
  EXPECT_EQ(1, vibratos.count());
  set.master().enabled = 0;
  qoPtrList<suToneVibrato*> none;
  set.collectPitchMods(none);
  EXPECT_EQ(0, none.count());
  set.dropAmpMod(&tremolo);
  set.dropPitchMod(&vibrato);
  EXPECT_FALSE(set.usesAmpMod(&tremolo));
  EXPECT_EQ(nullptr, set.master().pitchModRef());
}

// A copied tone's band set refers to the copy's own settings, found by
// position, and its regenerated partials carry them.
TEST(suBandSetTest, RemapPointsTheMasterAndThePartialsAtTheDestinationSettings) {
  suTremoloList srcTremolos, dstTremolos;
  suVibratoList srcVibratos, dstVibratos;
  for (int i = 0; i < 3; ++i) {
    srcTremolos.append(new suToneTremolo());
    dstTremolos.append(new suToneTremolo());
  }
  srcVibratos.append(new suToneVibrato());
  suBandSet source;
  bandSetFill(source, {{300, 1, 0}, {1000, 1, 0}});
  source.master().setAmpModRef(srcTremolos.at(2));
  source.master().setPitchModRef(srcVibratos.at(0));
  ASSERT_TRUE(source.generate(100.0));
  suBandSet copy;
  ASSERT_TRUE(copy.copyFrom(source));
  EXPECT_NE(srcTremolos.at(2), copy.master().ampModRef());  // the copy's own clone
  // The source set is passed along because its references still point into the source lists and so
  // give the positions; the copy's own clone is in neither list.
  EXPECT_TRUE(copy.remapReferences(source, &dstTremolos, &srcTremolos, &dstVibratos, &srcVibratos));
  EXPECT_EQ(dstTremolos.at(2), copy.master().ampModRef());
  EXPECT_EQ(nullptr, copy.master().pitchModRef());  // no vibrato at that position
  ASSERT_EQ(8, copy.partialCount());
  // Only the presence of a reference is checked on the partials, not that it is the master's
  // pointer.
  for (int i = 0; i < copy.partialCount(); ++i) EXPECT_TRUE(copy.partialAt(i)->ampModRef() != nullptr);
}

}  // namespace
