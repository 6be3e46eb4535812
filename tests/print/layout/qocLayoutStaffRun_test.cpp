// A staff row's whole layout run (ties measured before they are placed,
// chord marks stacked on the contours built before them), the footprint of
// a glissando's text, the drawing of glissandi and slurs, and the colour
// the staff set hands every drawing phase.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "../../base/ui/qoBitmapTestUtil.h"
#include "qoGlyphMetrics.h"
#include "qoPoint.h"
#include "qocDrawArgs.h"
#include "qocBarLayout.h"
#include "qocCurveShape.h"
#include "qocDrawFontVect.h"
#include "qocItemGlis.h"
#include "qocLayoutBankTestItem.h"
#include "qocLayoutChord.h"
#include "qocLayoutColumn.h"
#include "qocLayoutItemBank.h"
#include "qocLayoutItemSet.h"
#include "qocLayoutOutline.h"
#include "qocLayoutSpan.h"
#include "qocLayoutStaff.h"
#include "qocLayoutStaffSet.h"
#include "qocLayoutSymbol.h"
#include "qocLayoutTestItem.h"
#include "qocPagePartRef.h"
#include "qocPartLayout.h"

namespace {

bool hasSegment(const qocLayoutOutline& o, int x1, int y1, int x2, int y2) {
  for (int i = 0; i < o.count(); ++i) {
    const qocLayoutOutlineSegment* s = o.segment(i);
    if (s->start.x == x1 && s->start.y == y1 && s->end.x == x2 && s->end.y == y2) return true;
  }
  return false;
}

// One bar at x 0 with a chord at column x 50, laid out by a staff whose
// font has h = 8 and u = 10.
class StaffRun : public ::testing::Test {
protected:
  void SetUp() override {
    font.size = qocScaledSize(8, 10);
    font.resize(400);
    column.x = 50;
    start.x = 0;
    end.x = 100;
    chord = new qocLayoutChord;
    chord->column = &column;
    part.chords.append(chord);
    bars.append(&layout);
    staff.addBar(&part);
    staff.baseHeight = 30;
    staff.baseDepth = 25;
  }
  void TearDown() override {
    for (int i = 0; i < marks.count(); ++i) delete marks.get(i);
  }
  qocCurveShape* tie(int step) {
    qocCurveShape* t = new qocCurveShape;
    t->stepPosition = step;
    t->height = 6;
    chord->ties.append(t);
    return t;
  }
  // A mark of the type reaching 5 left and right, 6 up and 4 down.
  qocLayoutSymbol* mark(qocLayoutTestItem& item) {
    item.left = item.right = 5;
    item.top = 6;
    item.bottom = 4;
    marks.append(new qocLayoutSymbol(0, &column, &item));
    return marks.get(marks.count() - 1);
  }
  // A straight glissando from row startRow at x 0 to row endRow at x 100.
  qocLayoutSpan* glissando(int startRow, int endRow) {
    qocItemGlis* item = new qocItemGlis;
    item->startRow = startRow;
    item->endRow = endRow;
    item->lineKind = 1;
    qocLayoutSpan* span = staff.bank.makeSpan(0, 0, &start, &end, item);
    staff.bank.buckets[qocLayoutItemBank::kGlissando].spans.append(span);
    return span;
  }

