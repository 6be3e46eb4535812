/*
 * Checks the note equation mark, such as quarter = dotted quarter, whose whole state is five
 * bytes: a note value and a dot count for each side, and a bracket flag. The same bytes are set
 * through text keys, numbered parameters, binary records and property rows, and each route is
 * compared with the fields. They then drive two results, the tempo ratio and the drawn row of
 * glyphs. Most tests build the mark from an item text through the factory.
 */
#include "qocItemListesso.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../base/core/qoByteBufferTestUtil.h"
#include "../../base/core/qoTraceCapture.h"
#include "qoByteBuffer.h"
#include "qoCellKinds.h"
#include "qoMemReader.h"
#include "qocItemDrawRecorder.h"
#include "qocItemFactory.h"
#include "qocItemParamList.h"
#include "qocPropCheck.h"
#include "qocPropChoice.h"

namespace {

// The cast gives null when the text makes some other kind of item or none, so a caller can assert
// on the result before using it.
std::unique_ptr<qocItemListesso> listessoFrom(const char* itemText) {
  qocItemFactory factory;
  return std::unique_ptr<qocItemListesso>(dynamic_cast<qocItemListesso*>(factory.createFromText(itemText)));
}

// A failed write is reported without stopping the test, and the bytes written so far are still
// returned for comparison.
std::vector<unsigned char> listessoWritten(const qocItemListesso& item) {
  qoByteBuffer out;
  EXPECT_TRUE(item.writeBinary(out));
  return byteBufferContent(out);
}

TEST(qocItemListesso, NewEquationAndFamilyAnswers) {
  qocItemListesso mark;
  EXPECT_EQ(mark.typeCode, 11);
  EXPECT_EQ(mark.base, 0);
  EXPECT_EQ(mark.baseFrom, 0);
  EXPECT_EQ(mark.dot, 0);
  EXPECT_EQ(mark.dotFrom, 0);
  EXPECT_EQ(mark.bra, 0);
  EXPECT_EQ(mark.placementGroup(), 12);
  EXPECT_TRUE(mark.isFreeIncompatible());
  EXPECT_TRUE(mark.onConductorPart());
  EXPECT_TRUE(mark.isTempoMark());
}

// The palette's words set the five bytes; "bra" alone sets the brackets and
// "bra=0" clears them; the base keys do nothing here.
TEST(qocItemListesso, KeysSetTheFiveBytesAndIgnoreTheBaseKeys) {
  // A bare "bra" with no value counts as 1, while the later "bra=0" takes the value given.
  std::unique_ptr<qocItemListesso> mark = listessoFrom("listesso\tbase=4\tbase.from=4\tbra");
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->base, 4);
  EXPECT_EQ(mark->baseFrom, 4);
  EXPECT_EQ(mark->bra, 1);
  // These two are read beforehand because their starting values are not fixed here; what matters
  // is that ix and align leave them as they were.
  int startPos = mark->startPos;
  int align = mark->align;
  // The call answers true although ix, iy and align have no effect, and keys it does not name keep
  // their values: base is still 4 further down.
  EXPECT_TRUE(mark->setPropertiesFromText("dot=2\tdot.from=1\tix=33\tiy=4\talign=right\tbra=0"));
  EXPECT_EQ(mark->dot, 2);
  EXPECT_EQ(mark->dotFrom, 1);
  EXPECT_EQ(mark->bra, 0);
  EXPECT_EQ(mark->startPos, startPos);
  EXPECT_EQ(mark->startRow, 0);
  EXPECT_EQ(mark->align, align);

  EXPECT_EQ(mark->getProperty("base"), "4");
  EXPECT_EQ(mark->getProperty("base.from"), "4");
  EXPECT_EQ(mark->getProperty("dot"), "2");
  EXPECT_EQ(mark->getProperty("dot.from"), "1");
  EXPECT_EQ(mark->getProperty("bra"), "0");
  // Keys the mark does not handle read back as an empty text, not as the base item's value.
  EXPECT_EQ(mark->getProperty("align"), "");
  EXPECT_EQ(mark->getProperty("ix"), "");
}

TEST(qocItemListesso, ParametersAreTheFiveBytes) {
  qocItemListesso mark;
  // Parameter order is left note, left dots, right note, right dots, brackets. The values differ
  // between neighbours so that swapped numbers would show, for instance 2 for the right note and 3
  // for its dots.
  const int values[] = {8, 1, 2, 3, 1};
  for (int number = 1; number <= 5; ++number) EXPECT_TRUE(mark.setParam(number, values[number - 1]));
  EXPECT_EQ(mark.base, 8);
  EXPECT_EQ(mark.dot, 1);
  EXPECT_EQ(mark.baseFrom, 2);
  EXPECT_EQ(mark.dotFrom, 3);
  EXPECT_EQ(mark.bra, 1);
  for (int number = 1; number <= 5; ++number) EXPECT_EQ(mark.param(number), values[number - 1]);
  // A number past the fifth is accepted without complaint but stored nowhere, so it reads back as
  // 0.
  EXPECT_TRUE(mark.setParam(6, 9));
  EXPECT_EQ(mark.param(6), 0);
  EXPECT_EQ(mark.param(0), 0);
}

