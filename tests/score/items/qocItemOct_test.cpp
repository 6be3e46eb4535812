/*
 * Checks an octave-line item from its text form through to its drawn pieces. Most tests build the
 * item with itemFromText, drive one group of its methods and compare the outcome with literal
 * values. Drawings become lists of qocDrawCall values, taken from a recorder or through
 * placedGlyphsAndLines, so that one comparison covers order, position and glyph code. The fields
 * octaves, display and range, with startRow deciding the side, select what is drawn; the parsing,
 * parameter and record tests pin those fields first. The end point test runs on a global score
 * that its fixture builds and destroys.
 */
#include "qocItemOct.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../base/core/qoByteBufferTestUtil.h"
#include "../../base/core/qoTraceCapture.h"
#include "imgItemGlyph.h"
#include "imgItemLine.h"
#include "imgItemRect.h"
#include "qoByteBuffer.h"
#include "qoCellKinds.h"
#include "qoMemReader.h"
#include "qoPtrList.h"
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

// Lets a record be written inline as OctBytes{...}. Inside EXPECT_EQ such a literal needs its own
// parentheses, since braces do not stop the preprocessor from splitting at the commas.
typedef std::vector<unsigned char> OctBytes;

// The range decides the group: 1 (start) gives 4, 2 (end) gives 10 and 3 (se) gives 9, and 3 is
// the value for which isSpan is true. isFreeIncompatible holds in the rows whose display is not 1.
// Keys apply from left to right, so a later range replaces an earlier one: range=se followed by
// start ends as 1.
TEST(qocItemOctTest, ItemTextsGiveOctavesDisplayAndRange) {
  const struct {
    const char* text;
    int octaves, display, range;
    bool span;
    int group;
    bool fullFormat;
  } cases[] = {
      {"oct\toct=1\tdisp=normal\tstart", 1, 1, 1, false, 4, false},
      {"oct\toct=2\tdisp=classic\tend", 2, 2, 2, false, 10, true},
      {"oct\toct=2\tdisp=simple\trange=se", 2, 3, 3, true, 9, true},
      {"oct\tdisp=off", 0, 0, 1, false, 4, true},
      // Unknown names leave the fields.
      {"oct\toct=1\tdisp=big\trange=x", 1, 1, 1, false, 4, false},
      {"oct\trange=se\trange=e", 0, 1, 2, false, 10, false},
      {"oct\trange=se\tstart", 0, 1, 1, false, 4, false},
  };
  for (const auto& c : cases) {
    std::unique_ptr<qocItemOct> oct = itemFromText<qocItemOct>(c.text);
    // Fatal, because the checks below dereference the item.
    ASSERT_NE(oct, nullptr) << c.text;
    EXPECT_EQ(oct->typeCode, 60);
    EXPECT_EQ(oct->octaves, c.octaves) << c.text;
    EXPECT_EQ(oct->display, c.display) << c.text;
    EXPECT_EQ(oct->range, c.range) << c.text;
    EXPECT_EQ(oct->isSpan(), c.span) << c.text;
    EXPECT_EQ(oct->placementGroup(), c.group) << c.text;
    EXPECT_EQ(oct->isFreeIncompatible(), c.fullFormat) << c.text;
    EXPECT_EQ(oct->getProperty("align"), "left") << c.text;
  }
}

