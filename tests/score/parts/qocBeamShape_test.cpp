/*
 * Drives the beam layout of a chord group from plain value and row pairs and checks the segments,
 * extra beam lines and tuplet bracket it yields. Rows count downwards from 0 on the middle line;
 * direction -1 means stems up, 1 stems down. The layout tests fill chords, call compute with the
 * shortest value present, the chords and an assigned direction (0 lets the rows decide), then read
 * results that refer to chords by index. A stem reaches seven rows from its head before any
 * adjustment, and many expected rows follow from that.
 */
#include "qocBeamShape.h"

#include <gtest/gtest.h>

#include "qocTestChords.h"

namespace {

class qocBeamShapeTest : public ::testing::Test {
protected:
  ~qocBeamShapeTest() override { ::deleteOwnedItems(chords); }

  // One note per chord, ten positions apart: (value, row) pairs.
  void notes(std::initializer_list<std::pair<int, int>> list, int division = 1) {
    // Positions restart at 0 on each call, so a test that puts notes after a rest adds them
    // through make with an explicit position.
    int position = 0;
    for (const auto& n : list) {
      make.add(chords, make.chord(n.first, position, {n.second}, 2, 0, division));
      position += 10;
    }
  }
  void addRest(int value, int row) {
    make.add(chords, make.rest(value, chords.count() * 10, row));
  }
  const qocBeamSegment* segment(int i) const { return shape.segments.get(i); }