// Lengths are 4n/d quarters, n = 2n + 1 and d = 2d per dot.
TEST(qocItemListesso, TempoRatioDividesTheNoteLengths) {
  // The ratio is the left length over the right one. For 4 = 4 with one dot, the right side has n
  // = 3 and d = 8, so 12/8 = 1.5 quarters, and 1 / 1.5 gives 2/3. For 2 with one dot = 4, the left
  // side is 4 * 3 / 4 = 3 quarters, hence 3.
  const struct {
    int base, dot, baseFrom, dotFrom;
    long double ratio;
  } cases[] = {
      {4, 0, 4, 0, 1.0L},        {4, 0, 4, 1, 2.0L / 3.0L},  // quarter = dotted quarter
      {4, 0, 8, 0, 2.0L},        {8, 0, 4, 0, 0.5L},         // quarter = eighth
      {4, 2, 4, 0, 7.0L / 4.0L},  // two dots: 7/4 of the quarter
      {2, 1, 4, 0, 3.0L},        {1, 0, 16, 0, 16.0L},
      // A note value of 0 (a new item) has no length: the tempo stays.
      {0, 0, 0, 0, 1.0L},        {0, 0, 4, 0, 1.0L},         {4, 1, 0, 0, 1.0L},
  };
  for (const auto& c : cases) {
    qocItemListesso mark;
    mark.base = (unsigned char)c.base;
    mark.dot = (unsigned char)c.dot;
    mark.baseFrom = (unsigned char)c.baseFrom;
    mark.dotFrom = (unsigned char)c.dotFrom;
    EXPECT_NEAR((double)mark.tempoRatio(), (double)c.ratio, 1e-12)
        << c.base << "." << c.dot << " = " << c.baseFrom << "." << c.dotFrom;
  }
  // Many dots come close to twice the length, without overflowing.
  qocItemListesso dotted;
  dotted.base = 4;
  // 255 is the largest count a byte holds. Each dot doubles n and d, so a 64-bit integer would run
  // out long before the end; the exact ratio is 2 - 2^-255, well inside the tolerance.
  dotted.dot = 255;
  dotted.baseFrom = 4;
  EXPECT_NEAR((double)dotted.tempoRatio(), 2.0, 1e-9);
}

// The test font's glyphs are 8 wide (4 either side); hu = vu = 4.
TEST(qocItemListesso, DrawsTheEquation) {
  // Parts stand one unit (4) apart. In the first case the left note is centred on 100 and ends at
  // 104, the equals sign fills 108 to 116, the right note 120 to 128, and the closing bracket
  // starts at 132. A dot follows its note by 2 instead, so 104 gives 106 and moves the equals sign
  // to 118. A dot count of 2 still gives one dot glyph here.
  const struct {
    const char* itemText;
    std::vector<qocDrawCall> calls;
  } cases[] = {
      {"listesso\tbase=4\tbase.from=4\tbra",
       {glyphCall(92, 50, 11, 2, 6), glyphCall(100, 50, 17, 4, 6), glyphCall(108, 48, 13, 1, 6),
        glyphCall(120, 50, 17, 1, 6), glyphCall(132, 50, 12, 1, 6)}},
      {"listesso\tbase=4\tbase.from=4", {glyphCall(100, 50, 17, 4, 6), glyphCall(108, 48, 13, 1, 6),
                                         glyphCall(120, 50, 17, 1, 6)}},
      // Dots stand half a unit after their note.
      {"listesso\tbase=2\tdot=1\tbase.from=8\tdot.from=2\tbra",
       {glyphCall(92, 50, 11, 2, 6), glyphCall(100, 50, 16, 4, 6), glyphCall(106, 50, 14, 1, 6),
        glyphCall(118, 48, 13, 1, 6), glyphCall(130, 50, 18, 1, 6), glyphCall(140, 50, 14, 1, 6),
        glyphCall(152, 50, 12, 1, 6)}},
      {"listesso\tbase=1\tbase.from=16", {glyphCall(100, 50, 15, 4, 6), glyphCall(108, 48, 13, 1, 6),
                                          glyphCall(120, 50, 19, 1, 6)}},
      // A value without a tempo note: nothing, not half an equation.
      {"listesso", {}},
      {"listesso\tbase=4\tbra", {}},
      {"listesso\tbase=32\tbase.from=4", {}},
  };
  qocTestMusicFont font;
  for (const auto& c : cases) {
    std::unique_ptr<qocItemListesso> mark = listessoFrom(c.itemText);
    ASSERT_NE(mark, nullptr) << c.itemText;
    qocDrawRecorder drawing;
    // Glyph 99 appears in none of the expected lists, and the empty cases expect no items at all,
    // so this call must leave no trace in either.
    drawing.addGlyph(0, 0, &font, 99, 4, 4, 0);
    EXPECT_EQ(mark->draw(drawing, 100, 50, &font), 0) << c.itemText;
    EXPECT_EQ(drawing.calls, c.calls) << c.itemText;
    // An empty call list alone would miss an item added by some route that is not recorded, so the
    // drawing's own items are counted too.
    if (c.calls.empty()) {
      EXPECT_EQ(drawing.items.count(), 0) << c.itemText;
    }
  }
}

