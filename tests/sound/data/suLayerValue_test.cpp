// The layer value: its limits, the level it takes from a ratio, the partial
// record it makes, and how a band set that holds layer values keeps them.
#include "suLayerValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

#include "qoPtrList.h"
#include "suBandItem.h"
#include "suBandSet.h"
#include "suPartial.h"
#include "suPartialDesc.h"
#include "suPartialGroup.h"
#include "suTestText.h"
#include "suToneLayerSet.h"

namespace {

constexpr double kLayerValueNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kLayerValueInf = std::numeric_limits<double>::infinity();

}  // namespace

TEST(suLayerValueTest, NewValue) {
  suLayerValue v;
  EXPECT_EQ(1, v.enabled);
  EXPECT_EQ(440.0, v.frequency);
  EXPECT_EQ(1.0, v.level);
  EXPECT_EQ(0, v.offset());
  EXPECT_EQ("", str(v.label));
  EXPECT_EQ(0, v.scaled);
}

// Each setter starts from a known value; a value that is not a finite number
// leaves it there (a NaN from a file must not reach the bands).
TEST(suLayerValueTest, SettersLimitAndKeepTheFieldForNonFiniteValues) {
  struct Case {
    const char* what;
    double start;
    double given;
    double expected;
  };
  const Case frequencies[] = {
      {"far above", 1000.0, 30000.0, 20000.0},
      {"top", 1000.0, 20000.0, 20000.0},
      {"below", 1000.0, 0.1, 0.5},
      {"negative", 1000.0, -50.0, 0.5},
      {"bottom", 1000.0, 0.5, 0.5},
      {"inside", 1000.0, 123.25, 123.25},
      {"NaN", 1000.0, kLayerValueNaN, 1000.0},
      {"inf", 1000.0, kLayerValueInf, 1000.0},
      {"-inf", 1000.0, -kLayerValueInf, 1000.0},
  };
  for (const Case& c : frequencies) {
    suLayerValue v;
    v.frequency = c.start;
    EXPECT_TRUE(v.setFrequency(c.given)) << c.what;
    EXPECT_EQ(c.expected, v.frequency) << c.what;
  }
  const Case levels[] = {
      {"above", 0.3, 1.5, 1.0},       {"negative", 0.3, -0.2, 0.0}, {"inside", 0.3, 0.75, 0.75},
      {"NaN", 0.3, kLayerValueNaN, 0.3}, {"inf", 0.3, kLayerValueInf, 0.3},
  };
  for (const Case& c : levels) {
    suLayerValue v;
    v.level = c.start;
    EXPECT_TRUE(v.setLevel(c.given)) << c.what;
    EXPECT_EQ(c.expected, v.level) << c.what;
  }
  // The product goes through the same limits.
  const Case products[] = {
      {"3000 x 10", 1000.0, 30000.0, 20000.0},
      {"NaN x 2", 1000.0, kLayerValueNaN, 1000.0},
  };
  for (const Case& c : products) {
    suLayerValue v;
    v.frequency = c.start;
    EXPECT_TRUE(v.setFrequencyProduct(c.given / 10.0, 10.0)) << c.what;
    EXPECT_EQ(c.expected, v.frequency) << c.what;
  }
}

TEST(suLayerValueTest, OffsetIsLimitedToItsByteRange) {
  const struct {
    int32_t given;
    int expected;
  } cases[] = {
      {-150, -100}, {150, 100}, {-100, -100}, {100, 100}, {42, 42},
      {INT32_MIN, -100}, {INT32_MAX, 100},  // no wrap through the byte
  };
  for (const auto& c : cases) {
    suLayerValue v;
    EXPECT_TRUE(v.setOffset(c.given));
    EXPECT_EQ(c.expected, v.offset()) << c.given;
  }
}

TEST(suLayerValueTest, LevelFromRatio) {
  const struct {
    double a, b, c;
    double expected;
  } cases[] = {
      {0.9, -1.0, 1.0, 1.0},   // log10 0.1 = -1, divided by -1
      {0.99, -4.0, 1.0, 0.5},  // -2 x 1 / -4
      {0.9, 1.0, 1.0, 0.0},    // -1: limited to 0
      {1.0, 0.0, 0.0, 1.0},    // a of 1 or more: the full level
      {7.0, -1.0, 1.0, 1.0},
      {0.5, 0.0, 3.0, 1.0},    // b = 0: no quotient, the full level
      {kLayerValueNaN, -1.0, 1.0, 0.3},  // NaN: unchanged
  };
  for (const auto& c : cases) {
    suLayerValue v;
    v.level = 0.3;
    EXPECT_TRUE(v.setLevelFromRatio(c.a, c.b, c.c));
    EXPECT_NEAR(c.expected, v.level, 1e-12) << c.a << " " << c.b << " " << c.c;
  }
}

TEST(suLayerValueTest, LevelForScalesOnlyWhenScaled) {
  suLayerValue v;
  v.setLevel(0.5);
  EXPECT_EQ(0.5, v.levelFor(0.2));
  v.scaled = 1;
  EXPECT_EQ(0.1, v.levelFor(0.2));
  EXPECT_EQ(0.0, v.levelFor(0.0));
}