  qocTestChords make;
  qoPtrList<qocNoteChord*> chords;
  qocBeamShape shape;
};

TEST_F(qocBeamShapeTest, MaskGivesTheBeamLevelsOfAValue) {
  // Bit n stands for beam level n, so 32 gives 1 + 2 + 4 = 7; 12 is no beamed value and gives 0,
  // and a rest gives 128 whatever its value.
  const int values[] = {1, 2, 4, 8, 16, 32, 64, 12};
  const int masks[] = {0, 0, 0, 1, 3, 7, 15, 0};
  for (int i = 0; i < 8; ++i) {
    qocNoteChord* note = make.keep(make.chord(values[i], 0, {0}));
    EXPECT_EQ(shape.beamMask(*note), masks[i]) << values[i];
    EXPECT_EQ(shape.beamMask(*make.keep(make.rest(values[i], 0, 0))), 128) << values[i];
  }
}

TEST_F(qocBeamShapeTest, DirectionFollowsTheRowsUnlessAssigned) {
  notes({{8, -4}, {8, 4}});  // symmetric about the middle line
  EXPECT_EQ(shape.directionByRows(chords, 0, 1), 1);
  EXPECT_EQ(shape.decideDirection(chords, 0, 1, 0), 1);
  EXPECT_EQ(shape.directionByRows(chords, 1, 1), -1);  // below the middle line
  EXPECT_EQ(shape.directionByRows(chords, 0, 0), 1);
  // The last argument assigns a direction over the rows: 1 and 3 give stems up, 2 gives stems
  // down. The chord at row -4 alone would otherwise point down.
  EXPECT_EQ(shape.decideDirection(chords, 0, 1, 1), -1);
  EXPECT_EQ(shape.decideDirection(chords, 1, 1, 2), 1);
  EXPECT_EQ(shape.decideDirection(chords, 0, 0, 3), -1);
  // Stroke heads always stand up.
  make.add(chords, make.chord(8, 20, {-6}, 4));
  EXPECT_EQ(shape.decideDirection(chords, 0, 2, 2), -1);
}

TEST_F(qocBeamShapeTest, SymmetricGroupGetsStemsDown) {
  notes({{8, -3}, {8, 0}, {8, 3}});
  ASSERT_TRUE(shape.compute(8, chords, 0));
  EXPECT_EQ(shape.direction, 1);
  ASSERT_EQ(shape.segments.count(), 1);
  EXPECT_EQ(segment(0)->direction, 1);
  EXPECT_EQ(segment(0)->unbeamed, 0);
  EXPECT_EQ(shape.bracket, nullptr);
}

TEST_F(qocBeamShapeTest, SlopeIsAtMostThreeRows) {
  // Stem ends -3 and -8: five rows apart, limited to three, pinned at the
  // higher (more extreme) end.
  notes({{8, 4}, {8, -1}});
  ASSERT_TRUE(shape.compute(8, chords, 0));
  EXPECT_EQ(shape.direction, -1);
  ASSERT_EQ(shape.segments.count(), 1);
  EXPECT_EQ(segment(0)->startRow, -5);
  EXPECT_EQ(segment(0)->endRow, -8);
  // The chord records both possible ends, seven rows either side of its head: 4 - 7 = -3 and 4 + 7
  // = 11.
  EXPECT_EQ(chords.get(0)->upStemEnd, -3);
  EXPECT_EQ(chords.get(0)->downStemEnd, 11);
}

TEST_F(qocBeamShapeTest, ASmallRiseSlopesThroughTheExtremeChord) {
  notes({{8, -2}, {8, 0}, {8, -1}});  // stems up: ends -9, -7, -8
  ASSERT_TRUE(shape.compute(8, chords, 1));
  // The first two sorted (-9, -8) and the last two (-8, -7) differ: the
  // rise -8 - -9 = 1 runs through the first chord.
  EXPECT_EQ(segment(0)->startRow, -9);
  EXPECT_EQ(segment(0)->endRow, -8);
}

TEST_F(qocBeamShapeTest, EqualExtremesKeepTheBeamLevel) {
  notes({{8, -2}, {8, 0}, {8, -2}});  // two chords share the extreme end
  // The ends are -9, -7 and -9; with the topmost shared there is no rise, and the beam lies level,
  // two rows beyond the middle chord's own end.
  ASSERT_TRUE(shape.compute(8, chords, 1));
  EXPECT_EQ(segment(0)->startRow, -9);
  EXPECT_EQ(segment(0)->endRow, -9);
}

TEST_F(qocBeamShapeTest, BeamFarBelowIsPulledToTheMiddleLine) {
  notes({{8, 12}, {8, 14}});  // stems up: ends 5 and 7
  // The end nearest the middle line moves from 5 to 0 and the other by the same five rows, from 7
  // to 2, so the slope survives.
  ASSERT_TRUE(shape.compute(8, chords, 0));
  EXPECT_EQ(shape.direction, -1);
  EXPECT_EQ(segment(0)->startRow, 0);
  EXPECT_EQ(segment(0)->endRow, 2);
  // Stems down far above: the end nearest the middle line goes onto it.
  qoPtrList<qocNoteChord*> high;
  make.add(high, make.chord(8, 0, {-14}));
  make.add(high, make.chord(8, 10, {-12}));
  qocBeamShape down;
  ASSERT_TRUE(down.compute(8, high, 2));
  EXPECT_EQ(down.segments.get(0)->startRow, -2);
  EXPECT_EQ(down.segments.get(0)->endRow, 0);
  ::deleteOwnedItems(high);
}

TEST_F(qocBeamShapeTest, SecondBeamOverTheSixteenths) {
  notes({{8, 0}, {16, 0}, {16, 0}, {8, 0}});
  ASSERT_TRUE(shape.compute(16, chords, 1));
  ASSERT_EQ(shape.segments.count(), 1);
  const qocBeamSegment* s = segment(0);
  EXPECT_EQ(s->firstChord, 0);
  EXPECT_EQ(s->lastChord, 3);
  EXPECT_EQ(s->unbeamed, 0);
  // The first beam is implied by the segment itself; lines holds only the further ones, from level
  // 1 on.
  ASSERT_EQ(s->lines.count(), 1);
  EXPECT_EQ(s->lines.get(0)->kind, 0);
  EXPECT_EQ(s->lines.get(0)->level, 1);
  EXPECT_EQ(s->lines.get(0)->firstChord, 1);
  EXPECT_EQ(s->lines.get(0)->lastChord, 2);
}

// An initializer_list only refers to its pairs, so the cases must stay a local array that lives as
// long as the loop using it.
struct StubCase {
  std::initializer_list<std::pair<int, int>> notes;
  int chord, kind;
};

TEST_F(qocBeamShapeTest, LoneShortNotesGetStubs) {
  const StubCase cases[] = {
      {{{8, 0}, {16, 0}}, 1, 1},          // after an eighth: backwards
      {{{16, 0}, {8, 0}}, 0, 2},          // at the start: forwards
      {{{8, 0}, {16, 0}, {8, 0}}, 1, 1},  // inside: backwards
  };
  for (const StubCase& c : cases) {
    ::deleteOwnedItems(chords);
    notes(c.notes);
    ASSERT_TRUE(shape.compute(16, chords, 1));
    ASSERT_EQ(shape.segments.count(), 1);
    ASSERT_EQ(segment(0)->lines.count(), 1);
    const qocBeamLine* line = segment(0)->lines.get(0);
    EXPECT_EQ(line->kind, c.kind) << c.chord;
    EXPECT_EQ(line->firstChord, c.chord);
    EXPECT_EQ(line->lastChord, c.chord);
    EXPECT_EQ(line->level, 1);
  }
}

TEST_F(qocBeamShapeTest, ThirtySecondsStackThreeLevels) {
  notes({{32, 0}, {32, 0}, {16, 0}, {8, 0}});
  ASSERT_TRUE(shape.compute(32, chords, 1));
  const qocBeamSegment* s = segment(0);
  ASSERT_EQ(s->lines.count(), 2);
  // The masks are 7, 7, 3 and 1: bit 1 is set in the first three chords and bit 2 in the first
  // two, which gives one line each.
  EXPECT_EQ(s->lines.get(0)->level, 1);  // 16ths: chords 0..2
  EXPECT_EQ(s->lines.get(0)->lastChord, 2);
  EXPECT_EQ(s->lines.get(1)->level, 2);  // 32nds: chords 0..1
  EXPECT_EQ(s->lines.get(1)->kind, 0);
  EXPECT_EQ(s->lines.get(1)->lastChord, 1);
}

TEST_F(qocBeamShapeTest, RestUnderTheBeamPushesItAway) {
  notes({{8, 0}});
  addRest(8, -4);  // reaches up to row -10
  notes({});
  make.add(chords, make.chord(8, 20, {0}));
  ASSERT_TRUE(shape.compute(8, chords, 1));
  ASSERT_EQ(shape.segments.count(), 1);
  EXPECT_EQ(segment(0)->lastChord, 2);
  // A rest between two beamed notes stays in their segment, and its top at -10 outranks the stem
  // ends at -7.
  EXPECT_EQ(segment(0)->unbeamed, 0);
  EXPECT_EQ(segment(0)->startRow, -10);
  EXPECT_EQ(segment(0)->endRow, -10);
  // A rest on the middle line (up to -6) stays clear of the beam at -7.
  chords.get(1)->clearMembers();
  // This rest is a local of the test and must outlive the chord pointing to it; that chord is
  // deleted before the test ends.
  qocItemRest low;
  chords.get(1)->highestRow = 0;
  chords.get(1)->addMember(0, 1, 0, &low);
  ASSERT_TRUE(shape.compute(8, chords, 1));
  EXPECT_EQ(segment(0)->startRow, -7);
  // Stems down: the rest pushes the beam down.
  ::deleteOwnedItems(chords);
  notes({{8, 0}});
  addRest(8, 4);  // reaches down to row 10
  make.add(chords, make.chord(8, 20, {0}));
  ASSERT_TRUE(shape.compute(8, chords, 2));
  EXPECT_EQ(segment(0)->startRow, 10);
  EXPECT_EQ(segment(0)->endRow, 10);
}

TEST_F(qocBeamShapeTest, RestsAtTheEndsOfARunAreNotBeamed) {
  addRest(8, 0);
  notes({});
  make.add(chords, make.chord(8, 10, {0}));
  make.add(chords, make.chord(8, 20, {0}));
  addRest(8, 0);
  ASSERT_TRUE(shape.compute(8, chords, 1));
  ASSERT_EQ(shape.segments.count(), 3);
  // Each row is first chord, last chord, unbeamed. The outer rests become segments of their own,
  // leaving the two notes as the only beam.
  const int ranges[3][3] = {{0, 0, 1}, {1, 2, 0}, {3, 3, 1}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(segment(i)->firstChord, ranges[i][0]) << i;
    EXPECT_EQ(segment(i)->lastChord, ranges[i][1]) << i;
    EXPECT_EQ(segment(i)->unbeamed, ranges[i][2]) << i;
  }
}

TEST_F(qocBeamShapeTest, QuartersSplitTheBeams) {
  notes({{8, 0}, {8, 0}, {4, 0}, {8, 0}, {4, 0}});
  ASSERT_TRUE(shape.compute(8, chords, 1));
  ASSERT_EQ(shape.segments.count(), 4);
  // The eighth at index 3 stands between quarters with no neighbour to join, so it is unbeamed
  // like them.
  const int ranges[4][3] = {{0, 1, 0}, {2, 2, 1}, {3, 3, 1}, {4, 4, 1}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(segment(i)->firstChord, ranges[i][0]) << i;
    EXPECT_EQ(segment(i)->lastChord, ranges[i][1]) << i;
    EXPECT_EQ(segment(i)->unbeamed, ranges[i][2]) << i;
  }
}

TEST_F(qocBeamShapeTest, TripletBracketShownUnlessAllBeamed) {
  notes({{8, 0}, {8, 0}, {8, 0}}, 3);
  ASSERT_TRUE(shape.compute(8, chords, 1));
  ASSERT_NE(shape.bracket, nullptr);
  EXPECT_EQ(shape.bracket->isBracket, 1);
  // A division of 3 creates the bracket object even when it stays hidden; the 0 here records that
  // one beam already spans all three notes.
  EXPECT_EQ(shape.bracket->bracketShown, 0);
  EXPECT_EQ(shape.bracket->firstChord, 0);
  EXPECT_EQ(shape.bracket->lastChord, 2);
  EXPECT_EQ(shape.bracket->direction, -1);
  EXPECT_FALSE(shape.bracketNeeded(chords));
  // Starting with a rest.
  ::deleteOwnedItems(chords);
  addRest(8, 0);
  chords.get(0)->division = 3;
  notes({});
  make.add(chords, make.chord(8, 10, {0}, 2, 0, 3));
  make.add(chords, make.chord(8, 20, {0}, 2, 0, 3));
  ASSERT_TRUE(shape.compute(8, chords, 1));
  ASSERT_NE(shape.bracket, nullptr);
  EXPECT_EQ(shape.bracket->bracketShown, 1);
  // Containing a quarter.
  ::deleteOwnedItems(chords);
  notes({{4, 0}, {8, 0}}, 3);
  ASSERT_TRUE(shape.compute(8, chords, 1));
  ASSERT_NE(shape.bracket, nullptr);
  EXPECT_EQ(shape.bracket->bracketShown, 1);
  qoPtrList<qocNoteChord*> none;
  EXPECT_FALSE(shape.bracketNeeded(none));
}

TEST_F(qocBeamShapeTest, BracketStaysFourRowsFromTheMiddleLine) {
  notes({{8, 8}, {8, 8}, {8, 8}}, 3);  // stems up end at row 1
  ASSERT_TRUE(shape.compute(8, chords, 1));
  ASSERT_NE(shape.bracket, nullptr);
  EXPECT_EQ(shape.bracket->startRow, -4);
  EXPECT_EQ(shape.bracket->endRow, -4);
  // The chord's bracket rows lie one row outside the stem end and the head: 1 - 1 = 0 and 8 + 1 =
  // 9. From 0 the bracket is raised to -4.
  EXPECT_EQ(chords.get(0)->bracketTop, 0);
  EXPECT_EQ(chords.get(0)->bracketBottom, 9);
  // Stems down, high notes: at least row 4.
  ::deleteOwnedItems(chords);
  notes({{8, -12}, {8, -12}, {8, -12}}, 3);
  // Stem ends at -12 + 7 = -5 would put the bracket above the middle line; it is moved down to row
  // 4.
  ASSERT_TRUE(shape.compute(8, chords, 2));
  EXPECT_EQ(shape.bracket->direction, 1);
  EXPECT_EQ(shape.bracket->startRow, 4);
  EXPECT_EQ(shape.bracket->endRow, 4);
}

TEST_F(qocBeamShapeTest, BracketFollowsTheOuterChords) {
  // Stems up, ends -9, -7, -5: bracket tops -10, -8, -6, rising by 4,
  // limited to 3, through the highest chord.
  notes({{8, -2}, {8, 0}, {8, 2}}, 3);
  ASSERT_TRUE(shape.compute(8, chords, 1));
  ASSERT_NE(shape.bracket, nullptr);
  EXPECT_EQ(shape.bracket->startRow, -10);
  EXPECT_EQ(shape.bracket->endRow, -7);
}

TEST_F(qocBeamShapeTest, WholeNotesStandUpWithoutSegments) {
  notes({{1, 6}, {1, -6}});
  // Both start pointing down so that the forced change to up is visible, even against the assigned
  // direction 2.
  chords.get(0)->ownDirection = 1;
  chords.get(1)->ownDirection = 1;
  ASSERT_TRUE(shape.compute(1, chords, 2));
  EXPECT_EQ(shape.direction, -1);
  EXPECT_EQ(shape.segments.count(), 0);
  EXPECT_EQ(chords.get(0)->ownDirection, -1);
  EXPECT_EQ(chords.get(1)->ownDirection, -1);
}

TEST_F(qocBeamShapeTest, OneChordOnlyChoosesItsDirection) {
  notes({{8, -5}});
  ASSERT_TRUE(shape.compute(8, chords, 0));
  EXPECT_EQ(shape.direction, 1);
  // A single chord gets no segment at all, not even an unbeamed one as a lone chord inside a
  // larger group does.
  EXPECT_EQ(shape.segments.count(), 0);
  qoPtrList<qocNoteChord*> none;
  ASSERT_TRUE(shape.compute(8, none, 0));
  EXPECT_EQ(shape.segments.count(), 0);
  EXPECT_TRUE(shape.clear());
}

TEST_F(qocBeamShapeTest, ComputeStartsAfresh) {
  // This first layout leaves a bracket and a stub line behind, both of which the second compute
  // has to drop.
  notes({{8, 0}, {16, 0}}, 3);
  ASSERT_TRUE(shape.compute(16, chords, 1));
  ASSERT_NE(shape.bracket, nullptr);
  ::deleteOwnedItems(chords);
  notes({{8, 0}, {8, 0}});
  ASSERT_TRUE(shape.compute(8, chords, 1));
  EXPECT_EQ(shape.bracket, nullptr);
  ASSERT_EQ(shape.segments.count(), 1);
  EXPECT_EQ(segment(0)->lines.count(), 0);
}

}  // namespace