TEST(qocItemOctTest, KeysParametersSideAndCopy) {
  std::unique_ptr<qocItemOct> oct = itemFromText<qocItemOct>("oct\toct=2\tdisp=classic\trange=se\tiy=-2");
  ASSERT_NE(oct, nullptr);
  EXPECT_EQ(oct->getProperty("oct"), "2");
  EXPECT_EQ(oct->getProperty("disp"), "classic");
  EXPECT_EQ(oct->getProperty("range"), "");
  // Parameter 1 is octaves and 2 is display. The range is not reachable this way: param(3) answers
  // 0 although the range is 3, and setParam(3, 9) returns true without changing it, as the copy's
  // range of 3 shows further down.
  EXPECT_EQ(oct->param(1), 2);
  EXPECT_EQ(oct->param(2), 2);
  EXPECT_EQ(oct->param(3), 0);
  EXPECT_TRUE(oct->setParam(1, 1));
  EXPECT_TRUE(oct->setParam(2, 3));
  EXPECT_TRUE(oct->setParam(3, 9));
  EXPECT_EQ(oct->octaves, 1);
  EXPECT_EQ(oct->display, 3);
  EXPECT_EQ(oct->getProperty("disp"), "simple");
  oct->display = 7;  // not a name: the base's answer
  EXPECT_EQ(oct->getProperty("disp"), "");
  // The side follows the sign of startRow, with 0 counted on the negative side: iy=-2 and row 0
  // give -1, row 1 gives 1.
  EXPECT_EQ(oct->side(), -1);
  oct->startRow = 0;
  EXPECT_EQ(oct->side(), -1);
  oct->startRow = 1;
  EXPECT_EQ(oct->side(), 1);
  EXPECT_EQ(oct->minimumSpan(nullptr), 2);

  // Cloning after the edits proves that the current values are carried over, even the display 7
  // that has no name. The serial must differ, so the two items stay distinguishable.
  std::unique_ptr<qocItem> copy(oct->clone());
  qocItemOct* same = dynamic_cast<qocItemOct*>(copy.get());
  ASSERT_NE(same, nullptr);
  EXPECT_EQ(same->octaves, 1);
  EXPECT_EQ(same->display, 7);
  EXPECT_EQ(same->range, 3);
  EXPECT_TRUE(same->isSpan());
  EXPECT_EQ(same->startRow, 1);
  EXPECT_NE(same->serial, oct->serial);
}

TEST(qocItemOctTest, RecordRoundTripsAndCodesAreTranslated) {
  std::unique_ptr<qocItemOct> oct = itemFromText<qocItemOct>("oct\toct=-2\tdisp=classic\trange=se");
  // Octaves takes one signed byte, so -2 is written as 0xFE (256 - 2) and must read back as -2,
  // not 254. Display and range follow in the last two bytes.
  const OctBytes expected = {0, 0xFE, 2, 3};
  EXPECT_EQ(writtenRecord(*oct), expected);
  qocItemOct back;
  ASSERT_TRUE(readRecord(back, expected));
  EXPECT_EQ(back.octaves, -2);
  EXPECT_EQ(back.display, 2);
  EXPECT_EQ(back.range, 3);
  EXPECT_TRUE(back.isSpan());
  EXPECT_EQ(writtenRecord(back), expected);

  // Display off and simple are stored as they are; unknown values as 1.
  oct->display = 0;
  EXPECT_EQ(writtenRecord(*oct), (OctBytes{0, 0xFE, 0, 3}));
  oct->display = 9;
  oct->range = 5;
  // Both fields are replaced before writing: display 9 becomes 1 and range 5 becomes 0.
  EXPECT_EQ(writtenRecord(*oct), (OctBytes{0, 0xFE, 1, 0}));
  ASSERT_TRUE(readRecord(back, {0, 1, 3, 2}));
  EXPECT_EQ(back.display, 3);
  EXPECT_EQ(back.range, 2);
  EXPECT_FALSE(back.isSpan());
  // Reading makes the same replacements as writing: display 5 becomes 1 and range 4 becomes 0,
  // which is not a span.
  ASSERT_TRUE(readRecord(back, {0, 1, 5, 4}));
  EXPECT_EQ(back.display, 1);
  EXPECT_EQ(back.range, 0);
  EXPECT_FALSE(back.isSpan());

  // Capturing starts just before the short read, so the list holds that one message. Three bytes
  // stop before the range, and the item must stay as the previous read left it: octaves is still 1
  // although the record's 2 had arrived.
  qoTraceCapture log;
  EXPECT_FALSE(readRecord(back, {0, 2, 0}));
  EXPECT_EQ(log.messages(), std::vector<std::string>{"E:qocItemOct:2"});
  EXPECT_EQ(back.octaves, 1);
  EXPECT_EQ(back.display, 1);
}

