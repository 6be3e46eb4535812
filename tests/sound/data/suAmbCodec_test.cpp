/*
 * Checks how an ambience, with its levels, room and output points, is written to bytes and read
 * back. The expected records are put together by hand in pointBytes and roomBytes, so a mistake
 * made alike in writer and reader cannot cancel itself out. Reading goes through a qoMemReader,
 * whose position shows how much of a record was consumed. Further tests feed the reader older
 * versions, values out of range, damaged records and a null stream. Reader and writer answer 0 for
 * success, and damage gives kDamaged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "../../base/core/qoTraceCapture.h"
#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "suAmbReader.h"
#include "suAmbWriter.h"
#include "suAmbience.h"
#include "suFxCodecTestUtil.h"
#include "suOutputPoint.h"

namespace {

std::string ambStr(const qoStr& s) { return s.text(); }

// The stored form of one point, field by field.
fxBytes pointBytes(const char* name, int enabled, double x, double y, double spread, double level, double cut1,
                   int on1, double cut2, int on2) {
  // The order and width of the fields are the stored format itself; changing either here changes
  // what the tests demand of the codec.
  fxBytes b;
  b.u8(0).text(name).u8(enabled).f64(x).f64(y).f64(spread).f64(level).f64(cut1).u8(on1).f64(cut2).u8(on2);
  return b;
}

fxBytes roomBytes(int version, double ears, double radius, double speed, double a, double refLevel,
                  double refDistance, double extra) {
  // The version byte comes first because it decides how the reader takes the reference distance.
  fxBytes b;
  b.u8(version).f64(ears).f64(radius).f64(speed).f64(a).f64(refLevel).f64(refDistance).f64(extra);
  return b;
}

// An ambience with every stored value away from its default.
void fillAmbience(suAmbience& amb) {
  // Brings in the two default points, L and R; without it at(1) below would have no point to
  // change.
  amb.resetToDefault();
  amb.setLevel1(0.75);
  amb.setLevel2(0.5);
  amb.setLevel3(0.25);
  amb.room.setEarSpacing(0.3);
  amb.room.setRoomRadius(25.0);
  amb.room.setSpeedOfSound(330.0);
  amb.room.setExtraValueA(3.0);
  amb.room.setReferenceLevel(-2.0);
  amb.room.setReferenceDistance(1.5);
  amb.room.setExtraDistance(10.0);
  suOutputPoint* p = amb.points.at(1);
  p->enabled = false;
  p->position.set(4.0, -6.0, 1.0);
  p->setSpread(-0.25);
  p->setLevel(0.5);
  p->setCutoff1(120.0);
  p->filter1On = true;
  p->setCutoff2(1800.0);
  p->filter2On = true;
  amb.name = "Hall";
}

fxBytes filledAmbienceBytes() {
  fxBytes b;
  // These values must stay in step with fillAmbience. Point L is left untouched there, so its
  // record shows the default values, while R carries the changed ones.
  b.u8(1).f64(0.75).f64(0.5).f64(0.25);
  b.add(roomBytes(1, 0.3, 25.0, 330.0, 3.0, -2.0, 1.5, 10.0));
  b.u8(0).i16(2);
  b.add(pointBytes("L", 1, -15.0, -2.0, 0.0, 0.0, 500.0, 0, 1000.0, 0));
  b.add(pointBytes("R", 0, 4.0, -6.0, -0.25, 0.5, 120.0, 1, 1800.0, 1));
  b.text("Hall");
  return b;
}

TEST(suAmbCodec, AmbienceRoundTripsByteForByte) {
  suAmbience amb;
  fillAmbience(amb);
  suAmbWriter writer;
  qoByteBuffer out;
  ASSERT_EQ(0, writer.writeAmbience(&out, amb));
  EXPECT_EQ(filledAmbienceBytes().bytes, fxBufferBytes(out));

  suAmbience back;
  back.resetToDefault();
  // The name must come from the record: if reading left the old point as it was, "stale" would be
  // written out again and the final byte comparison would fail.
  back.points.at(0)->name = "stale";
  qoMemReader in(out.data, out.size);
  suAmbReader reader;
  ASSERT_EQ(0, reader.readAmbience(&in, back));
  EXPECT_EQ(out.size, in.position);
  EXPECT_FALSE(in.failed);
  ASSERT_EQ(2, back.points.count());
  EXPECT_EQ("Hall", ambStr(back.name));
  // Exact comparison is right here: the doubles are stored whole, and these values lie inside the
  // ranges of the setters.
  EXPECT_EQ(0.3, back.room.earSpacing);
  EXPECT_EQ(25.0, back.room.roomRadius());
  // The delay cap follows the stored room; the disabled point is left out
  // of the enabled list, and the points were placed in the room.
  EXPECT_EQ((25.0 + 10.0) / 330.0, back.room.maxDelay);
  ASSERT_EQ(1, back.enabledPoints.count());
  EXPECT_EQ(back.points.at(0), back.enabledPoints.get(0));
  // The ears sit half of the 0.3 spacing from the middle, so the left ear is at x = -0.15. Point L
  // at (-15, -2) is then 14.85 across and 2 along from it, and the distance divided by 330 gives
  // the delay.
  EXPECT_NEAR(std::hypot(14.85, 2.0) / 330.0, back.points.at(0)->delayLeft, 1e-12);

  // Writing the result again also covers the fields that are not compared one by one above.
  qoByteBuffer again;
  ASSERT_EQ(0, writer.writeAmbience(&again, back));
  EXPECT_EQ(fxBufferBytes(out), fxBufferBytes(again));
}

TEST(suAmbCodec, AnAmbienceWithoutPointsStoresAnEmptyList) {
  suAmbience amb;
  qoByteBuffer out;
  suAmbWriter writer;
  ASSERT_EQ(0, writer.writeAmbience(&out, amb));
  fxBytes want;
  want.u8(1).f64(1.0).f64(1.0).f64(0.5).add(roomBytes(1, 1.0, 20.0, 340.0, 4.0, -1.0, 2.0, 20.0));
  want.u8(0).i16(0).text("default");
  EXPECT_EQ(want.bytes, fxBufferBytes(out));

  suAmbience back;
  // Gives the target two points, so a stored count of 0 must empty the list and not merely add
  // nothing.
  back.resetToDefault();
  qoMemReader in(out.data, out.size);
  suAmbReader reader;
  ASSERT_EQ(0, reader.readAmbience(&in, back));
  EXPECT_EQ(0, back.points.count());
  EXPECT_EQ(0, back.enabledPoints.count());
}

TEST(suAmbCodec, OlderRecordsRead) {
  suAmbReader reader;
  // Ambience version 0 has no name: the ambience keeps its own.
  {
    fxBytes b;
    b.u8(0).f64(0.5).f64(0.5).f64(0.5).add(roomBytes(1, 1.0, 20.0, 340.0, 4.0, -1.0, 2.0, 20.0));
    b.u8(0).i16(1).add(pointBytes("01", 1, 1.0, -3.0, 0.0, 0.0, 500.0, 0, 1000.0, 0));
    suAmbience amb;
    amb.name = "mine";
    qoMemReader in(b.bytes.data(), b.size());
    ASSERT_EQ(0, reader.readAmbience(&in, amb));
    // The record ends with its last point, so stopping exactly here shows that no name was looked
    // for.
    EXPECT_EQ(b.size(), in.position);
    EXPECT_EQ("mine", ambStr(amb.name));
    EXPECT_EQ(0.5, amb.level1);
    ASSERT_EQ(1, amb.points.count());
    EXPECT_EQ(-3.0, amb.points.at(0)->position.y);
  }
  // Room version 0 stores the reference distance 20 times smaller.
  struct Case {
    int version;
    // Version 0 turns 0.1 into 0.1 * 20 = 2.0, while version 1 keeps 0.1. A stored 0.0 stays 0
    // after scaling and is then raised to the lower limit of 0.01.
    double stored, want;
  } cases[] = {{0, 0.1, 2.0}, {1, 0.1, 0.1}, {0, 0.0, 0.01}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "version " << c.version << " stored " << c.stored);
    fxBytes b = roomBytes(c.version, 1.0, 20.0, 340.0, 4.0, -1.0, c.stored, 20.0);
    suRoomParams room;
    // Set to values of the test's own, so that a reader resetting the room would be noticed.
    room.listenerHeight = 1.8;
    room.extraValueB = 3.0;
    qoMemReader in(b.bytes.data(), b.size());
    ASSERT_EQ(0, reader.readRoomParams(&in, room));
    EXPECT_NEAR(c.want, room.referenceDistance, 1e-12);
    // Not stored: kept.
    EXPECT_EQ(1.8, room.listenerHeight);
    EXPECT_EQ(3.0, room.extraValueB);
  }
}

TEST(suAmbCodec, StoredValuesGoThroughTheSetters) {
  // The program never writes these; a damaged file must not make a room
  // that divides by 0 or a point with unbounded gain.
  fxBytes b = roomBytes(1, 0.0, 0.0, 0.0, 0.0, 50.0, -4.0, 1000.0);
  suRoomParams room;
  suAmbReader reader;
  qoMemReader in(b.bytes.data(), b.size());
  ASSERT_EQ(0, reader.readRoomParams(&in, room));
  // Each value lands on the nearer end of its range: the spacing of 0 rises to 0.01, the level of
  // 50 falls to 0 and the extra distance of 1000 falls to 100.
  EXPECT_EQ(0.01, room.earSpacing);
  EXPECT_EQ(1.0, room.roomRadius());
  EXPECT_EQ(100.0, room.speedOfSound);
  EXPECT_EQ(0.5, room.extraValueA);
  EXPECT_EQ(0.0, room.referenceLevel);
  EXPECT_EQ(0.01, room.referenceDistance);
  EXPECT_EQ(100.0, room.extraDistance);
  // Follows from the limited values and not the stored ones: (1.0 + 100.0) / 100.0 = 1.01.
  EXPECT_EQ(1.01, room.maxDelay);

  fxBytes p = pointBytes("x", 1, 2.0, -2.0, 1000.0, 1000.0, 0.0, 1, 1e9, 1);
  suOutputPoint point;
  qoMemReader pin(p.bytes.data(), p.size());
  ASSERT_EQ(0, reader.readRoomItem(&pin, point));
  EXPECT_EQ(1.0, point.spread);
  EXPECT_EQ(1.0, point.level);
  EXPECT_EQ(10.0, point.cutoff1);
  EXPECT_EQ(2000.0, point.cutoff2);
  // Works out gain and delay from the limited point in the limited room, where an unchecked 0 or
  // huge value would show up as infinity or NaN.
  point.prepare(room);
  EXPECT_TRUE(std::isfinite(point.linearGainLeft));
  EXPECT_TRUE(std::isfinite(point.delayLeft));
}

TEST(suAmbCodec, DamagedRecordsEndWith43AndCreateNothing) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  fxBytes goodRoom = roomBytes(1, 1.0, 20.0, 340.0, 4.0, -1.0, 2.0, 20.0);
  struct Case {
    const char* what;
    fxBytes bytes;
    // The list starts with two points. 2 in the first two cases means the damage was met before
    // the list was touched; 0 means the old points were dropped and no new one was made, even
    // where one complete point was present.
    int pointsAfter;
  } cases[] = {
      {"NaN level", fxBytes().u8(1).f64(nan).f64(1.0).f64(0.5), 2},
      {"NaN room value", fxBytes().u8(1).f64(1.0).f64(1.0).f64(0.5).add(roomBytes(1, 1.0, 20.0, nan, 4.0, -1.0,
                                                                                 2.0, 20.0)),
       2},
      {"count past the bytes", fxBytes().u8(1).f64(1.0).f64(1.0).f64(0.5).add(goodRoom).u8(0).i16(60000), 0},
      {"one point short", fxBytes().u8(1).f64(1.0).f64(1.0).f64(0.5).add(goodRoom).u8(0).i16(2).add(
                              pointBytes("a", 1, 0.0, 0.0, 0.0, 0.0, 500.0, 0, 1000.0, 0)),
       0},
      // The points read before the damage stay in the list.
      {"infinite x", fxBytes().u8(1).f64(1.0).f64(1.0).f64(0.5).add(goodRoom).u8(0).i16(2).add(
                         pointBytes("a", 1, 0.0, 0.0, 0.0, 0.0, 500.0, 0, 1000.0, 0)).add(
                         pointBytes("b", 1, inf, 0.0, 0.0, 0.0, 500.0, 0, 1000.0, 0)),
       2},
      {"NaN second cutoff", fxBytes().u8(1).f64(1.0).f64(1.0).f64(0.5).add(goodRoom).u8(0).i16(1).add(
                                pointBytes("a", 1, 0.0, 0.0, 0.0, 0.0, 500.0, 0, nan, 0)),
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    suAmbience amb;
    amb.resetToDefault();
    amb.name = "kept";
    qoTraceCapture log;
    qoMemReader in(c.bytes.bytes.data(), c.bytes.size());
    suAmbReader reader;
    EXPECT_EQ(int(suCodec::kDamaged), reader.readAmbience(&in, amb));
    EXPECT_EQ(c.pointsAfter, amb.points.count());
    // The name comes last in the record, so damage before it leaves the old name in place.
    EXPECT_EQ("kept", ambStr(amb.name));
    ASSERT_EQ(1u, log.messages().size());
    // find() answering 0 means the message begins with "E:", and the size check above allows one
    // message per damaged record.
    EXPECT_EQ(0u, log.messages()[0].find("E:"));
  }
}

// A null stream answers 0, the same as success, so the caller cannot tell from the answer that
// nothing was read. The two default points must survive.
TEST(suAmbCodec, WithoutAStreamNothingHappens) {
  suAmbience amb;
  amb.resetToDefault();
  suAmbWriter writer;
  suAmbReader reader;
  EXPECT_EQ(0, writer.writeAmbience(nullptr, amb));
  EXPECT_EQ(0, reader.readAmbience(nullptr, amb));
  EXPECT_EQ(0, reader.readRoomItems(nullptr, amb.points));
  EXPECT_EQ(2, amb.points.count());
}

}  // namespace
