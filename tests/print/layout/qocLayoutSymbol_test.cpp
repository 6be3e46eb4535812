/*
 * Checks how a laid-out symbol gets its extents, offsets and absolute place, and what it then
 * hands to collision tests, outlines and box lists. Most tests build a symbol from a column and a
 * test item with set extents, write the fields a step needs by hand, run that step alone and
 * compare whole numbers. Extents are distances from the symbol's origin, so left and top are
 * subtracted and right and bottom added, with y growing downwards. The fixture shares one font,
 * page context and bar list; the snapping and item bank tests need none of them.
 */
#include "qocLayoutSymbol.h"

#include <gtest/gtest.h>

#include "qocBarLayout.h"
#include "qocDrawFontVect.h"
#include "qocItemNoteKey.h"
#include "qocLayoutBox.h"
#include "qocLayoutBoxList.h"
#include "qocLayoutColumn.h"
#include "qocLayoutItemBank.h"
#include "qocLayoutMark.h"
#include "qocLayoutOutline.h"
#include "qocLayoutTestItem.h"
#include "qocPagePartRef.h"

namespace {

// Up means towards smaller y: with step 5, -17 goes to -20 and 17 goes down to 20, while -15 is on
// the grid already and stays.
TEST(qocLayoutSymbolSnap, GridValuesAndSteps) {
  qocLayoutColumn column;
  qocLayoutSymbol symbol(0, &column, nullptr);
  symbol.absoluteY = -17;
  EXPECT_EQ(symbol.snapUpValue(5), -20);
  symbol.absoluteY = -15;
  EXPECT_EQ(symbol.snapUpValue(5), -15);
  symbol.absoluteY = 17;
  EXPECT_EQ(symbol.snapDownValue(5), 20);
  // A step of 0 or less: the value and the symbol stay.
  for (int step : {0, -5}) {
    symbol.absoluteY = 17;
    EXPECT_EQ(symbol.snapUpValue(step), 17);
    EXPECT_EQ(symbol.snapDownValue(step), 17);
    EXPECT_FALSE(symbol.snapUp(0, step));
    EXPECT_FALSE(symbol.snapDown(0, step));
    EXPECT_EQ(symbol.absoluteY, 17);
  }
  struct Row {
    bool up;
    int y, limit, after;
  };
  const Row rows[] = {
      // Up from -17: -20 is grid line -4 (even), so one further.
      {true, -17, -10, -25},
      // Up from -12: -15, line -3 (odd), kept.
      {true, -12, -10, -15},
      // Past the limit: one step at a time.
      {true, -17, 0, -22},
      {false, 17, 10, 25},
      {false, 12, 10, 15},
      {false, 17, 0, 22},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(&r - rows);
    symbol.absoluteY = r.y;
    EXPECT_TRUE(r.up ? symbol.snapUp(r.limit, 5) : symbol.snapDown(r.limit, 5));
    EXPECT_EQ(symbol.absoluteY, r.after);
  }
}

class qocLayoutSymbolTest : public ::testing::Test {
protected:
  // The context keeps the address of the fixture's font, so a test may still change font fields
  // after this and have them count.
  void SetUp() override {
    font.size = qocScaledSize(8, 8);
    font.endMargin = 3;
    context.font = &font;
  }
  qocDrawFontVect font;
  qocPagePartRef context;
  qoPtrList<qocBarLayout*> bars;
};

TEST_F(qocLayoutSymbolTest, PlaceXByAlignmentValue) {
  // left 10, right 20, inner 6 and 9, unit 8, end margin 3; a previous x
  // offset of 77 shows where it is kept.
  struct Row {
    int align, note, noteEnd;
  };
  // Each alignment value runs in column kinds 14 and 15, whose results differ for some values.
  // Value 3 ends the symbol at the column, -20 from its right extent. Value 13 keeps the old 77 in
  // kind 14, but in kind 15 gives -(20 + 3) = -23, the right extent and the end margin.
  const Row rows[] = {
      {0, 0, -20},    {1, 10, 10},   {2, 0, 0},      {3, -20, -20},  {4, 0, 0},
      {5, 10, 10},    {6, 0, 0},     {7, 10, 10},    {8, -7, -38},   {9, -16, -38},
      {10, -24, -24}, {11, -32, -32}, {12, 0, 0},    {13, 77, -23},  {14, 0, 0},
      {-1, 0, 0},
  };
  for (const Row& r : rows) {
    for (int kind : {14, 15}) {
      // Alignment and kind share one number in the failure text: 1315 is alignment 13 in kind 15.
      SCOPED_TRACE(r.align * 100 + kind);
      qocLayoutColumn column;
      column.kind = kind;
      qocLayoutTestItem item(36, r.align);
      qocLayoutSymbol symbol(0, &column, &item);
      symbol.left = 10;
      symbol.right = 20;
      symbol.innerLeft = 6;
      symbol.innerRight = 9;
      symbol.xOffset = 77;
      ASSERT_TRUE(symbol.placeX(bars, context, 0, font));
      EXPECT_EQ(symbol.xOffset, kind == 15 ? r.noteEnd : r.note);
    }
  }
  // Value 2 takes the left extent in the key bar.
  qocLayoutColumn column;
  qocLayoutTestItem item(58, 2);
  qocLayoutSymbol symbol(0, &column, &item);
  symbol.left = 10;
  symbol.inKeyBar = 1;
  symbol.placeX(bars, context, 0, font);
  EXPECT_EQ(symbol.xOffset, 10);
  // Value 8 in the bar's first column stays out of the room before it.
  column.kind = 0;
  column.spaceBefore = 5;
  qocLayoutTestItem centred(36, 8);
  qocLayoutSymbol first(0, &column, &centred);
  first.left = 10;
  first.innerLeft = 6;
  first.innerRight = 9;
  first.placeX(bars, context, 0, font);
  // The left extent 10 less the room of 5 gives 5, which is further right than the centred -7.
  // With room 40 the same sum is -30, so -7 stands.
  EXPECT_EQ(first.xOffset, 5);
  column.spaceBefore = 40;
  first.placeX(bars, context, 0, font);
  EXPECT_EQ(first.xOffset, -7);
}

TEST_F(qocLayoutSymbolTest, MeasureTakesTheDrawingAndWidensByAlignment) {
  qocLayoutColumn column;
  column.kind = 3;  // a clef column keeps the text gap around it
  font.gapHalf1 = 2;
  font.gapHalf2 = 3;
  qocLayoutTestItem item(36, 1);
  item.left = 4;
  item.right = 6;
  item.top = 9;
  item.bottom = 2;
  item.startRow = -3;
  qocLayoutSymbol symbol(0, &column, &item);
  int above = 0, below = 100;
  ASSERT_TRUE(symbol.measure(context, above, below));
  EXPECT_EQ(symbol.left, 4);
  EXPECT_EQ(symbol.right, 6);
  EXPECT_EQ(symbol.innerLeft, 4);
  EXPECT_EQ(symbol.innerRight, 6);
  EXPECT_EQ(symbol.innerTop, 9);
  // The room on each side is the extent plus both half gaps: 4 + 2 + 3 = 9 before and 6 + 2 + 3 =
  // 11 after.
  EXPECT_EQ(column.spaceBefore, 9);
  EXPECT_EQ(column.spaceAfter, 11);
  // Row -3 times the unit of 8 gives -24, and the top extent 9 above that makes 33. The extent
  // below only grows, so the 100 passed in stays.
  EXPECT_EQ(symbol.yOffset, -24);
  EXPECT_EQ(above, 33);
  EXPECT_EQ(below, 100);
  // Extra offsets are divided by the scale (2 and 1) and widen the named
  // side; glyph cells give the inner box.
  item.cells = true;
  item.cellLeft = 1;
  item.cellRight = 2;
  ASSERT_TRUE(symbol.measureGlyph(context, 10, 3));
  // 10 / 2 = 5 widens the right side from 6 to 11, and 3 / 1 goes to both top and bottom.
  EXPECT_EQ(symbol.right, 11);
  EXPECT_EQ(symbol.left, 4);
  EXPECT_EQ(symbol.top, 12);
  EXPECT_EQ(symbol.bottom, 5);
  EXPECT_EQ(symbol.innerLeft, 1);
  EXPECT_EQ(symbol.innerRight, 2);
  item.align = 13;
  symbol.measureGlyph(context, 10, 3);
  // Back to 6 from 11: each call measures afresh, so widening from an earlier call does not pile
  // up.
  EXPECT_EQ(symbol.right, 6);
  EXPECT_EQ(symbol.top, 9);
  item.align = 6;
  symbol.measureGlyph(context, 10, 3);
  EXPECT_EQ(symbol.left, 9);
  // Without item nothing is measured.
  qocLayoutSymbol bare(0, &column, nullptr);
  EXPECT_FALSE(bare.measureGlyph(context, 0, 0));
  EXPECT_EQ(bare.itemYOffset(8), 0);
}

TEST_F(qocLayoutSymbolTest, LayoutPlacesInTheSymbolsBar) {
  qocBarLayout bar0, bar1;
  bar1.startX = 1000;
  bar1.width = 400;
  bar1.barIndex = 12;
  bars.append(&bar0);
  bars.append(&bar1);
  qocLayoutColumn column;
  column.x = 50;
  qocLayoutTestItem item(36, 3);
  // Only the item gets a right extent, so the offset of -7 below shows that layout measures the
  // symbol before placing it.
  item.right = 7;
  item.startRow = 2;
  qocLayoutSymbol symbol(1, &column, &item);
  symbol.yOffset = 16;
  ASSERT_TRUE(symbol.layout(bars, 1, context, font));
  // The symbol's own bar index, 1, picks the entry in the list; the context receives that bar's
  // number, 12.
  EXPECT_EQ(context.barIndex, 12);
  EXPECT_EQ(context.barWidth, 400);
  EXPECT_EQ(symbol.xOffset, -7);
  // Bar start 1000, column 50 and offset -7 add up to 1043.
  EXPECT_EQ(symbol.absoluteX, 1043);
  EXPECT_EQ(symbol.absoluteY, 16);
  // The list holds two bars, so index 5 finds none and placing fails.
  symbol.barIndex = 5;
  EXPECT_FALSE(symbol.placeInBars(bars));
}

TEST_F(qocLayoutSymbolTest, CollisionsSkipInactiveSymbols) {
  qocLayoutColumn c1, c2;
  c2.x = 100;
  qocLayoutTestItem item(36, 4);
  qocLayoutSymbol a(0, &c1, &item), b(0, &c1, &item), distant(0, &c2, &item);
  for (qocLayoutSymbol* s : {&a, &b, &distant}) {
    s->left = s->right = 10;
    s->top = s->bottom = 5;
  }
  // b now covers x 5 to 25 and a covers -10 to 10, so they share 5 to 10. Moving a by -10 ends it
  // at 0, and moving it down by 11 starts it at y 6, below b's end at 5.
  b.xOffset = 15;
  qoPtrList<qocLayoutSymbol*> others;
  others.append(&a);
  others.append(&b);
  // a itself is in the list: it never meets itself.
  EXPECT_TRUE(a.overlapsInColumn(others, 0, 0));
  EXPECT_FALSE(a.overlapsInColumn(others, -10, 0));
  EXPECT_FALSE(a.overlapsInColumn(others, 0, 11));
  qoPtrList<qocLayoutSymbol*> bar;
  bar.append(&distant);
  // distant stands at x 100; a at 75 reaches 85, 5 short of it.
  EXPECT_FALSE(a.overlapsInBar(bar, 75, 0, 0, 0));
  // Touching counts as a collision: 85 plus the distance of 5 just meets the left edge at 90, as
  // does a standing at 80.
  EXPECT_TRUE(a.overlapsInBar(bar, 75, 0, 0, 5));
  EXPECT_TRUE(a.overlapsInBar(bar, 80, 0, 0, 0));
  // The test against another column's symbols leaves the symbol in its own column.
  EXPECT_EQ(a.column, &c1);
  // An inactive symbol never collides, in either role, nor grows extents.
  b.active = 0;
  EXPECT_FALSE(a.overlapsInColumn(others, 5, 0));
  distant.active = 0;
  EXPECT_FALSE(a.overlapsInBar(bar, 80, 0, 0, 0));
  a.active = 0;
  b.active = 1;
  EXPECT_FALSE(a.overlapsInColumn(others, 15, 0));
  int above = 1, below = 2;
  a.yOffset = -50;
  a.growExtents(above, below);
  EXPECT_EQ(above, 1);
  EXPECT_EQ(below, 2);
  b.yOffset = -50;
  b.growExtents(above, below);
  EXPECT_EQ(above, 55);
}

TEST_F(qocLayoutSymbolTest, OutlineSegmentsAndTheBreathMarksPoint) {
  qocLayoutColumn column;
  qocLayoutTestItem breath(48, 4), text(37, 4);
  qocLayoutSymbol b(3, &column, &breath), t(3, &column, &text);
  for (qocLayoutSymbol* s : {&b, &t}) {
    s->left = 4;
    s->right = 6;
    s->top = 10;
    s->bottom = 2;
    s->absoluteX = 200;
    s->absoluteY = -20;
  }
  qocLayoutOutline outline;
  ASSERT_TRUE(b.setTopSegmentWide(outline, 5));
  ASSERT_EQ(outline.count(), 1);
  // For the breath mark the wide segment shrinks to one point at its x, and the 5 is ignored. The
  // plain segment below still spans 196 to 206.
  EXPECT_EQ(outline.segment(0)->start.x, 200);
  EXPECT_EQ(outline.segment(0)->end.x, 200);
  EXPECT_EQ(outline.segment(0)->start.y, -30);
  EXPECT_EQ(outline.segment(0)->firstBar, 3);
  ASSERT_TRUE(b.setTopSegment(outline));
  ASSERT_EQ(outline.count(), 1);
  EXPECT_EQ(outline.segment(0)->start.x, 196);
  EXPECT_EQ(outline.segment(0)->end.x, 206);
  ASSERT_TRUE(t.setTopSegmentWide(outline, 5));
  // Every setter replaces the outline's segment. For the text the 5 is added at both ends: 196 - 5
  // = 191 and 206 + 5 = 211.
  EXPECT_EQ(outline.segment(0)->start.x, 191);
  EXPECT_EQ(outline.segment(0)->end.x, 211);
  ASSERT_TRUE(t.setBottomSegmentWide(outline, 5));
  EXPECT_EQ(outline.segment(0)->start.y, -18);
  EXPECT_EQ(outline.segment(0)->end.x, 211);
  ASSERT_TRUE(t.setBottomSegment(outline));
  EXPECT_EQ(outline.segment(0)->end.x, 206);
  // Without item the outline is only emptied.
  qocLayoutSymbol bare(3, &column, nullptr);
  ASSERT_TRUE(bare.setTopSegmentWide(outline, 5));
  EXPECT_EQ(outline.count(), 0);
  EXPECT_TRUE(b.isBreathOutside());
  column.kind = 6;
  EXPECT_FALSE(b.isBreathOutside());
}

TEST_F(qocLayoutSymbolTest, BoxesOfASymbol) {
  qocLayoutColumn column;
  column.position = 384;
  qocLayoutTestItem item(37, 4);
  qocLayoutSymbol symbol(0, &column, &item);
  symbol.left = 4;
  symbol.right = 6;
  symbol.top = 10;
  symbol.bottom = 2;
  qocLayoutBoxList boxes;
  // This box must be gone afterwards: addBoxes empties the list first, even when it then fails for
  // want of an item.
  boxes.addLeftBox(nullptr, 0, 0, 0, 0);
  ASSERT_TRUE(symbol.addBoxes(boxes, 100, 20, 7, 7, font));
  ASSERT_EQ(boxes.count(), 2);
  // The sides stand at 100 - 4 and 100 + 6, so the two margins of 7 do not count for this item.
  EXPECT_EQ(boxes.box(0)->level, 96);
  EXPECT_EQ(boxes.box(0)->value, 2);
  EXPECT_EQ(boxes.box(0)->anchorKey(), 384);
  EXPECT_EQ(boxes.box(1)->level, 106);
  EXPECT_EQ(boxes.box(1)->low, 10);
  EXPECT_EQ(boxes.box(1)->high, 22);
  qocLayoutSymbol bare(0, &column, nullptr);
  EXPECT_FALSE(bare.addBoxes(boxes, 0, 0, 0, 0, font));
  EXPECT_EQ(boxes.count(), 0);
}

TEST_F(qocLayoutSymbolTest, NoteKeyOutlinesFollowTheAccidentalsShape) {
  // left = right = 6, top = bottom = 12 at (100, 0): h 4, y0 -12, y1 12,
  // yl -8, ym 4, yh 8; font margin g 1, margins c 2 and d 3.
  font.boxMargin = 1;
  struct Box {
    int side, level, low, high;
  };
  struct Row {
    int trans, bra, count;
    Box boxes[6];
  };
  // Full-width sides stand at 100 - 6 - 2 = 92 and 100 + 6 + 3 = 109; steps nearer the centre
  // follow the sign's outline. With bra set, a plain rectangle replaces the steps. An unlisted
  // trans of 3 succeeds but leaves no box.
  const Row rows[] = {
      {-2, 0, 4, {{1, 92, -12, 12}, {2, 105, -12, -8}, {2, 109, -7, 4}, {2, 105, 4, 12}}},
      {-1, 0, 4, {{1, 92, -12, 12}, {2, 109, -7, 4}, {2, 100, -12, -8}, {2, 100, 4, 8}}},
      {0, 0, 4, {{1, 92, -12, 7}, {2, 109, -7, 12}, {2, 100, -12, -8}, {1, 100, 8, 12}}},
      {1, 0, 6,
       {{1, 94, -11, -8}, {1, 92, -8, 8}, {1, 94, 8, 11}, {2, 107, -11, -8}, {2, 109, -8, 8},
        {2, 107, 8, 11}}},
      {2, 0, 2, {{1, 92, -12, 12}, {2, 109, -12, 12}}},
      {0, 1, 2, {{1, 92, -12, 12}, {2, 109, -12, 12}}},
      {3, 0, 0, {}},
  };
  qocLayoutColumn column;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.trans * 10 + r.bra);
    qocItemNoteKey key;
    key.trans = r.trans;
    key.bra = (signed char)r.bra;
    qocLayoutSymbol symbol(0, &column, &key);
    symbol.left = symbol.right = 6;
    symbol.top = symbol.bottom = 12;
    qocLayoutBoxList boxes;
    ASSERT_TRUE(symbol.addBoxes(boxes, 100, 0, 2, 3, font));
    // Must stop the test on a mismatch, since the loop below reads boxes by index.
    ASSERT_EQ(boxes.count(), r.count);
    for (int i = 0; i < r.count; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(boxes.box(i)->side, r.boxes[i].side);
      EXPECT_EQ(boxes.box(i)->level, r.boxes[i].level);
      EXPECT_EQ(boxes.box(i)->low, r.boxes[i].low);
      EXPECT_EQ(boxes.box(i)->high, r.boxes[i].high);
      EXPECT_EQ(boxes.box(i)->value, 2);
    }
  }
}

TEST(qocLayoutItemBank, MakersNeedAColumnForSymbolsAndMarks) {
  qocLayoutItemBank bank;
  qocLayoutTestItem item(36, 4);
  EXPECT_EQ(bank.makeSymbol(0, nullptr, &item), nullptr);
  EXPECT_EQ(bank.makeMark(0, nullptr, &item), nullptr);
  qocLayoutColumn column;
  column.kind = 9;
  qocLayoutSymbol* symbol = bank.makeSymbol(2, &column, &item);
  ASSERT_NE(nullptr, symbol);
  // The type comes from the item and the kind from the column, both copied when the symbol is
  // made.
  EXPECT_EQ(symbol->typeCode, 36);
  EXPECT_EQ(symbol->kind, 9);
  EXPECT_EQ(symbol->columnKind(), 9);
  EXPECT_EQ(symbol->scale.width, 2);
  EXPECT_EQ(symbol->scale.height, 1);
  EXPECT_EQ(symbol->active, 1);
  // The caller deletes what the bank makes. The item is a local here, so deleting the symbol must
  // not free it.
  delete symbol;
  delete bank.makeMark(1, &column, &item);
}

}  // namespace