TEST(qocItemOctTest, RowsOfferOctavesAndDisplay) {
  qocItemOct oct;
  qocItemParamList panel;
  int nextId = 100;
  oct.buildPropertyFields(panel, nextId);
  // Fatal, because the code below indexes fields 0 and 1.
  ASSERT_EQ(panel.fields.count(), 2);
  // Display off (0) is not among the choices; the row offers 1 to 3.
  const struct {
    const char* label;
    std::vector<std::string> values, labels;
  } rows[] = {{"オクターブ数", {"1", "2"}, {"1", "2"}},
              {"表示方法", {"1", "2", "3"}, {"標準", "詳細", "省略"}}};
  for (int r = 0; r < 2; ++r) {
    qocPropChoice* choice = dynamic_cast<qocPropChoice*>(panel.fields.get(r));
    ASSERT_NE(choice, nullptr) << r;
    // The counts must agree first, since the inner loop uses the cell's count to index the
    // expected vectors.
    ASSERT_EQ(choice->cell->entryCount(), (int)rows[r].values.size()) << r;
    for (int i = 0; i < choice->cell->entryCount(); ++i) {
      EXPECT_EQ(choice->cell->values.get(i), rows[r].values[i].c_str()) << r;
      EXPECT_EQ(choice->cell->labels.get(i), rows[r].labels[i].c_str()) << r;
    }
    // The label is a cell of its own, and no index is assumed for it, so the whole panel is
    // searched for its text.
    bool labelled = false;
    for (int i = 0; i < panel.cells.count(); ++i) {
      if (panel.cells.get(i)->text() == rows[r].label) labelled = true;
    }
    EXPECT_TRUE(labelled) << r;
  }
  qocPropChoice* display = dynamic_cast<qocPropChoice*>(panel.fields.get(1));
  // pick takes an index, not a value: entry 2 is the third one, whose value "3" becomes the
  // display. The test reports the change itself by calling onCellChanged with the field's own cell
  // id.
  display->cell->pick(2);
  display->onCellChanged(display->cellId);
  EXPECT_EQ(oct.display, 3);
  // Id 3 is no property: it yields no field and group 0, and both lists below stop at two entries.
  EXPECT_EQ(oct.makePropertyField(panel, nextId, 3), nullptr);
  EXPECT_EQ(oct.propertyGroup(1), 1);
  EXPECT_EQ(oct.propertyGroup(2), 1);
  EXPECT_EQ(oct.propertyGroup(3), 0);
  qoPtrList<int> all, basic;
  oct.listGroupedProperties(all);
  oct.listProperties(basic);
  ASSERT_EQ(all.count(), 2);
  ASSERT_EQ(basic.count(), 2);
  EXPECT_EQ(all.get(0), 1);
  EXPECT_EQ(all.get(1), 2);
  EXPECT_EQ(basic.get(1), 2);
}

