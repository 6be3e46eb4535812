/*
 * Checks a note mark that carries one switchable curve: which glyph it draws for its row, how its
 * curve values are clamped, and how they pass through the five-byte record. The limits belong to
 * the setter alone, so the tests treat values that were set and values that were read from a
 * record differently. No score is needed; the items stand alone and draw into a recorder.
 */
#include "qocItemFermata.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "qoCellKinds.h"
#include "qoMemReader.h"
#include "qocItemDrawRecorder.h"
#include "qocItemFactory.h"
#include "qocItemParamList.h"
#include "qocItemTestRows.h"
#include "qocPropCurve.h"

namespace {

TEST(qocItemFermata, NewFermataIsANoteMarkWithItsCurveOn) {
  qocItemFermata fermata;
  EXPECT_EQ(fermata.typeCode, 49);
  EXPECT_TRUE(fermata.isNoteMark());
  EXPECT_TRUE(fermata.isFreeIncompatible());
  EXPECT_EQ(fermata.paramSwitch(1), 1);
  EXPECT_EQ(fermata.paramPoint(1, 3), 100);
  EXPECT_EQ(fermata.paramPoint(1, 4), 50);
  EXPECT_EQ(fermata.paramPoint(1, 5), 0);
}

TEST(qocItemFermata, GlyphByRow) {
  qocTestMusicFont font;
  // Only a row above 0 changes the glyph, to 316; row 0 and negative rows share 311. The alignment
  // is passed on to the glyph call and plays no part in the choice.
  const struct {
    int row, align, glyph;
  } cases[] = {{0, 4, 311}, {-5, 4, 311}, {1, 4, 316}, {4, 1, 316}, {-1, 2, 311}};
  for (const auto& c : cases) {
    qocItemFermata fermata;
    fermata.startRow = c.row;
    fermata.align = c.align;
    qocDrawRecorder drawing;
    EXPECT_EQ(fermata.draw(drawing, 3, 9, &font), 0) << c.row;
    EXPECT_EQ(drawing.calls, std::vector<qocDrawCall>{glyphCall(3, 9, c.glyph, c.align, 4)}) << c.row;
  }
  // Without a font there is no glyph: nothing drawn, 1.
  qocItemFermata fermata;
  qocDrawRecorder drawing;
  EXPECT_EQ(fermata.draw(drawing, 0, 0, nullptr), 1);
  EXPECT_EQ(drawing.items.count(), 0);
}

// The curve is held to 0..100 (the rate to -100..100): an end of 200
// stores 100 and reads back as 100.
TEST(qocItemFermata, CurveIsHeldToItsRow) {
  const struct {
    int point, value, kept;
  } cases[] = {{3, 200, 100}, {4, 200, 100}, {4, -56, 0}, {3, 70, 70}, {5, -150, -100}, {5, 30, 30}};
  for (const auto& c : cases) {
    qocItemFermata fermata;
    fermata.setParamPoint(1, c.point, c.value);
    EXPECT_EQ(fermata.paramPoint(1, c.point), c.kept) << c.point << " " << c.value;
    // Once clamped, a value fits a signed byte, so it survives the record unchanged: -150 is kept
    // as -100 and comes back as -100.
    std::vector<unsigned char> record = recordOf(fermata);
    qocItemFermata back;
    qoMemReader in(record.data(), (int)record.size());
    ASSERT_TRUE(back.readBinary(in));
    EXPECT_EQ(back.paramPoint(1, c.point), c.kept) << c.point << " " << c.value;
  }
  qocItemFermata fermata;
  // Only parameter 1 exists. Its neighbours on both sides accept a value, drop it and read 0, and
  // parameter 1 must keep its defaults.
  for (int n : {0, 2}) {
    EXPECT_TRUE(fermata.setParamSwitch(n, 0));
    EXPECT_TRUE(fermata.setParamPoint(n, 3, 9));
    EXPECT_EQ(fermata.paramSwitch(n), 0);
    EXPECT_EQ(fermata.paramPoint(n, 3), 0);
  }
  EXPECT_EQ(fermata.paramPoint(1, 3), 100);
  EXPECT_EQ(fermata.paramSwitch(1), 1);
}

TEST(qocItemFermata, RecordRoundTripsByteForByte) {
  qocItemFermata fermata;
  fermata.setParamSwitch(1, 0);
  fermata.setParamPoint(1, 3, 80);
  fermata.setParamPoint(1, 4, 20);
  fermata.setParamPoint(1, 5, -30);
  std::vector<unsigned char> record = recordOf(fermata);
  // A leading 0, the switch, both levels and the rate. The rate of -30 is stored as 256 - 30 =
  // 226, which is 0xE2.
  EXPECT_EQ(record, (std::vector<unsigned char>{0, 0, 80, 20, 0xE2}));
  qocItemFermata back;
  qoMemReader in(record.data(), (int)record.size());
  ASSERT_TRUE(back.readBinary(in));
  EXPECT_EQ(recordOf(back), record);
  std::unique_ptr<qocItem> copy(fermata.clone());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(recordOf(*copy), record);
  // A stored value outside the row is kept as stored; a short record is
  // refused.
  std::vector<unsigned char> wide = {0, 1, 0x7F, 0xC8, 0};
  qoMemReader wideIn(wide.data(), (int)wide.size());
  ASSERT_TRUE(back.readBinary(wideIn));
  // 127 is above the 100 the setter allows, and 0xC8 is 200, read as signed: 200 - 256 = -56.
  EXPECT_EQ(back.paramPoint(1, 3), 127);
  EXPECT_EQ(back.paramPoint(1, 4), -56);
  // Four bytes leave out the rate. The record's start level is 80, so still finding 127 afterwards
  // shows that a refused read stores nothing.
  qoMemReader shortIn(record.data(), 4);
  EXPECT_FALSE(back.readBinary(shortIn));
  EXPECT_EQ(back.paramPoint(1, 3), 127);
}

TEST(qocItemFermata, OneCurveRow) {
  qocItemFermata fermata;
  qoPtrList<int> basic, grouped;
  fermata.listProperties(basic);
  fermata.listGroupedProperties(grouped);
  EXPECT_EQ(basic.count(), 0);
  ASSERT_EQ(grouped.count(), 1);
  EXPECT_EQ(grouped.get(0), 1);
  EXPECT_EQ(fermata.propertyGroup(1), 14);
  EXPECT_EQ(fermata.propertyGroup(2), 0);
  qocItemParamList panel;
  int nextId = 100;
  std::unique_ptr<qocPropField> row(fermata.makePropertyField(panel, nextId, 1));
  qocPropCurve* curve = dynamic_cast<qocPropCurve*>(row.get());
  ASSERT_NE(curve, nullptr);
  EXPECT_STREQ(curve->check->text().text(), "ﾌｪﾙﾏｰﾀ");
  // The box offers the same 0 to 100 that the setter enforces; the two must change together.
  EXPECT_EQ(curve->box2->minimum, 0);
  EXPECT_EQ(curve->box2->maximum, 100);
  EXPECT_EQ(fermata.makePropertyField(panel, nextId, 2), nullptr);
  // The item keys are the base's.
  qocItemFactory factory;
  // The first word picks the class and the tab-separated keys after it go to the new item: "iy"
  // sets the row and "left" is stored as 1.
  std::unique_ptr<qocItem> item(factory.createFromText("fermata\tiy=2\talign=left"));
  ASSERT_NE(dynamic_cast<qocItemFermata*>(item.get()), nullptr);
  EXPECT_EQ(item->startRow, 2);
  EXPECT_EQ(item->align, 1);
}

}  // namespace
