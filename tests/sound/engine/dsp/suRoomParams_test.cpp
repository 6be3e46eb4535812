/*
 * Checks a model of a listener in a room: the limits on its stored values, the delay, level and
 * high cut a source gets at each ear, the mapping between metres and pixels, and copying. Most
 * tests start from a freshly constructed object, so their expected numbers rest on its defaults,
 * such as ears at x -0.5 and 0.5, a radius of 20 and a speed of 340. The delay cap is state of its
 * own: setters change what maxDelayTime() answers but leave the field maxDelay alone until a reset
 * or a copy.
 */
#include "suRoomParams.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(suRoomParams, DelayCapFollowsTheRoomOnlyThroughResetAndCopy) {
  suRoomParams room;
  // The time is (radius + extra distance) / speed, here (20 + 20) / 340.
  EXPECT_NEAR(40.0 / 340.0, room.maxDelayTime(), 1e-12);
  EXPECT_NEAR(0.1176, room.maxDelay, 1e-4);

  // A small room reaches the floor of 0.1 s.
  room.setRoomRadius(1.0);
  // 1 m at 340 m/s would take about 0.003 s, so the floor decides the answer.
  room.setExtraDistance(0.0);
  EXPECT_EQ(0.1, room.maxDelayTime());
  // The setters only store.
  EXPECT_NEAR(0.1176, room.maxDelay, 1e-4);

  suRoomParams other;
  other.setRoomRadius(800.0);
  other.setExtraDistance(100.0);
  other.setSpeedOfSound(100.0);
  // The setters left the other's stored cap at its default, so the copy brings 0.1176 and not the
  // 9 s its new values would give.
  room.copyFrom(other);
  EXPECT_NEAR(0.1176, room.maxDelay, 1e-4);  // copyFrom takes the other's cap as it stands
  room.reset();
  EXPECT_NEAR(0.1176, room.maxDelay, 1e-4);
  // Reset puts back the defaults, so the three values are set again; (800 + 100) / 100 is 9.
  other.reset();
  other.setRoomRadius(800.0);
  other.setExtraDistance(100.0);
  other.setSpeedOfSound(100.0);
  EXPECT_EQ(9.0, other.maxDelayTime());

  // A speed of 0 (only a direct store makes one) leaves the cap at its floor.
  other.speedOfSound = 0.0;
  EXPECT_EQ(0.1, other.maxDelayTime());
}