// The label stands on the origin: "8va"/"8vb" (161/162), "15ma"/"15mb"
// (164/165) by side, the classic form with "alta"/"bassa" one unit after
// the 8 x 8 glyph, the simple form without a suffix.
TEST(qocItemOctTest, LabelGlyphsFollowOctavesDisplayAndSide) {
  // A positive iy selects the lower glyph; without iy the upper one is used. In the classic rows
  // the suffix stands at x 12, which is 8 for the glyph plus one unit of 4 pixels. Display off and
  // the octave counts 0 and 3 draw nothing.
  const struct {
    const char* text;
    std::vector<qocDrawCall> calls;
  } cases[] = {
      {"oct\toct=1\tdisp=normal", {glyphCall(0, 0, 161, 1, 6)}},
      {"oct\toct=1\tdisp=normal\tiy=1", {glyphCall(0, 0, 162, 1, 6)}},
      {"oct\toct=2\tdisp=normal\tstart", {glyphCall(0, 0, 164, 1, 6)}},
      {"oct\toct=2\tdisp=normal\tstart\tiy=3", {glyphCall(0, 0, 165, 1, 6)}},
      {"oct\toct=1\tdisp=classic", {glyphCall(0, 0, 161, 1, 6), glyphCall(12, 0, 166, 1, 6)}},
      {"oct\toct=2\tdisp=classic\tiy=5",
       {glyphCall(0, 0, 164, 1, 6), glyphCall(12, 0, 167, 1, 6)}},
      {"oct\toct=1\tdisp=simple\tiy=5", {glyphCall(0, 0, 160, 1, 6)}},
      {"oct\toct=2\tdisp=simple", {glyphCall(0, 0, 163, 1, 6)}},
      {"oct\toct=2\tdisp=off", {}},
      {"oct\toct=3\tdisp=normal", {}},
      {"oct\toct=0\tdisp=classic", {}},
  };
  qocTestMusicFont font;
  for (const auto& c : cases) {
    std::unique_ptr<qocItemOct> oct = itemFromText<qocItemOct>(c.text);
    qocDrawRecorder drawing;
    // None of the expected lists contains this glyph, so it must be gone after draw, even in the
    // rows that add nothing. The position 30, 40 passed to draw does not shift the calls either.
    drawing.addGlyph(5, 5, &font, 99, 4, 4, 0);
    EXPECT_EQ(oct->draw(drawing, 30, 40, &font), 0) << c.text;
    EXPECT_EQ(drawing.calls, c.calls) << c.text;
  }
}

