/*
 * Checks the dynamics mark from four sides: the letter filter on incoming text, the glyph calls it
 * makes on a recording drawing, its byte record, and its numbered parameters, property rows and
 * clone. The drawing tests use a font with fixed 8 x 8 boxes for these glyphs, so expected x
 * values are plain sums. Assigning the text field or reading a record goes past the filter, and
 * the tests use this to plant values such as "old".
 */
#include "qocItemDynamic.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qocItemDrawRecorder.h"
#include "qocItemFactory.h"
#include "qocItemParamList.h"
#include "qocPropCheck.h"
#include "qocPropText.h"

namespace {

std::vector<unsigned char> bytesOfItemDynamic(const qoByteBuffer& out) {
  return std::vector<unsigned char>(out.data, out.data + out.size);
}

// When the filter leaves nothing, "mf" is stored instead. So "MF" ends as "mf" through this
// fallback and not by lowercasing, while "rinf" loses r, i and n and keeps its f.
TEST(qocItemDynamic, TextKeepsOnlyDynamicsLettersAndSpaces) {
  const struct {
    const char* given;
    const char* stored;
  } cases[] = {
      {"sfz", "f"},       // s and z are dropped
      {"MF", "mf"},       // capitals are dropped: nothing left
      {"p p", "p p"},     // the inner space stays
      {"mp", "mp"},       {"fff", "fff"}, {"", "mf"}, {"rinf", "f"},
      {"  ", "  "},       // spaces alone are kept
      {"ﾃｷｽﾄ", "mf"},
  };
  qocItemFactory factory;
  for (const auto& c : cases) {
    // For the empty case the item text ends in "text=". The empty value is still applied and
    // becomes "mf", unlike a new mark, whose text stays empty.
    std::unique_ptr<qocItem> item(factory.createFromText(qoStr("dynamic\ttext=") + c.given));
    qocItemDynamic* mark = dynamic_cast<qocItemDynamic*>(item.get());
    ASSERT_NE(mark, nullptr) << c.given;
    EXPECT_STREQ(mark->text.text(), c.stored) << c.given;
    EXPECT_STREQ(mark->getProperty("text").text(), c.stored) << c.given;
    // The parameter text takes the same road.
    qocItemDynamic direct;
    // Parameter 1 is the text. The answer is true even when letters were dropped or the fallback
    // stepped in.
    EXPECT_TRUE(direct.setParamText(1, c.given));
    EXPECT_STREQ(direct.paramText(1).text(), c.stored) << c.given;
  }
}

TEST(qocItemDynamic, NewMarkHasNoTextAndDrawsOnlyItsBrackets) {
  qocTestMusicFont font;
  qocItemDynamic mark;
  EXPECT_EQ(mark.typeCode, 35);
  EXPECT_STREQ(mark.text.text(), "");
  qocDrawRecorder drawing;
  mark.draw(drawing, 0, 0, &font);
  EXPECT_TRUE(drawing.calls.empty());
  // Parameter 2 is the bracket flag. With no letters the run has width 0, so both brackets are
  // measured from x = 0.
  mark.setParam(2, 1);
  mark.draw(drawing, 0, 0, &font);
  // Half a unit (2) outside the empty place at the origin.
  EXPECT_EQ(drawing.calls, (std::vector<qocDrawCall>{glyphCall(-2, 0, 84, 2, 11),
                                                     glyphCall(2, 0, 85, 1, 11)}));
}

TEST(qocItemDynamic, LettersRunLeftToRightInsideTheBrackets) {
  qocTestMusicFont font;
  qocItemDynamic mark;
  mark.setDynamicText("m f");
  qocDrawRecorder drawing;
  mark.draw(drawing, 0, 5, &font);
  // m is glyph 87, f 86, each 8 wide; the space is skipped.
  EXPECT_EQ(drawing.calls, (std::vector<qocDrawCall>{glyphCall(0, 5, 87, 1, 11),
                                                     glyphCall(8, 5, 86, 1, 11)}));
  mark.showBrackets = 1;
  mark.draw(drawing, 0, 5, &font);
  // Four is one full run, two letters and then two brackets. Letters left over from the first draw
  // would make it six. The letters span 2 * 8 = 16, so the closing bracket stands at 18.
  ASSERT_EQ(drawing.calls.size(), 4u);
  EXPECT_EQ(drawing.calls[2], glyphCall(-2, 5, 84, 2, 11));
  EXPECT_EQ(drawing.calls[3], glyphCall(16 + 2, 5, 85, 1, 11));
}

TEST(qocItemDynamic, RecordCarriesTextAndBrackets) {
  qocItemDynamic mark;
  mark.text = "ffff";
  mark.showBrackets = 1;
  qoByteBuffer out;
  ASSERT_TRUE(mark.writeBinary(out));
  // The layout is version 1, text length 4, the letters without a terminator, then the bracket
  // flag.
  EXPECT_EQ(bytesOfItemDynamic(out), (std::vector<unsigned char>{1, 4, 'f', 'f', 'f', 'f', 1}));
  qocItemDynamic back;
  qoMemReader in(out.data, out.size);
  ASSERT_TRUE(back.readBinary(in));
  EXPECT_STREQ(back.text.text(), "ffff");
  EXPECT_EQ(back.param(2), 1);
}

// A refused record must leave the mark as it was. In {1, 1, 'f'} the text is complete and only the
// flag is missing, yet "old" has to stay, so nothing may be stored before the whole record has
// been read.
TEST(qocItemDynamic, StoredRecordsOfEveryVersion) {
  const struct {
    std::vector<unsigned char> record;
    bool ok;
    const char* text;
    int brackets;  // the flag was 1 before reading
  } cases[] = {
      {{0, 2, 'm', 'p'}, true, "mp", 1},        // version 0: no flag, it stays
      {{1, 2, 'p', 'p', 0}, true, "pp", 0},     // version 1 sets it
      {{2, 3, 's', 'f', 'z', 0}, true, "sfz", 0},  // stored as read, unfiltered
      {{1, 5, 'f'}, false, "old", 1},           // cut short: refused, unchanged
      {{1, 1, 'f'}, false, "old", 1},           // the flag byte missing
  };
  for (const auto& c : cases) {
    qocItemDynamic mark;
    mark.text = "old";
    // Starting from 1 tells a flag that was left alone (version 0) from one that was read as 0.
    mark.showBrackets = 1;
    qoMemReader in(c.record.data(), (int)c.record.size());
    EXPECT_EQ(mark.readBinary(in), c.ok);
    EXPECT_STREQ(mark.text.text(), c.text);
    EXPECT_EQ(mark.showBrackets, c.brackets);
  }
}

TEST(qocItemDynamic, ParametersRowsAndCopies) {
  qocItemDynamic mark;
  // 0x101 is 257; its low byte is 1. This flag is still set when the clone is checked at the end.
  mark.setParam(2, 0x101);  // the low byte
  EXPECT_EQ(mark.param(2), 1);
  // Unknown numbers are accepted with true but store nothing, and they read back as 0. A text for
  // parameter 2 is likewise accepted and ignored.
  EXPECT_TRUE(mark.setParam(3, 7));
  EXPECT_EQ(mark.param(3), 0);
  EXPECT_TRUE(mark.setParamText(2, "pp"));
  EXPECT_STREQ(mark.paramText(2).text(), "");
  EXPECT_STREQ(mark.text.text(), "");
  EXPECT_STREQ(mark.getProperty("align").text(), "center");
  mark.setPropertiesFromText("align=left\ttext=mp");
  EXPECT_STREQ(mark.getProperty("align").text(), "left");
  EXPECT_EQ(mark.placementGroup(), 8);
  EXPECT_EQ(mark.styleCode(), 11);

  EXPECT_EQ(mark.propertyGroup(1), 1);
  EXPECT_EQ(mark.propertyGroup(2), 1);
  EXPECT_EQ(mark.propertyGroup(3), 0);
  qoPtrList<int> numbers;
  mark.listProperties(numbers);
  ASSERT_EQ(numbers.count(), 2);
  EXPECT_EQ(numbers.get(0), 1);
  EXPECT_EQ(numbers.get(1), 2);
  qoPtrList<int> grouped;
  mark.listGroupedProperties(grouped);
  EXPECT_EQ(grouped.count(), 2);

  qocItemParamList panel;
  int nextId = 100;
  // The caller owns the returned rows. Number 3 has no row and gives nullptr.
  std::unique_ptr<qocPropField> row1(mark.makePropertyField(panel, nextId, 1));
  std::unique_ptr<qocPropField> row2(mark.makePropertyField(panel, nextId, 2));
  qocPropText* text = dynamic_cast<qocPropText*>(row1.get());
  qocPropCheck* check = dynamic_cast<qocPropCheck*>(row2.get());
  ASSERT_NE(text, nullptr);
  ASSERT_NE(check, nullptr);
  EXPECT_EQ(text->number, 1);
  EXPECT_EQ(check->number, 2);
  EXPECT_EQ(mark.makePropertyField(panel, nextId, 3), nullptr);

  std::unique_ptr<qocItem> copy(mark.clone());
  qocItemDynamic* c = dynamic_cast<qocItemDynamic*>(copy.get());
  ASSERT_NE(c, nullptr);
  EXPECT_STREQ(c->text.text(), "mp");
  EXPECT_EQ(c->showBrackets, 1);
  EXPECT_EQ(c->align, 1);
  // The clone takes over text, flag and alignment (left is 1) but not the serial, which has to
  // differ between items.
  EXPECT_NE(c->serial, mark.serial);
}

}  // namespace