TEST(suLayerValueTest, FrequencyRatioAndMakeNode) {
  suLayerValue v;
  v.setFrequency(880.0);
  v.setLevel(0.25);
  v.setOffset(-7);
  v.label = "air";
  v.enabled = 0;
  EXPECT_EQ(2.0, v.frequencyRatio(440.0));
  EXPECT_EQ(0.0, v.frequencyRatio(0.0));

  std::unique_ptr<suPartialDesc> d(v.makeNode(440.0));
  ASSERT_NE(nullptr, d);
  EXPECT_EQ(0, d->enabled);
  EXPECT_EQ(440.0, d->frequency);
  EXPECT_EQ(2.0, d->factor);
  EXPECT_EQ(880.0, d->absoluteFrequency());
  EXPECT_EQ(0.25, d->level);
  EXPECT_EQ(-7, d->auxValue);
  EXPECT_EQ("air", str(d->label));
  // What a layer value does not have keeps the record's defaults.
  EXPECT_EQ(10.0, d->noiseWidth);
  EXPECT_EQ(2, d->filterKind);

  // No base: factor 0, not a division by zero.
  std::unique_ptr<suPartialDesc> z(v.makeNode(0.0));
  ASSERT_NE(nullptr, z);
  EXPECT_EQ(0.0, z->factor);
}

// The record a value makes gives the formant's node adder a partial at the
// value's own frequency.
TEST(suLayerValueTest, MadeNodeAddsAPartialAtTheValuesFrequency) {
  suToneLayerSet f;
  suPartialGroup* g = f.layers().append(new suPartialGroup());
  ASSERT_NE(nullptr, g);
  suLayerValue v;
  v.setFrequency(660.0);
  v.setLevel(0.4);
  v.label = "n";
  std::unique_ptr<suPartialDesc> d(v.makeNode(220.0));
  ASSERT_NE(nullptr, d);
  suPartial* p = f.addNode(0, *d);
  ASSERT_NE(nullptr, p);
  EXPECT_DOUBLE_EQ(660.0, p->frequency());
  EXPECT_EQ(0.4, p->level());
  EXPECT_EQ("n", str(p->label));
}

TEST(suLayerValueTest, CopyFromTakesEverythingButScaledThroughTheLimits) {
  suLayerValue src;
  src.enabled = 0;
  src.setFrequency(1234.0);
  src.setLevel(0.6);
  src.setOffset(55);
  src.label = "x";
  src.scaled = 1;
  suLayerValue v;
  EXPECT_TRUE(v.copyFrom(src));
  EXPECT_EQ(0, v.enabled);
  EXPECT_EQ(1234.0, v.frequency);
  EXPECT_EQ(0.6, v.level);
  EXPECT_EQ(55, v.offset());
  EXPECT_EQ("x", str(v.label));
  EXPECT_EQ(0, v.scaled);

  // A plain band item stores any values; a layer value made from it keeps
  // its own limits, and a NaN leaves the value's own field.
  suBandItem item;
  item.frequency = 44000.0;
  item.level = 3.0;
  item.curve = -120;
  EXPECT_TRUE(v.copyFrom(item));
  EXPECT_EQ(20000.0, v.frequency);
  EXPECT_EQ(1.0, v.level);
  EXPECT_EQ(-100, v.offset());
  item.frequency = kLayerValueNaN;
  item.level = kLayerValueNaN;
  EXPECT_TRUE(v.copyFrom(item));
  EXPECT_EQ(20000.0, v.frequency);
  EXPECT_EQ(1.0, v.level);

  EXPECT_TRUE(v.copyFrom(v));
  EXPECT_EQ(20000.0, v.frequency);
}

TEST(suLayerValueTest, CloneIsALayerValueWithTheScaledFlag) {
  suLayerValue v;
  v.setFrequency(300.0);
  v.setOffset(-3);
  v.scaled = 1;
  const suBandItem& asItem = v;
  std::unique_ptr<suBandItem> c(asItem.clone());
  ASSERT_NE(nullptr, c);
  suLayerValue* lv = dynamic_cast<suLayerValue*>(c.get());
  ASSERT_NE(nullptr, lv);
  EXPECT_EQ(300.0, lv->frequency);
  EXPECT_EQ(-3, lv->offset());
  EXPECT_EQ(1, lv->scaled);
  // Independent of the original.
  lv->setFrequency(50.0);
  EXPECT_EQ(300.0, v.frequency);
}

// A band set holds layer values next to plain items: its copies keep their
// class, and its frequency operations reach the layer value's limits while a
// plain item stores what it is given.
TEST(suLayerValueTest, BandSetKeepsLayerValuesAndTheirLimits) {
  suBandSet set;
  suBandItem* plain = set.append(new suBandItem());
  suLayerValue* value = new suLayerValue();
  value->scaled = 1;
  ASSERT_EQ(value, set.append(value));
  plain->frequency = 400.0;
  value->setFrequency(500.0);

  suBandSet copy;
  ASSERT_TRUE(copy.copyFrom(set));
  ASSERT_EQ(2, copy.count());
  EXPECT_EQ(nullptr, dynamic_cast<suLayerValue*>(copy.at(0)));
  suLayerValue* copied = dynamic_cast<suLayerValue*>(copy.at(1));
  ASSERT_NE(nullptr, copied);
  EXPECT_NE(value, copied);
  EXPECT_EQ(1, copied->scaled);

  EXPECT_TRUE(set.multiplyFrequencies(100.0));
  EXPECT_EQ(40000.0, plain->frequency);
  EXPECT_EQ(20000.0, value->frequency);

  EXPECT_TRUE(copy.addToFrequencies(-1000.0));
  EXPECT_EQ(-600.0, copy.at(0)->frequency);
  EXPECT_EQ(0.5, copied->frequency);

  qoPtrList<suBandItem*> named;
  named.append(copied);
  EXPECT_TRUE(copy.applyToItems(named, kLayerValueNaN, 1.0));
  EXPECT_EQ(0.5, copied->frequency);
}
