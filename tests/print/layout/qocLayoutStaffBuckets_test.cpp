// A staff row's preparation of its buckets before it stacks them: the
// bank's own preparation, the dynamics linked to their hairpins, and row
// 0's steps (rehearsal marks of the first bar, tempo marks over time
// signatures, continued repeats, voltas and fades) with the groups they
// make; texts that ask to keep the part's own spacing.
#include <gtest/gtest.h>

#include "qocBarLayout.h"
#include "qocDrawFontVect.h"
#include "qocLayoutBankTestItem.h"
#include "qocLayoutColumn.h"
#include "qocLayoutItemBank.h"
#include "qocLayoutItemSet.h"
#include "qocLayoutSpan.h"
#include "qocLayoutStaff.h"
#include "qocLayoutSymbol.h"
#include "qocLayoutTestItem.h"
#include "qocPartLayout.h"

namespace {

typedef qocLayoutItemBank B;

// Two bars at x 0 and 200, each with one part layout for the staff and
// the columns a (x 10), b (x 60) and c (x 110) of the first bar.
class StaffBuckets : public ::testing::Test {
protected:
  void SetUp() override {
    font.size = qocScaledSize(8, 10);
    font.resize(400);
    a.x = 10;
    b.x = 60;
    c.x = 110;
    second.startX = 200;
    for (qocBarLayout* bar : {&first, &second}) {
      bar->layoutIndex = bars.count();
      bar->appendPartLayout();
      bar->appendPartLayout();
      bars.append(bar);
      staff.addBar(bar->partLayout(1));
    }
    staff.baseHeight = 30;
    staff.baseDepth = 25;
  }
  // An item the bucket owns, measuring 5 to each side, top up and bottom
  // down (bottom = top when not given).
  static qocLayoutTestItem* measured(int type, int top, int bottom) {
    qocLayoutTestItem* item = new qocLayoutTestItem(type, 0);
    item->left = item->right = 5;
    item->top = top;
    item->bottom = bottom < 0 ? top : bottom;
    return item;
  }
  qocLayoutSymbol* point(int bucket, int bar, qocLayoutColumn* column, int type, int top,
                         int bottom = -1) {
    qocLayoutSymbol* s = staff.bank.makeSymbol(bar, column, measured(type, top, bottom));
    staff.bank.buckets[bucket].symbols.append(s);
    return s;
  }
  qocLayoutSpan* span(int bucket, qocLayoutColumn* from, qocLayoutColumn* to, int type, int top,
                      int bottom) {
    qocLayoutSpan* s = staff.bank.makeSpan(0, 0, from, to, measured(type, top, bottom));
    staff.bank.buckets[bucket].spans.append(s);
    return s;
  }

  qocDrawFontVect font;
  qocLayoutColumn a, b, c;
  qocBarLayout first, second;
  qoPtrList<qocBarLayout*> bars;
  qocLayoutStaff staff;
  qoPtrList<qocLayoutStaff*> staves;
};

// A hairpin between two dynamics is placed with them as one group: all
// three centres meet at one height under the staff, however each reaches.
TEST_F(StaffBuckets, DynamicsAndTheirHairpinStandInOneRow) {
  qocLayoutSymbol* p = point(B::kDynamic, 0, &a, 35, 2, 8);
  qocLayoutSymbol* f = point(B::kDynamic, 0, &c, 35, 12, 2);
  qocLayoutSpan* hairpin = span(B::kDynamic, &a, &c, 51, 3, 3);
  // Dynamics of their own in the next bar are no part of the group.
  qocLayoutSymbol* loud = point(B::kDynamic, 1, &a, 35, 2, 8);
  qocLayoutSymbol* soft = point(B::kDynamic, 1, &c, 35, 12, 2);
  ASSERT_TRUE(staff.layout(bars, 0, 1, font));
  EXPECT_EQ(p, hairpin->startSymbol);
  EXPECT_EQ(f, hairpin->endSymbol);
  EXPECT_EQ(p->centreY(), f->centreY());
  EXPECT_EQ(p->centreY(), hairpin->centreY());
  EXPECT_NE(loud->centreY(), soft->centreY());
}

// Row 0 marks the rehearsal marks of the line's first bar (they stand after
// its key signature); the same marks on a line from the second bar change.
TEST_F(StaffBuckets, ConductorRowMarksTheRehearsalMarksOfTheFirstBar) {
  qocLayoutSymbol* inFirst = point(B::kRehearsal, 0, &a, 7, 4);
  qocLayoutSymbol* inSecond = point(B::kRehearsal, 1, &a, 7, 4);
  const struct {
    int first;
    unsigned char firstFlag, secondFlag;
  } cases[] = {{0, 1, 0}, {1, 0, 1}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.first);
    ASSERT_TRUE(staff.layoutConductorRow(bars, staves, k.first, 1, font));
    EXPECT_EQ(k.firstFlag, inFirst->inKeyBar);
    EXPECT_EQ(k.secondFlag, inSecond->inKeyBar);
  }
}