TEST(qocItemListesso, RecordRoundTripsByteForByte) {
  std::unique_ptr<qocItemListesso> mark =
      listessoFrom("listesso\tbase=8\tdot=1\tbase.from=4\tdot.from=2\tbra");
  // A version byte of 0 comes first, then the five bytes in parameter order: base 8, dot 1, right
  // note 4, right dots 2, brackets 1.
  const std::vector<unsigned char> record = {0, 8, 1, 4, 2, 1};
  EXPECT_EQ(listessoWritten(*mark), record);
  expectWriterAnswersBufferFailure([&](qoByteBuffer& out) { return mark->writeBinary(out); }, record);

  qocItemListesso back;
  qoMemReader in(record.data(), (int)record.size());
  ASSERT_TRUE(back.readBinary(in));
  EXPECT_EQ(listessoWritten(back), record);
  EXPECT_EQ(back.tempoRatio(), mark->tempoRatio());

  std::unique_ptr<qocItem> copy(mark->clone());
  qocItemListesso* same = dynamic_cast<qocItemListesso*>(copy.get());
  ASSERT_NE(same, nullptr);
  // A clone has the same content but its own serial, so the two remain distinct items.
  EXPECT_NE(same->serial, mark->serial);
  EXPECT_EQ(listessoWritten(*same), record);

  // A record that ends early changes nothing.
  qoTraceCapture log;
  // The version and only three of the five bytes. A reader that stored each byte as it came would
  // leave base at 2 instead of 8, so the values must be applied only once all of them are read.
  const std::vector<unsigned char> shortRecord = {0, 2, 0, 2};
  qoMemReader shortIn(shortRecord.data(), (int)shortRecord.size());
  EXPECT_FALSE(back.readBinary(shortIn));
  EXPECT_EQ(log.messages(), std::vector<std::string>{"E:qocItemListesso:51"});
  EXPECT_EQ(listessoWritten(back), record);
}

TEST(qocItemListesso, RowsChooseTheNotesDotsAndBrackets) {
  qocItemListesso mark;
  qocItemParamList panel;
  int nextId = 100;
  mark.buildPropertyFields(panel, nextId);
  ASSERT_EQ(panel.fields.count(), 5);
  const std::vector<std::string> values = {"1", "2", "4", "8", "16"};
  const std::vector<std::string> names = {"全音符", "２分音符", "４分音符", "８分音符", "１６分音符"};
  // Rows count from 0 and parameters from 1, so rows 0 and 2 are the notes, parameters 1 and 3.
  for (int r : {0, 2}) {
    qocPropChoice* choice = dynamic_cast<qocPropChoice*>(panel.fields.get(r));
    ASSERT_NE(choice, nullptr) << r;
    ASSERT_EQ(choice->cell->entryCount(), 5);
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(choice->cell->values.get(i), values[i].c_str());
      EXPECT_EQ(choice->cell->labels.get(i), names[i].c_str());
    }
  }
  for (int r : {1, 3, 4}) EXPECT_NE(dynamic_cast<qocPropCheck*>(panel.fields.get(r)), nullptr) << r;
  const char* labels[] = {"単位音符(左)", "単位音符(左)に付点を付ける", "単位音符(右)",
                          "単位音符(右)に付点を付ける", "括弧を表示する"};
  // Labels are looked for anywhere among the panel's cells, so their order is not checked.
  for (const char* label : labels) {
    bool shown = false;
    for (int i = 0; i < panel.cells.count(); ++i)
      if (panel.cells.get(i)->text() == label) shown = true;
    EXPECT_TRUE(shown) << label;
  }
  // Picking the right note's eighth writes it into the item.
  qocPropChoice* right = dynamic_cast<qocPropChoice*>(panel.fields.get(2));
  // Entries count from 0, so 3 is the value "8". The field is then told of the change with its own
  // cell id, after which the item must hold the new value.
  right->cell->pick(3);
  right->onCellChanged(right->cellId);
  EXPECT_EQ(mark.baseFrom, 8);
  EXPECT_EQ(mark.makePropertyField(panel, nextId, 6), nullptr);
  for (int number = 1; number <= 5; ++number) EXPECT_EQ(mark.propertyGroup(number), 1);
  EXPECT_EQ(mark.propertyGroup(6), 0);
  qoPtrList<int> grouped, shown;
  mark.listGroupedProperties(grouped);
  mark.listProperties(shown);
  ASSERT_EQ(grouped.count(), 5);
  ASSERT_EQ(shown.count(), 5);
  // The list holds parameter numbers, 1 to 5 in order, not row indexes.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(shown.get(i), i + 1);
}

}  // namespace
