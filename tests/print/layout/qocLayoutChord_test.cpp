#include "qocLayoutChord.h"

#include <gtest/gtest.h>

#include "qocCurveShape.h"
#include "qocDrawFontVect.h"
#include "qocLayoutBox.h"
#include "qocLayoutBoxList.h"
#include "qocLayoutChordElement.h"
#include "qocLayoutColumn.h"
#include "qocLayoutSymbol.h"
#include "qocLayoutTestItem.h"

namespace {

class VariantItem : public qocLayoutTestItem {
public:
  // The mark stands at row; its position in the bar says nothing of its side.
  VariantItem(int type, int v, int row) : qocLayoutTestItem(type, 0), v_(v) {
    startRow = row;
    startPos = 100 - row;
  }
  int variant() const override { return v_; }
  int v_;
};

qocLayoutChordElement* element(int width, int leftExtension, int step, int top, int bottom) {
  qocLayoutChordElement* e = new qocLayoutChordElement;
  e->width = width;
  e->leftExtension = leftExtension;
  e->noteStep = step;
  e->topExtent = top;
  e->bottomExtent = bottom;
  return e;
}

// The walk the chord's per-note stacking stands for: one step at a time.
int walkX(const qocLayoutChordElement& e, const qoPtrList<qocLayoutChordElement*>& placed,
          int start, int step) {
  qocLayoutChordElement probe;
  probe = e;
  probe.x = start;
  for (;;) {
    bool hit = false;
    for (int k = 0; k < placed.count(); ++k) hit = hit || probe.meets(*placed.get(k));
    if (!hit) return probe.x;
    probe.x -= step;
  }
}

class qocLayoutChordTest : public ::testing::Test {
protected:
  void SetUp() override {
    font.size = qocScaledSize(8, 10);  // h = 8 (steps of 2), u = 10
    font.boxMargin = 1;
    font.fullBoxMargin = 5;
    font.headGap = 3;
    chord.column = &column;
  }
  qocDrawFontVect font;
  qocLayoutColumn column;
  qocLayoutChord chord;
};

TEST_F(qocLayoutChordTest, TiesSharedAboveAndBelowByCountAndStem) {
  struct Row {
    int ties, stem;
    const char* directions;
  } rows[] = {
      {1, -1, "-"},     {2, -1, "-+"},    {2, 1, "-+"},       {3, 1, "--+"},
      {3, -1, "-++"},   {4, 1, "--++"},   {5, -1, "--+++"},   {5, 1, "---++"},
  };
  for (const Row& r : rows) {
    chord.clearTies();
    chord.direction = r.stem;
    for (int i = 0; i < r.ties; ++i) chord.ties.append(new qocCurveShape);
    chord.distributeTieDirections();
    std::string got;
    for (int i = 0; i < r.ties; ++i) got += chord.ties.get(i)->direction == 1 ? '+' : '-';
    EXPECT_EQ(got, r.directions) << r.ties << " ties, stem " << r.stem;
  }
}

TEST_F(qocLayoutChordTest, SideOfEnds) {
  struct Row {
    int value, side;
  } rows[] = {{-5, -1}, {0, -1}, {3, -1}, {5, 0}, {6, 1}, {10, 0}, {11, 1}};
  for (const Row& r : rows) EXPECT_EQ(chord.sideOf(0, 10, r.value), r.side) << r.value;
}

TEST_F(qocLayoutChordTest, MarksSortedByTypeAndSide) {
  chord.endFirst = 0;
  chord.endSecond = 100;
  struct Row {
    int type, variant, position;
    const char* list;  // nf, ns, ff, fs or none
  } rows[] = {
      {28, 0, 90, "ff"}, {49, 0, 80, "fs"}, {49, 0, 20, "ff"}, {45, 0, 70, "fs"},
      {47, 0, 10, "ff"}, {46, 6, 99, "fs"}, {46, 6, 1, "ff"},  {46, 2, 99, "ns"},
      {46, 2, 30, "nf"}, {46, 0, 50, "nf"}, {30, 0, 90, "none"},
  };
  for (const Row& r : rows) {
    VariantItem item(r.type, r.variant, r.position);
    qocLayoutSymbol mark(0, &column, &item);
    chord.marks.clear();
    chord.marks.append(&mark);
    chord.sortMarks();
    std::string got = chord.nearFirst.count()    ? "nf"
                      : chord.nearSecond.count() ? "ns"
                      : chord.farFirst.count()   ? "ff"
                      : chord.farSecond.count()  ? "fs"
                                                 : "none";
    EXPECT_EQ(got, r.list) << r.type << "/" << r.variant << " at " << r.position;
    EXPECT_EQ(chord.firstSide != 0, got == "nf" || got == "ff");
    EXPECT_EQ(chord.secondSide != 0, got == "ns" || got == "fs");
  }
  chord.marks.clear();
  chord.sortMarks();
  EXPECT_EQ(chord.farFirst.count() + chord.farSecond.count() + chord.nearFirst.count(), 0);
}

TEST_F(qocLayoutChordTest, PerNoteSymbolsLandWhereTheStepWalkStops) {
  // Accidentals of notes a few steps apart: each later one moves left past
  // those it meets, in steps of h / 4 = 2.
  struct Row {
    int width, leftExtension, step, top, bottom;
  } rows[] = {{7, 1, 0, 12, 12}, {5, 0, 1, 12, 12}, {9, 2, -1, 8, 8}, {6, 0, 4, 5, 5},
              {3, 0, 2, 30, 30}};
  qoPtrList<qocLayoutChordElement*> reference;
  for (const Row& r : rows) chord.perNoteLeft.append(element(r.width, r.leftExtension, r.step, r.top, r.bottom));
  const int answer = chord.stackPerNoteLeft(-4, 0, 0, font);
  // Sorted by note step, so compare in that order with the walk.
  int lowest = -4;
  for (int i = 0; i < chord.perNoteLeft.count(); ++i) {
    const qocLayoutChordElement* e = chord.perNoteLeft.get(i);
    EXPECT_EQ(e->y, e->noteStep * 10);
    EXPECT_EQ(e->x, walkX(*e, reference, -4 - e->width, 2)) << "symbol " << i;
    reference.append(const_cast<qocLayoutChordElement*>(e));
    if (e->leftEdge() < lowest) lowest = e->leftEdge();
    if (i > 0) {
      EXPECT_LE(chord.perNoteLeft.get(i - 1)->noteStep, e->noteStep);
    }
  }
  EXPECT_EQ(answer, lowest);
  EXPECT_LT(answer, -4 - 9);  // something did move
}

TEST_F(qocLayoutChordTest, HugeGlyphIsJumpedAtOnce) {
  // A damaged glyph a million units wide: the step walk (step 1 with
  // h = 1) would take a million steps; the jump lands on the same x.
  font.size = qocScaledSize(1, 10);
  chord.perNoteLeft.append(element(1000000, 0, 0, 10, 10));
  chord.perNoteLeft.append(element(5, 0, 1, 10, 10));
  chord.stackPerNoteLeft(0, 0, 0, font);
  const qocLayoutChordElement* big = chord.perNoteLeft.get(0);
  const qocLayoutChordElement* small = chord.perNoteLeft.get(1);
  EXPECT_EQ(big->x, -1000000);
  qoPtrList<qocLayoutChordElement*> placed;
  placed.append(const_cast<qocLayoutChordElement*>(big));
  EXPECT_EQ(small->x, walkX(*small, placed, -5, 1));
  EXPECT_EQ(small->x, -1000005);
  // With the usual step of 2 the walk overshoots by whole steps the same way.
  chord.perNoteLeft.get(1)->width = 4;
  font.size = qocScaledSize(8, 10);
  chord.stackPerNoteLeft(-3, 0, 0, font);
  placed.clear();
  placed.append(chord.perNoteLeft.get(0));
  EXPECT_EQ(chord.perNoteLeft.get(1)->x, walkX(*chord.perNoteLeft.get(1), placed, -7, 2));
}

TEST_F(qocLayoutChordTest, LeftAlignedShareOneColumn) {
  EXPECT_EQ(chord.stackLeftAligned(-4, 0, 0, font), -4);  // empty: the start
  chord.leftAligned.append(element(6, 2, 0, 5, 5));
  chord.leftAligned.append(element(9, 1, 3, 5, 5));
  EXPECT_EQ(chord.stackLeftAligned(-4, 0, 0, font), -4 - 9 - 2);
  EXPECT_EQ(chord.leftAligned.get(0)->x, -13);
  EXPECT_EQ(chord.leftAligned.get(1)->x, -13);
  EXPECT_EQ(chord.leftAligned.get(1)->y, 30);
}

TEST_F(qocLayoutChordTest, LayoutLeftSetsExtentAndPublishesBoxes) {
  chord.headOffset = 6;
  chord.perNoteLeft.append(element(7, 1, 0, 4, 4));
  chord.single1 = element(5, 0, 0, 2, 2);
  qocLayoutBoxList boxes;
  ASSERT_TRUE(chord.layoutLeft(boxes, -6, font));
  // Accidental at -13 (edge -14); the single at -14 - (3 + 5) = -22.
  EXPECT_EQ(chord.perNoteLeft.get(0)->x, -13);
  EXPECT_EQ(chord.single1->x, -22);
  EXPECT_EQ(chord.leftExtent, 22 - 6);
  ASSERT_EQ(boxes.count(), 3);  // the single's pair, the accidental's left box
  EXPECT_EQ(boxes.box(0)->side, qocLayoutBox::kLeft);
  EXPECT_EQ(boxes.box(0)->level, -23);
  EXPECT_EQ(boxes.box(1)->level, -22 + 5 + 1);
  EXPECT_EQ(boxes.box(2)->level, -15);
  EXPECT_EQ(boxes.box(2)->low, -4);
  EXPECT_EQ(boxes.box(2)->high, 4);
  for (int i = 0; i < boxes.count(); ++i) {
    EXPECT_EQ(boxes.box(i)->anchor, &column);
    EXPECT_EQ(boxes.box(i)->value, 2);
  }
  // Extra items add a box over every height left of everything.
  qocLayoutTestItem extra(36, 0);
  chord.extraItems.append(&extra);
  boxes.clear();
  chord.layoutLeft(boxes, -6, font);
  const qocLayoutBox* full = boxes.box(boxes.count() - 1);
  EXPECT_TRUE(full->isUnbounded());
  EXPECT_EQ(full->level, -6 - 16 - 5);
}

TEST_F(qocLayoutChordTest, TopElementStaysLeftOfBoxesInItsBand) {
  chord.headOffset = 6;
  qocLayoutBoxList boxes;
  qocLayoutChordElement* top = element(10, 2, 0, 8, 0);
  // Without the part's spacing the element is not placed.
  EXPECT_EQ(chord.placeTopElement(-6, 0, 0, boxes, font, top), -6);
  chord.hasPart = 1;  // space above 3: the band ends at -60
  boxes.addLeftBox(&column, 2, -40, -64, -50);  // in the band
  boxes.addLeftBox(&column, 2, -90, 0, 10);     // below it
  EXPECT_EQ(chord.placeTopElement(-6, 0, 0, boxes, font, top), -40 - 3 - 10 - 2 - 8);
  EXPECT_EQ(top->x, -53);
  EXPECT_TRUE(boxes.box(boxes.count() - 1)->isUnbounded());
  delete top;
}

TEST_F(qocLayoutChordTest, RangesAndFlagsWithoutKey) {
  EXPECT_EQ(chord.chordFlags(), 0);
  chord.extendRangeA(5, 9);
  chord.extendRangeA(7, 8);
  chord.extendRangeA(-2, 12);
  EXPECT_EQ(chord.rangeLow[0], -2);
  EXPECT_EQ(chord.rangeHigh[0], 12);
  chord.extendRangeB(3, 4);
  EXPECT_EQ(chord.rangeLow[1], 3);
  EXPECT_EQ(chord.rangeUsed[2], 0);
}

}  // namespace