// A tempo mark at the bar's start moves over the time signature that the
// bar's staves show there; a chord name (not a tempo mark) stays.
TEST_F(StaffBuckets, ConductorRowMovesTempoMarksOverTheTimeSignature) {
  qocLayoutSymbol* tempo = point(B::kTempo, 0, &a, 8, 4);
  qocLayoutSymbol* chordName = point(B::kChordName, 0, &a, 21, 4);
  qocPartLayout* cell = first.partLayout(1);
  cell->staffSymbols.append(new qocLayoutSymbol(0, &b, new qocLayoutBankTestItem(6)));
  ASSERT_TRUE(staff.layoutConductorRow(bars, staves, 0, 1, font));
  EXPECT_EQ(&b, tempo->column);
  EXPECT_EQ(&a, chordName->column);
  delete cell->staffSymbols.get(0)->item;
}

// A fade that another continues from its end column, and a volta that runs
// on into the next: each pair is linked and stands at one height, and the
// fade ends short of the next one.
TEST_F(StaffBuckets, ConductorRowGroupsSpansWithTheSpansThatContinueThem) {
  for (int bucket : {B::kFade, B::kVolta}) {
    SCOPED_TRACE(bucket);
    qocLayoutSpan* opening = span(bucket, &a, &b, bucket == B::kFade ? 53 : 19, 4, 8);
    qocLayoutSpan* closing = span(bucket, &b, &c, bucket == B::kFade ? 54 : 19, 10, 2);
    ASSERT_TRUE(staff.layoutConductorRow(bars, staves, 0, 1, font));
    EXPECT_EQ(closing, opening->nextSpan);
    EXPECT_EQ(nullptr, closing->nextSpan);
    EXPECT_EQ(opening->centreY(), closing->centreY());
    // A fade continued ends four units short of the next one's start.
    if (bucket == B::kFade)
      { EXPECT_EQ(closing->start.xOffset - 4 * font.unitWidth(), opening->end.xOffset); }
  }
}

// A chain of three spans linked one to the next is one group even when it
// starts with a span the bucket holds later.
TEST_F(StaffBuckets, AChainOfSpansIsOneGroupWhereverItStarts) {
  qocLayoutSpan* last = span(B::kFade, &c, &c, 54, 2, 7);
  qocLayoutSpan* middle = span(B::kFade, &b, &c, 53, 9, 1);
  qocLayoutSpan* head = span(B::kFade, &a, &b, 53, 5, 5);
  head->nextSpan = middle;
  middle->nextSpan = last;
  qocLayoutItemSet& fades = staff.bank.buckets[B::kFade];
  ASSERT_TRUE(staff.layoutBucketByGroups(bars, 0, 1, fades, font));
  EXPECT_EQ(head->centreY(), middle->centreY());
  EXPECT_EQ(head->centreY(), last->centreY());
}

// The bank's preparation puts the buckets in bar order and drops the links
// a line's spans and borrowed points carry from an earlier line.
TEST_F(StaffBuckets, PreparationSortsAndDropsEarlierLinks) {
  qocLayoutSymbol* later = point(B::kUpperText, 1, &a, 36, 4);
  qocLayoutSymbol* earlier = point(B::kUpperText, 0, &a, 36, 4);
  later->linked = 1;
  qocLayoutSpan elsewhere(0, 0, &a, &b, nullptr);
  qocLayoutSpan* copied = span(B::kRepeat, &a, &b, 20, 4, 4);
  copied->nextSpan = &elsewhere;
  copied->startSymbol = later;
  copied->linked = 1;
  ASSERT_TRUE(staff.bank.prepareLine());
  qocLayoutItemSet& texts = staff.bank.buckets[B::kUpperText];
  EXPECT_EQ(earlier, texts.symbols.get(0));
  EXPECT_EQ(later, texts.symbols.get(1));
  EXPECT_EQ(0, later->linked);
  EXPECT_EQ(nullptr, copied->nextSpan);
  EXPECT_EQ(nullptr, copied->startSymbol);
  EXPECT_EQ(0, copied->linked);
}

// Texts filed above or below ask to be anchored to the staff; on the line
// they keep the part's own spacing clear where it reaches past the staff's
// extents. Other families take the staff's extents.
TEST_F(StaffBuckets, TextsKeepThePartsOwnSpacingOnTheLine) {
  qocLayoutBankTestItem text(36), pedal(32), dynamic(35);
  qocLayoutSymbol* upper = staff.bank.fileUpperText(first, &a, &text);
  qocLayoutSymbol* lower = staff.bank.fileLowerText(first, &b, &text);
  ASSERT_TRUE(upper && lower);
  EXPECT_EQ(1, upper->staffAnchored);
  EXPECT_EQ(1, lower->staffAnchored);
  EXPECT_EQ(0, staff.bank.filePedal(first, &a, &pedal)->staffAnchored);
  EXPECT_EQ(0, staff.bank.fileDynamic(first, &a, &dynamic)->staffAnchored);

  staff.partSpaceAbove = 60;
  staff.partSpaceBelow = 50;
  qocLayoutSymbol* plain = point(B::kLowerText, 0, &c, 36, 4);
  ASSERT_TRUE(staff.layoutBucket(bars, 0, 1, staff.bank.buckets[B::kUpperText], font));
  ASSERT_TRUE(staff.layoutBucket(bars, 0, 1, staff.bank.buckets[B::kLowerText], font));
  EXPECT_EQ(-60, upper->absoluteY + upper->bottom);
  EXPECT_EQ(50, lower->absoluteY - lower->top);
  EXPECT_EQ(25, plain->absoluteY - plain->top);
}

}  // namespace
