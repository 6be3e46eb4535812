#include "suOutputPoint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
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
  // The plan's choice is no setting: a copy starts unselected.
  a.selected = true;
  suOutputPoint c(a);
  EXPECT_FALSE(c.selected);
  c.selected = true;
  c.reset();
  EXPECT_FALSE(c.selected);
}

// Every setting goes back to its default; the format stays.
TEST(suOutputPoint, ResetRestoresEverySettingAndKeepsTheFormat) {
  suOutputPoint p("x", 3.0, -4.0, 2.0);
  ASSERT_TRUE(p.setFormat(48000.0, 0.5));
  p.enabled = false;
  p.delayLeft = p.delayRight = 0.3;
  p.setSpread(0.5);
  p.gainLeft = p.gainRight = -7.0;
  p.setLevel(-0.5);
  p.filter1Kept[0] = p.filter1Kept[1] = 1.0;
  p.setCutoff1(20.0);
  p.filter1On = true;
  p.filter2Kept[0] = p.filter2Kept[1] = 2.0;
  p.setCutoff2(30.0);
  p.filter2On = true;
  p.delayCapacity = 1.0;
  p.linearGainLeft = p.linearGainRight = 5.0;
  p.flag = true;
  ASSERT_TRUE(p.reset());

  struct Value {
    const char* field;
    double got, want;
  } values[] = {
      {"x", p.position.x, 0.0},          {"y", p.position.y, 0.0},
      {"z", p.position.z, 1.0},          {"delay left", p.delayLeft, 0.02},
      {"delay right", p.delayRight, 0.02}, {"spread", p.spread, 0.0},
      {"gain left", p.gainLeft, 1.0},    {"gain right", p.gainRight, 1.0},
      {"level", p.level, 0.0},           {"filter 1 kept 0", p.filter1Kept[0], 500.0},
      {"filter 1 kept 1", p.filter1Kept[1], 500.0}, {"cutoff 1", p.cutoff1, 500.0},
      {"filter 2 kept 0", p.filter2Kept[0], 1000.0}, {"filter 2 kept 1", p.filter2Kept[1], 1000.0},
      {"cutoff 2", p.cutoff2, 1000.0},   {"capacity", p.delayCapacity, 2.0},
      {"linear left", p.linearGainLeft, 1.0}, {"linear right", p.linearGainRight, 1.0},
      {"sample rate", p.sampleRate, 48000.0},
  };
  for (const Value& v : values) EXPECT_EQ(v.want, v.got) << v.field;
  EXPECT_EQ("", str(p.name));
  EXPECT_TRUE(p.enabled);
  EXPECT_FALSE(p.filter1On);
  EXPECT_FALSE(p.filter2On);
  EXPECT_FALSE(p.flag);
  EXPECT_EQ(24000, p.delayLineLeft.length);

  const suOutputPoint fresh;
  EXPECT_EQ(440.0, fresh.sampleRate);
  EXPECT_EQ(1.0, fresh.position.z);
}

TEST(suOutputPoint, SetFormatSizesBothDelayLines) {
  struct Case {
    double rate, capacity;
    int32_t length;
  } cases[] = {{44100.0, 2.0, 88200}, {48000.0, 0.5, 24000}, {8000.0, 40.0 / 340.0, 941}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    suOutputPoint p;
    ASSERT_TRUE(p.setFormat(c.rate, c.capacity));
    EXPECT_EQ(c.rate, p.sampleRate);
    EXPECT_EQ(c.capacity, p.delayCapacity);
    EXPECT_EQ(c.length, p.delayLineLeft.length);
    EXPECT_EQ(c.length, p.delayLineRight.length);
  }
  suOutputPoint p;
  EXPECT_FALSE(p.setFormat(0.0, 1.0));
}

// Output frames of a prepared point fed one impulse on both inputs at
// frame 0, run in blocks of block frames.
std::vector<std::vector<double>> impulseThrough(suOutputPoint& p, int frames, int block, double gain) {
  std::vector<std::vector<double>> out(2, std::vector<double>(frames, 0.0));
  std::vector<double> inL(frames, 0.0), inR(frames, 0.0);
  inL[0] = inR[0] = 1.0;
  for (int o = 0; o < frames; o += block) {
    const int n = std::min(block, frames - o);
    EXPECT_TRUE(p.process(&out[0][o], &out[1][o], &inL[o], &inR[o], n, gain));
  }
  return out;
}

