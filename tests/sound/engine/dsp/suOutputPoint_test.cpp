#include "suOutputPoint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "qoChoiceList.h"
#include "suRoomItemList.h"
#include "suRoomParams.h"

namespace {

std::string str(const qoStr& s) { return s.text(); }

TEST(suOutputPoint, SettersClampAndCutoffsMapToTheirRange) {
  suOutputPoint p;
  p.setCutoff1(5.0);
  EXPECT_EQ(10.0, p.cutoff1);
  p.setCutoff1Normal(1.0);
  EXPECT_EQ(2000.0, p.cutoff1);
  p.setCutoff1(500.0);
  EXPECT_EQ(490.0 / 1990.0, p.cutoff1Normal());
  p.setCutoff2(3000.0);
  EXPECT_EQ(2000.0, p.cutoff2);
  p.setCutoff2Normal(0.0);
  EXPECT_EQ(10.0, p.cutoff2);
  p.setSpread(-2.0);
  EXPECT_EQ(-1.0, p.spread);
  p.setLevel(1.5);
  EXPECT_EQ(1.0, p.level);
}

TEST(suOutputPoint, PrepareTakesDelaysAndLevelsFromTheRoom) {
  suRoomParams room;
  suOutputPoint p("01", -0.5, -2.0, 1.0);
  ASSERT_TRUE(p.prepare(room));
  EXPECT_NEAR(2.0 / 340.0, p.delayLeft, 1e-12);
  EXPECT_NEAR(-1.0, p.gainLeft, 1e-12);
  EXPECT_NEAR(std::pow(10.0, -0.1), p.linearGainLeft, 1e-12);
  const double left = p.linearGainLeft, right = p.linearGainRight;

  // A level of 0.5 raises both linear gains by 10^0.6.
  p.setLevel(0.5);
  p.prepare(room);
  EXPECT_NEAR(left * std::pow(10.0, 0.6), p.linearGainLeft, 1e-12);
  EXPECT_NEAR(right * std::pow(10.0, 0.6), p.linearGainRight, 1e-12);

  // The spread times the room's extra distance lengthens both paths:
  // 0.1 x 20 m = 2 m more to the left ear.
  p.setLevel(0.0);
  p.setSpread(0.1);
  p.prepare(room);
  EXPECT_NEAR(4.0 / 340.0, p.delayLeft, 1e-12);
  EXPECT_NEAR(-1.0 - 10.0 * std::log10(2.0), p.gainLeft, 1e-12);

  // A point at an ear still has finite gains.
  suOutputPoint atEar("02", 0.5, 0.0, 1.0);
  atEar.prepare(room);
  EXPECT_TRUE(std::isfinite(atEar.linearGainRight));
}

TEST(suOutputPoint, CopyTakesTheSettingsNotTheComputedGains) {
  suOutputPoint a("L", -15.0, -2.0, 1.0);
  a.enabled = false;
  a.setSpread(0.25);
  a.setLevel(-0.5);
  a.setCutoff1(200.0);
  a.filter1On = true;
  a.setCutoff2(1500.0);
  a.filter2On = true;
  a.flag = true;
  a.linearGainLeft = 7.0;
  suOutputPoint* b = a.clone();
  ASSERT_NE(nullptr, b);
  EXPECT_EQ("L", str(b->name));
  EXPECT_FALSE(b->enabled);
  EXPECT_EQ(-15.0, b->position.x);
  EXPECT_EQ(-2.0, b->position.y);
  EXPECT_EQ(1.0, b->position.z);
  EXPECT_EQ(0.25, b->spread);
  EXPECT_EQ(-0.5, b->level);
  EXPECT_EQ(200.0, b->cutoff1);
  EXPECT_TRUE(b->filter1On);
  EXPECT_EQ(1500.0, b->cutoff2);
  EXPECT_TRUE(b->filter2On);
  EXPECT_TRUE(b->flag);
  EXPECT_EQ(1.0, b->linearGainLeft);
  delete b;
}

suOutputPoint* named(const char* name) { return new suOutputPoint(name, 0.0, 0.0, 1.0); }

TEST(suRoomItemList, UniqueNameIsTheFirstGapOfTheSortedNumbers) {
  struct Case {
    std::vector<const char*> names;
    const char* want;
  } cases[] = {
      {{}, "01"},
      {{"01", "02", "05"}, "03"},
      {{"05", "01", "02"}, "03"},  // sorted before the walk
      {{"L", "R"}, "01"},          // names without digits do not count
      {{"01", "L", "02"}, "03"},
      {{"02"}, "01"},
      {{"a1", "b2", "c3"}, "04"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    suRoomItemList list;
    for (const char* n : c.names) list.append(named(n));
    EXPECT_EQ(c.want, str(list.makeUniqueName()));
    // The list itself keeps its order.
    for (size_t i = 0; i < c.names.size(); ++i) EXPECT_EQ(c.names[i], str(list.at((int)i)->name));
  }
}

TEST(suRoomItemList, ChoicesOfferOffThenEveryPoint) {
  suRoomItemList list;
  list.append(named("L"));
  list.append(named("R"));
  qoChoiceList choices;
  choices.add("old", "9", 1);
  EXPECT_TRUE(list.fillChoice(choices));
  ASSERT_EQ(3, choices.count());
  const char* labels[] = {"OFF", "L", "R"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(labels[i], str(choices.labelAt(i)));
    EXPECT_EQ(std::to_string(i), str(choices.valueAt(i)));
  }
}

TEST(suRoomItemList, CopyClonesEveryPoint) {
  suRoomItemList a, b;
  a.append(named("01"));
  a.append(named("02"));
  b.append(named("x"));
  EXPECT_TRUE(b.copyFrom(a));
  ASSERT_EQ(2, b.count());
  EXPECT_NE(a.at(0), b.at(0));
  EXPECT_EQ("02", str(b.at(1)->name));
  EXPECT_TRUE(b.copyFrom(b));
  EXPECT_EQ(2, b.count());
  EXPECT_EQ(nullptr, b.at(2));
  EXPECT_EQ(nullptr, b.at(-1));
  EXPECT_EQ(nullptr, b.append(nullptr));
}

}  // namespace
