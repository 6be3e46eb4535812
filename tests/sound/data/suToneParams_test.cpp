/*
 * Checks suToneParams, a set of tone settings reached through integer identifiers. Values go in by
 * three doors: setValue clamps to the identifier's bounds, setScaled converts from a 0 .. 127
 * scale, and setSwitch holds on/off states; value, scaled and switchValue read them back. The
 * setters answer true even for identifiers they do nothing with, so the tests judge by what can be
 * read afterwards. Table tests that write build a fresh set for each row, so no row sees the
 * writes of another.
 */
#include "suToneParams.h"

#include <gtest/gtest.h>

#include <limits>

// The parameter table: bounds and default of every identifier, unknown ones
// 0 .. 0 with default 0; a new set holds the defaults.
TEST(suToneParams, TableOfBoundsAndDefaults) {
  struct {
    int id;
    double minimum, maximum, defaultValue;
  } cases[] = {
      {1, -64, 64, 0},  {3, -64, 64, 0},   {5, -64, 64, 0},    {11, 0, 1, 0.5}, {14, 0.5, 20, 6},
      {16, 0, 30, 0.5}, {17, 0, 30, 0.5},  {18, -1, 1, 0},     {20, 0, 30, 0.2}, {21, 0, 30, 0.5},
      {22, -1, 1, 0},   {27, 0, 1, 1},     {37, 0, 1, 1},      {48, 0, 1, 1},    {59, 0, 1, 1},
      {0, 0, 0, 0},     {6, 0, 0, 0},      {10, 0, 0, 0},      {15, 0, 0, 0},    {19, 0, 0, 0},
      {28, 0, 0, 0},    {38, 0, 0, 0},     {69, 0, 0, 0},      {99, 0, 0, 0},    {-1, 0, 0, 0},
  };
  suToneParams p;
  for (auto& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(c.minimum, p.minimum(c.id));
    EXPECT_EQ(c.maximum, p.maximum(c.id));
    EXPECT_EQ(c.defaultValue, p.defaultValue(c.id));
    EXPECT_EQ(c.defaultValue, p.value(c.id));
  }
  EXPECT_EQ(69, p.rootKey);
  EXPECT_EQ(1.0, p.factor);
}

// setValue clamps to the identifier's bounds and value reads it back.
TEST(suToneParams, SetValueClampsToTheBounds) {
  // Comparisons with NaN are false, so the way the clamp is written decides where it ends up. It
  // must come out at the lower bound: 0.5 for 14, 0 for 27.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct {
    int id;
    double in, stored;
  } cases[] = {
      {14, 0.1, 0.5},   {14, 25, 20},    {14, 7.25, 7.25}, {16, 45, 30},   {16, -3, 0},
      {17, 12.5, 12.5}, {20, 31, 30},    {21, 0.75, 0.75}, {18, -2, -1},   {22, 0.3, 0.3},
      {1, -100, -64},   {5, 65, 64},     {3, -12.5, -12.5}, {11, 0.25, 0.25}, {11, 2, 1},
      {27, 0.4, 0.4},   {37, -0.1, 0},   {48, 1.5, 1},     {59, 0.2, 0.2}, {14, nan, 0.5},
      {27, nan, 0},     {99, 5, 0},      {6, 5, 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.id << " " << c.in);
    suToneParams p;
    EXPECT_TRUE(p.setValue(c.id, c.in));
    EXPECT_EQ(c.stored, p.value(c.id));
  }
}

