/*
 * Checks the doubling line held by qocItemUnison, from item text, parameters, panel rows and byte
 * records through to the glyphs and lines it draws. Kind, octave style, octaves and range carry
 * its state: the input routes fill these fields, and the label, the pieces and the placement group
 * follow from them. The drawing tests compare recorded calls with literal lists, in which one unit
 * is four pixels. The fixture at the end creates a global score before setEndPoint is tried and
 * destroys it afterwards.
 */
#include "qocItemUnison.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../base/core/qoByteBufferTestUtil.h"
#include "../../base/core/qoTraceCapture.h"
#include "imgItemGlyph.h"
#include "imgItemLine.h"
#include "qoByteBuffer.h"
#include "qoCellKinds.h"
#include "qoMemReader.h"
#include "qocBar.h"
#include "qocDrawArgs.h"
#include "qocDrawParams.h"
#include "qocItemDrawRecorder.h"
#include "qocItemFactory.h"
#include "qocItemParamList.h"
#include "qocItemTestRows.h"
#include "qocPagePartRef.h"
#include "qocPropChoice.h"
#include "qocScore.h"

namespace {

typedef std::vector<unsigned char> UnisonBytes;

// A new line has the start range 1, so it is no span and falls into group 4. The minimum span of 2
// is answered even for a null argument; setEndPoint keeps the same distance in the last test. Row
// 0 still counts as the upper side, -1.
TEST(qocItemUnison, NewLineAndFamilyAnswers) {
  qocItemUnison line;
  EXPECT_EQ(line.typeCode, 61);
  EXPECT_EQ(line.lineKind, 0);
  EXPECT_EQ(line.octaveStyle, 1);
  EXPECT_EQ(line.octaves, 1);
  EXPECT_EQ(line.range, 1);
  EXPECT_EQ(line.align, 1);
  EXPECT_FALSE(line.isSpan());
  EXPECT_TRUE(line.isFreeIncompatible());
  EXPECT_FALSE(line.onConductorPart());
  EXPECT_EQ(line.placementGroup(), 4);
  EXPECT_EQ(line.minimumSpan(nullptr), 2);
  EXPECT_EQ(line.side(), -1);
  line.startRow = 1;
  EXPECT_EQ(line.side(), 1);
}

// The palette's texts and the range words; the span flag follows the range.
TEST(qocItemUnison, KeysSetKindStyleOctavesAndRange) {
  // Keys apply from left to right, so a later range word replaces an earlier one. Fields the text
  // does not name keep the constructor's 0, 1, 1, 1. In these rows the group depends on the range
  // alone: 1 gives 4, 2 gives 10 and 3 gives 9.
  const struct {
    const char* itemText;
    int lineKind, octaveStyle, octaves, range;
    bool span;
    int group;
  } cases[] = {
      {"unison\toct=1\tdisp=unison\tstart", 0, 1, 1, 1, false, 4},
      {"unison\toct=1\tdisp=unison\tend", 0, 1, 1, 2, false, 10},
      {"unison\toct=1\tdisp=coll\toct.disp=normal\tstart", 1, 1, 1, 1, false, 4},
      {"unison\toct=1\tdisp=coll\toct.disp=classic\tstart", 1, 2, 1, 1, false, 4},
      {"unison\toct=1\tdisp=coll\toct.disp=off\tend", 1, 0, 1, 2, false, 10},
      {"unison\toct=-2\tdisp=coll\toct.disp=simple\trange=se", 1, 3, -2, 3, true, 9},
      // "se" then "end": the end word clears the span flag.
      {"unison\trange=se\tend", 0, 1, 1, 2, false, 10},
      {"unison\trange=se\trange=s", 0, 1, 1, 1, false, 4},
      // Unknown names leave the fields.
      {"unison\tdisp=octave\toct.disp=big\trange=x", 0, 1, 1, 1, false, 4},
      {"unison\trange=se\trange=all", 0, 1, 1, 3, true, 9},
  };
  for (const auto& c : cases) {
    std::unique_ptr<qocItemUnison> line = itemFromText<qocItemUnison>(c.itemText);
    ASSERT_NE(line, nullptr) << c.itemText;
    EXPECT_EQ(line->lineKind, c.lineKind) << c.itemText;
    EXPECT_EQ(line->octaveStyle, c.octaveStyle) << c.itemText;
    EXPECT_EQ(line->octaves, c.octaves) << c.itemText;
    EXPECT_EQ(line->range, c.range) << c.itemText;
    EXPECT_EQ(line->isSpan(), c.span) << c.itemText;
    EXPECT_EQ(line->spanFlag, c.span ? 1 : 0) << c.itemText;
    EXPECT_EQ(line->placementGroup(), c.group) << c.itemText;
  }
}

// Parameter 1 is the kind and parameter 2 the octave style. The range can be set by key but reads
// back as an empty string, so its value has to be taken from the field.
TEST(qocItemUnison, PropertiesParametersAndCopy) {
  std::unique_ptr<qocItemUnison> line =
      itemFromText<qocItemUnison>("unison\toct=2\tdisp=coll\toct.disp=classic\trange=se\tiy=3\talign=right");
  EXPECT_EQ(line->getProperty("oct"), "2");
  EXPECT_EQ(line->getProperty("disp"), "coll");
  EXPECT_EQ(line->getProperty("oct.disp"), "classic");
  EXPECT_EQ(line->getProperty("range"), "");
  EXPECT_EQ(line->getProperty("align"), "right");
  EXPECT_EQ(line->startRow, 3);
  EXPECT_EQ(line->param(1), 1);
  EXPECT_EQ(line->param(2), 2);
  EXPECT_EQ(line->param(3), 0);
  EXPECT_TRUE(line->setParam(1, 0));
  EXPECT_TRUE(line->setParam(2, 3));
  // Parameter 3 belongs to no field: it reads as 0, and setting it still answers true. A true
  // result therefore does not prove a change; the octaves, still 2 below, show that nothing was
  // written there.
  EXPECT_TRUE(line->setParam(3, 9));
  EXPECT_EQ(line->getProperty("disp"), "unison");
  EXPECT_EQ(line->getProperty("oct.disp"), "simple");
  EXPECT_EQ(line->octaves, 2);
  // Codes outside the name tables have no text, so both keys read as empty. The raw numbers stay
  // in the fields, and the clone must carry 7 and 4 over unchanged.
  line->octaveStyle = 7;
  line->lineKind = 4;
  EXPECT_EQ(line->getProperty("oct.disp"), "");
  EXPECT_EQ(line->getProperty("disp"), "");

  // The caller owns the clone. It gets a serial of its own, while the codes, the span state and
  // the row are taken over.
  std::unique_ptr<qocItem> copy(line->clone());
  qocItemUnison* same = dynamic_cast<qocItemUnison*>(copy.get());
  ASSERT_NE(same, nullptr);
  EXPECT_NE(same->serial, line->serial);
  EXPECT_EQ(same->lineKind, 4);
  EXPECT_EQ(same->octaveStyle, 7);
  EXPECT_EQ(same->octaves, 2);
  EXPECT_EQ(same->range, 3);
  EXPECT_TRUE(same->isSpan());
  EXPECT_EQ(same->startRow, 3);
}

// The label stands on the origin, each 8-wide glyph one unit (4) after the
// one before: "unison" (168) or "coll'" (169); for coll' at one octave the
// octave glyph of the style (normal 161 above / 162 below, classic 161,
// simple 160); for classic "alta" (166) above or "bassa" (167) below.
TEST(qocItemUnison, LabelGlyphsOnBothSides) {
  const struct {
    const char* itemText;
    std::vector<int> above, below;
  } cases[] = {
      {"unison\toct=1\tdisp=coll\toct.disp=classic\tstart", {169, 161, 166}, {169, 161, 167}},
      {"unison\toct=1\tdisp=coll\toct.disp=normal\tstart", {169, 161}, {169, 162}},
      {"unison\toct=1\tdisp=coll\toct.disp=simple", {169, 160}, {169, 160}},
      {"unison\toct=1\tdisp=coll\toct.disp=off\tend", {169}, {169}},
      {"unison\toct=1\tdisp=unison\tstart", {168}, {168}},
      // Doubling at two octaves has no octave glyph, whatever the style;
      // the classic suffix still follows.
      {"unison\toct=2\tdisp=coll\toct.disp=normal", {169}, {169}},
      {"unison\toct=2\tdisp=coll\toct.disp=classic", {169, 166}, {169, 167}},
  };
  qocTestMusicFont font;
  for (const auto& c : cases) {
    for (int row : {0, 2}) {
      std::unique_ptr<qocItemUnison> line = itemFromText<qocItemUnison>(c.itemText);
      line->startRow = row;
      const std::vector<int>& codes = row <= 0 ? c.above : c.below;
      std::vector<qocDrawCall> expected;
      // Glyph i stands at 12 * i, 8 for the glyph and 4 for the gap, so three glyphs come at 0, 12
      // and 24. The 30 and 40 passed to draw() do not show up in the result.
      for (size_t i = 0; i < codes.size(); ++i) expected.push_back(glyphCall(12 * (int)i, 0, codes[i], 1, 6));
      qocDrawRecorder drawing;
      // Glyph 99 is put in first and is missing from the expected list, so draw() has to empty the
      // drawing before it adds the label.
      drawing.addGlyph(5, 5, &font, 99, 4, 4, 0);
      EXPECT_EQ(line->draw(drawing, 30, 40, &font), 0);
      EXPECT_EQ(drawing.calls, expected) << c.itemText << " row " << row;
    }
  }
}

// The pieces are as long as the label's span: its width in units, rounded
// up, plus 5 (one 8-wide glyph: 7 units, 28 pixels), drawn by the octave
// line's forms.
TEST(qocItemUnison, DrawingFormsDrawTheirRangesPiece) {
  qocTestMusicFont font;
  imgData drawing;
  std::unique_ptr<qocItemUnison> start = itemFromText<qocItemUnison>("unison\toct=1\tdisp=unison\tstart\tiy=4");
  EXPECT_EQ(start->defaultSpan(&font), 7);
  // At the origin the line is drawn above, whatever the side.
  EXPECT_TRUE(start->drawWithFont(drawing, &font));
  // The glyph's reference point is half its width, 4. The line begins 2 pixels after the 8-wide
  // label, at 10, and ends at 28. A start piece has no hook.
  EXPECT_EQ(placedGlyphsAndLines(drawing),
            (std::vector<qocDrawCall>{glyphCall(4, -4, 168, 0, 0), lineCall(10, -8, 28, -8)}));
  qocPagePartRef context;
  context.font = &font;
  // The layout forms go by the row: 4 is below the staff, so the line moves from y -8 to 0 while
  // the label keeps its place. Each call replaces what the shared drawing held; otherwise the
  // lists would grow.
  EXPECT_TRUE(start->drawForLayout(drawing, context, 0, 0));
  EXPECT_EQ(placedGlyphsAndLines(drawing),
            (std::vector<qocDrawCall>{glyphCall(4, -4, 168, 0, 0), lineCall(10, 0, 28, 0)}));
  EXPECT_TRUE(start->drawInContext(drawing, context));
  EXPECT_EQ(placedGlyphsAndLines(drawing),
            (std::vector<qocDrawCall>{glyphCall(4, -4, 168, 0, 0), lineCall(10, 0, 28, 0)}));

  // A whole line: the line and its end hook; the context form leaves it to
  // the laid-out forms.
  std::unique_ptr<qocItemUnison> whole = itemFromText<qocItemUnison>("unison\toct=1\tdisp=coll\toct.disp=classic\trange=se");
  // Three glyphs of 8 and two gaps of 4 make the 32 pixels; 8 units plus 5 are 13, or 52 pixels.
  // The line therefore runs from 32 + 2 = 34 to 52.
  EXPECT_EQ(whole->defaultSpan(&font), 13);  // 32 wide: 8 units
  EXPECT_TRUE(whole->drawWithFont(drawing, &font));
  std::vector<qocDrawCall> placed = placedGlyphsAndLines(drawing);
  ASSERT_EQ(placed.size(), 5u);
  EXPECT_EQ(placed[3], lineCall(34, -8, 52, -8));
  EXPECT_EQ(placed[4], lineCall(52, -8, 52, 0));
  EXPECT_TRUE(whole->drawInContext(drawing, context));
  EXPECT_EQ(drawing.items.count(), 0);
  // The span form: always the whole line, length units long.
  EXPECT_EQ(whole->drawSpan(drawing, 7, 7, 20, 3, &font), 0);
  placed = placedGlyphsAndLines(drawing);
  ASSERT_EQ(placed.size(), 5u);
  EXPECT_EQ(placed[4], lineCall(80, -8, 80, 0));

  // The end piece ends at the origin, the label in parentheses.
  std::unique_ptr<qocItemUnison> end = itemFromText<qocItemUnison>("unison\toct=1\tdisp=unison\tend");
  EXPECT_TRUE(end->drawWithFont(drawing, &font));
  placed = placedGlyphsAndLines(drawing);
  ASSERT_GE(placed.size(), 3u);
  EXPECT_EQ(placed[0], glyphCall(-24, -4, 11, 0, 0));
  EXPECT_EQ(placed[1], glyphCall(-16, -4, 168, 0, 0));
  EXPECT_EQ(placed[2], glyphCall(-8, -4, 12, 0, 0));

  // A range read as 0: the label alone.
  ASSERT_TRUE(readRecord(*end, {0, 1, 0, 1, 5}));
  EXPECT_TRUE(end->drawWithFont(drawing, &font));
  EXPECT_EQ(placedGlyphsAndLines(drawing), (std::vector<qocDrawCall>{glyphCall(4, -4, 168, 0, 0)}));
}

TEST(qocItemUnison, LaidOutPiecesAndPrintForms) {
  qocTestMusicFont font;
  std::unique_ptr<qocItemUnison> line = itemFromText<qocItemUnison>("unison\toct=1\tdisp=unison\trange=se");
  // The fractions s and e say which part of the whole line a piece covers. A piece starting after
  // 0 puts its label in parentheses, and the hook appears when the piece reaches 1.0. The label in
  // parentheses is 24 wide, so its line starts at 26 instead of 10.
  const struct {
    double s, e;
    std::vector<qocDrawCall> placed;
  } cases[] = {
      {0.0, 0.5, {glyphCall(4, -4, 168, 0, 0), lineCall(10, -8, 40, -8)}},
      {0.25, 0.5, {glyphCall(4, -4, 11, 0, 0), glyphCall(12, -4, 168, 0, 0), glyphCall(20, -4, 12, 0, 0),
                   lineCall(26, -8, 40, -8)}},
      {0.0, 1.0, {glyphCall(4, -4, 168, 0, 0), lineCall(10, -8, 40, -8), lineCall(40, -8, 40, 0)}},
  };
  for (const auto& c : cases) {
    qocDrawParams params;
    params.font = &font;
    // The length comes from here and not from the fractions: the three pieces all end at 40,
    // though they cover a half, a quarter and the whole of the line.
    params.results[1] = 40;
    params.startFraction = c.s;
    params.endFraction = c.e;
    imgData drawing;
    EXPECT_TRUE(line->drawInContextAlt(drawing, params));
    EXPECT_EQ(placedGlyphsAndLines(drawing), c.placed) << c.s << " " << c.e;
    EXPECT_TRUE(line->drawInContextAlt2(drawing, params));
    EXPECT_EQ(placedGlyphsAndLines(drawing), c.placed) << c.s << " " << c.e << " styled";
  }

  // Print forms: the hook towards the staff from the start form below the
  // staff and from the end form above it; a start piece carries its label.
  qocDrawArgs args;
  args.font = &font;
  args.startX = 10;
  args.endX = 66;
  args.y = 100;
  qocDrawRecorder drawing;
  // Row 0 is above the staff, so this form adds the hook, 2 pixels down from 100 to 102, and
  // drawLineStart gives a bare line. At row 2 drawLineStart has the hook, up to 98.
  EXPECT_TRUE(line->drawLineEnd(drawing, &args, 0));
  EXPECT_EQ(drawing.calls, (std::vector<qocDrawCall>{lineCall(10, 100, 66, 100), lineCall(66, 100, 66, 102)}));
  drawing.clear();
  EXPECT_TRUE(line->drawLineStart(drawing, &args, 0));
  EXPECT_EQ(drawing.calls, (std::vector<qocDrawCall>{lineCall(10, 100, 66, 100)}));
  line->startRow = 2;
  drawing.clear();
  EXPECT_TRUE(line->drawLineStart(drawing, &args, 0));
  EXPECT_EQ(drawing.calls, (std::vector<qocDrawCall>{lineCall(10, 100, 66, 100), lineCall(66, 100, 66, 98)}));
  std::unique_ptr<qocItemUnison> start = itemFromText<qocItemUnison>("unison\tdisp=coll\tstart");
  drawing.clear();
  // With the start range there is no hook, even from the form that hooks above the staff. The
  // label is added as a nested drawing at the line's start, 10, 100.
  EXPECT_TRUE(start->drawLineEnd(drawing, &args, 0));
  EXPECT_EQ(drawing.calls, (std::vector<qocDrawCall>{lineCall(10, 100, 66, 100), {"drawing", 10, 100, 2, 1, 6, 0, 0, ""}}));
  EXPECT_TRUE(start->drawLineStart(drawing, nullptr, 0));
}

// Stored codes pass the codec's tables: kind one-only, style 0/2/3 else 1,
// range 1..3 else 0; the span flag follows the range read.
TEST(qocItemUnison, RecordRoundTripsAndCodesAreTranslated) {
  std::unique_ptr<qocItemUnison> line = itemFromText<qocItemUnison>("unison\toct=-1\tdisp=coll\toct.disp=classic\trange=se");
  // The bytes are a leading 0, the octaves as a signed byte (0xFF is -1), the kind, the octave
  // style and the range.
  const UnisonBytes record = {0, 0xFF, 1, 2, 3};
  expectWriterAnswersBufferFailure([&](qoByteBuffer& out) { return line->writeBinary(out); }, record);
  qocItemUnison back;
  ASSERT_TRUE(readRecord(back, record));
  EXPECT_EQ(back.octaves, -1);
  EXPECT_EQ(back.lineKind, 1);
  EXPECT_EQ(back.octaveStyle, 2);
  EXPECT_EQ(back.range, 3);
  EXPECT_TRUE(back.isSpan());
  EXPECT_EQ(writtenRecord(back), record);

  // A stored style of 7 reads as normal, a range of 5 as none.
  ASSERT_TRUE(readRecord(back, {0, 1, 3, 7, 5}));
  EXPECT_EQ(back.lineKind, 0);
  EXPECT_EQ(back.octaveStyle, 1);
  EXPECT_EQ(back.range, 0);
  EXPECT_FALSE(back.isSpan());
  // Range 0 shares group 9 with the whole line although isSpan() is false, so the group alone does
  // not tell a span.
  EXPECT_EQ(back.placementGroup(), 9);
  ASSERT_TRUE(readRecord(back, {0, 2, 1, 0, 2}));
  EXPECT_EQ(back.octaveStyle, 0);
  EXPECT_EQ(back.range, 2);
  // Writing translates as well: 6, 9 and 4 go out as kind 0, style 1 and range 0. The octaves pass
  // through as they are.
  back.lineKind = 6;
  back.octaveStyle = 9;
  back.range = 4;
  EXPECT_EQ(writtenRecord(back), (UnisonBytes{0, 2, 0, 1, 0}));

  qoTraceCapture log;
  // Three bytes end before the style and the range. The read fails with one logged error and
  // leaves the item alone: the octaves stay 2 although the record holds a 1 for them, and the
  // range keeps the 4 set by hand.
  EXPECT_FALSE(readRecord(back, {0, 1, 1}));
  EXPECT_EQ(log.messages(), std::vector<std::string>{"E:qocItemUnison:2"});
  EXPECT_EQ(back.octaves, 2);
  EXPECT_EQ(back.range, 4);
}

TEST(qocItemUnison, RowsChooseKindAndOctaveStyle) {
  qocItemUnison line;
  qocItemParamList panel;
  int nextId = 100;
  line.buildPropertyFields(panel, nextId);
  ASSERT_EQ(panel.fields.count(), 2);
  const struct {
    const char* label;
    // The values are the codes stored in the item, listed in display order. For the octave style
    // this order is 1, 2, 3, 0, so entry index and code differ.
    std::vector<std::string> values, labels;
  } rows[] = {{"表示方法", {"0", "1"}, {"unison", "coll'"}},
              {"ｵｸﾀｰﾌﾞ表示方法", {"1", "2", "3", "0"}, {"標準", "詳細", "省略", "表示しない"}}};
  for (int r = 0; r < 2; ++r) {
    qocPropChoice* choice = dynamic_cast<qocPropChoice*>(panel.fields.get(r));
    ASSERT_NE(choice, nullptr) << r;
    ASSERT_EQ(choice->cell->entryCount(), (int)rows[r].values.size()) << r;
    for (int i = 0; i < choice->cell->entryCount(); ++i) {
      EXPECT_EQ(choice->cell->values.get(i), rows[r].values[i].c_str()) << r;
      EXPECT_EQ(choice->cell->labels.get(i), rows[r].labels[i].c_str()) << r;
    }
    bool labelled = false;
    for (int i = 0; i < panel.cells.count(); ++i)
      if (panel.cells.get(i)->text() == rows[r].label) labelled = true;
    EXPECT_TRUE(labelled) << r;
  }
  qocPropChoice* style = dynamic_cast<qocPropChoice*>(panel.fields.get(1));
  // Entry 3 is the last one and has the value 0, so the style becomes 0 and not 3. After pick()
  // the test calls onCellChanged() with the field's own cell id, and the choice is then found in
  // the item.
  style->cell->pick(3);
  style->onCellChanged(style->cellId);
  EXPECT_EQ(line.octaveStyle, 0);
  EXPECT_EQ(line.makePropertyField(panel, nextId, 3), nullptr);
  EXPECT_EQ(line.propertyGroup(2), 1);
  EXPECT_EQ(line.propertyGroup(3), 0);
  qoPtrList<int> grouped, shown;
  line.listGroupedProperties(grouped);
  line.listProperties(shown);
  ASSERT_EQ(grouped.count(), 2);
  ASSERT_EQ(shown.count(), 2);
  EXPECT_EQ(shown.get(1), 2);
}

// A score of bars 0..5: head (8), four counted bars of 50, end (1).
class UnisonScoreTest : public ::testing::Test {
 protected:
  // A failed ASSERT in SetUp keeps the test body from running without a score. Each pair holds a
  // bar's kind and length, and the bars are renumbered once all six are in the list.
  void SetUp() override {
    ASSERT_TRUE(qocScore::createGlobal());
    const int kinds[][2] = {{1, 8}, {0, 50}, {0, 50}, {0, 50}, {0, 50}, {2, 1}};
    for (const auto& k : kinds) {
      qocBar* bar = new qocBar();
      bar->kind = k[0];
      bar->length = k[1];
      qocScore::instance()->bars.append(bar);
    }
    qocScore::instance()->renumberBars();
  }
  void TearDown() override { qocScore::destroyGlobal(); }
};

TEST_F(UnisonScoreTest, EndPointsKeepTheLineLevelAndTwoUnitsLong) {
  std::unique_ptr<qocItemUnison> line = itemFromText<qocItemUnison>("unison\tdisp=coll\trange=se");
  // The first argument picks the end to move, 1 for the start and 2 for the end; bar, position and
  // row follow. The row goes to both ends whichever is moved, so the start's -6 replaces the -4
  // given here.
  EXPECT_TRUE(line->setEndPoint(2, 2, 20, -4, nullptr));
  EXPECT_TRUE(line->setEndPoint(1, 1, 10, -6, nullptr));
  EXPECT_EQ(line->startBar, 1);
  EXPECT_EQ(line->startPos, 10);
  EXPECT_EQ(line->startRow, -6);
  EXPECT_EQ(line->endRow, -6);
  EXPECT_TRUE(line->setEndPoint(2, 2, 30, 9, nullptr));
  EXPECT_EQ(line->startRow, 9);
  EXPECT_EQ(line->endRow, 9);
  EXPECT_EQ(line->side(), 1);
  // Position 5 lies before the start at 10 in the same bar. The call is not refused; the end is
  // moved to two units after the start, 10 + 2 = 12.
  EXPECT_TRUE(line->setEndPoint(2, 1, 5, 9, nullptr));
  EXPECT_EQ(line->endBar, 1);
  EXPECT_EQ(line->endPos, 12);
}

}  // namespace