// One spike of value at frame in block, nothing anywhere else.
void expectOneSpike(const std::vector<double>& block, int frame, double value) {
  for (int i = 0; i < (int)block.size(); ++i) {
    if (i == frame)
      EXPECT_NEAR(value, block[i], 1e-12) << i;
    else
      ASSERT_EQ(0.0, block[i]) << i;
  }
}

// The point at (-0.5, -3, 1): 3 m from the left ear, hypot (1, 3) m from
// the right one; frames are whole samples of path / 340 m/s at 44100 Hz,
// gains 10^(dB / 10) of -1 dB at 2 m falling 10 dB a decade; the gain
// multiplies in.
TEST(suOutputPoint, ProcessDelaysEachEarByItsPathAndAddsIntoTheOutput) {
  suRoomParams room;
  suOutputPoint p("01", -0.5, -3.0, 1.0);
  ASSERT_TRUE(p.setFormat(44100.0, room.maxDelay));
  ASSERT_TRUE(p.prepare(room));
  const double farPath = std::sqrt(1.0 + 3.0 * 3.0);
  const int farFrame = (int)std::floor(farPath / 340.0 * 44100.0);
  ASSERT_EQ(410, farFrame);
  auto out = impulseThrough(p, 1024, 100, 0.5);
  expectOneSpike(out[0], 389, 0.5 * std::pow(10.0, -0.1) * 2.0 / 3.0);
  expectOneSpike(out[1], farFrame, 0.5 * std::pow(10.0, -0.1) * 2.0 / farPath);

  // process adds: a second run over the same outputs doubles nothing that
  // was there but keeps it.
  std::vector<double> l(4, 0.25), r(4, -0.25), zero(4, 0.0);
  EXPECT_TRUE(p.process(l.data(), r.data(), zero.data(), zero.data(), 4, 1.0));
  EXPECT_EQ(0.25, l[3]);
  EXPECT_EQ(-0.25, r[3]);
}

// A path longer than the room allows stops at the room's longest delay,
// which is the whole delay line: the impulse still comes that late, never
// at once.
TEST(suOutputPoint, TheLongestDelayFillsTheWholeLine) {
  suRoomParams room;
  suOutputPoint p("far", 0.0, -1000.0, 1.0);
  ASSERT_TRUE(p.setFormat(44100.0, room.maxDelay));
  ASSERT_TRUE(p.prepare(room));
  const int cap = (int)std::floor((20.0 + 20.0) / 340.0 * 44100.0);
  ASSERT_EQ(cap, p.delayLineLeft.length);
  auto out = impulseThrough(p, cap + 300, 512, 1.0);
  const double d = std::sqrt(1000.0 * 1000.0 + 0.25);
  expectOneSpike(out[0], cap, std::pow(10.0, -0.1) * 2.0 / d);
  expectOneSpike(out[1], cap, std::pow(10.0, -0.1) * 2.0 / d);
}