// Each identifier reaches its own field, and no other.
TEST(suToneParams, IdentifiersReachTheirFields) {
  suToneParams p;
  // Identifiers 1 to 5 address offsets[0] to offsets[4], so 2 lands in offsets[1].
  p.setValue(2, 10);
  p.setValue(11, 0.3);
  p.setValue(14, 9);
  p.setValue(16, 1.5);
  p.setValue(17, 2.5);
  p.setValue(18, -0.25);
  p.setValue(20, 3.5);
  p.setValue(21, 4.5);
  p.setValue(22, 0.25);
  p.setValue(27, 0.6);
  p.setValue(37, 0.7);
  p.setValue(48, 0.8);
  p.setValue(59, 0.9);
  EXPECT_EQ(10, p.offsets[1]);
  EXPECT_EQ(0, p.offsets[0]);
  EXPECT_EQ(0.3, p.ramps[0].end);
  EXPECT_EQ(9, p.modRate);
  EXPECT_EQ(1.5, p.ramps[0].delay);
  EXPECT_EQ(2.5, p.ramps[0].rampTime);
  EXPECT_EQ(-0.25, p.ramps[0].rampCurve);
  EXPECT_EQ(3.5, p.ramps[0].releaseDelay);
  EXPECT_EQ(4.5, p.ramps[0].releaseTime);
  EXPECT_EQ(0.25, p.ramps[0].releaseCurve);
  EXPECT_EQ(0.6, p.ramps[2].end);
  EXPECT_EQ(0.7, p.accent);
  EXPECT_EQ(0.8, p.tone);
  EXPECT_EQ(0.9, p.noise);
  // 11 and 16 to 22 belong to ramps[0] and 27 to ramps[2], so the delays of the other ramps must
  // still be at their default.
  for (int r : {1, 3, 4, 5}) EXPECT_EQ(0.5, p.ramps[r].delay) << r;
  EXPECT_EQ(0.0, p.ramps[1].end);
}

// The 0 .. 127 scales both ways: n to value through setScaled, value to n
// (half up) through scaled; identifiers without a scale give 0.
TEST(suToneParams, ScaledValuesBothWays) {
  struct {
    int id, n;
    double stored;
    int back;
  } cases[] = {
      {27, 127, 1.0, 127},           {27, 0, 0.0, 0},           {37, 64, 64 / 127.0, 64},
      {48, 1, 1 / 127.0, 1},         {59, 200, 1.0, 127},       {59, -5, 0.0, 0},
      {16, 0, 0.5, 0},               {16, 63, 4.5, 63},         {16, 127, 127 * 4 / 63.0 + 0.5, 127},
      {20, 10, 10 * 4 / 63.0 + 0.5, 10}, {17, 0, 0.0, 0},       {17, 127, 4.0, 127},
      {21, 50, 50 * 4 / 127.0, 50},  {16, 1000, 30.0, 465},     {16, -20, 0.0, -7},
  };
  // Identifiers 27, 37, 48 and 59 store n / 127. 17 and 21 store n x 4 / 127; 16 and 20 store n x
  // 4 / 63 + 0.5. The result is then clamped, so the way back can leave 0 .. 127: 1000 on 16 gives
  // 63.99, held to 30, and (30 - 0.5) x 63 / 4 + 0.5 = 465.1 reads back as 465.
  for (auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.id << " " << c.n);
    suToneParams p;
    EXPECT_TRUE(p.setScaled(c.id, c.n));
    EXPECT_DOUBLE_EQ(c.stored, p.value(c.id));
    EXPECT_EQ(c.back, p.scaled(c.id));
  }
  suToneParams p;
  EXPECT_NEAR(0.50394, p.setScaled(37, 64) ? p.value(37) : -1, 1e-5);
  // 11 and 14 hold non-zero defaults, 0.5 and 6, and still read 0 here.
  for (int id : {1, 11, 14, 18, 99}) EXPECT_EQ(0, p.scaled(id)) << id;
  // Defaults on the scales.
  EXPECT_EQ(127, p.scaled(27));
  // 0.5 is the zero point of this scale, whereas on 17 the same default gives 0.5 x 127 / 4 + 0.5
  // = 16.375, cut to 16.
  EXPECT_EQ(0, p.scaled(16));
  EXPECT_EQ(16, p.scaled(17));
  EXPECT_EQ(-4, p.scaled(20));  // (0.2 - 0.5) x 63 / 4 + 0.5 = -4.225, truncated
}

