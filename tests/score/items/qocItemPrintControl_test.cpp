/*
 * Runs the three print control items through the same steps: item text, parameter 1, record,
 * drawing and property row. Parameter 1 is the one value each kind exposes: the show value for two
 * of them and the bar count for the third. Text keys, rows and the label drawn beside the marker
 * all work on that value. Limits belong to the way in: setParam() and setParamText() clamp the bar
 * count, with different lower ends, whereas readBinary() accepts what the bytes say.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../base/core/qoByteBufferTestUtil.h"
#include "../../base/core/qoTraceCapture.h"
#include "imgItemFont.h"
#include "qoByteBuffer.h"
#include "qoCellKinds.h"
#include "qoMemReader.h"
#include "qocItemDrawRecorder.h"
#include "qocItemFactory.h"
#include "qocItemParamList.h"
#include "qocItemPrRest.h"
#include "qocItemPrShow.h"
#include "qocItemPrUnits.h"
#include "qocPropChoice.h"
#include "qocPropText.h"

namespace {

typedef std::vector<unsigned char> PrintBytes;

// Records texts besides what the shared recorder keeps.
class PrintTextRecorder : public qocDrawRecorder {
 public:
  // The call is noted first and then passed to the base, so the text item is still made and the
  // drawing code gets a usable pointer back.
  imgItemText* addText(int x, int y, qoStr text, int horizontal, int vertical) override {
    calls.push_back({"text", x, y, 0, horizontal, vertical, 0, 0, text.text()});
    return qocDrawRecorder::addText(x, y, text, horizontal, vertical);
  }
};

// 1 and 4 are the same horizontal and vertical alignment codes that the marker glyph is expected
// to have.
qocDrawCall printLabel(int x, int y, const std::string& text) {
  return {"text", x, y, 0, 1, 4, 0, 0, text};
}

std::unique_ptr<qocItem> printMade(const char* text) {
  qocItemFactory factory;
  return std::unique_ptr<qocItem>(factory.createFromText(text));
}

PrintBytes printWritten(const qocItem& item) {
  qoByteBuffer out;
  EXPECT_TRUE(item.writeBinary(out));
  return byteBufferContent(out);
}

TEST(qocItemPrintControl, KindsAndTheirAnswers) {
  qocItemPrShow show;
  qocItemPrRest rest;
  qocItemPrUnits units;
  const struct {
    qocItem* item;
    int type, glyph;
  } cases[] = {{&show, 5, 347}, {&rest, 4, 346}, {&units, 3, 345}};
  // One loop serves the three kinds because they agree in everything but type code and marker
  // glyph.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(c.item->typeCode, c.type);
    EXPECT_TRUE(c.item->isPrintControl());
    EXPECT_TRUE(c.item->isFreeIncompatible());
    EXPECT_TRUE(c.item->onConductorPart());
    EXPECT_FALSE(c.item->isSpan());
    EXPECT_EQ(c.item->param(1), 0);
    EXPECT_EQ(c.item->propertyGroup(1), 1);
    EXPECT_EQ(c.item->propertyGroup(2), 0);
    qoPtrList<int> grouped, shown;
    c.item->listGroupedProperties(grouped);
    c.item->listProperties(shown);
    ASSERT_EQ(grouped.count(), 1);
    ASSERT_EQ(shown.count(), 1);
    EXPECT_EQ(grouped.get(0), 1);
    EXPECT_EQ(shown.get(0), 1);
    EXPECT_EQ(dynamic_cast<qocItemPrintControl*>(c.item)->markerGlyph(), c.glyph);
    // Other parameter numbers neither set nor read anything.
    EXPECT_TRUE(c.item->setParam(2, 1));
    EXPECT_EQ(c.item->param(2), 0);
    EXPECT_EQ(c.item->param(1), 0);
  }
  // The spare value goes into the record, so a new item needs a defined one.
  EXPECT_EQ(show.spareValue, 0u);
}

// The words of an item text apply in order; the bare words before the
// valued key; unknown keys reach the base.
TEST(qocItemPrintControl, KeysApplyInOrder) {
  const struct {
    const char* text;
    int value;
  } cases[] = {
      {"pr.show\ton", 1},           {"pr.show\ton\toff", 0},      {"pr.show\toff\ton", 1},
      {"pr.show\tshow=5", 5},       {"pr.show\tshow=5\toff", 0},  {"pr.rest\ton", 1},
      {"pr.rest\ton\toff", 0},      {"pr.rest\tshow=3", 3},       {"pr.units\tcnt=", 0},
      {"pr.units\tcnt=12", 12},     {"pr.units\tcnt=12\tauto", 0}, {"pr.units\tauto\tcnt=7", 7},
      // Counts are kept within the row's 0..99.
      {"pr.units\tcnt=150", 99},    {"pr.units\tcnt=70000", 99},  {"pr.units\tcnt=-4", 0},
  };
  // The show value is not reduced to 0 or 1: show=5 stays 5. For cnt=-4 the sign has to be seen
  // before the number is narrowed; as 16 unsigned bits it would be 65532 and end at 99 in place of
  // 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::unique_ptr<qocItem> item = printMade(c.text);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->param(1), c.value);
  }

  std::unique_ptr<qocItem> show = printMade("pr.show\tshow=5\tix=3\talign=left");
  EXPECT_STREQ(show->getProperty("show").text(), "5");
  EXPECT_EQ(show->startPos, 3);
  EXPECT_STREQ(show->getProperty("align").text(), "left");
  // Each kind answers for its own valued key only; asked for the other's, it gives an empty text,
  // as it would for a key without a value.
  EXPECT_STREQ(show->getProperty("cnt").text(), "");
  std::unique_ptr<qocItem> units = printMade("pr.units\tcnt=8\tiy=-2");
  EXPECT_STREQ(units->getProperty("cnt").text(), "8");
  EXPECT_EQ(units->startRow, -2);
  EXPECT_STREQ(units->getProperty("show").text(), "");
}

TEST(qocItemPrintControl, BarCountTextParameter) {
  qocItemPrUnits units;
  const struct {
    const char* text;
    int stored;
  } cases[] = {{"150", 99}, {"0", 1}, {"-3", 1}, {"", 1}, {"42", 42}, {"99", 99}, {"1", 1}};
  // Typed text has a floor of 1, unlike setParam(), which lets 0 through. So "0", "-3" and the
  // empty text all store 1, and a typed entry cannot switch the count to automatic.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_TRUE(units.setParamText(1, c.text));
    EXPECT_EQ(units.barCount, c.stored);
    EXPECT_EQ(units.paramText(1), std::to_string(c.stored).c_str());
  }
  // Other numbers are accepted and change nothing.
  EXPECT_TRUE(units.setParamText(2, "5"));
  // 1 is what the last case of the table stored.
  EXPECT_EQ(units.barCount, 1);
  EXPECT_STREQ(units.paramText(2).text(), "");
  // The parameter itself allows 0 (automatic) and keeps the count within
  // what the record holds.
  const int set[] = {0, 99, 100, 65536 + 12, -1};
  const int kept[] = {0, 99, 99, 99, 0};
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(units.setParam(1, set[i]));
    EXPECT_EQ(units.param(1), kept[i]) << set[i];
  }
}

// Each record reads back into an item that writes the same bytes; a
// record is taken as it stands, a short one refused.
TEST(qocItemPrintControl, RecordsRoundTripByteForByte) {
  qocItemPrShow show;
  show.show = 1;
  show.spareValue = 0x01020304;
  qocItemPrRest rest;
  rest.show = 5;
  qocItemPrUnits units;
  units.setParam(1, 42);
  // Each record opens with a 0 byte. The show item follows with one byte for its value and four
  // for the spare value, low byte first, so 0x01020304 appears as 4, 3, 2, 1; the bar count takes
  // two bytes, 42 and 0.
  const struct {
    qocItem* item;
    qocItem* fresh;
    PrintBytes bytes;
  } cases[] = {
      {&show, new qocItemPrShow(), {0, 1, 4, 3, 2, 1}},
      {&rest, new qocItemPrRest(), {0, 5}},
      {&units, new qocItemPrUnits(), {0, 42, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item->typeCode);
    // The table's fresh items are bare pointers; this takes ownership, so each is deleted at the
    // end of its round.
    std::unique_ptr<qocItem> read(c.fresh);
    EXPECT_EQ(printWritten(*c.item), c.bytes);
    expectWriterAnswersBufferFailure([&](qoByteBuffer& out) { return c.item->writeBinary(out); }, c.bytes);
    qoMemReader in(c.bytes.data(), (int)c.bytes.size());
    EXPECT_TRUE(read->readBinary(in));
    EXPECT_EQ(read->param(1), c.item->param(1));
    EXPECT_EQ(printWritten(*read), c.bytes);

    PrintBytes cut(c.bytes.begin(), c.bytes.end() - 1);
    // The capture is made anew in each round, so the count below covers one refused read: a short
    // record is reported once, not once per field.
    qoTraceCapture log;
    std::unique_ptr<qocItem> untouched(c.item->clone());
    qoMemReader inCut(cut.data(), (int)cut.size());
    EXPECT_FALSE(untouched->readBinary(inCut));
    EXPECT_EQ(untouched->param(1), c.item->param(1));
    EXPECT_EQ(log.messages().size(), 1u);
  }
  qocItemPrShow readShow;
  qoMemReader in(cases[0].bytes.data(), (int)cases[0].bytes.size());
  readShow.readBinary(in);
  // param(1) does not reach the spare value, so the generic loop above cannot notice its loss in
  // reading or cloning.
  EXPECT_EQ(readShow.spareValue, 0x01020304u);
  std::unique_ptr<qocItem> copied(readShow.clone());
  EXPECT_EQ(dynamic_cast<qocItemPrShow*>(copied.get())->spareValue, 0x01020304u);

  // A stored count beyond the row's range is read as it stands.
  PrintBytes large = {7, 0xFF, 0xFF};
  qocItemPrUnits readUnits;
  qoMemReader inLarge(large.data(), (int)large.size());
  EXPECT_TRUE(readUnits.readBinary(inLarge));
  EXPECT_EQ(readUnits.barCount, 65535);
  // The opening 7 is accepted on reading but not kept: writing puts 0 there again.
  EXPECT_EQ(printWritten(readUnits), (PrintBytes{0, 0xFF, 0xFF}));
}

// The marker glyph left at x, then the label half a unit and the glyph's
// width further on, in "ＭＳ ゴシック" 10.
TEST(qocItemPrintControl, DrawsMarkerAndLabel) {
  qocTestMusicFont font;
  PrintTextRecorder drawing;
  qocItemPrShow show;
  EXPECT_EQ(show.draw(drawing, 10, 20, &font), 0);
  // The label's x is the glyph's x plus half a unit plus the glyph width. With the test font's
  // unit of 4 and a glyph 8 wide that is 10 + 2 + 8 = 20, and 10 for a marker at 0.
  EXPECT_EQ(drawing.calls, (std::vector<qocDrawCall>{glyphCall(10, 20, 347, 1, 4), printLabel(20, 20, "非表示")}));
  ASSERT_NE(drawing.currentFont, nullptr);
  EXPECT_STREQ(drawing.currentFont->font.face.text(), "ＭＳ ゴシック");
  EXPECT_EQ(drawing.currentFont->font.points, 10);

  show.setProperty("show", "5");
  show.draw(drawing, 0, 0, &font);
  // The recorder is reused, and the earlier calls are gone because each draw() starts the drawing
  // afresh. A value of 5 is labelled like 1.
  EXPECT_EQ(drawing.calls, (std::vector<qocDrawCall>{glyphCall(0, 0, 347, 1, 4), printLabel(10, 0, "表示")}));

  qocItemPrRest rest;
  rest.setProperty("on", "");
  rest.draw(drawing, 0, 0, &font);
  EXPECT_EQ(drawing.calls, (std::vector<qocDrawCall>{glyphCall(0, 0, 346, 1, 4), printLabel(10, 0, "表示")}));

  // Automatic draws no number.
  qocItemPrUnits units;
  units.draw(drawing, 0, 0, &font);
  EXPECT_EQ(drawing.calls, (std::vector<qocDrawCall>{glyphCall(0, 0, 345, 1, 4)}));
  EXPECT_NE(drawing.currentFont, nullptr);
  units.setParam(1, 16);
  units.draw(drawing, 0, 0, &font);
  EXPECT_EQ(drawing.calls, (std::vector<qocDrawCall>{glyphCall(0, 0, 345, 1, 4), printLabel(10, 0, "16")}));
}

TEST(qocItemPrintControl, PropertyRowsWriteThroughTheParameter) {
  qocItemPrShow show;
  qocItemParamList panel;
  int nextId = 1;
  show.buildPropertyFields(panel, nextId);
  ASSERT_EQ(panel.fields.count(), 1);
  qocPropChoice* choice = dynamic_cast<qocPropChoice*>(panel.fields.get(0));
  ASSERT_NE(choice, nullptr);
  ASSERT_EQ(choice->cell->entryCount(), 2);
  EXPECT_EQ(choice->cell->values.get(0), "0");
  EXPECT_EQ(choice->cell->labels.get(0), "非表示");
  EXPECT_EQ(choice->cell->values.get(1), "1");
  EXPECT_EQ(choice->cell->labels.get(1), "表示");
  bool labelled = false;
  for (int i = 0; i < panel.cells.count(); ++i) {
    // The row's label is the same word as the second entry of the choice, so the cell kind is
    // checked together with the text.
    if (panel.cells.get(i)->kind == 3 && panel.cells.get(i)->text() == "表示") labelled = true;
  }
  EXPECT_TRUE(labelled);
  // The pick has to come first: onCellChanged() takes the cell's current choice and writes it to
  // the item.
  choice->cell->pick(1);
  choice->onCellChanged(choice->cellId);
  EXPECT_EQ(show.show, 1);
  EXPECT_EQ(show.makePropertyField(panel, nextId, 2), nullptr);

  qocItemPrUnits units;
  qocItemParamList unitsPanel;
  nextId = 1;
  units.buildPropertyFields(unitsPanel, nextId);
  ASSERT_EQ(unitsPanel.fields.count(), 1);
  qocPropText* count = dynamic_cast<qocPropText*>(unitsPanel.fields.get(0));
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->cell->width, 40);
  // 250 ends as 99, so an entry typed into the panel meets the same upper limit as an item text.
  count->cell->enterText("250");
  count->onCellChanged(count->cellId);
  EXPECT_EQ(units.barCount, 99);
  EXPECT_EQ(units.makePropertyField(unitsPanel, nextId, 0), nullptr);
}

}  // namespace