// Filter 1 is a high-pass, filter 2 a low-pass: a constant input dies away
// through the first and comes through the second.
TEST(suOutputPoint, FiltersShapeWhatThePointHears) {
  struct Case {
    const char* name;
    bool on1, on2;
    double steady;  // of the linear gain
  } cases[] = {
      {"none", false, false, 1.0},
      {"high-pass", true, false, 0.0},
      {"low-pass", false, true, 1.0},
      {"both", true, true, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    suRoomParams room;
    suOutputPoint p("01", 0.0, -2.0, 1.0);
    p.filter1On = c.on1;
    p.filter2On = c.on2;
    ASSERT_TRUE(p.setFormat(44100.0, room.maxDelay));
    ASSERT_TRUE(p.prepare(room));
    const int n = 20000;
    std::vector<double> l(n, 0.0), r(n, 0.0), one(n, 1.0);
    p.process(l.data(), r.data(), one.data(), one.data(), n, 1.0);
    EXPECT_NEAR(c.steady * p.linearGainLeft, l[n - 1], 1e-4);
    EXPECT_NEAR(c.steady * p.linearGainRight, r[n - 1], 1e-4);
  }
}

// A copy taken while an impulse travels through the lines delivers it at
// the same frame; the computed gains and the rate are not copied.
TEST(suOutputPoint, CopyCarriesTheSoundInTheDelayLines) {
  suRoomParams room;
  suOutputPoint a("01", -0.5, -3.0, 1.0);
  ASSERT_TRUE(a.setFormat(44100.0, room.maxDelay));
  ASSERT_TRUE(a.prepare(room));
  std::vector<double> l(300, 0.0), r(300, 0.0), in(300, 0.0);
  in[0] = 1.0;
  a.process(l.data(), r.data(), in.data(), in.data(), 300, 1.0);
  suOutputPoint* b = a.clone();
  ASSERT_NE(nullptr, b);
  EXPECT_EQ(440.0, b->sampleRate);
  EXPECT_EQ(1.0, b->linearGainLeft);
  EXPECT_EQ(a.delayLeft, b->delayLeft);
  EXPECT_EQ(a.gainRight, b->gainRight);
  std::vector<double> al(300, 0.0), ar(300, 0.0), bl(300, 0.0), br(300, 0.0), zero(300, 0.0);
  a.process(al.data(), ar.data(), zero.data(), zero.data(), 300, 1.0);
  b->process(bl.data(), br.data(), zero.data(), zero.data(), 300, 1.0);
  expectOneSpike(al, 389 - 300, a.linearGainLeft);
  expectOneSpike(bl, 389 - 300, 1.0);
  expectOneSpike(ar, 410 - 300, a.linearGainRight);
  expectOneSpike(br, 410 - 300, 1.0);
  delete b;
}

suOutputPoint* named(const char* name) { return new suOutputPoint(name, 0.0, 0.0, 1.0); }

TEST(suRoomItemList, UniqueNameIsTheLowestFreeNumber) {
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
      {{"01", "01"}, "02"},       // a number used twice is one number
      {{"2", "10", "1"}, "03"},   // numbers, not texts: "10" is no gap
      {{"01", "03", "02", "04"}, "05"},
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

// Points keep their objects as they move: insertAt and take never copy, and
// only deleteAt deletes.
TEST(suRoomItemList, InsertTakeAndDeleteByIndex) {
  suRoomItemList list;
  suOutputPoint* l = list.append(named("L"));
  suOutputPoint* r = list.append(named("R"));
  EXPECT_EQ(0, list.indexOf(l));
  EXPECT_EQ(1, list.indexOf(r));
  suOutputPoint stray;
  EXPECT_EQ(-1, list.indexOf(&stray));
  EXPECT_EQ(-1, list.indexOf(nullptr));

  suOutputPoint* c = named("C");
  EXPECT_EQ(c, list.insertAt(1, c));
  suOutputPoint* e = named("E");
  EXPECT_EQ(e, list.insertAt(3, e));  // at the count: appended
  ASSERT_EQ(4, list.count());
  const char* order[] = {"L", "C", "R", "E"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(order[i], str(list.at(i)->name));
  // An index outside 0 .. count is refused (the point deleted, logged).
  EXPECT_EQ(nullptr, list.insertAt(5, named("x")));
  EXPECT_EQ(nullptr, list.insertAt(-1, named("y")));
  EXPECT_EQ(nullptr, list.insertAt(0, nullptr));
  EXPECT_EQ(4, list.count());

  EXPECT_EQ(c, list.take(1));
  EXPECT_EQ(3, list.count());
  EXPECT_EQ(-1, list.indexOf(c));
  EXPECT_EQ(nullptr, list.take(3));
  EXPECT_EQ(nullptr, list.take(-1));
  EXPECT_EQ(c, list.insertAt(0, c));  // taken points are the caller's to put back
  EXPECT_EQ("C", str(list.at(0)->name));

  EXPECT_TRUE(list.deleteAt(3));
  EXPECT_FALSE(list.deleteAt(3));
  EXPECT_FALSE(list.deleteAt(-1));
  ASSERT_EQ(3, list.count());
  EXPECT_EQ(r, list.at(2));
}

}  // namespace