// The pieces are as long as the label's span: its width in units, rounded
// up, plus 5 (an 8-wide label: 7 units, 28 pixels).
TEST(qocItemOctTest, DrawingFormsDrawTheirRangesPiece) {
  qocTestMusicFont font;
  // One drawing takes the forms in turn. Each expected list holds just the latest piece, so
  // nothing of the form before may remain.
  imgData drawing;

  std::unique_ptr<qocItemOct> start = itemFromText<qocItemOct>("oct\toct=1\tdisp=normal\tstart\tiy=4");
  EXPECT_EQ(start->defaultSpan(&font), 7);
  // At the origin the line is drawn above, whatever the side.
  EXPECT_TRUE(start->drawWithFont(drawing, &font));
  EXPECT_EQ(placedGlyphsAndLines(drawing),
            (std::vector<qocDrawCall>{glyphCall(4, -4, 161, 0, 0), lineCall(10, -8, 28, -8)}));
  qocPagePartRef context;
  context.font = &font;
  // With a context the side counts: iy=4 lies below, so glyph 162 replaces 161 and the line runs
  // at y 0. drawForLayout must give the same piece.
  EXPECT_TRUE(start->drawInContext(drawing, context));
  EXPECT_EQ(placedGlyphsAndLines(drawing),
            (std::vector<qocDrawCall>{glyphCall(4, -4, 162, 0, 0), lineCall(10, 0, 28, 0)}));
  EXPECT_TRUE(start->drawForLayout(drawing, context, 0, 0));
  EXPECT_EQ(placedGlyphsAndLines(drawing),
            (std::vector<qocDrawCall>{glyphCall(4, -4, 162, 0, 0), lineCall(10, 0, 28, 0)}));

  std::unique_ptr<qocItemOct> whole = itemFromText<qocItemOct>("oct\toct=1\tdisp=normal\trange=se");
  // Range 3 adds the end hook at x 28, from the line's y -8 back to 0.
  EXPECT_TRUE(whole->drawWithFont(drawing, &font));
  EXPECT_EQ(placedGlyphsAndLines(drawing),
            (std::vector<qocDrawCall>{glyphCall(4, -4, 161, 0, 0), lineCall(10, -8, 28, -8),
                                      lineCall(28, -8, 28, 0)}));
  // The span form: always the whole line, length units long.
  EXPECT_EQ(whole->drawSpan(drawing, 7, 7, 10, 3, &font), 0);
  EXPECT_EQ(placedGlyphsAndLines(drawing),
            (std::vector<qocDrawCall>{glyphCall(4, -4, 161, 0, 0), lineCall(10, -8, 40, -8),
                                      lineCall(40, -8, 40, 0)}));

  // The end piece ends at the origin with its hook, the label in
  // parentheses at its start.
  std::unique_ptr<qocItemOct> end = itemFromText<qocItemOct>("oct\toct=1\tdisp=simple\tend");
  end->octaves = 1;
  // The parentheses do not count towards the span. It stays 7 units, so the piece starts at -28
  // and its three 8-wide glyphs have their middles at -24, -16 and -8.
  EXPECT_TRUE(end->drawWithFont(drawing, &font));
  std::vector<qocDrawCall> placed = placedGlyphsAndLines(drawing);
  ASSERT_GE(placed.size(), 3u);
  EXPECT_EQ(placed[0], glyphCall(-24, -4, 11, 0, 0));
  EXPECT_EQ(placed[1], glyphCall(-16, -4, 160, 0, 0));
  EXPECT_EQ(placed[2], glyphCall(-8, -4, 12, 0, 0));

  // Display off: no label, the line over the five units alone; it needs
  // the full format.
  std::unique_ptr<qocItemOct> off = itemFromText<qocItemOct>("oct\toct=1\tdisp=off\tstart");
  EXPECT_TRUE(off->isFreeIncompatible());
  EXPECT_EQ(off->defaultSpan(&font), 5);
  // Without a label the line starts at 0 + 2 and ends at 5 units x 4 = 20, and with no label
  // height to clear it stays at y 0.
  EXPECT_TRUE(off->drawWithFont(drawing, &font));
  EXPECT_EQ(placedGlyphsAndLines(drawing), (std::vector<qocDrawCall>{lineCall(2, 0, 20, 0)}));

  // The classic label is 20 wide: 10 units.
  std::unique_ptr<qocItemOct> classic = itemFromText<qocItemOct>("oct\toct=2\tdisp=classic");
  // Glyph 8, gap 4 and suffix 8 make 20 pixels, which is 5 units, plus the fixed 5.
  EXPECT_EQ(classic->defaultSpan(&font), 10);
  // A font without a step counts one pixel per unit and has only empty
  // glyphs: the label is the one unit between its two glyphs, no division
  // by 0.
  qocDrawFontBase plain;
  plain.setSize(qocScaledSize(0, 0), 0.0);
  // The gap of one pixel counts as 1 unit, plus 5 gives 6. With no font there is no label to
  // measure, and the 5 remain.
  EXPECT_EQ(classic->defaultSpan(&plain), 6);
  EXPECT_EQ(classic->defaultSpan(nullptr), 5);
}

