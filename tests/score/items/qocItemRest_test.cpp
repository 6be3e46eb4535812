/*
 * Checks a rest item whose length, division and dots decide the value it is written with, and so
 * the glyph that is drawn. Values come in through item text, numbered parameters or a four-byte
 * block, and the written value is worked out again from them. Plain tests use a local factory or a
 * bare item, while the fixture sets up the global factory and score needed for rules that depend
 * on the part, such as drum rows and one-line staves. Drawing tests record glyph codes and
 * positions, with a number kept as one entry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../base/core/qoByteBufferTestUtil.h"
#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qoPtrList.h"
#include "qocItemDrawRecorder.h"
#include "qocItemFactory.h"
#include "qocItemRest.h"
#include "qocPagePartRef.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocScore.h"

namespace {

// Records the glyphs placed by their metrics (code, position); the digit
// glyphs of a number are recorded as the number.
class GlyphRecorder : public qocDrawRecorder {
 public:
  using qocDrawRecorder::addGlyph;
  // Records the glyph by its code and then passes it on to imgData directly, so it still becomes
  // part of the drawing. Glyphs that belong to a number are skipped here because addDigits records
  // them as one call.
  imgItemGlyph* addGlyph(int x, int y, qoGlyphMetrics* glyph, int horizontal, int vertical,
                         int scalePercent) override {
    if (glyph && !inDigits) calls.push_back(glyphCall(x, y, glyph->glyphIndex, horizontal, vertical));
    return imgData::addGlyph(x, y, glyph, horizontal, vertical, scalePercent);
  }
  int addDigits(int x, int y, qoStr text, qocDrawFontBase* font, int firstDigit, int horizontal,
                int vertical) override {
    // The base method places the digits through addGlyph, so the flag must be up for the whole
    // call and down again before the next ordinary glyph.
    inDigits = true;
    int answer = qocDrawRecorder::addDigits(x, y, text, font, firstDigit, horizontal, vertical);
    inDigits = false;
    return answer;
  }
  bool inDigits = false;
};

// The caller owns the result and has to delete it. It is null when the text yields no rest, so
// callers check it first.
qocItemRest* restFromText(qocItemFactory& factory, const char* text) {
  return dynamic_cast<qocItemRest*>(factory.createFromText(text));
}

TEST(qocItemRest, NewRestIsAQuarterRestOnTheMiddleLine) {
  qocItemRest rest;
  EXPECT_EQ(rest.typeCode, 66);
  EXPECT_EQ(rest.len, 4);
  EXPECT_EQ(rest.writtenValue, 4);
  EXPECT_EQ(rest.div, 1);
  EXPECT_EQ(rest.dot, 0);
  EXPECT_EQ(rest.startRow, 0);
  EXPECT_FALSE(rest.isStandalone());
  EXPECT_TRUE(rest.isNoteOrRest());
  EXPECT_FALSE(rest.isWholeRest());
}

TEST(qocItemRest, WrittenValueFromItemTexts) {
  qocItemFactory factory;
  // In these cases the written value is the length times the largest power of two not above the
  // division: 16 with 6 gives 16 x 4 = 64, and 2 with 7 gives 8. If the product passes 64, as in
  // 32 x 4 = 128, the division falls back to 1 and the length is written as it stands.
  const struct {
    const char* text;
    int len, div, written;
  } cases[] = {
      {"rest\tlen=16\tdiv=6", 16, 6, 64},  // six 64ths in the time of a 16th
      {"rest\tlen=32\tdiv=3", 32, 3, 64},  // 64ths are still drawn
      {"rest\tlen=32\tdiv=4", 32, 1, 32},  // shorter than a 64th: no tuplet
      {"rest\tlen=4\tdiv=3", 4, 3, 8},
      {"rest\tlen=2\tdiv=7", 2, 7, 8},
      {"rest\tlen=64\tdiv=2", 64, 1, 64},
      {"rest\tlen=1", 1, 1, 1},
  };
  for (const auto& c : cases) {
    qocItemRest* rest = restFromText(factory, c.text);
    ASSERT_NE(rest, nullptr) << c.text;
    EXPECT_EQ(rest->len, c.len) << c.text;
    EXPECT_EQ(rest->div, c.div) << c.text;
    EXPECT_EQ(rest->writtenValue, c.written) << c.text;
    delete rest;
  }
}

TEST(qocItemRest, PropertiesKnowOnlyTheValues) {
  qocItemFactory factory;
  qocItemRest* rest = restFromText(factory, "rest\tix=7\tiy=3\talign=left\tdot=2");
  ASSERT_NE(rest, nullptr);
  EXPECT_EQ(rest->startPos, 0);  // the base keys are ignored
  EXPECT_EQ(rest->startRow, 0);
  // The text asked for left, but the alignment keeps its default of 4.
  EXPECT_EQ(rest->align, 4);
  EXPECT_EQ(rest->dot, 2);
  EXPECT_EQ(rest->getProperty("dot"), "2");
  EXPECT_EQ(rest->getProperty("len"), "4");
  EXPECT_EQ(rest->getProperty("div"), "1");
  EXPECT_EQ(rest->getProperty("align"), "1");
  // An unknown key does not answer with empty text, so a caller cannot use the answer to find out
  // whether a key exists.
  EXPECT_EQ(rest->getProperty("anything"), "1");
  EXPECT_TRUE(rest->isFreeIncompatible());  // more than one dot
  rest->setProperty("dot", "1");
  EXPECT_FALSE(rest->isFreeIncompatible());
  delete rest;
}

TEST(qocItemRest, ParametersAndTheirRows) {
  qocItemRest rest;
  // Parameters 1, 2 and 3 are length, dots and division. Setting the division recomputes the
  // written value at once: 8 with 3 gives 16. An unknown number such as 9 is accepted without
  // effect and reads as 0.
  EXPECT_TRUE(rest.setParam(1, 8));
  EXPECT_TRUE(rest.setParam(3, 3));
  EXPECT_EQ(rest.writtenValue, 16);
  EXPECT_TRUE(rest.setParam(2, 1));
  EXPECT_TRUE(rest.setParam(4, -5));
  EXPECT_TRUE(rest.setParam(9, 2));  // nothing to set
  EXPECT_EQ(rest.param(1), 8);
  EXPECT_EQ(rest.param(2), 1);
  EXPECT_EQ(rest.param(3), 3);
  EXPECT_EQ(rest.param(4), -5);
  EXPECT_EQ(rest.param(9), 0);
  EXPECT_EQ(rest.paramSwitchKind(4), 2);
  EXPECT_EQ(rest.paramSwitchKind(1), 1);
  // Setting a switch has no effect, so it still reads 0.
  rest.setParamSwitch(1, 1);
  EXPECT_EQ(rest.paramSwitch(1), 0);
  qoPtrList<int> all;
  qoPtrList<int> basic;
  rest.listGroupedProperties(all);
  rest.listProperties(basic);
  // The grouped list has all four parameters in order, the basic list one fewer.
  ASSERT_EQ(all.count(), 4);
  ASSERT_EQ(basic.count(), 3);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(all.get(i), i + 1);
  EXPECT_EQ(rest.propertyGroup(4), 1);
  EXPECT_EQ(rest.propertyGroup(5), 0);
}

TEST(qocItemRest, LengthOrDivisionBelowOneIsRefused) {
  qocItemRest rest;
  rest.setParam(1, 16);
  EXPECT_FALSE(rest.setParam(1, 0));
  EXPECT_FALSE(rest.setParam(3, -1));
  EXPECT_FALSE(rest.setProperty("div", "0"));
  // Values that wrap to 0 or below in the stored byte are refused too.
  EXPECT_FALSE(rest.setParam(1, 256));
  EXPECT_FALSE(rest.setProperty("div", "256"));
  EXPECT_EQ(rest.len, 16);
  EXPECT_EQ(rest.div, 1);
  // Reading judges the fields one by one: length 0 and division 0 are refused and keep 16 and 1,
  // but the dot count between them is still taken. The result is false even though the rest has
  // changed.
  const unsigned char block[] = {0, 0, 1, 0};
  qoMemReader in(block, sizeof(block));
  EXPECT_FALSE(rest.readBinary(in));
  EXPECT_EQ(rest.len, 16);
  EXPECT_EQ(rest.div, 1);
  EXPECT_EQ(rest.dot, 1);
}

TEST(qocItemRest, EveryLengthWithDotsAndTupletsRoundTrips) {
  const int lengths[] = {1, 2, 4, 8, 16, 32, 64};
  const int divisions[] = {1, 2, 3, 5, 7, 16};
  for (int len : lengths) {
    for (int div : divisions) {
      for (int dot = 0; dot <= 4; ++dot) {
        qocItemRest rest;
        // The length is set before the division because it limits which divisions can stand. With
        // length 64 and division 2 the division returns to 1, so the checks below compare with
        // rest.div and not with the loop value.
        rest.setParam(1, len);
        rest.setParam(3, div);
        rest.setParam(2, dot);
        qoByteBuffer out;
        ASSERT_TRUE(rest.writeBinary(out));
        ASSERT_EQ(out.size, 4);
        EXPECT_EQ(out.data[0], 0);
        EXPECT_EQ(out.data[1], rest.len);
        EXPECT_EQ(out.data[2], dot);
        EXPECT_EQ(out.data[3], rest.div);
        qocItemRest back;
        qoMemReader in(out.data, out.size);
        ASSERT_TRUE(back.readBinary(in));
        EXPECT_EQ(back.len, rest.len);
        EXPECT_EQ(back.div, rest.div);
        EXPECT_EQ(back.dot, dot);
        EXPECT_EQ(back.writtenValue, rest.writtenValue) << len << " " << div;
      }
    }
  }
}

TEST(qocItemRest, BlockAnswersABufferThatRunsOut) {
  qocItemRest rest;
  rest.len = 8;
  rest.dot = 1;
  rest.div = 3;
  // The bytes are a leading 0, length, dots and division. The written value is not stored, so
  // setting the fields directly is enough here.
  expectWriterAnswersBufferFailure([&](qoByteBuffer& out) { return rest.writeBinary(out); }, {0, 8, 1, 3});
}

TEST(qocItemRest, ReadingTakesAnyVersionAndRecomputes) {
  // The leading 7 is not checked. The written value is derived on reading, 16 x 4 = 64.
  const unsigned char block[] = {7, 16, 0, 6};
  qocItemRest rest;
  qoMemReader in(block, sizeof(block));
  EXPECT_TRUE(rest.readBinary(in));
  EXPECT_EQ(rest.writtenValue, 64);
  // The length byte 8 is present, but the block ends too early, so nothing is taken over and the
  // length stays at 4.
  const unsigned char shortBlock[] = {0, 8};
  qocItemRest cut;
  qoMemReader shortIn(shortBlock, sizeof(shortBlock));
  EXPECT_FALSE(cut.readBinary(shortIn));
  EXPECT_EQ(cut.len, 4);
}

TEST(qocItemRest, CopyAndMove) {
  qocItemRest rest;
  rest.setParam(1, 2);
  rest.setParam(2, 1);
  rest.startRow = 2;
  qocItem* copy = rest.clone();
  qocItemRest* r = dynamic_cast<qocItemRest*>(copy);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->len, 2);
  EXPECT_EQ(r->dot, 1);
  EXPECT_EQ(r->startRow, 2);
  // A copy gets a serial number of its own, while its values and row are those of the original.
  EXPECT_NE(r->serial, rest.serial);
  // Moving takes the new position 5 and ignores the row 3.
  r->moveStart(5, 3);
  EXPECT_EQ(r->startPos, 5);
  EXPECT_EQ(r->startRow, 2);
  delete copy;
}

// A score with a conductor (0), a normal (1) and a drum part (2).
class qocItemRestInScore : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(qocItemFactory::createGlobal());
    ASSERT_TRUE(qocScore::createGlobal());
    score = qocScore::instance();
    // Parts are numbered in the order they are appended, so the arguments 1, 2 and 3 become parts
    // 0, 1 and 2.
    ASSERT_NE(score->appendPart(1), nullptr);
    ASSERT_NE(score->appendPart(2), nullptr);
    ASSERT_NE(score->appendPart(3), nullptr);
  }
  void TearDown() override {
    // Taken down in the reverse order of SetUp, the score before the factory.
    qocScore::destroyGlobal();
    qocItemFactory::destroyGlobal();
  }
  qocScore* score = nullptr;
};

TEST_F(qocItemRestInScore, RestsSnapToTheDrumRows) {
  qocItemRest rest;
  // In the drum part, cursor rows from -4 to 6 inclusive give row 0, rows beyond 6 give 6 and rows
  // below -4 give -4. So 6 still gives 0 but 7 gives 6. Other parts, and part 9, which does not
  // exist, answer 0.
  const struct {
    int part, cursorRow, row;
  } cases[] = {{1, 3, 0},  {1, 9, 0},  {1, -7, 0}, {2, 3, 0},  {2, 9, 6},
               {2, -7, -4}, {2, -4, 0}, {2, 6, 0},  {2, 7, 6},  {9, 9, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(rest.adjustY(0, c.cursorRow, c.part, 0), c.row) << c.part << " " << c.cursorRow;
  }
}

TEST_F(qocItemRestInScore, PartRowsFollowTheRestRule) {
  qocPart* drum = score->getPart(2);
  qocItemRest* rest = new qocItemRest();
  // Row 11 lies above the limit of 6, so the part's update moves the rest to 6, the same answer
  // adjustY gives for a cursor there.
  rest->startRow = 11;
  drum->appendBar()->addItem(rest);
  drum->updateItemRows();
  EXPECT_EQ(rest->startRow, 6);
}

TEST_F(qocItemRestInScore, WholeRestOnAOneLineStaffIsTwoRowsLower) {
  qocTestMusicFont font;
  // Staff kind 3 is the one-line staff. Part 2 keeps its staff, so the two drawings differ by two
  // rows of 4: y is -4 there and 4 here.
  score->getPart(1)->setStaffKind(3);
  qocItemRest rest;
  rest.setParam(1, 1);
  qocPagePartRef inFiveLines;
  inFiveLines.font = &font;
  inFiveLines.partIndex = 2;
  qocPagePartRef inOneLine;
  inOneLine.font = &font;
  inOneLine.partIndex = 1;
  GlyphRecorder five;
  GlyphRecorder one;
  rest.drawInContext(five, inFiveLines);
  rest.drawInContext(one, inOneLine);
  ASSERT_EQ(five.calls.size(), 1u);
  ASSERT_EQ(one.calls.size(), 1u);
  EXPECT_EQ(five.calls[0], glyphCall(0, -4, 50));
  EXPECT_EQ(one.calls[0], glyphCall(0, 4, 50));
  // A half rest is not moved.
  rest.setParam(1, 2);
  rest.drawInContext(one, inOneLine);
  EXPECT_EQ(one.calls[0], glyphCall(0, -4, 51));
}

TEST_F(qocItemRestInScore, PageFormPlacesTheDotsForTheGivenRow) {
  qocTestMusicFont font;
  qocPagePartRef context;
  context.font = &font;
  context.partIndex = 1;
  qocItemRest rest;
  rest.setParam(3, 3);
  rest.setParam(2, 1);
  GlyphRecorder drawing;
  // The glyph is drawn one row up, at -4, which turns the odd and even rule for dots around. For
  // row 3 the dot goes another 4 up to -8; for row 2 it stays level with the glyph at -4. The
  // number stands 4 + 12 above the glyph, at -20.
  rest.drawForLayout(drawing, context, 0, 3);
  const std::vector<qocDrawCall> odd = {
      glyphCall(0, -4, 53),
      digitsCall(0, -4 - 4 - 12, "3", 203, 4, 6),
      glyphCall(8, -8, 57),
  };
  EXPECT_EQ(drawing.calls, odd);
  rest.drawForLayout(drawing, context, 0, 2);
  ASSERT_EQ(drawing.calls.size(), 3u);
  EXPECT_EQ(drawing.calls[2], glyphCall(8, -4, 57));
  // The bar form leaves the number out.
  rest.startRow = 1;
  rest.drawInContext(drawing, context);
  const std::vector<qocDrawCall> inBar = {glyphCall(0, -4, 53), glyphCall(8, -8, 57)};
  EXPECT_EQ(drawing.calls, inBar);
}

TEST(qocItemRest, DrawingAtTheOrigin) {
  qocTestMusicFont font;
  GlyphRecorder drawing;
  qocItemRest rest;
  rest.setParam(1, 4);
  rest.setParam(3, 3);
  rest.setParam(2, 2);
  rest.startRow = 1;
  // The first dot follows the right extent 4 by one unit of 4, and the next comes after the dot's
  // width 8 and a gap of 2, so 8 and 18.
  rest.drawWithFont(drawing, &font);
  // Glyph 8 x 8: top and right extent 4; u = h = 4; the dot glyph 8 wide.
  const std::vector<qocDrawCall> expected = {
      glyphCall(0, 0, 53),                     // the eighth-rest glyph (written 8)
      digitsCall(0, -4 - 12, "3", 203, 4, 6),  // tuplet number
      glyphCall(4 + 4, 0, 57),                 // odd row: the dots on the row
      glyphCall(4 + 4 + 2 + 8, 0, 57),
  };
  EXPECT_EQ(drawing.calls, expected);
  rest.startRow = 2;  // a line: the dots one row up
  rest.drawWithFont(drawing, &font);
  EXPECT_EQ(drawing.calls[2], glyphCall(8, -4, 57));
}

TEST(qocItemRest, DottedQuarterRestKeepsItsDotOneUnitFurther) {
  qocTestMusicFont font;
  GlyphRecorder quarter;
  GlyphRecorder half;
  qocItemRest rest;
  rest.setParam(2, 1);
  rest.drawWithFont(quarter, &font);
  rest.setParam(1, 2);
  rest.drawWithFont(half, &font);
  ASSERT_EQ(quarter.calls.size(), 2u);
  ASSERT_EQ(half.calls.size(), 2u);
  // The test glyphs have the same size, so the difference comes from the extra unit given to the
  // quarter rest alone.
  EXPECT_EQ(quarter.calls[1].x - half.calls[1].x, font.unitWidth());
}

TEST(qocItemRest, DrawPlacesTheGlyphOnly) {
  qocTestMusicFont font;
  GlyphRecorder drawing;
  qocItemRest rest;
  rest.setParam(2, 3);
  rest.setParam(3, 5);
  // Dots and tuplet number are left out here, though the division still selects the glyph: 4 with
  // 5 is written as 4 x 4 = 16.
  rest.draw(drawing, 10, 20, &font);
  ASSERT_EQ(drawing.calls.size(), 1u);
  EXPECT_EQ(drawing.calls[0], glyphCall(10, 20, 54));  // a quintuplet sixteenth
}

}  // namespace
