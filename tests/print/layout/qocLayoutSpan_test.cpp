#include "qocLayoutSpan.h"

#include <gtest/gtest.h>

#include "imgMusicGlyph.h"
#include "qoBitmap.h"
#include "qoDPoint.h"
#include "qoPoint.h"
#include "qocDrawArgs.h"
#include "qocItemCresc.h"
#include "qocLayoutItemSet.h"
#include "qocBarLayout.h"
#include "qocDrawFontVect.h"
#include "qocLayoutColumn.h"
#include "qocLayoutMark.h"
#include "qocLayoutOutline.h"
#include "qocLayoutSymbol.h"
#include "qocLayoutTestChord.h"
#include "qocLayoutTestItem.h"
#include "qocPagePartRef.h"

namespace {

// A font whose wave glyph has a set period, or none at all.
class WaveFont : public qocDrawFontVect {
public:
  bool waveMetrics(qoDPoint&, qoDPoint&, int& count, double& length, double& period,
                   double& margin, double x1, double y1, double x2, double y2) override {
    if (!hasWave) return false;
    length = (y2 - y1) + (x2 - x1);
    period = wavePeriod;
    count = period > 0.0 ? (int)(length / period) : 0;
    margin = (length - count * period) / 2.0;
    return true;
  }
  bool hasWave = true;
  double wavePeriod = 20.0;
};

TEST(qocLayoutMark, ArpeggioLineInWholePeriods) {
  struct Row {
    int topStep, bottomStep, topShape, bottomShape;
    double period;
    int spanTop, spanBottom, lineTop, lineBottom;
  };
  // Step 10.
  const Row rows[] = {
      // 30 long, under two periods of 20: 2.5 periods (50), centred.
      {-1, 0, 0, 0, 20.0, -20, 10, -31, 21},
      // 100 long in periods of 15: six and a remainder, so seven (105).
      {-4, 4, 0, 0, 15.0, -50, 50, -54, 54},
      // 100 long in periods of 20: exactly five.
      {-4, 4, 0, 0, 20.0, -50, 50, -51, 51},
      // Wide heads: the top from the top step, the bottom four steps on.
      {-4, 4, 4, 5, 20.0, -40, 80, -41, 81},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(&r - rows);
    WaveFont font;
    font.size = qocScaledSize(10, 10);
    font.wavePeriod = r.period;
    qocLayoutColumn column;
    qocLayoutMark mark(0, &column, nullptr);
    ASSERT_TRUE(mark.place(r.topStep, r.bottomStep, r.topShape, r.bottomShape, font));
    EXPECT_EQ(mark.spanTop, r.spanTop);
    EXPECT_EQ(mark.spanBottom, r.spanBottom);
    EXPECT_EQ(mark.lineTop, r.lineTop);
    EXPECT_EQ(mark.lineBottom, r.lineBottom);
  }
}

TEST(qocLayoutMark, AWaveTheFontCannotSizeKeepsTheSpan) {
  WaveFont font;
  font.size = qocScaledSize(10, 10);
  qocLayoutColumn column;
  qocLayoutMark mark(0, &column, nullptr);
  // A period of 0 is never divided by.
  font.wavePeriod = 0.0;
  EXPECT_FALSE(mark.place(-1, 1, 0, 0, font));
  EXPECT_EQ(mark.spanTop, -20);
  EXPECT_EQ(mark.spanBottom, 20);
  EXPECT_EQ(mark.lineTop, 0);
  EXPECT_EQ(mark.lineBottom, 0);
  font.hasWave = false;
  EXPECT_FALSE(mark.place(-2, 2, 0, 0, font));
  EXPECT_EQ(mark.spanTop, -30);
  EXPECT_EQ(mark.lineTop, 0);
  EXPECT_TRUE(mark.isWideHead(4));
  EXPECT_FALSE(mark.isWideHead(3));
  // A font without its glyphs has no wave either.
  qocDrawFontVect empty;
  EXPECT_FALSE(mark.place(-1, 1, 0, 0, empty));
}

class qocLayoutSpanTest : public ::testing::Test {
protected:
  void SetUp() override {
    font.size = qocScaledSize(8, 8);  // b 8, D 16, E 20
    bar.startX = 100;
    bars.append(&bar);
    startColumn.x = 10;
    endColumn.x = 50;
  }
  qocDrawFontVect font;
  qocBarLayout bar;
  qoPtrList<qocBarLayout*> bars;
  qocLayoutColumn startColumn, endColumn;
};

TEST_F(qocLayoutSpanTest, PlaceEndsTable) {
  struct Row {
    const char* what;
    int type, align, startKind, endKind;
    bool endShort, startSymbol, endSymbol;
    int endChordLeft;  // -1 without chord
    int startOffset, endOffset;
  };
  // Previous end offset 9; start column head right 7; start symbol x 3,
  // right 5; end symbol x 4, left 6; end column room before 6.
  const Row rows[] = {
      {"line start", 51, 1, 6, 14, false, true, false, -1, 0, 20},
      {"glissando", 50, 1, 14, 14, false, false, false, 5, 23, 9 - 21},
      {"glissando without chord", 50, 1, 14, 14, false, false, false, -1, 23, 9 - 16},
      {"hairpin from a symbol", 51, 1, 14, 14, false, true, true, -1, 16, -18},
      {"hairpin", 51, 1, 14, 14, false, false, false, -1, -16, 20},
      {"short hairpin", 51, 1, 14, 14, true, false, false, -1, -16, -16},
      {"slur", 56, 1, 14, 14, false, false, false, -1, 0, 0},
      {"other", 28, 1, 14, 14, false, false, false, -1, -16, 20},
      {"other short", 28, 1, 14, 14, true, false, false, -1, -16, -16},
      {"line end, 19", 19, 1, 14, 21, false, false, false, -1, -16, 0},
      {"line end, 20", 20, 1, 14, 21, false, false, false, -1, -16, 0},
      {"line end, slur", 56, 1, 14, 21, false, false, false, -1, 0, 0},
      {"line end, centred", 28, 4, 14, 21, false, false, false, -1, -16, -22},
      {"line end, other", 28, 1, 14, 21, false, false, false, -1, -16, 9},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    startColumn.kind = r.startKind;
    startColumn.headRight = 7;
    endColumn.kind = r.endKind;
    endColumn.spaceBefore = 6;
    qocLayoutTestItem item(r.type, r.align);
    qocLayoutSpan span(0, 0, &startColumn, &endColumn, &item);
    qocLayoutSymbol from(0, &startColumn, &item), to(0, &endColumn, &item);
    from.xOffset = 3;
    from.right = 5;
    to.xOffset = 4;
    to.left = 6;
    if (r.startSymbol) span.startSymbol = &from;
    if (r.endSymbol) span.endSymbol = &to;
    qocLayoutTestChord chord;
    chord.headLeft = r.endChordLeft;
    if (r.endChordLeft >= 0) span.endChord = &chord;
    span.endShort = r.endShort;
    span.end.xOffset = 9;
    ASSERT_TRUE(span.placeEnds(bars, 0, font));
    EXPECT_EQ(span.start.xOffset, r.startOffset);
    EXPECT_EQ(span.end.xOffset, r.endOffset);
  }
}

TEST_F(qocLayoutSpanTest, FitToNextSpanTable) {
  struct Row {
    const char* what;
    int type;
    bool next, endSymbol;
    int endOffset;
  };
  // The next span starts at offset 30; the own end offset was 9.
  const Row rows[] = {
      {"hairpin", 51, true, false, 14},
      {"hairpin at a symbol", 51, true, true, 9},
      {"hairpin alone", 51, false, false, 9},
      {"fade in", 53, true, false, -2},
      {"fade out", 54, true, true, -2},
      {"fade alone", 54, false, false, 9},
      {"slur", 56, true, false, 9},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    qocLayoutTestItem item(r.type, 1);
    qocLayoutSpan span(0, 0, &startColumn, &endColumn, &item);
    qocLayoutSpan next(0, 0, &startColumn, &endColumn, &item);
    qocLayoutSymbol to(0, &endColumn, &item);
    next.start.xOffset = 30;
    if (r.next) span.nextSpan = &next;
    if (r.endSymbol) span.endSymbol = &to;
    span.end.xOffset = 9;
    span.end.x = -1;
    ASSERT_TRUE(span.fitToNextSpan(bars, 0, font));
    EXPECT_EQ(span.end.xOffset, r.endOffset);
    // A fitted end is placed again.
    EXPECT_EQ(span.end.x, r.endOffset != 9 ? 150 + r.endOffset : -1);
  }
}

TEST_F(qocLayoutSpanTest, PlaceXMeasureAndSegments) {
  qocLayoutTestItem item(51, 1);
  item.top = 6;
  item.bottom = 4;
  item.startPos = 96;
  item.endPos = 192;
  qocLayoutSpan span(0, 0, &startColumn, &endColumn, &item);
  EXPECT_EQ(span.start.endValue, 96);
  EXPECT_EQ(span.end.endValue, 192);
  EXPECT_EQ(span.start.column, &startColumn);
  EXPECT_DOUBLE_EQ(span.scale, 1.0);
  qocPagePartRef context;
  context.font = &font;
  span.centre = -40;
  ASSERT_TRUE(span.layout(bars, 0, context, font));
  EXPECT_EQ(span.top, 6);
  EXPECT_EQ(span.bottom, 4);
  EXPECT_EQ(span.start.x, 110 - 16);
  EXPECT_EQ(span.end.x, 150 + 20);
  EXPECT_EQ(span.y, -40);
  EXPECT_EQ(span.centreY(), -40 + 5 - 6);
  qocLayoutOutline outline;
  ASSERT_TRUE(span.setTopSegmentWide(outline, 3, 0));
  ASSERT_EQ(outline.count(), 1);
  EXPECT_EQ(outline.segment(0)->start.x, 91);
  EXPECT_EQ(outline.segment(0)->end.x, 173);
  EXPECT_EQ(outline.segment(0)->start.y, -46);
  ASSERT_TRUE(span.setBottomSegment(outline, 0));
  EXPECT_EQ(outline.segment(0)->start.x, 94);
  EXPECT_EQ(outline.segment(0)->end.y, -36);
  // A glissando's ends take no offsets.
  item.typeCode = 50;
  span.placeX(bars);
  EXPECT_EQ(span.start.x, 110);
  EXPECT_EQ(span.end.x, 150);
  // Bars outside the list.
  span.endBar = 3;
  EXPECT_FALSE(span.placeX(bars));
  // A copy takes the text too; without item a span measures 0 high and
  // gives no segment.
  span.text = "rit.";
  qocLayoutSpan* copy = span.clone();
  ASSERT_NE(nullptr, copy);
  EXPECT_STREQ(copy->text.text(), "rit.");
  EXPECT_EQ(copy->endBar, 3);
  EXPECT_EQ(copy->end.endValue, 192);
  copy->item = nullptr;
  ASSERT_TRUE(copy->measure(context));
  EXPECT_EQ(copy->top + copy->bottom, 0);
  ASSERT_TRUE(copy->setTopSegment(outline, 0));
  EXPECT_EQ(outline.count(), 0);
  delete copy;
}

// The placement a span hands its item carries every placed value.
TEST_F(qocLayoutSpanTest, FillPlacementCarriesTheLaidOutSpan) {
  qocLayoutTestItem item(51, 1);
  qocLayoutSpan span(2, 4, &startColumn, &endColumn, &item);
  span.y = -30;
  span.start.x = 17;
  span.end.x = 230;
  span.extraX = 5;
  span.extraY = -6;
  span.scale = 0.75;
  span.secondFlag = 1;
  qocDrawArgs placement;
  ASSERT_TRUE(span.fillPlacement(placement, 9));
  EXPECT_EQ(placement.value, 9);
  EXPECT_EQ(placement.startBar, 2);
  EXPECT_EQ(placement.endBar, 4);
  EXPECT_EQ(placement.y, -30);
  EXPECT_EQ(placement.startX, 17);
  EXPECT_EQ(placement.endX, 230);
  EXPECT_EQ(placement.extraX, 5);
  EXPECT_EQ(placement.extraY, -6);
  EXPECT_DOUBLE_EQ(placement.scale, 0.75);
  EXPECT_EQ(placement.secondFlag, 1);
  // A copy keeps the flag and the scale for its own placement.
  qocLayoutSpan* copy = span.clone();
  ASSERT_NE(copy, nullptr);
  qocDrawArgs other;
  copy->fillPlacement(other, 0);
  EXPECT_EQ(other.secondFlag, 1);
  EXPECT_DOUBLE_EQ(other.scale, 0.75);
  delete copy;
}

// An item whose top edge is an arch: its points, given as the placement
// says, become the outline's segments left to right (a step without
// width is left out); its bottom stays the span's straight edge.
class ArchItem : public qocLayoutTestItem {
public:
  ArchItem() : qocLayoutTestItem(56, 0) {}
  bool buildTopEdge(const qocDrawArgs& placement, qoPtrList<qoPoint>& points) override {
    seenValue = placement.value;
    const int mid = (placement.startX + placement.endX) / 2;
    // Given right to left, with a repeated point in the middle.
    points.append(qoPoint(placement.endX, placement.y - 2));
    points.append(qoPoint(mid, placement.y - 12));
    points.append(qoPoint(mid, placement.y - 12));
    points.append(qoPoint(placement.startX, placement.y - 2));
    return true;
  }
  int seenValue = -1;
};

TEST_F(qocLayoutSpanTest, AnItemMayBuildTheSpansEdge) {
  ArchItem item;
  item.top = 6;
  item.bottom = 4;
  qocLayoutSpan span(0, 0, &startColumn, &endColumn, &item);
  span.start.x = 100;
  span.end.x = 200;
  span.y = -40;
  span.top = 6;
  span.bottom = 4;
  qocLayoutOutline outline;
  ASSERT_TRUE(span.setTopSegmentWide(outline, 3, 7));
  EXPECT_EQ(item.seenValue, 7);
  ASSERT_EQ(outline.count(), 2);
  struct Row {
    int x1, y1, x2, y2;
  } rows[] = {{100, -42, 150, -52}, {150, -52, 200, -42}};
  for (int i = 0; i < 2; ++i) {
    const qocLayoutOutlineSegment* segment = outline.segment(1 - i);
    SCOPED_TRACE(i);
    // Either order in the outline; each runs left to right.
    const Row& r = segment->start.x == 100 ? rows[0] : rows[1];
    EXPECT_EQ(segment->start.x, r.x1);
    EXPECT_EQ(segment->start.y, r.y1);
    EXPECT_EQ(segment->end.x, r.x2);
    EXPECT_EQ(segment->end.y, r.y2);
  }
  ASSERT_TRUE(span.setTopSegment(outline, 0));
  EXPECT_EQ(outline.count(), 2);
  // No bottom edge of its own: one straight segment with the margin.
  ASSERT_TRUE(span.setBottomSegmentWide(outline, 3, 0));
  ASSERT_EQ(outline.count(), 1);
  EXPECT_EQ(outline.segment(0)->start.x, 97);
  EXPECT_EQ(outline.segment(0)->end.x, 203);
  EXPECT_EQ(outline.segment(0)->start.y, -36);
}

// A hairpin printed across a line is as long as its placed piece, whatever
// length the editor last cached; measured before its ends are placed (and
// with no font) it draws its own length. Its cached length is kept.
TEST_F(qocLayoutSpanTest, TheSpanGlyphTakesThePlacedLength) {
  qocItemCresc hairpin;
  hairpin.spanUnits = 5;
  qocPagePartRef context;
  context.font = &font;  // unit 8
  struct Case {
    int startX, endX, width;
  } cases[] = {{100, 260, 160}, {100, 104, 8}, {0, 0, 40}, {50, 40, 40}};
  for (const Case& c : cases) {
    qocDrawArgs placement;
    placement.startX = c.startX;
    placement.endX = c.endX;
    imgMusicGlyph glyph;
    ASSERT_TRUE(hairpin.drawSpanGlyph(glyph, context, placement));
    EXPECT_EQ(glyph.rightExtent, c.width) << c.startX << " " << c.endX;
    EXPECT_EQ(hairpin.spanUnits, 5);
  }
  // The laid-out span draws it at its placed length.
  qocLayoutSpan span(0, 0, &startColumn, &endColumn, &hairpin);
  span.start.x = 100;
  span.end.x = 260;
  qocLayoutItemSet set;
  set.spans.append(&span);
  qoBitmap page;
  ASSERT_TRUE(page.create(400, 100));
  page.clear(RGB(255, 255, 255));
  ASSERT_TRUE(set.drawSpans(&page, 0, 50, context, font, RGB(0, 0, 0)));
  set.spans.clear();
  auto inked = [&](int x) {
    for (int y = 30; y < 70; ++y)
      if (page.getPixel(x, y) != RGB(255, 255, 255)) return true;
    return false;
  };
  EXPECT_TRUE(inked(102));
  EXPECT_TRUE(inked(255));
  EXPECT_FALSE(inked(270));
}

}  // namespace