  qocDrawFontVect font;
  qocLayoutColumn column, start, end;
  qocBarLayout layout;
  qocPartLayout part;
  qocLayoutChord* chord = nullptr;  // the part layout's
  qoPtrList<qocBarLayout*> bars;
  qocLayoutStaff staff;
  qoPtrList<qocLayoutSymbol*> marks;
};

TEST_F(StaffRun, LayoutMeasuresEveryTieBeforePlacingIt) {
  // A lone tie of a stem-up chord arches below; of two ties the first goes
  // above and the second below. The base lies two steps off the note.
  struct Case {
    int stem;
    std::vector<int> steps;
    std::vector<int> directions;
    std::vector<int> baseY;
  } cases[] = {
      {-1, {2}, {1}, {20 + 20}},
      {1, {2}, {-1}, {20 - 20}},
      {-1, {0, 2}, {-1, 1}, {0 - 20, 20 + 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps.size() * 10 + (c.stem + 1));
    chord->clearTies();
    chord->direction = c.stem;
    std::vector<qocCurveShape*> made;
    for (int s : c.steps) {
      made.push_back(tie(s));
      made.back()->baseY = 999;
    }
    ASSERT_TRUE(staff.layout(bars, 0, 0, font));
    for (size_t k = 0; k < made.size(); ++k) {
      EXPECT_EQ(made[k]->direction, c.directions[k]);
      EXPECT_EQ(made[k]->baseY, c.baseY[k]);
      EXPECT_EQ(made[k]->chordTie, 1);
      EXPECT_EQ(made[k]->endDistance, 20);
    }
  }
}

TEST_F(StaffRun, LayoutTiesMeasuresOnlyTheBarsOfTheRange) {
  qocPartLayout second;
  qocLayoutChord* later = new qocLayoutChord;
  later->column = &column;
  second.chords.append(later);
  qocCurveShape* outside = new qocCurveShape;
  outside->stepPosition = 4;
  outside->baseY = 999;
  later->ties.append(outside);
  staff.addBar(&second);
  qocCurveShape* inside = tie(2);
  ASSERT_TRUE(staff.layoutTies(bars, 0, 0, font));
  EXPECT_NE(inside->baseY, 999);
  EXPECT_EQ(outside->baseY, 999);
  EXPECT_EQ(outside->chordTie, 0);
}

TEST_F(StaffRun, ChordMarksStackOnTheContoursBuiltBeforeThem) {
  // The glissando's line enters the contours before the chord marks are
  // placed: the near mark above rests on its upper edge (row -4, u higher:
  // -50); the far mark above rests on the near mark one h further out;
  // the far mark below starts from the staff's base depth.
  glissando(-4, -4);
  qocLayoutTestItem nearItem(46, 0), farAbove(49, 0), farBelow(49, 0);
  qocLayoutSymbol* nearMark = mark(nearItem);
  qocLayoutSymbol* above = mark(farAbove);
  qocLayoutSymbol* below = mark(farBelow);
  chord->nearFirst.append(nearMark);
  chord->farFirst.append(above);
  chord->farSecond.append(below);
  ASSERT_TRUE(staff.layout(bars, 0, 0, font));
  EXPECT_EQ(nearMark->absoluteY, -50 - 4);
  EXPECT_EQ(above->absoluteY, -54 - 6 - 8 - 4);
  EXPECT_EQ(below->absoluteY, 25 + 8 + 6);
  // The marks stay in the contours for what the later buckets place.
  EXPECT_EQ(staff.upper->heightAbove(0, 0, 0), 72 + 6);
  EXPECT_EQ(staff.lower->depthBelow(0, 0, 0), 39 + 4);
}

TEST_F(StaffRun, GlissandoTextStandsOverItsLineWhereItFits) {
  // Letters a and b 12 and 8 wide: "ab" 20. The line falls from row 0 to
  // row -8 (y 0 to -80) over x 0..100; the text is centred on it, its x
  // where the line is at 60 (y -48), two steps higher.
  font.glyph(0)->boxWidth = 12;
  font.glyph(1)->boxWidth = 8;
  struct Case {
    const char* text;
    int segments;  // in the upper contour
  } cases[] = {{"", 1}, {"ab", 2}, {"abababababab", 1}};  // the last is 120 wide
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    staff.upper->clear();
    staff.lower->clear();
    qocLayoutSpan* span = glissando(0, -8);
    span->start.x = 0;
    span->end.x = 100;
    span->text = qoStr(c.text);
    ASSERT_TRUE(staff.addLineSpanShape(*span, font));
    EXPECT_EQ(staff.upper->count(), c.segments);
    EXPECT_TRUE(hasSegment(*staff.upper, 0, -10, 100, -90));
    EXPECT_TRUE(hasSegment(*staff.lower, 0, 10, 100, -70));
    if (c.segments == 2) { EXPECT_TRUE(hasSegment(*staff.upper, 40, -48 - 20, 60, -48 - 20)); }
  }
}

TEST_F(StaffRun, GlissandoTextFollowsTheShareOfTheLineShown) {
  // The second half of a glissando rising from row 0 to row -8: the line
  // runs from y -40 to -80 on this line.
  font.glyph(0)->boxWidth = 20;
  qocLayoutSpan* span = glissando(0, -8);
  span->start.x = 0;
  span->end.x = 100;
  span->startFraction = 0.5;
  span->text = qoStr("a");
  ASSERT_TRUE(staff.addLineSpanShape(*span, font));
  EXPECT_TRUE(hasSegment(*staff.upper, 0, -50, 100, -90));
  // Centre x 60 at y -64, two steps higher.
  EXPECT_TRUE(hasSegment(*staff.upper, 40, -64 - 20, 60, -64 - 20));
}

// Records lines and boxes with their colours, and the glyph contexts the
// items draw.
class LinePaper : public RecordingBitmap {
public:
  LinePaper() : RecordingBitmap(400, 200) {}
  bool lineWidth(int x1, int y1, int x2, int y2, COLORREF c, int pen) override {
    char text[96];
    snprintf(text, sizeof text, "lineWidth %d %d %d %d 0x%06lX %d", x1, y1, x2, y2, c, pen);
    lines.push_back(text);
    colours.push_back(c);
    return RecordingBitmap::lineWidth(x1, y1, x2, y2, c, pen);
  }
  bool fillBox(int x, int y, int w, int h, COLORREF c, int mode) override {
    colours.push_back(c);
    return RecordingBitmap::fillBox(x, y, w, h, c, mode);
  }
  std::vector<std::string> lines;
  std::vector<COLORREF> colours;
};

TEST_F(StaffRun, GlissandoDrawsTheShownShareShortenedByItsOffsets) {
  // Rows 0 to -4 (u 10: a rise of -40), the quarter to three quarters of
  // it on this line, drawn from x 10 to 110 at origin (20, 100): the line
  // runs from (30, 90) to (130, 70); its ends move in by 5 to (35, 89) and
  // (125, 71).
  qocLayoutSpan* span = glissando(0, -4);
  span->start.x = 10;
  span->end.x = 110;
  span->startFraction = 0.25;
  span->endFraction = 0.75;
  span->start.xOffset = 5;
  span->end.xOffset = -5;
  font.printLineWidth1 = 3;
  LinePaper paper;
  qocPagePartRef context;
  qocLayoutItemSet& bucket = staff.bank.buckets[qocLayoutItemBank::kGlissando];
  ASSERT_TRUE(bucket.drawGlissandi(&paper, 20, 100, context, font, RGB(0, 0, 255)));
  ASSERT_EQ(paper.lines.size(), 1u);
  EXPECT_EQ(paper.lines[0], "lineWidth 35 89 125 71 0xFF0000 3");
  // A wavy glissando draws no straight line; without a target nothing.
  static_cast<qocItemGlis*>(span->item)->lineKind = 2;
  paper.lines.clear();
  ASSERT_TRUE(bucket.drawGlissandi(&paper, 20, 100, context, font, 0));
  EXPECT_TRUE(paper.lines.empty());
  EXPECT_FALSE(bucket.drawGlissando(nullptr, 20, 100, *span, context, font, 0));
}

// Keeps the length it was given to draw and draws a row that long.
class LengthItem : public qocLayoutBankTestItem {
public:
  LengthItem() : qocLayoutBankTestItem(56) {}
  bool drawForLayout(imgData& drawing, qocPagePartRef& context, int, int) override {
    lengths.push_back(context.barWidth);
    drawing.addFilledRect(0, 0, context.barWidth, 1);
    return true;
  }
  std::vector<int> lengths;
};

TEST_F(StaffRun, SlurSpansDrawTheirLengthAtTheirStartAndHeight) {
  LengthItem* item = new LengthItem;
  qocLayoutSpan* slur = staff.bank.makeSpan(0, 0, &start, &end, item);
  slur->start.x = 30;
  slur->end.x = 90;
  slur->y = -12;
  staff.bank.buckets[qocLayoutItemBank::kSlur].spans.append(slur);
  LinePaper paper;
  qocPagePartRef context;
  ASSERT_TRUE(staff.bank.buckets[qocLayoutItemBank::kSlur].drawSpans(&paper, 20, 100, context,
                                                                   font, RGB(0, 128, 0)));
  ASSERT_EQ(item->lengths.size(), 1u);
  EXPECT_EQ(item->lengths[0], 60);
  // The row of ink starts at (20 + 30, 100 - 12), in the colour given.
  EXPECT_EQ(pixelAt(paper, 50, 88), (Rgb{0, 128, 0}));
  EXPECT_EQ(pixelAt(paper, 109, 88), (Rgb{0, 128, 0}));
  EXPECT_FALSE(pixelAt(paper, 49, 88) == (Rgb{0, 128, 0}));
  EXPECT_FALSE(pixelAt(paper, 110, 88) == (Rgb{0, 128, 0}));
}

// A hairpin item whose outer edge (its bottom, below the staff) dips 30 at
// its middle, as its placement gives its ends and y.
class PeakedItem : public qocLayoutBankTestItem {
public:
  PeakedItem() : qocLayoutBankTestItem(51) {}
  bool buildBottomEdge(const qocDrawArgs& placement, qoPtrList<qoPoint>& points) override {
    const int mid = (placement.startX + placement.endX) / 2;
    points.append(qoPoint(placement.startX, placement.y));
    points.append(qoPoint(mid, placement.y + 30));
    points.append(qoPoint(placement.endX, placement.y));
    return true;
  }
};

// The staff joins a span to its contour by the edge the span's item
// builds: a dipping bottom makes the staff 30 deeper than a straight one,
// while both rest at the same place.
TEST_F(StaffRun, TheStaffTakesTheEdgeASpansItemBuilds) {
  int ys[2] = {0, 0}, depths[2] = {0, 0}, starts[2] = {0, 0}, ends[2] = {0, 0};
  for (int peaked = 0; peaked < 2; ++peaked) {
    qocLayoutStaff row;
    row.addBar(&part);
    row.baseHeight = 30;
    row.baseDepth = 25;
    // The bank's span takes the item with it.
    qocItem* item = peaked ? static_cast<qocItem*>(new PeakedItem)
                           : static_cast<qocItem*>(new qocLayoutBankTestItem(51));
    qocLayoutSpan* span = row.bank.makeSpan(0, 0, &start, &end, item);
    row.bank.buckets[qocLayoutItemBank::kDynamic].spans.append(span);
    ASSERT_TRUE(row.layout(bars, 0, 0, font));
    starts[peaked] = span->start.x;
    ends[peaked] = span->end.x;
    ys[peaked] = span->y;
    depths[peaked] = row.lower->depthBelow(0, 0, 0);
  }
  EXPECT_GT(ys[0], 0) << "below the staff";
  EXPECT_LT(starts[0], ends[0]);
  EXPECT_EQ(starts[1], starts[0]);
  EXPECT_EQ(ends[1], ends[0]);
  EXPECT_EQ(ys[1], ys[0]);
  EXPECT_EQ(depths[1], depths[0] + 30);
}

TEST(qocLayoutStaffSetDraw, EveryPhaseOfEveryRowTakesTheColour) {
  qocBarLayout layout;
  qocLayoutColumn* column = layout.noteColumn(0);
  qoPtrList<qocBarLayout*> bars;
  bars.append(&layout);
  qocLayoutStaffSet set;
  for (int r = 0; r < 3; ++r) {
    qocLayoutStaff* row = new qocLayoutStaff;
    row->rowIndex = r;
    row->yOrigin = 20 + 30 * r;
    set.rows.append(row);
  }
  // Row 0: a line-wide mark (6) and an ending mark (5); each part row a
  // text over its staff (16).
  const int buckets[3][2] = {{6, 5}, {16, -1}, {16, -1}};
  for (int r = 0; r < 3; ++r) {
    for (int b : buckets[r]) {
      if (b < 0) continue;
      qocLayoutItemBank& bank = set.rows.get(r)->bank;
      qocLayoutSymbol* s = bank.makeSymbol(0, column, new qocLayoutBankTestItem(1, 4));
      s->active = 1;
      bank.buckets[b].symbols.append(s);
    }
  }
  qocDrawFontVect font;
  qocPagePartRef context;
  const COLORREF red = RGB(255, 0, 0);
  LinePaper coloured, plain;
  ASSERT_TRUE(set.drawRows(&coloured, bars, 10, 300, font, context, red));
  ASSERT_EQ(coloured.colours.size(), 4u);
  for (COLORREF c : coloured.colours) EXPECT_EQ(c, red);
  ASSERT_TRUE(set.drawRows(&plain, bars, 10, 300, font, context));
  ASSERT_EQ(plain.colours.size(), 4u);
  for (COLORREF c : plain.colours) EXPECT_EQ(c, RGB(0, 0, 0));
}

}  // namespace
