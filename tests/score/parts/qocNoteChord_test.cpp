#include "qocNoteChord.h"

#include <gtest/gtest.h>

#include "qocTestChords.h"

namespace {

class qocNoteChordTest : public ::testing::Test {
protected:
  qocTestChords make;
};

TEST_F(qocNoteChordTest, MembersWidenTheRowsAndKeepTheirHeadKinds) {
  qocNoteChord chord;
  EXPECT_EQ(chord.topHeadKind, 2);
  EXPECT_EQ(chord.ownDirection, -1);
  EXPECT_EQ(chord.allRests, 1);
  EXPECT_EQ(chord.division, 1);
  qocItemNote a, b, c;
  ASSERT_TRUE(chord.addMember(3, 2, 0, &a));
  ASSERT_TRUE(chord.addMember(-2, 3, 1, &b));
  ASSERT_TRUE(chord.addMember(5, 1, 0, &c));  // a rest below the notes
  EXPECT_EQ(chord.highestRow, -2);
  EXPECT_EQ(chord.topHeadKind, 3);
  EXPECT_EQ(chord.lowestRow, 5);
  EXPECT_EQ(chord.bottomHeadKind, 1);
  // The rest widens the chord but not its note rows.
  EXPECT_EQ(chord.highestNoteRow, -2);
  EXPECT_EQ(chord.lowestNoteRow, 3);
  EXPECT_EQ(chord.allRests, 0);
  EXPECT_EQ(chord.strokeHeads, 0);
  ASSERT_EQ(chord.members.count(), 3);
  EXPECT_EQ(chord.members.get(1)->bracket, 1);
  EXPECT_EQ(chord.members.get(1)->item, &b);
  // An equal row changes neither end.
  ASSERT_TRUE(chord.addMember(-2, 4, 0, &a));
  EXPECT_EQ(chord.topHeadKind, 3);
  EXPECT_EQ(chord.strokeHeads, 1);
  EXPECT_TRUE(chord.clearMembers());
  EXPECT_EQ(chord.members.count(), 0);
}

TEST_F(qocNoteChordTest, RestsAloneKeepTheAllRestsFlag) {
  qocNoteChord* rest = make.keep(make.rest(1, 0, 0));
  EXPECT_EQ(rest->allRests, 1);
  EXPECT_EQ(rest->topHeadKind, 1);
  EXPECT_TRUE(rest->isWholeRest());
  rest->division = 3;
  EXPECT_FALSE(rest->isWholeRest());
  EXPECT_FALSE(make.keep(make.rest(2, 0, 0))->isWholeRest());
  EXPECT_FALSE(make.keep(make.chord(1, 0, {0}))->isWholeRest());
}

TEST_F(qocNoteChordTest, MembersSortLowestFirst) {
  qocNoteChord* chord = make.keep(make.chord(4, 0, {-3, 4, 0, 2}));
  EXPECT_TRUE(chord->sortMembers());
  const int expected[] = {4, 2, 0, -3};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(chord->members.get(i)->row, expected[i]) << i;
}

// Which heads stand on the other side of the stem, listed lowest first.
struct SecondsCase {
  std::initializer_list<int> rows;  // lowest first
  int direction;
  std::vector<int> displaced;
};

TEST_F(qocNoteChordTest, SecondsDisplaceEveryOtherHeadFromTheStemEnd) {
  const SecondsCase cases[] = {
      {{2, 1, 0}, -1, {0, 1, 0}},   // a cluster of three: only the middle one
      {{2, 1, 0}, 1, {0, 1, 0}},
      {{1, 0}, -1, {0, 1}},         // stems up: the upper head moves right
      {{1, 0}, 1, {1, 0}},          // stems down: the lower head moves left
      {{3, 2, 1, 0}, -1, {0, 1, 0, 1}},
      {{4, 2, 0}, -1, {0, 0, 0}},   // thirds leave room
      {{2, 2}, -1, {0, 1}},         // a unison shares the row
  };
  for (const SecondsCase& c : cases) {
    qocNoteChord* chord = make.keep(make.chord(4, 0, c.rows));
    chord->displacedHeads = true;
    ASSERT_TRUE(chord->placeSeconds(c.direction));
    bool any = false;
    for (int i = 0; i < chord->members.count(); ++i) {
      EXPECT_EQ(chord->members.get(i)->displaced, c.displaced[i])
          << "member " << i << " direction " << c.direction;
      any = any || c.displaced[i];
    }
    EXPECT_EQ(chord->displacedHeads, any);
  }
}

TEST_F(qocNoteChordTest, DotsOfNeighbouringHeadsDoNotCollide) {
  // A line (0) and the space above it (-1): the upper dot moves up one
  // more space with stems up; with stems down the lower dot moves down.
  qocNoteChord* chord = make.keep(make.chord(4, 0, {0, -1}, 2, 1));
  ASSERT_TRUE(chord->placeDots(-1));
  EXPECT_EQ(chord->members.get(0)->dotRow, -1);
  EXPECT_EQ(chord->members.get(1)->dotRow, -3);
  EXPECT_EQ(chord->dotRow, -3);
  ASSERT_TRUE(chord->placeDots(1));
  EXPECT_EQ(chord->members.get(1)->dotRow, -1);
  EXPECT_EQ(chord->members.get(0)->dotRow, 1);
  EXPECT_EQ(chord->dotRow, 1);
  // Heads on two neighbouring lines dot the spaces above them.
  qocNoteChord* lines = make.keep(make.chord(4, 0, {2, 0}, 2, 1));
  ASSERT_TRUE(lines->placeDots(-1));
  EXPECT_EQ(lines->members.get(0)->dotRow, 1);
  EXPECT_EQ(lines->members.get(1)->dotRow, -1);
}

TEST_F(qocNoteChordTest, DotsOfRestsAndStrokeHeadsStartElsewhere) {
  qocNoteChord* rest = make.keep(make.rest(32, 0, 0));
  rest->dotCount = 1;
  rest->placeDots(-1);
  EXPECT_EQ(rest->dotRow, -3);  // row - 2, on a line, one up
  rest->placeDots(1);
  EXPECT_EQ(rest->dotRow, -3);
  qocNoteChord* eighthRest = make.keep(make.rest(8, 0, 0));
  eighthRest->dotCount = 1;
  eighthRest->placeDots(-1);
  EXPECT_EQ(eighthRest->dotRow, -1);
  qocNoteChord* stroke = make.keep(make.chord(4, 0, {0}, 4, 1));
  stroke->placeDots(-1);
  EXPECT_EQ(stroke->dotRow, 1);  // row + 2, a line, one up
  stroke->placeDots(1);
  EXPECT_EQ(stroke->dotRow, -3);  // row - 2, a line, one up
  qocNoteChord* undotted = make.keep(make.chord(4, 0, {0}));
  undotted->dotRow = 7;
  undotted->placeDots(-1);
  EXPECT_EQ(undotted->dotRow, 0);
  EXPECT_EQ(undotted->members.get(0)->dotRow, 0);
}

// The extent tables at row 10, for stems up (-1) and down (1).
struct ExtentRow {
  int value;
  int restTop, restBottom;
  int normalTopUp, normalTopDown, normalBottomDown, normalBottomUp;
  int muteTopUp, muteTopDown, muteBottomDown, muteBottomUp;
};

TEST_F(qocNoteChordTest, ExtentTables) {
  const ExtentRow rows[] = {
      {1, 8, 10, 9, 9, 11, 11, 9, 8, 11, 12},
      {2, 8, 10, 3, 9, 17, 11, 3, 8, 17, 12},
      {4, 6, 13, 3, 9, 17, 11, 3, 9, 17, 11},
      {8, 8, 12, 3, 9, 17, 11, 3, 9, 17, 11},
      {16, 8, 14, 3, 9, 17, 11, 3, 9, 17, 11},
      {32, 6, 14, 1, 9, 19, 11, 1, 9, 19, 11},
      {64, 6, 16, 0, 9, 20, 11, 0, 9, 20, 11},
      {12, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10},
      {0, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10},
  };
  for (const ExtentRow& r : rows) {
    qocNoteChord chord;
    chord.writtenValue = r.value;
    EXPECT_EQ(chord.restTop(10), r.restTop) << r.value;
    EXPECT_EQ(chord.restBottom(10), r.restBottom) << r.value;
    EXPECT_EQ(chord.normalTop(10, -1), r.normalTopUp) << r.value;
    EXPECT_EQ(chord.normalTop(10, 1), r.normalTopDown) << r.value;
    EXPECT_EQ(chord.normalBottom(10, 1), r.normalBottomDown) << r.value;
    EXPECT_EQ(chord.normalBottom(10, -1), r.normalBottomUp) << r.value;
    EXPECT_EQ(chord.muteTop(10, -1), r.muteTopUp) << r.value;
    EXPECT_EQ(chord.muteTop(10, 1), r.muteTopDown) << r.value;
    EXPECT_EQ(chord.muteBottom(10, 1), r.muteBottomDown) << r.value;
    EXPECT_EQ(chord.muteBottom(10, -1), r.muteBottomUp) << r.value;
  }
}

TEST_F(qocNoteChordTest, ExtentTakesTheTablesOfTheEndHeads) {
  qocNoteChord* chord = make.keep(make.chord(4, 0, {-2}, 3));
  qocItemNote low;
  chord->addMember(3, 2, 0, &low);
  int top = 0, bottom = 0;
  ASSERT_TRUE(chord->extent(top, bottom, -1));
  EXPECT_EQ(top, -9);    // cross head, stem up
  EXPECT_EQ(bottom, 4);  // black head, stem up
  ASSERT_TRUE(chord->extent(top, bottom, 1));
  EXPECT_EQ(top, -3);
  EXPECT_EQ(bottom, 10);
  qocNoteChord* rest = make.keep(make.rest(4, 0, 0));
  rest->extent(top, bottom, -1);
  EXPECT_EQ(top, -4);
  EXPECT_EQ(bottom, 3);
  qocNoteChord* stroke = make.keep(make.chord(4, 0, {2, 6}, 5));
  stroke->extent(top, bottom, 1);
  EXPECT_EQ(top, -2);  // both from the highest row
  EXPECT_EQ(bottom, 6);
  qocNoteChord* unknown = make.keep(make.chord(4, 0, {2}, 7));
  unknown->extent(top, bottom, 1);
  EXPECT_EQ(top, 0);
  EXPECT_EQ(bottom, 0);
}

TEST_F(qocNoteChordTest, StemsEndSevenRowsBeyondTheOuterNote) {
  qocNoteChord* chord = make.keep(make.chord(8, 0, {-1, 4}));
  qocItemRest restItem;
  chord->addMember(-6, 1, 0, &restItem);  // a rest does not carry the stem
  EXPECT_EQ(chord->stemEnd(-1), -8);
  EXPECT_EQ(chord->stemEnd(1), 11);
  qocNoteChord* whole = make.keep(make.chord(1, 0, {-1, 4}));
  EXPECT_EQ(whole->stemEnd(-1), -1);
  EXPECT_EQ(whole->stemEnd(1), 4);
  qocNoteChord* stroke = make.keep(make.chord(8, 0, {-1, 4}, 4));
  EXPECT_EQ(stroke->stemEnd(-1), -5);
  EXPECT_EQ(stroke->stemEnd(1), 8);
  EXPECT_EQ(stroke->outerRow(1), 8);
}

struct OuterCase {
  int value;
  int upRest, downRest;  // outerRow of a rest at row 2
};

TEST_F(qocNoteChordTest, OuterRowOfRestsByValue) {
  const OuterCase cases[] = {{1, -4, 6},  {2, -4, 6},  {4, -6, 10}, {8, -4, 8},
                             {16, -4, 10}, {32, -6, 10}, {64, -6, 12}, {12, 2, 2}};
  for (const OuterCase& c : cases) {
    qocNoteChord* rest = make.keep(make.rest(c.value, 0, 2));
    EXPECT_EQ(rest->outerRow(-1), c.upRest) << c.value;
    EXPECT_EQ(rest->outerRow(1), c.downRest) << c.value;
  }
  // A rest at the bottom counts from the highest row of the chord.
  qocNoteChord* chord = make.keep(make.chord(8, 0, {-3}));
  qocItemRest restItem;
  chord->addMember(5, 1, 0, &restItem);
  EXPECT_EQ(chord->outerRow(1), 3);
  EXPECT_EQ(chord->outerRow(-1), -10);
  qocNoteChord* note = make.keep(make.chord(8, 0, {2}));
  EXPECT_EQ(note->outerRow(-1), -5);
  EXPECT_EQ(note->outerRow(1), 9);
  qocNoteChord* whole = make.keep(make.chord(1, 0, {2}));
  EXPECT_EQ(whole->outerRow(-1), 2);
  EXPECT_EQ(whole->outerRow(1), 2);
}

TEST_F(qocNoteChordTest, RestOuterRowOnlyOnTheStemSideOfTheMiddleLine) {
  qocNoteChord* high = make.keep(make.chord(8, 0, {-2}));
  EXPECT_EQ(high->restOuterRow(-1), -9);
  EXPECT_EQ(high->restOuterRow(1), 5);
  qocNoteChord* low = make.keep(make.chord(8, 0, {8}));
  EXPECT_EQ(low->restOuterRow(-1), 0);  // row 1 lies below the middle line
  EXPECT_EQ(low->restOuterRow(1), 15);
  qocNoteChord* deep = make.keep(make.chord(8, 0, {-9}));
  EXPECT_EQ(deep->restOuterRow(1), 0);  // -2 lies above the middle line
  qocNoteChord* stroke = make.keep(make.chord(8, 0, {-9}, 4));
  EXPECT_EQ(stroke->restOuterRow(1), -5);
}

}  // namespace