// On a laid-out line the fractions of the whole span choose the piece.
TEST(qocItemOctTest, LaidOutPiecesFollowTheFractions) {
  qocTestMusicFont font;
  std::unique_ptr<qocItemOct> oct = itemFromText<qocItemOct>("oct\toct=1\tdisp=normal\trange=se");
  // A continued piece has its label between glyphs 11 and 12. The three glyphs fill x 0 to 24, so
  // the line starts at 26, again 2 pixels on.
  const std::vector<qocDrawCall> paren = {glyphCall(4, -4, 11, 0, 0), glyphCall(12, -4, 161, 0, 0),
                                          glyphCall(20, -4, 12, 0, 0), lineCall(26, -8, 40, -8)};
  std::vector<qocDrawCall> parenEnd = paren;
  parenEnd.push_back(lineCall(40, -8, 40, 0));
  // A start fraction above 0 means the line began earlier and brings the parentheses; an end
  // fraction of 1 means it finishes here and brings the hook. The four cases cross both
  // conditions, because neither may influence the other.
  const struct {
    double s, e;
    std::vector<qocDrawCall> placed;
  } cases[] = {
      {0.0, 0.5, {glyphCall(4, -4, 161, 0, 0), lineCall(10, -8, 40, -8)}},
      {0.25, 0.5, paren},
      {0.25, 1.0, parenEnd},
      {0.0, 1.0, {glyphCall(4, -4, 161, 0, 0), lineCall(10, -8, 40, -8), lineCall(40, -8, 40, 0)}},
  };
  for (const auto& c : cases) {
    qocDrawParams params;
    params.font = &font;
    // This is the piece's right end in pixels: the lines stop at 40 instead of the default span's
    // 28.
    params.results[1] = 40;
    params.startFraction = c.s;
    params.endFraction = c.e;
    imgData drawing;
    EXPECT_TRUE(oct->drawInContextAlt(drawing, params));
    EXPECT_EQ(placedGlyphsAndLines(drawing), c.placed) << c.s << " " << c.e;
    EXPECT_TRUE(oct->drawInContextAlt2(drawing, params));
    EXPECT_EQ(placedGlyphsAndLines(drawing), c.placed) << c.s << " " << c.e << " styled";
  }

  // The end handles when the record shows them: the start one filled.
  qocDrawParams params;
  params.font = &font;
  params.results[1] = 40;
  params.overrideFlag = 1;
  params.overrideA = 1;
  params.resultFlags[0] = 1;
  params.resultFlags[1] = 1;
  // A recorder is used here because the test needs both the items, for their fill, and the calls,
  // for the last position.
  qocDrawRecorder drawing;
  EXPECT_TRUE(oct->drawInContextAlt(drawing, params));
  std::vector<int> filled;
  for (int i = 0; i < drawing.items.count(); ++i) {
    const imgItemRect* rect = dynamic_cast<const imgItemRect*>(drawing.items.get(i));
    if (rect) filled.push_back(rect->filled);
  }
  EXPECT_EQ(filled, (std::vector<int>{1, 0}));
  // The end handle comes last, a 7 x 7 box centred on (40, 0): 40 - 3 = 37 and 0 - 3 = -3.
  EXPECT_EQ(drawing.calls.back(), rectCall(37, -3, 7, 7));
}

