#include "qocLayoutSpan.h"

#include <gtest/gtest.h>

#include "qoDPoint.h"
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

}  // namespace
