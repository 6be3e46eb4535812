// The chord column's grouped left symbols, its marks against the staff
// contours, its tie shapes and its line objects.
#include <gtest/gtest.h>

#include "qocBarLayout.h"
#include "qocCurveShape.h"
#include "qocDrawFontVect.h"
#include "qocLayoutBox.h"
#include "qocLayoutBoxList.h"
#include "qocLayoutChord.h"
#include "qocLayoutChordElement.h"
#include "qocLayoutColumn.h"
#include "qocLayoutLineObject.h"
#include "qocLayoutOutline.h"
#include "qocLayoutSymbol.h"
#include "qocLayoutTestItem.h"
#include "qocPagePartRef.h"

namespace {

qocLayoutChordElement* member(int group, int step) {
  qocLayoutChordElement* e = new qocLayoutChordElement;
  e->groupKey = group;
  e->noteStep = step;
  e->width = 6;
  e->leftExtension = 1;
  e->topExtent = 5;
  e->bottomExtent = 5;
  return e;
}

class qocLayoutChordMarksTest : public ::testing::Test {
protected:
  void SetUp() override {
    font.size = qocScaledSize(8, 10);  // h = 8, u = 10
    font.boxMargin = 1;
    font.headGap = 3;
    context.font = &font;
    column.x = 5;
    chord.column = &column;
  }
  // A mark of type 46 reaching 5 left and right, 6 up and 4 down.
  qocLayoutSymbol* mark(qocLayoutTestItem& item) {
    item.left = item.right = 5;
    item.top = 6;
    item.bottom = 4;
    symbols.append(new qocLayoutSymbol(0, &column, &item));
    return symbols.get(symbols.count() - 1);
  }
  void TearDown() override {
    for (int i = 0; i < symbols.count(); ++i) delete symbols.get(i);
  }
  static void addSegment(qocLayoutOutline& outline, int key, int x1, int x2, int y) {
    qocLayoutOutlineSegment* s = outline.appendSegment(0, 0);
    s->key = key;
    s->start.set(x1, y);
    s->end.set(x2, y);
  }
  qocDrawFontVect font;
  qocPagePartRef context;
  qocLayoutColumn column;
  qocLayoutChord chord;
  qocBarLayout bar;
  qoPtrList<qocLayoutSymbol*> symbols;
};

TEST_F(qocLayoutChordMarksTest, GroupedSymbolsPlacedRunByRunAgainstTheColumnBoxes) {
  // Group 0 at steps 4, 0 and 2 (given out of order), group 1 at step 0; a
  // parenthesis box of the column at the height of step 0.
  chord.groupedLeft.append(member(1, 0));
  chord.groupedLeft.append(member(0, 4));
  chord.groupedLeft.append(member(0, 0));
  chord.groupedLeft.append(member(0, 2));
  qocLayoutBoxList boxes;
  boxes.addLeftBox(&column, 2, -20, -5, 5);
  qocLayoutColumn other;
  boxes.addLeftBox(&other, 2, -100, -50, 50);  // another column's: ignored
  EXPECT_EQ(chord.stackGroupedLeft(-6, 0, 0, boxes, font), -37);
  // Sorted by group, then step.
  ASSERT_EQ(chord.groupedLeft.get(0)->noteStep, 0);
  EXPECT_EQ(chord.groupedLeft.get(0)->groupKey, 0);
  EXPECT_EQ(chord.groupedLeft.get(3)->groupKey, 1);
  struct Row {
    int index, x, y;
  } rows[] = {
      {0, -27, 0},   // step 0 jumps past the parenthesis: -20 - (-12 + 6 + 1)
      {2, -12, 40},  // step 4 meets nothing
      {1, -12, 20},  // step 2, placed last, meets neither
      {3, -36, 0},   // group 1 starts at group 0's edge -28, moves past its box
  };
  for (const Row& r : rows) {
    EXPECT_EQ(chord.groupedLeft.get(r.index)->x, r.x) << r.index;
    EXPECT_EQ(chord.groupedLeft.get(r.index)->y, r.y) << r.index;
  }
  // Each member's boxes were recorded at its place.
  EXPECT_EQ(boxes.count(), 2 + 2 * 4);
  EXPECT_EQ(boxes.box(2)->level, -27 - 1 - 1);
  EXPECT_EQ(boxes.box(3)->level, -27 + 6 + 1);
  // Without grouped symbols the start comes back.
  qocLayoutChord empty;
  EXPECT_EQ(empty.stackGroupedLeft(-6, 0, 0, boxes, font), -6);
}

TEST_F(qocLayoutChordMarksTest, HugeGroupedBoxIsPassedAtOnce) {
  chord.groupedLeft.append(member(0, 0));
  qocLayoutBoxList boxes;
  boxes.addLeftBox(&column, 2, -1000000, -5, 5);
  EXPECT_EQ(chord.stackGroupedLeft(0, 0, 0, boxes, font), -1000000 - 7 - 1);
  // A box without vertical range blocks every height.
  qocLayoutBoxList full;
  full.addLeftBox(&column, 2, -50, 0, 0);
  chord.groupedLeft.get(0)->noteStep = 30;
  EXPECT_EQ(chord.stackGroupedLeft(0, 0, 0, full, font), -50 - 7 - 1);
}

TEST_F(qocLayoutChordMarksTest, LayoutLeftPutsGroupsFirstAndClearsParentheses) {
  chord.headOffset = 6;
  chord.groupedLeft.append(member(0, 8));
  chord.leftAligned.append(member(0, 0));
  qocLayoutBoxList boxes;
  boxes.addLeftBox(&column, 1, -7, -5, 5);    // a head: already behind x
  boxes.addLeftBox(&column, 2, -16, -5, 5);   // a parenthesis
  ASSERT_TRUE(chord.layoutLeft(boxes, -6, font));
  EXPECT_EQ(chord.groupedLeft.get(0)->x, -12);
  // The left-aligned symbol stands left of the parenthesis.
  EXPECT_EQ(chord.leftAligned.get(0)->x, -16 - 6);
  EXPECT_EQ(chord.leftExtent, 16 + 6 + 1 - 6);
}

TEST_F(qocLayoutChordMarksTest, NearMarksRestOnStemTipsAndOnEachOther) {
  qocLayoutOutline upper, lower;
  addSegment(upper, 0, 0, 20, -10);  // a head
  addSegment(upper, 1, 0, 10, -40);  // a stem tip: counts with key 1
  addSegment(lower, 0, 0, 20, 10);
  qocLayoutTestItem a(46, 0), b(46, 0), c(46, 0);
  chord.nearFirst.append(mark(a));
  chord.nearFirst.append(mark(b));
  chord.nearSecond.append(mark(c));
  chord.markMin = 99;
  ASSERT_TRUE(chord.placeNearMarks(upper, lower, &bar, context, font));
  struct Row {
    int index, y;
  } rows[] = {{0, -44}, {1, -54}, {2, 16}};
  for (const Row& r : rows) EXPECT_EQ(symbols.get(r.index)->absoluteY, r.y) << r.index;
  // Shapes over x 5 - 5 - 2 .. 5 + 5 + 2, merged into the contours.
  EXPECT_EQ(upper.count(), 2 + 2 * 2);
  EXPECT_EQ(upper.segment(2)->start.x, -2);
  EXPECT_EQ(upper.segment(2)->end.x, 12);
  EXPECT_EQ(upper.heightAbove(0, 0, 0), 60);
  EXPECT_EQ(lower.depthBelow(0, 0, 0), 20);
  EXPECT_EQ(chord.markMin, -60);
  EXPECT_EQ(chord.markMax, 20);
  // The note-side limits are where the outermost near mark of each side
  // rests.
  EXPECT_EQ(chord.nearLimitAbove, -54);
  EXPECT_EQ(chord.nearLimitBelow, 16);
}

TEST_F(qocLayoutChordMarksTest, FarMarksStartAtTheFloorsOneUnitOut) {
  qocLayoutOutline upper, lower;
  addSegment(upper, 0, 0, 20, -10);
  qocLayoutTestItem a(49, 0), b(49, 0);
  chord.farFirst.append(mark(a));
  chord.farSecond.append(mark(b));
  chord.markMin = 3;
  chord.markMax = 4;
  chord.nearLimitAbove = -5;
  ASSERT_TRUE(chord.placeFarMarks(upper, lower, &bar, 30, 25, context, font));
  // Far marks leave the near marks' limit alone.
  EXPECT_EQ(chord.nearLimitAbove, -5);
  EXPECT_EQ(symbols.get(0)->absoluteY, -30 - 4 - 8);  // bottom on the floor, then h
  EXPECT_EQ(symbols.get(1)->absoluteY, 25 + 6 + 8);
  // The chord's measured reach is the near marks' only.
  EXPECT_EQ(chord.markMin, 3);
  EXPECT_EQ(chord.markMax, 4);
  // No marks: nothing moves, the reach is reset.
  qocLayoutChord bare;
  bare.markMin = 7;
  bare.nearLimitAbove = 7;
  bare.nearLimitBelow = 8;
  EXPECT_TRUE(bare.placeNearMarks(upper, lower, &bar, context, font));
  EXPECT_EQ(bare.markMin, 0);
  EXPECT_EQ(bare.nearLimitAbove, 0);
  EXPECT_EQ(bare.nearLimitBelow, 0);
}

TEST_F(qocLayoutChordMarksTest, NoteMarkExtentTakesEveryPoint) {
  qocLayoutOutline shape;
  addSegment(shape, 0, 0, 5, -12);
  shape.segment(0)->end.y = 30;
  chord.noteMarkExtent(shape);
  EXPECT_EQ(chord.markMin, -12);
  EXPECT_EQ(chord.markMax, 30);
}

TEST_F(qocLayoutChordMarksTest, TieShapesAsChordTiesOrAsTheContinuedOne) {
  int above = 1, below = 2;
  EXPECT_TRUE(chord.layoutTieShapes(above, below, font));  // no ties
  EXPECT_EQ(above, 1);
  EXPECT_EQ(below, 2);
  qocCurveShape* up = new qocCurveShape;
  up->stepPosition = 2;
  up->height = 6;
  up->nearFlag = 1;  // cleared by the reset of the first tie
  qocCurveShape* middle = new qocCurveShape;
  middle->nearFlag = 1;  // not reset: stays near
  middle->direction = 1;
  qocCurveShape* down = new qocCurveShape;
  down->direction = 1;
  down->stepPosition = 4;
  down->height = 6;
  chord.ties.append(up);
  chord.ties.append(middle);
  chord.ties.append(down);
  ASSERT_TRUE(chord.layoutTieShapes(above, below, font));
  struct Row {
    const qocCurveShape* tie;
    int baseY, nearSet, startOffset;
  } rows[] = {
      {up, 20 - 20, 0, -(20 / 2) - 20},  // above: ends one and a half sizes up
      {middle, 5, 1, 0},                 // never reset: its ends undecided
      {down, 40 + 20, 0, 10 + 20},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(r.tie->baseY, r.baseY);
    EXPECT_EQ(r.tie->nearFlag, r.nearSet);
    EXPECT_EQ(r.tie->startEnd.offset, r.startOffset);
    EXPECT_EQ(r.tie->chordTie, 1);
    EXPECT_EQ(r.tie->startEnd.value1, 1);
    EXPECT_EQ(r.tie->endEnd.value1, 1);
    EXPECT_EQ(r.tie->endDistance, 20);
  }
  EXPECT_EQ(above, 6);
  EXPECT_EQ(below, 66);
  // A lone tie from an earlier line keeps neither end at the chord.
  chord.clearTies();
  qocCurveShape* lone = new qocCurveShape;
  lone->continuing = 1;
  lone->startEnd.value1 = lone->endEnd.value1 = 1;
  chord.ties.append(lone);
  ASSERT_TRUE(chord.layoutTieShapes(above, below, font));
  EXPECT_EQ(lone->chordTie, 0);
  EXPECT_EQ(lone->startEnd.value1, 0);
  EXPECT_EQ(lone->endEnd.value1, 0);
  EXPECT_EQ(lone->endDistance, 20);
  EXPECT_EQ(lone->baseY, -20);
}

class LineObject : public qocLayoutLineObject {
public:
  bool takeLineValue(int value) override {
    got = value;
    return true;
  }
  int got = -1;
};

TEST_F(qocLayoutChordMarksTest, LineObjectsTakeTheValue) {
  LineObject a, b;
  chord.lineObjects.append(&a);
  chord.lineObjects.append(nullptr);
  chord.lineObjects.append(&b);
  EXPECT_TRUE(chord.notifyLineObjects(7));
  EXPECT_EQ(a.got, 7);
  EXPECT_EQ(b.got, 7);
}

}  // namespace