// The print forms: the line, the label of a start piece, and the half-unit
// end hook towards the staff, from the start form below the staff and
// from the end form above it.
TEST(qocItemOctTest, PrintFormsDrawLineLabelAndHooks) {
  qocTestMusicFont font;
  qocDrawArgs args;
  args.font = &font;
  args.startX = 10;
  args.endX = 66;
  args.y = 100;
  args.penA = 3;
  args.penB = 2;
  // The start flag selects drawLineStart or drawLineEnd. For a whole line just one of the two
  // draws the hook, so using both forms does not double it: with iy=2 the start form goes from 100
  // up to 98, otherwise the end form goes from 100 down to 102. The hook's 2 pixels are half of
  // the 4-pixel unit.
  const struct {
    const char* text;
    bool start;
    std::vector<qocDrawCall> calls;
  } cases[] = {
      {"oct\toct=1\trange=se", true, {lineCall(10, 100, 66, 100)}},
      {"oct\toct=1\trange=se", false, {lineCall(10, 100, 66, 100), lineCall(66, 100, 66, 102)}},
      {"oct\toct=1\trange=se\tiy=2", true,
       {lineCall(10, 100, 66, 100), lineCall(66, 100, 66, 98)}},
      {"oct\toct=1\trange=se\tiy=2", false, {lineCall(10, 100, 66, 100)}},
      {"oct\toct=1\tend", false, {lineCall(10, 100, 66, 100), lineCall(66, 100, 66, 102)}},
      // The start piece's label, as one drawing of its one glyph.
      {"oct\toct=1\tstart", false,
       {lineCall(10, 100, 66, 100), {"drawing", 10, 100, 1, 1, 6, 0, 0, ""}}},
  };
  for (const auto& c : cases) {
    std::unique_ptr<qocItemOct> oct = itemFromText<qocItemOct>(c.text);
    qocDrawRecorder drawing;
    EXPECT_TRUE(c.start ? oct->drawLineStart(drawing, &args, 0)
                        : oct->drawLineEnd(drawing, &args, 0))
        << c.text;
    EXPECT_EQ(drawing.calls, c.calls) << c.text << (c.start ? " start" : " end");
  }
  // The line keeps the record's dash and gap.
  std::unique_ptr<qocItemOct> oct = itemFromText<qocItemOct>("oct\toct=1\trange=se");
  imgData drawing;
  oct->drawLineStart(drawing, &args, 0);
  const imgItemLine* line = dynamic_cast<const imgItemLine*>(drawing.items.get(0));
  ASSERT_NE(line, nullptr);
  // penA arrives as the dash and penB as the gap; swapping them would show as 2 and 3.
  EXPECT_EQ(line->dashLength, 3);
  EXPECT_EQ(line->gapLength, 2);
  // No room: no line, the hook alone.
  args.endX = 10;
  qocDrawRecorder narrow;
  oct->drawLineEnd(narrow, &args, 0);
  EXPECT_EQ(narrow.calls, (std::vector<qocDrawCall>{lineCall(10, 100, 10, 102)}));
  // Null arguments must be caught before they are read; the form still answers true.
  EXPECT_TRUE(oct->drawLineEnd(narrow, nullptr, 0));
}

// A score of bars 0..5: head (8), four counted bars of 50, end (1).
class OctScoreTest : public ::testing::Test {
 protected:
  // Each pair is a bar's kind and length. The bars are numbered once all six are in the list.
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
  // GoogleTest runs this even after a fatal failure in SetUp, so a score does not carry over into
  // a later test.
  void TearDown() override { qocScore::destroyGlobal(); }
};

TEST_F(OctScoreTest, EndPointsKeepTheLineLevelAndTwoUnitsLong) {
  std::unique_ptr<qocItemOct> oct = itemFromText<qocItemOct>("oct\toct=1\tdisp=normal\trange=se");
  // The first argument picks the end, 1 for the start and 2 for the end; bar, position and row
  // follow. The two calls give different rows, -4 and then -6, and the later one must win for both
  // ends.
  EXPECT_TRUE(oct->setEndPoint(2, 2, 20, -4, nullptr));
  EXPECT_TRUE(oct->setEndPoint(1, 1, 10, -6, nullptr));
  EXPECT_EQ(oct->startBar, 1);
  EXPECT_EQ(oct->startPos, 10);
  EXPECT_EQ(oct->startRow, -6);
  EXPECT_EQ(oct->endBar, 2);
  EXPECT_EQ(oct->endPos, 20);
  EXPECT_EQ(oct->endRow, -6);
  // Moving the end to another row moves the start row with it.
  EXPECT_TRUE(oct->setEndPoint(2, 2, 30, 9, nullptr));
  EXPECT_EQ(oct->startRow, 9);
  EXPECT_EQ(oct->endRow, 9);
  EXPECT_EQ(oct->side(), 1);
  // Dragging the end before the start leaves the minimum of 2 units.
  EXPECT_TRUE(oct->setEndPoint(2, 1, 5, 9, nullptr));
  EXPECT_EQ(oct->endBar, 1);
  EXPECT_EQ(oct->endPos, 12);
  // End number 3 names neither end: the call answers true and the start row stays 9 instead of
  // taking the 4.
  EXPECT_TRUE(oct->setEndPoint(3, 4, 4, 4, nullptr));
  EXPECT_EQ(oct->startRow, 9);
}

}  // namespace