TEST(suToneParams, ScaleRanges) {
  suToneParams p;
  for (int id : {27, 37, 48, 59}) {
    EXPECT_EQ(127, p.scaledMax(id)) << id;
    EXPECT_EQ(127, p.scaledMaxAlt(id)) << id;
  }
  // 16 and 17 do convert through setScaled and scaled, yet report a maximum of 0, so scaledMax
  // does not tell whether an identifier has a scale.
  for (int id : {0, 1, 10, 16, 17, 99}) {
    EXPECT_EQ(0, p.scaledMax(id)) << id;
    EXPECT_EQ(0, p.scaledMaxAlt(id)) << id;
    EXPECT_EQ(0, p.scaledMin(id)) << id;
    EXPECT_EQ(0, p.scaledMinAlt(id)) << id;
  }
}

// Switches 10, 15, 19 hold 0 or 1; setValue does not reach them, setScaled
// of an unscaled identifier does; value shows 15 and 19, never 10.
TEST(suToneParams, Switches) {
  struct {
    int id, n, stored;
    double value;
  } cases[] = {
      {10, 5, 1, 0.0}, {10, -3, 0, 0.0}, {15, 1, 1, 1.0}, {15, 9, 1, 1.0},
      {19, 1, 1, 1.0}, {19, 0, 0, 0.0}, {11, 1, 0, 0.5}, {99, 1, 0, 0.0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.id << " " << c.n);
    suToneParams p;
    EXPECT_EQ(0, p.switchMin(c.id));
    EXPECT_EQ(0, p.switchMinAlt(c.id));
    // 5 and 9 become 1 and -3 becomes 0. For 11 and 99 the call changes nothing: 11 keeps its
    // default of 0.5.
    EXPECT_TRUE(p.setSwitch(c.id, c.n));
    EXPECT_EQ(c.stored, p.switchValue(c.id));
    EXPECT_EQ(c.value, p.value(c.id));
  }
  suToneParams p;
  for (int id : {10, 15, 19}) EXPECT_EQ(1, p.switchMax(id)) << id;
  for (int id : {11, 16, 27, 99}) EXPECT_EQ(0, p.switchMax(id)) << id;

  EXPECT_TRUE(p.setValue(10, 1));
  EXPECT_TRUE(p.setValue(15, 1));
  EXPECT_EQ(0, p.switchValue(10));
  EXPECT_EQ(0, p.switchValue(15));

  p.setSwitch(10, 5);
  // 10 is kept in the switches array, 15 and 19 in the first ramp record, which is why reset()
  // clears 10 but leaves 15 set.
  EXPECT_EQ(1, p.switches[0]);
  EXPECT_EQ(0.0, p.value(10));
  EXPECT_EQ(1, p.switchValue(10));

  EXPECT_TRUE(p.setScaled(15, 1));
  EXPECT_EQ(1, p.ramps[0].rampInEnabled);
  EXPECT_EQ(1.0, p.value(15));
  EXPECT_TRUE(p.setScaled(19, 1));
  EXPECT_EQ(1, p.ramps[0].rampOutEnabled);
}

