#include "qocBeamGroup.h"

#include <gtest/gtest.h>

#include "qoPoint.h"
#include "qocTestChords.h"

namespace {

void shapeSegment(qocBeamSegment& segment, int first, int last, int direction, int startRow,
                  int endRow) {
  segment.firstChord = first;
  segment.lastChord = last;
  segment.direction = direction;
  segment.startRow = startRow;
  segment.endRow = endRow;
}

class qocBeamGroupTest : public ::testing::Test {
protected:
  qocNoteChord* add(qocNoteChord* chord) { return make.add(group.chords, chord); }

  qocTestChords make;
  qocBeamGroup group;
  qocTestHeadFont font;
};

TEST_F(qocBeamGroupTest, NewGroupIsEmpty) {
  EXPECT_EQ(group.groupNumber, 0);
  EXPECT_EQ(group.division, 1);
  EXPECT_EQ(group.flagged, 0);
  EXPECT_EQ(group.shape.direction, -1);
  EXPECT_EQ(group.computeLargestValue(), 0);
  EXPECT_EQ(group.chordAtLayoutX(0), -1);
  EXPECT_EQ(group.segmentOfChord(0), nullptr);
}

TEST_F(qocBeamGroupTest, LargestValueSkipsRestsUnlessThereAreOnlyRests) {
  add(make.rest(64, 0, 0));
  add(make.chord(16, 10, {0}));
  add(make.chord(8, 20, {0}));
  EXPECT_EQ(group.computeLargestValue(), 16);
  EXPECT_EQ(group.largestValue, 16);
  EXPECT_TRUE(group.deleteChords());
  add(make.rest(32, 0, 0));
  add(make.rest(8, 10, 0));
  EXPECT_EQ(group.computeLargestValue(), 32);
}

TEST_F(qocBeamGroupTest, NumberReachesChordsAndTheirItems) {
  add(make.chord(8, 0, {0, 2}));
  add(make.rest(8, 10, 0));
  EXPECT_TRUE(group.setNumber(3));
  EXPECT_EQ(group.groupNumber, 3);
  for (int i = 0; i < group.chords.count(); ++i) EXPECT_EQ(group.chords.get(i)->groupNumber, 3);
  ASSERT_EQ(make.items.size(), 3u);
  for (const auto& item : make.items) EXPECT_EQ(item->spareInt1, 3);
  // A member without an item is passed over.
  group.chords.get(1)->addMember(4, 1, 0, nullptr);
  EXPECT_TRUE(group.setNumber(4));
  EXPECT_EQ(make.items[2]->spareInt1, 4);
}

TEST_F(qocBeamGroupTest, LayoutSortsMembersAndPlacesHeadsForTheShapesDirection) {
  qocNoteChord* chord = add(make.chord(4, 0, {0, 1, 2}, 2, 1));
  group.shape.direction = -1;
  EXPECT_TRUE(group.layoutChords());
  EXPECT_EQ(chord->members.get(0)->row, 2);
  EXPECT_EQ(chord->members.get(1)->displaced, 1);
  EXPECT_EQ(chord->members.get(0)->displaced, 0);
  EXPECT_EQ(chord->members.get(2)->displaced, 0);
  EXPECT_EQ(chord->members.get(0)->dotRow, 1);
  EXPECT_EQ(chord->members.get(1)->dotRow, -1);
  EXPECT_EQ(chord->dotRow, -3);
}

TEST_F(qocBeamGroupTest, ChordsAndSegmentsFoundByXAndIndex) {
  for (int i = 0; i < 4; ++i) add(make.chord(8, i * 10, {0}))->layoutX = 100 + i * 5;
  group.chords.get(3)->layoutX = 105;
  EXPECT_EQ(group.chordAtLayoutX(105), 1);  // the first of two
  EXPECT_EQ(group.chordAtLayoutX(110), 2);
  EXPECT_EQ(group.chordAtLayoutX(99), -1);
  group.chords.get(2)->writtenValue = 4;  // splits the beam
  ASSERT_TRUE(group.shape.compute(8, group.chords, 1));
  ASSERT_EQ(group.shape.segments.count(), 3);
  EXPECT_EQ(group.segmentOfChord(1), group.shape.segments.get(0));
  EXPECT_EQ(group.segmentOfChord(2), group.shape.segments.get(1));
  EXPECT_EQ(group.segmentOfChord(3), group.shape.segments.get(2));
  EXPECT_EQ(group.segmentOfChord(4), nullptr);
  EXPECT_EQ(group.segmentOfChord(-1), nullptr);
}

// The test font's black head (glyph 60) has anchors (0, 2) and (0, -2),
// the cross head (62) (-2, 2) and (2, -2), the half head (59) (-9, 2) and
// (9, -2).
TEST_F(qocBeamGroupTest, BeamEndsStandAtTheStemSideHeads) {
  qocNoteChord* first = add(make.chord(8, 0, {-2}, 3));
  qocItemNote low;
  first->addMember(3, 2, 0, &low);  // cross on top, black head below
  qocNoteChord* last = add(make.chord(8, 10, {0}, 3));
  first->columnX = 40;
  last->columnX = 80;
  qocBeamSegment up;
  up.firstChord = 0;
  up.lastChord = 1;
  up.direction = -1;
  up.startRow = -9;
  up.endRow = -7;
  up.endAdjust = 2;
  qoPoint start, end;
  ASSERT_TRUE(group.beamEnds(start, end, 5, 100, up, &font));
  // Stems up: the lowest heads' first anchors; the end less the stem
  // width, plus 1 for a one-pixel stem.
  EXPECT_EQ(start.x, 5 + 40 + 0);
  EXPECT_EQ(end.x, 5 + 80 - 2 - 1 + 1);
  EXPECT_EQ(start.y, 100 - 36);
  EXPECT_EQ(end.y, 100 - 28 + 2);
  font.stemWidth = 3;
  ASSERT_TRUE(group.beamEnds(start, end, 5, 100, up, &font));
  EXPECT_EQ(end.x, 5 + 80 - 2 - 3);
  // Stems down: the highest heads' second anchors, no stem correction.
  qocBeamSegment down;
  down.firstChord = 0;
  down.lastChord = 1;
  down.direction = 1;
  down.startRow = 10;
  down.endRow = 10;
  ASSERT_TRUE(group.beamEnds(start, end, 5, 100, down, &font));
  EXPECT_EQ(start.x, 5 + 40 + 2);
  EXPECT_EQ(end.x, 5 + 80 + 2);
  EXPECT_EQ(start.y, 140);
  EXPECT_EQ(end.y, 140);
}

TEST_F(qocBeamGroupTest, BeamEndsNeedChordsGlyphsAndAFont) {
  add(make.chord(8, 0, {0}));
  add(make.chord(8, 10, {0}));
  qocBeamSegment segment;
  segment.firstChord = 0;
  segment.lastChord = 2;
  qoPoint start, end;
  EXPECT_FALSE(group.beamEnds(start, end, 0, 0, segment, &font));
  segment.lastChord = 1;
  EXPECT_FALSE(group.beamEnds(start, end, 0, 0, segment, nullptr));
  group.chords.get(1)->bottomHeadKind = 7;  // no glyph for that kind
  EXPECT_FALSE(group.beamEnds(start, end, 0, 0, segment, &font));
  int y = 0, x = 0;
  EXPECT_FALSE(group.stemPointAt(y, x, 0, 0, *group.chords.get(0), segment, &font));
}

TEST_F(qocBeamGroupTest, StemMeetsTheBeamWhereItStands) {
  qocNoteChord* first = add(make.chord(8, 0, {0}));
  qocNoteChord* middle = add(make.chord(32, 10, {2}));
  qocNoteChord* last = add(make.chord(8, 20, {4}));
  first->columnX = 0;
  middle->columnX = 20;
  last->columnX = 40;
  qocBeamSegment down;
  shapeSegment(down, 0, 2, 1, 7, 11);
  // The beam runs from (0, 28) to (40, 44); the middle stem stands at 20,
  // where the beam lies at 36, and a 32nd reaches one beam (5 + 2) further
  // towards its heads.
  int y = 0, x = 0;
  ASSERT_TRUE(group.stemPointAt(y, x, 0, 0, *middle, down, &font));
  EXPECT_EQ(x, 20);
  EXPECT_EQ(y, 36 - 7);
  // Stems up: the stem at the lowest head's first anchor (0, one-pixel
  // stem: - 1 + 1); an eighth has no further reach.
  qocBeamSegment up;
  shapeSegment(up, 0, 2, -1, -7, -3);
  ASSERT_TRUE(group.stemPointAt(y, x, 10, 50, *first, up, &font));
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 50 - 28);
  // A segment of one chord has a level beam.
  qocBeamSegment single;
  shapeSegment(single, 0, 0, -1, -7, -3);
  ASSERT_TRUE(group.stemPointAt(y, x, 0, 0, *first, single, &font));
  EXPECT_EQ(y, -28);
  // A chord whose head has no glyph has no stem point.
  middle->topHeadKind = 7;
  x = y = 3;
  EXPECT_FALSE(group.stemPointAt(y, x, 0, 0, *middle, down, &font));
}

TEST_F(qocBeamGroupTest, HeadWidthOfTheStemSideHead) {
  qocNoteChord* chord = add(make.chord(2, 0, {-2}, 3));
  qocItemNote low;
  chord->addMember(3, 2, 0, &low);
  EXPECT_EQ(group.headWidth(0, -1, &font), 59 / 10 + 6);  // half head below
  EXPECT_EQ(group.headWidth(0, 1, &font), 61 / 10 + 6);   // open cross on top
  EXPECT_EQ(group.headWidth(1, 1, &font), 0);
  EXPECT_EQ(group.headWidth(-1, 1, &font), 0);
  EXPECT_EQ(group.headWidth(0, 1, nullptr), 0);
  chord->topHeadKind = 9;
  EXPECT_EQ(group.headWidth(0, 1, &font), 0);
}

}  // namespace