// Each row pairs a setter with the field it writes, so one loop serves them all. Input out of
// range moves to the nearest limit, and the setter still answers true.
TEST(suRoomParams, SettersClampToTheirRanges) {
  struct Case {
    const char* what;
    bool (suRoomParams::*set)(double);
    double suRoomParams::*field;
    double in, want;
  } cases[] = {
      {"speed low", &suRoomParams::setSpeedOfSound, &suRoomParams::speedOfSound, 50.0, 100.0},
      {"speed high", &suRoomParams::setSpeedOfSound, &suRoomParams::speedOfSound, 5000.0, 3400.0},
      {"ears 0", &suRoomParams::setEarSpacing, &suRoomParams::earSpacing, 0.0, 0.01},
      {"ears high", &suRoomParams::setEarSpacing, &suRoomParams::earSpacing, 900.0, 800.0},
      {"radius low", &suRoomParams::setRoomRadius, &suRoomParams::radius, 0.5, 1.0},
      {"radius high", &suRoomParams::setRoomRadius, &suRoomParams::radius, 1000.0, 800.0},
      {"value A", &suRoomParams::setExtraValueA, &suRoomParams::extraValueA, 0.1, 0.5},
      {"reference level", &suRoomParams::setReferenceLevel, &suRoomParams::referenceLevel, 3.0, 0.0},
      {"reference level kept", &suRoomParams::setReferenceLevel, &suRoomParams::referenceLevel, -6.0, -6.0},
      {"reference distance", &suRoomParams::setReferenceDistance, &suRoomParams::referenceDistance, 0.0,
       0.01},
      {"extra distance low", &suRoomParams::setExtraDistance, &suRoomParams::extraDistance, -1.0, 0.0},
      {"extra distance high", &suRoomParams::setExtraDistance, &suRoomParams::extraDistance, 101.0, 100.0},
      {"value B", &suRoomParams::setExtraValueB, &suRoomParams::extraValueB, -2.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    suRoomParams room;
    EXPECT_TRUE((room.*c.set)(c.in));
    EXPECT_EQ(c.want, room.*c.field);
  }
}

// Each ear lies half the spacing from the centre, so 0.4 gives x -0.2 and 0.2, and both take the
// listener's height as z.
TEST(suRoomParams, EarsSitAroundTheListener) {
  suRoomParams room;
  room.setEarSpacing(0.4);
  room.listenerHeight = 1.5;
  EXPECT_EQ(-0.2, room.leftEar().x);
  EXPECT_EQ(0.2, room.rightEar().x);
  EXPECT_EQ(1.5, room.leftEar().z);
  EXPECT_EQ(0.0, room.listenerCentre().x);
  EXPECT_EQ(1.5, room.listenerCentre().z);
}

// The path is the straight distance to the ear plus the extra path, held to at least 0, divided by
// the speed and then capped. From 1000 m the sound would need about 2.9 s and is held to 40 / 340.
TEST(suRoomParams, ArrivalTimesOverTheDistanceAndCapped) {
  struct Case {
    const char* what;
    suPoint3d source;
    double extra, left, right;
  } cases[] = {
      // Ears at (-0.5, 0, 1) and (0.5, 0, 1).
      {"3.4 m to the left ear", suPoint3d(-0.5, -3.4, 1.0), 0.0, 0.01, std::hypot(1.0, 3.4) / 340.0},
      {"extra path", suPoint3d(-0.5, -3.4, 1.0), 3.4, 0.02, (std::hypot(1.0, 3.4) + 3.4) / 340.0},
      {"negative path counts 0", suPoint3d(-0.5, 0.0, 1.0), -5.0, 0.0, 0.0},
      {"far away stops at the cap", suPoint3d(0.0, -1000.0, 1.0), 0.0, 40.0 / 340.0, 40.0 / 340.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    suRoomParams room;
    // Start values that no arrival time can have show that both outputs are written.
    double l = -1.0, r = -1.0;
    EXPECT_TRUE(room.arrivalTimes(&l, &r, c.source, c.extra));
    EXPECT_NEAR(c.left, l, 1e-12);
    EXPECT_NEAR(c.right, r, 1e-12);
  }
  suRoomParams room;
  // Stored directly because the setter would raise it to 100. The call then answers false but
  // still writes 0 to both outputs.
  room.speedOfSound = 0.0;
  double l = -1.0, r = -1.0;
  EXPECT_FALSE(room.arrivalTimes(&l, &r, suPoint3d(3.0, 0.0, 1.0), 0.0));
  EXPECT_EQ(0.0, l);
  EXPECT_EQ(0.0, r);
}

// The level is -1 - 10 x log10(path / 2): 2 m gives -1 and 20 m gives -11. A path below 1 cm
// counts as 0.01, which gives about 22, but a path pushed below 0 by the extra distance, as 2 - 5
// = -3, answers 0.
TEST(suRoomParams, LevelsFallTenDecibelsPerDecadeAndStayFiniteAtAnEar) {
  struct Case {
    const char* what;
    suPoint3d source;
    double extra, left;
  } cases[] = {
      {"2 m", suPoint3d(-0.5, -2.0, 1.0), 0.0, -1.0},
      {"20 m", suPoint3d(-0.5, -20.0, 1.0), 0.0, -11.0},
      {"2 m by the extra path", suPoint3d(-0.5, 0.0, 1.0), 2.0, -1.0},
      // At the ear the distance counts as 1 cm.
      {"at the ear", suPoint3d(-0.5, 0.0, 1.0), 0.0, -1.0 - 10.0 * std::log10(0.01 / 2.0)},
      {"within 1 cm", suPoint3d(-0.5, -0.001, 1.0), 0.0, -1.0 - 10.0 * std::log10(0.01 / 2.0)},
      {"negative path", suPoint3d(-0.5, -2.0, 1.0), -5.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    suRoomParams room;
    double l = 99.0, r = 99.0;
    EXPECT_TRUE(room.levels(&l, &r, c.source, c.extra));
    EXPECT_NEAR(c.left, l, 1e-9);
    EXPECT_TRUE(std::isfinite(r));
  }
}

// The left cut is 18000 - 4000 x and the right 18000 + 4000 x, each held to 4000 .. 20000. A
// source 1 m to the right thus gives 14000 and 22000, the latter cut to 20000.
TEST(suRoomParams, HighCutsDropOnTheEarTurnedAway) {
  struct Case {
    double x, left, right;
  } cases[] = {
      {1.0, 14000.0, 20000.0},    // right clamped from 22000
      {-1.0, 20000.0, 14000.0},
      {0.0, 18000.0, 18000.0},
      {-10.0, 20000.0, 4000.0},   // clamped from -22000
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    suRoomParams room;
    double l = 0.0, r = 0.0;
    EXPECT_TRUE(room.highCuts(&l, &r, suPoint3d(c.x, -3.0, 1.0)));
    EXPECT_EQ(c.left, l);
    EXPECT_EQ(c.right, r);
  }
}

TEST(suRoomParams, ScreenMappingBothWays) {
  suRoomParams room;
  int x = 0, y = 0;
  // 100 pixels show 20 m: 5 px per metre around (200, 150).
  EXPECT_TRUE(room.toScreen(&x, &y, 200, 150, 100, 20.0, suPoint3d(-3.0, -10.0, 1.0)));
  EXPECT_EQ(185, x);
  EXPECT_EQ(100, y);
  // A point beyond the 20 m shown answers false, yet its pixel is still written: 200 + 25 x 5 =
  // 325.
  EXPECT_FALSE(room.toScreen(&x, &y, 200, 150, 100, 20.0, suPoint3d(25.0, 0.0, 1.0)));
  EXPECT_EQ(325, x);

  // The height has no place on the screen, so fromScreen must leave z as the caller set it.
  suPoint3d p(0.0, 0.0, 1.5);
  EXPECT_TRUE(room.fromScreen(&p, 200, 150, 100, 20.0, 185, 100));
  EXPECT_EQ(-3.0, p.x);
  EXPECT_EQ(-10.0, p.y);
  EXPECT_EQ(1.5, p.z);
  // 150 pixels below the centre is 30 m, outside the 20 m shown: false again, with the position
  // still stored.
  EXPECT_FALSE(room.fromScreen(&p, 200, 150, 100, 20.0, 200, 300));
  EXPECT_EQ(30.0, p.y);

  // Zero metres or pixels map nothing: the centre and false.
  struct Zero {
    int pixels;
    double metres;
  } zeros[] = {{0, 20.0}, {100, 0.0}, {0, 0.0}};
  for (const Zero& z : zeros) {
    SCOPED_TRACE(testing::Message() << z.pixels << " px " << z.metres << " m");
    x = y = -1;
    EXPECT_FALSE(room.toScreen(&x, &y, 200, 150, z.pixels, z.metres, suPoint3d(3.0, 4.0, 1.0)));
    EXPECT_EQ(200, x);
    EXPECT_EQ(150, y);
    // Starting away from 0 proves that the centre is really written, and not left over or divided
    // into an infinity.
    suPoint3d q(7.0, 8.0, 1.0);
    EXPECT_FALSE(room.fromScreen(&q, 200, 150, z.pixels, z.metres, 250, 170));
    EXPECT_EQ(0.0, q.x);
    EXPECT_EQ(0.0, q.y);
    EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y));
  }
}

// The point is first scaled back to the radius of 20, then a y above 0 becomes 0. The last row
// fixes that order: (-40, 30) has length 50 and shrinks to (-16, 12), then to (-16, 0); cutting y
// first would give x -20.
TEST(suRoomParams, ClampSourceKeepsItInTheFrontOfTheRoom) {
  struct Case {
    suPoint3d in, want;
  } cases[] = {
      {suPoint3d(30.0, -40.0, 0.0), suPoint3d(12.0, -16.0, 0.0)},
      {suPoint3d(0.0, 5.0, 0.0), suPoint3d(0.0, 0.0, 0.0)},
      {suPoint3d(3.0, -4.0, 0.0), suPoint3d(3.0, -4.0, 0.0)},
      {suPoint3d(-40.0, 30.0, 0.0), suPoint3d(-16.0, 0.0, 0.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y);
    suRoomParams room;
    suPoint3d p = c.in;
    EXPECT_TRUE(room.clampSource(&p));
    EXPECT_NEAR(c.want.x, p.x, 1e-9);
    EXPECT_NEAR(c.want.y, p.y, 1e-9);
    EXPECT_EQ(c.want.z, p.z);
  }
}

TEST(suRoomParams, CopyAndCloneTakeAllTenValues) {
  suRoomParams a;
  a.setEarSpacing(0.3);
  a.listenerHeight = 1.7;
  a.setRoomRadius(30.0);
  a.setSpeedOfSound(330.0);
  a.setExtraValueA(2.0);
  a.setReferenceLevel(-3.0);
  a.setReferenceDistance(1.0);
  a.setExtraDistance(5.0);
  a.setExtraValueB(6.0);
  // A cap that (30 + 5) / 330 would not produce, so a clone that computed it anew instead of
  // copying it would fail.
  a.maxDelay = 0.5;
  // The caller owns the clone and has to delete it.
  suRoomParams* b = a.clone();
  ASSERT_NE(nullptr, b);
  const double suRoomParams::*fields[] = {
      &suRoomParams::earSpacing,      &suRoomParams::listenerHeight, &suRoomParams::radius,
      &suRoomParams::speedOfSound,    &suRoomParams::extraValueA,    &suRoomParams::referenceLevel,
      &suRoomParams::referenceDistance, &suRoomParams::extraDistance, &suRoomParams::extraValueB,
      &suRoomParams::maxDelay};
  for (auto f : fields) EXPECT_EQ(a.*f, b->*f);
  delete b;
}

}  // namespace