// Reset brings back the addressed values and switch bytes but keeps the
// record times, curves and switches edited since construction.
TEST(suToneParams, ResetKeepsRecordSettings) {
  suToneParams p;
  EXPECT_EQ(0.5, p.ramps[0].delay);
  EXPECT_EQ(0.5, p.ramps[0].rampTime);
  EXPECT_EQ(0.2, p.ramps[0].releaseDelay);
  EXPECT_EQ(0.5, p.ramps[0].releaseTime);
  EXPECT_EQ(0.5, p.ramps[0].end);
  EXPECT_EQ(0.0, p.ramps[1].end);
  EXPECT_EQ(1.0, p.ramps[2].end);
  for (int r : {3, 4, 5}) {
    EXPECT_EQ(0.0, p.ramps[r].start) << r;
    EXPECT_EQ(0.0, p.ramps[r].end) << r;
  }

  p.rootKey = 60;
  p.factor = 2.0;
  p.setValue(14, 3);
  p.setValue(4, 8);
  p.setValue(27, 0.25);
  p.setValue(37, 0.5);
  p.setValue(16, 7);
  p.setValue(21, 9);
  p.setSwitch(15, 1);
  p.setSwitch(10, 1);
  p.switches[5] = 1;
  p.ramps[0].start = 0.125;
  p.ramps[1].end = 0.5;
  p.ramps[3].start = 0.5;
  p.ramps[4].rampCurve = 0.5;
  ASSERT_TRUE(p.reset());

  EXPECT_EQ(69, p.rootKey);
  EXPECT_EQ(1.0, p.factor);
  EXPECT_EQ(6.0, p.value(14));
  EXPECT_EQ(0.0, p.value(4));
  EXPECT_EQ(1.0, p.value(27));
  EXPECT_EQ(1.0, p.value(37));
  EXPECT_EQ(0, p.switchValue(10));
  EXPECT_EQ(0, p.switches[5]);
  EXPECT_EQ(0.0, p.ramps[1].end);
  EXPECT_EQ(0.0, p.ramps[3].start);
  // Kept.
  EXPECT_EQ(7.0, p.ramps[0].delay);
  EXPECT_EQ(9.0, p.ramps[0].releaseTime);
  EXPECT_EQ(1, p.switchValue(15));
  // start is not treated alike in all records: that of ramps[3] went back to 0 above, that of
  // ramps[0] stays.
  EXPECT_EQ(0.125, p.ramps[0].start);
  EXPECT_EQ(0.5, p.ramps[4].rampCurve);
}

// Defaults come through the virtual defaultValue, so a derived set that
// overrides it resets to its own values.
TEST(suToneParams, ResetReadsDefaultsVirtually) {
  struct Derived : suToneParams {
    double defaultValue(int id) const override { return id == 14 ? 11.0 : id == 39 ? 0.75 : suToneParams::defaultValue(id); }
  } d;
  // reset() has to be called here: while the base constructor runs, a virtual call reaches the
  // base version, so construction alone cannot pick up the overridden defaults. 14 addresses
  // modRate and 39 ramps[3].end.
  d.reset();
  EXPECT_EQ(11.0, d.modRate);
  EXPECT_EQ(0.75, d.ramps[3].end);
}

TEST(suToneParams, CopyFromTakesEveryField) {
  suToneParams a;
  a.rootKey = 48;
  a.factor = 0.5;
  a.setValue(14, 2);
  a.setValue(37, 0.1);
  a.setValue(48, 0.2);
  a.setValue(59, 0.3);
  for (int i = 1; i <= 5; ++i) a.setValue(i, i * 3.0);
  // Alternating 0 and 1, and values that differ from ramp to ramp, make a swapped or skipped
  // element show.
  for (int i = 0; i < 6; ++i) a.switches[i] = static_cast<uint8_t>(i & 1);
  for (int r = 0; r < 6; ++r) {
    a.ramps[r].start = r * 0.1;
    a.ramps[r].releaseCurve = -r * 0.1;
    a.ramps[r].setRampTime(r + 1.0);
  }
  suToneParams b;
  ASSERT_TRUE(b.copyFrom(a));
  EXPECT_EQ(48, b.rootKey);
  EXPECT_EQ(0.5, b.factor);
  EXPECT_EQ(2.0, b.modRate);
  EXPECT_EQ(0.1, b.accent);
  EXPECT_EQ(0.2, b.tone);
  EXPECT_EQ(0.3, b.noise);
  // offsets[i] was written through identifier i + 1.
  for (int i = 0; i < 5; ++i) EXPECT_EQ((i + 1) * 3.0, b.offsets[i]) << i;
  for (int i = 0; i < 6; ++i) EXPECT_EQ(i & 1, b.switches[i]) << i;
  for (int r = 0; r < 6; ++r) {
    // Exact comparison works because the same expression yields the same double on both sides.
    EXPECT_EQ(r * 0.1, b.ramps[r].start) << r;
    EXPECT_EQ(-r * 0.1, b.ramps[r].releaseCurve) << r;
    EXPECT_EQ(r + 1.0, b.ramps[r].rampTime) << r;
  }
  EXPECT_TRUE(b.refresh());
}
