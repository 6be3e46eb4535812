/*
 * These tests check a breath mark whose look depends on two values: the row it starts on and a
 * bracket flag. The row picks the side, and with it the glyph and its vertical code; the flag adds
 * a glyph on either side of the mark. The flag is reached as parameter 1, through a check-box row
 * and in the binary record, but not through item text, whose keys are all ignored.
 */
#include "qocItemBreath.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qocItemDrawRecorder.h"
#include "qocItemFactory.h"
#include "qocItemParamList.h"
#include "qocPropCheck.h"

namespace {

TEST(qocItemBreath, MarkAndVerticalCodeFollowTheRowWithBrackets) {
  // Test font glyphs are 8 wide (extents 4 either side), the unit 4: the
  // brackets stand 4 + 4 / 3 = 5 outside the mark's centre.
  const struct {
    // Row 0 belongs with the negative rows: side -1, glyph 329, vertical code 6. Rows from 1 up
    // give side 1, glyph 331 and code 5, and the brackets take the same code as the mark.
    int row;
    int bracket;
    std::vector<qocDrawCall> calls;
  } cases[] = {
      {0, 0, {glyphCall(50, 9, 329, 4, 6)}},
      {-4, 0, {glyphCall(50, 9, 329, 4, 6)}},
      {1, 0, {glyphCall(50, 9, 331, 4, 5)}},
      {3, 0, {glyphCall(50, 9, 331, 4, 5)}},
      {0, 1, {glyphCall(50, 9, 329, 4, 6), glyphCall(45, 9, 338, 2, 6),
              glyphCall(55, 9, 339, 1, 6)}},
      {3, 1, {glyphCall(50, 9, 331, 4, 5), glyphCall(45, 9, 338, 2, 5),
              glyphCall(55, 9, 339, 1, 5)}},
  };
  qocTestMusicFont font;
  for (const auto& c : cases) {
    qocItemBreath breath;
    breath.startRow = c.row;
    breath.setParam(1, c.bracket);
    EXPECT_EQ(breath.side(), c.row <= 0 ? -1 : 1);
    qocDrawRecorder drawing;
    // This glyph is put in beforehand and is missing from every expected list, so draw has to
    // empty the drawing before adding its own glyphs.
    drawing.addGlyph(0, 0, &font, 5, 4, 4, 0);
    EXPECT_EQ(breath.draw(drawing, 50, 9, &font), 0);
    EXPECT_EQ(drawing.calls, c.calls) << c.row << " " << c.bracket;
  }
}

TEST(qocItemBreath, TakesNoKeysNotEvenTheBaseOnes) {
  qocItemFactory factory;
  std::unique_ptr<qocItem> item(
      factory.createFromText("breath\tix=12\tiy=3\talign=left\tbracket=1\ttext=x"));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->startPos, 0);
  EXPECT_EQ(item->startRow, 0);
  EXPECT_EQ(item->align, 4);
  EXPECT_EQ(item->param(1), 0);
  // An ignored key still answers true, so success here does not mean that anything was stored.
  EXPECT_TRUE(item->setProperty("ix", "5"));
  EXPECT_EQ(item->startPos, 0);
  EXPECT_STREQ(item->getProperty("align").text(), "center");
}

TEST(qocItemBreath, RecordKeepsTheBracketFlag) {
  qocItemBreath breath;
  breath.setParam(1, 1);
  qoByteBuffer out;
  ASSERT_TRUE(breath.writeBinary(out));
  EXPECT_EQ(std::vector<unsigned char>(out.data, out.data + out.size),
            (std::vector<unsigned char>{1, 1}));
  // The first byte is a version. From 1 up a flag byte follows, and version 3 is read just like
  // version 1; version 0 ends after its single byte.
  const struct {
    std::vector<unsigned char> record;
    bool ok;
    int bracket;  // it was 1 before reading
    int used;
  } cases[] = {
      {{1, 0}, true, 0, 2},
      {{1, 1}, true, 1, 2},
      {{3, 0}, true, 0, 2},
      {{0}, true, 1, 1},      // version 0: no flag, it stays
      {{0, 0}, true, 1, 1},   // nor is a further byte read
      {{1}, false, 1, 1},     // cut short: refused, unchanged
      {{}, false, 1, 0},
  };
  for (const auto& c : cases) {
    qocItemBreath back;
    // Starting from 1, unlike a new item's 0, tells a flag that was left alone from one that was
    // read as 0.
    back.bracket = 1;
    qoMemReader in(c.record.data(), (int)c.record.size());
    EXPECT_EQ(back.readBinary(in), c.ok);
    EXPECT_EQ(back.param(1), c.bracket);
    // The position shows how much was consumed, which matters to whatever is read next from the
    // same reader. A lone version byte counts as used even though the record is refused.
    EXPECT_EQ(in.position, c.used);
  }
}

TEST(qocItemBreath, RowParametersAndCopies) {
  qocItemBreath breath;
  EXPECT_EQ(breath.typeCode, 48);
  EXPECT_EQ(breath.placementGroup(), 13);
  EXPECT_TRUE(breath.isFreeIncompatible());
  EXPECT_EQ(breath.adjustY2(1, 2, 3, 4), breath.adjustY(1, 2, 3, 4));
  EXPECT_EQ(breath.propertyGroup(1), 1);
  EXPECT_EQ(breath.propertyGroup(2), 0);
  qoPtrList<int> plain, grouped;
  breath.listProperties(plain);
  breath.listGroupedProperties(grouped);
  ASSERT_EQ(plain.count(), 1);
  EXPECT_EQ(plain.get(0), 1);
  ASSERT_EQ(grouped.count(), 1);
  EXPECT_EQ(grouped.get(0), 1);
  for (int number : {0, 1, 2}) EXPECT_EQ(breath.paramSwitch(number), 0);

  qocItemParamList panel;
  int nextId = 1;
  std::unique_ptr<qocPropField> row(breath.makePropertyField(panel, nextId, 1));
  qocPropCheck* check = dynamic_cast<qocPropCheck*>(row.get());
  ASSERT_NE(check, nullptr);
  EXPECT_EQ(check->number, 1);
  EXPECT_EQ(breath.makePropertyField(panel, nextId, 2), nullptr);

  // An unknown number is accepted with true but stored nowhere, and it must not spill into
  // parameter 1, which is still 0 here.
  EXPECT_TRUE(breath.setParam(2, 1));
  EXPECT_EQ(breath.param(2), 0);
  EXPECT_EQ(breath.param(1), 0);
  breath.setParam(1, 1);
  breath.startRow = 5;
  std::unique_ptr<qocItem> copy(breath.clone());
  qocItemBreath* c = dynamic_cast<qocItemBreath*>(copy.get());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->bracket, 1);
  EXPECT_EQ(c->startRow, 5);
  // The side is worked out from the start row, so a copy that lost row 5 would answer -1.
  EXPECT_EQ(c->side(), 1);
}

}  // namespace
