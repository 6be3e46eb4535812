/*
 * Checks the geometry of a single staff: the contours that notes, stems, flags, beams, tuplets,
 * slurs, bar marks and ties leave above and below it, and the shifts and extents read back from
 * them. A font with small hand-set boxes and a unit of 8 makes each coordinate computable by hand:
 * row r lies at y = 8r, growing downwards. One fixture feeds a hand-made beam group through
 * buildNoteContours, the other builds chords whose ties are matched by the address of their note.
 * Contours accumulate in the staff's upper and lower outlines, so a test that builds a second time
 * clears them first.
 */
#include "qocLayoutStaff.h"

#include <gtest/gtest.h>

#include "qoGlyphMetrics.h"
#include "qocBarLayout.h"
#include "qocBeamGroup.h"
#include "qocBeamShape.h"
#include "qocCurveShape.h"
#include "qocDrawFontVect.h"
#include "qocLayoutChord.h"
#include "qocLayoutColumn.h"
#include "qocLayoutItemSet.h"
#include "qocLayoutOutline.h"
#include "qocLayoutSymbol.h"
#include "qocNoteChord.h"
#include "qocNoteGrouper.h"
#include "qocPartLayout.h"

namespace {

// A font with hand-set glyph records: h = u = 8; the filled head (60) 10
// wide and 8 high drawn from its centre (5, 4), its up-stem anchor (4, -1)
// and down-stem anchor (-5, 1); flags 68 (up) and 72 (down) 6 wide and 12
// high from (0, 0); glyph 57 6 wide.
class FakeFont {
public:
  FakeFont() {
    font.resize(400);
    font.size = qocScaledSize(8, 8);
    font.stemWidth = 1;
    font.beamPad = 1;
    // Ledger lines reach 2 past the head on each side: a head from 95 to 105 gets a line from 93
    // to 107.
    font.ledgerOverhang = 2;
    set(60, 10, 8, 5, 4);
    font.glyph(60)->anchor1.set(4, -1);
    font.glyph(60)->anchor2.set(-5, 1);
    set(52, 8, 16, 4, 8);
    set(68, 6, 12, 0, 0);
    set(72, 6, 12, 0, 0);
    set(57, 6, 6, 0, 0);
  }
  // cx and cy are the distances from the box's left and top edges to the drawing origin. Head 60
  // drawn at x 100 therefore spans 100 - 5 = 95 to 95 + 10 = 105, and 4 up and down from its row.
  void set(int code, int w, int h, int cx, int cy) {
    qoGlyphMetrics* g = font.glyph(code);
    g->mapWidth = w;
    g->mapHeight = h;
    g->centreX = cx;
    g->centreY = cy;
  }
  qocDrawFontVect font;
};

// Looks for an exact match in any position, so tests do not depend on the order of segments. The
// key must match too: with the default of 0 a key-1 run is not found.
bool has(const qocLayoutOutline& o, int x1, int y1, int x2, int y2, int key = 0) {
  for (int i = 0; i < o.count(); ++i) {
    const qocLayoutOutlineSegment* s = o.segment(i);
    if (s->start.x == x1 && s->start.y == y1 && s->end.x == x2 && s->end.y == y2 && s->key == key)
      return true;
  }
  return false;
}

// Counts level segments at y whatever their x range or key, which suits checks that nothing at all
// lies at a height.
int segmentsAtY(const qocLayoutOutline& o, int y) {
  int n = 0;
  for (int i = 0; i < o.count(); ++i) {
    if (o.segment(i)->start.y == y && o.segment(i)->end.y == y) ++n;
  }
  return n;
}

// Each pair is a row and its displaced flag. Both stem ends are filled in, 6 rows up and 6 down,
// so the group's direction alone decides which one is used.
qocNoteChord* addChord(qocBeamGroup& group, int columnX, int value,
                       std::initializer_list<std::pair<int, int>> rowsDisplaced) {
  qocNoteChord* chord = new qocNoteChord;
  for (auto& rd : rowsDisplaced) {
    chord->addMember(rd.first, 2, 0, nullptr);
    chord->members.last()->displaced = (unsigned char)rd.second;
  }
  chord->columnX = columnX;
  chord->writtenValue = value;
  chord->allRests = 0;
  chord->upStemEnd = -6;
  chord->downStemEnd = 6;
  group.chords.append(chord);
  return chord;
}

// A staff of one bar at x 80, its notes grouped by hand.
class StaffNotes : public ::testing::Test {
protected:
  void SetUp() override {
    bar.startX = 80;
    bars.append(&bar);
    staff.addBar(&partLayout);
    staff.setBarGroups(0, &grouper);
    group = new qocBeamGroup;
    // -1 turns the stems up and 1 down; a test that wants them down changes this before build().
    group->shape.direction = -1;
    grouper.groups.append(group);
  }
  void build() { staff.buildNoteContours(bars, 0, 0, fake.font); }

  FakeFont fake;
  qocBarLayout bar;
  qocPartLayout partLayout;
  qoPtrList<qocBarLayout*> bars;
  qocNoteGrouper grouper;
  qocBeamGroup* group = nullptr;
  qocLayoutStaff staff;
};

// The second argument is the floor and the third the gap. The shift clears the larger of floor and
// contour and adds the gap: max(10, 20) + 2 = 22 and max(30, 20) + 2 = 32, negative above the
// staff and positive below.
TEST(qocLayoutStaffPlacement, ShiftsTakeTheFloorAndTheGap) {
  qocLayoutStaff staff;
  qocLayoutOutline shape;
  qocLayoutOutlineSegment* s = shape.appendSegment(0, 0);
  s->start.set(10, 0);
  s->end.set(20, 0);
  qocLayoutOutlineSegment* a = staff.upper->appendSegment(0, 0);
  a->start.set(0, -20);
  a->end.set(100, -20);
  qocLayoutOutlineSegment* b = staff.lower->appendSegment(0, 0);
  b->start.set(0, 20);
  b->end.set(100, 20);
  // The contour wins over a low floor; a high floor wins over the contour.
  EXPECT_EQ(staff.shiftAboveStaff(shape, 10, 2), -22);
  EXPECT_EQ(staff.shiftAboveStaff(shape, 30, 2), -32);
  EXPECT_EQ(staff.shiftBelowStaff(shape, 10, 2), 22);
  EXPECT_EQ(staff.shiftBelowStaff(shape, 30, 2), 32);
}

TEST(qocLayoutStaffPlacement, MeasureExtentsLooksOnlyAtTheBars) {
  qocLayoutStaff staff;
  qocLayoutOutlineSegment* a = staff.upper->segmentForBar(0);
  a->start.set(0, -20);
  a->end.set(10, -20);
  qocLayoutOutlineSegment* b = staff.upper->segmentForBar(3);
  b->start.set(0, -50);
  b->end.set(10, -50);
  qocLayoutOutlineSegment* c = staff.lower->segmentForBar(1);
  c->start.set(0, 30);
  c->end.set(10, 35);
  // Bars 0 and 1 leave out the -50 in bar 3, and the slanted lower segment counts with its deeper
  // end, 35.
  staff.measureExtents(0, 1);
  EXPECT_EQ(staff.measuredHeight, 20);
  EXPECT_EQ(staff.measuredDepth, 35);
  staff.measureExtents(2, 3);
  EXPECT_EQ(staff.measuredHeight, 50);
  // A new measurement replaces the old one: bars 2 and 3 have no lower segment, so the depth falls
  // back to 0.
  EXPECT_EQ(staff.measuredDepth, 0);
  qocLayoutStaff other;
  other.measuredHeight = 70;
  other.measuredDepth = 5;
  // The last two arguments are added to the other staff's extents before the larger is taken:
  // max(50, 70 + 1) = 71 and max(0, 5 + 2) = 7.
  staff.mergeExtents(other, true, true, 1, 2);
  EXPECT_EQ(staff.measuredHeight, 71);
  EXPECT_EQ(staff.measuredDepth, 7);
}

TEST(qocLayoutStaffPlacement, HeadEdgesFromTheGlyph) {
  FakeFont fake;
  qocLayoutStaff staff;
  qocNoteChordMember note;
  note.row = 2;
  note.headKind = 2;
  qoPoint a, b;
  // The -1 asks for the head's top edge, and 1 further down for its bottom edge.
  ASSERT_TRUE(staff.headEdge(a, b, 100, note, 4, -1, fake.font));
  EXPECT_EQ(a.x, 95);
  EXPECT_EQ(b.x, 105);
  EXPECT_EQ(a.y, 12);  // 2u - origin y
  staff.headEdge(a, b, 100, note, 4, 1, fake.font);
  EXPECT_EQ(a.y, 20);  // 2u + height - origin y
  // A rest sits a step higher.
  note.headKind = 1;
  staff.headEdge(a, b, 100, note, 4, -1, fake.font);
  EXPECT_EQ(a.y, 16 - 8 - 8);
  note.headKind = 9;
  // A head kind with no glyph gives null, so callers have to check the result.
  EXPECT_EQ(staff.headEdge(a, b, 100, note, 4, -1, fake.font), nullptr);
}

// Ledger lines lie on even rows from 6 outwards, and the one reported is the last at or inside the
// note. Row 5 touches the staff from outside and needs none; row 7 uses the line at row 6, y 48;
// row 9 uses row 8, y 64. Negative rows mirror this.
TEST(qocLayoutStaffPlacement, LedgerOnlyOutsideTheLinesAndOneStep) {
  FakeFont fake;
  qocLayoutStaff staff;  // no part: five lines, top -4 and bottom 4
  const struct {
    int row;
    bool ledger;
    int y;
  } cases[] = {{-7, true, -48}, {-6, true, -48}, {-5, false, 0}, {0, false, 0},
               {5, false, 0},   {6, true, 48},   {7, true, 48},   {9, true, 64}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    qocNoteChordMember note;
    note.row = c.row;
    note.headKind = 2;
    qoPoint s, e;
    const qoPoint hs(95, 0), he(105, 0);
    EXPECT_EQ(staff.ledgerEdge(s, e, hs, he, note, fake.font), c.ledger);
    if (!c.ledger) continue;
    EXPECT_EQ(s.y, c.y);
    EXPECT_EQ(s.x, 93);
    EXPECT_EQ(e.x, 107);
  }
  // A rest gets no ledger line even at row 10, far outside the staff.
  qocNoteChordMember rest;
  rest.row = 10;
  rest.headKind = 1;
  qoPoint s, e;
  EXPECT_FALSE(staff.ledgerEdge(s, e, s, e, rest, fake.font));
}

// The heads stand at x 80 + 20 = 100, so one in place spans 95 to 105 and the displaced one lies a
// head width of 10 further on. Row 1 is at y 8, which puts its edges at 8 - 4 = 4 and 8 + 4 = 12.
TEST_F(StaffNotes, DisplacedSecondAddsItsOwnEdgeBesideTheStem) {
  // Stem up: the upper head of the second stands right of the stem.
  addChord(*group, 20, 4, {{1, 0}, {0, 1}});
  build();
  EXPECT_TRUE(has(*staff.upper, 95, 4, 105, 4));    // row 1, in place
  EXPECT_TRUE(has(*staff.upper, 105, -4, 115, -4));  // row 0, one head right
  EXPECT_TRUE(has(*staff.lower, 95, 12, 105, 12));
  EXPECT_TRUE(has(*staff.lower, 105, 4, 115, 4));
}

// The mirror case: here the lower head, row 1, is the displaced one and moves from 95 to 85.
TEST_F(StaffNotes, DisplacedHeadMovesLeftWithTheStemDown) {
  group->shape.direction = 1;
  addChord(*group, 20, 4, {{1, 1}, {0, 0}});
  build();
  EXPECT_TRUE(has(*staff.upper, 95, -4, 105, -4));
  EXPECT_TRUE(has(*staff.upper, 85, 4, 95, 4));
}

TEST_F(StaffNotes, UnbeamedStemTipIsACapAndAPoint) {
  addChord(*group, 20, 4, {{0, 0}});
  build();
  // Stem x: 80 + 20 + 4 - 1 + 1 (hairline stem); tip at -6u.
  EXPECT_TRUE(has(*staff.upper, 94, -48, 104, -48, 1));
  EXPECT_TRUE(has(*staff.upper, 103, -48, 105, -48, 0));
}

TEST_F(StaffNotes, FlagEdgesOnBothSides) {
  addChord(*group, 20, 8, {{0, 0}});
  build();
  // The flag's box at the tip, widened by the pad.
  EXPECT_TRUE(has(*staff.upper, 103, -48, 111, -48));
  // The flag's run beside the heads: h + glyph 57 from the head's right.
  EXPECT_TRUE(has(*staff.upper, 105, -4, 119, -4));
  EXPECT_TRUE(has(*staff.lower, 105, 4, 119, 4));
  // The same chord is built again with its stem turned, so the edges of the first build have to
  // go.
  staff.upper->clear();
  staff.lower->clear();
  group->shape.direction = 1;
  build();
  // Stem down at 80 + 20 - 5; the flag hangs 12 below the tip at 6u and
  // reaches at least a head width right of the stem.
  EXPECT_TRUE(has(*staff.lower, 94, 60, 106, 60));
}

TEST_F(StaffNotes, BeamedChordsHaveNoFlagsAndTheBeamIsOneLine) {
  addChord(*group, 0, 8, {{0, 0}});
  addChord(*group, 40, 8, {{0, 0}});
  qocBeamSegment* beam = new qocBeamSegment;
  // The beam's ends are indexes into the group's chords, while startRow and endRow are rows: -7
  // gives y -56.
  beam->firstChord = 0;
  beam->lastChord = 1;
  beam->direction = -1;
  beam->startRow = -7;
  beam->endRow = -7;
  group->shape.segments.append(beam);
  build();
  // The chords still carry stem ends at row -6, y -48, but under a beam these must leave no edge
  // of their own.
  EXPECT_EQ(segmentsAtY(*staff.upper, -48), 0);  // no stem tips, no flags
  // From the first stem (84) to the last (124), t further each way, with
  // the key-1 run before it.
  EXPECT_TRUE(has(*staff.upper, 83, -56, 125, -56));
  EXPECT_TRUE(has(*staff.upper, 74, -56, 83, -56, 1));
}

TEST_F(StaffNotes, TupletReservesItsNumberAndBracket) {
  const struct {
    bool bracket;
    int number;  // above the bracket's line
    int line;
  } cases[] = {{true, 36, 24}, {false, 28, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bracket);
    // The fixture's group is shared by both passes, so the chords and bracket of the previous pass
    // are removed before new ones are added.
    group->deleteChords();
    delete group->shape.bracket;
    addChord(*group, 0, 8, {{0, 0}});
    addChord(*group, 40, 8, {{0, 0}});
    qocBeamSegment* bracket = new qocBeamSegment;
    bracket->isBracket = 1;
    bracket->bracketShown = c.bracket;
    bracket->firstChord = 0;
    bracket->lastChord = 1;
    bracket->direction = -1;
    bracket->startRow = -8;
    bracket->endRow = -8;
    group->shape.bracket = bracket;
    staff.upper->clear();
    ASSERT_TRUE(staff.reserveTuplet(*group, 80, 0, 0, fake.font, c.bracket));
    // The line at -8u: 4.5u (3.5u) for the number, 3u for the bracket.
    EXPECT_EQ(segmentsAtY(*staff.upper, -64 - c.number), 1);
    EXPECT_EQ(segmentsAtY(*staff.upper, -64 - c.line) != 0, c.bracket);
    if (c.bracket) {
      // From the first chord - t to the last head's end + t; then the
      // key-1 run before it.
      EXPECT_TRUE(has(*staff.upper, 79, -88, 131, -88));
      EXPECT_TRUE(has(*staff.upper, 70, -88, 79, -88, 1));
    } else {
      EXPECT_EQ(staff.upper->count(), 1);
    }
  }
  delete group->shape.bracket;
  // Cleared after the delete, so that the call below finds no bracket and not a dangling pointer.
  group->shape.bracket = nullptr;
  // Start values other than 0 show that both results are set to 0 even when the call returns
  // false.
  int a = 5, b = 5;
  EXPECT_FALSE(staff.tupletClearance(a, b, *group, 80, 0, fake.font));
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
}

// The bracket's line lies at -4 * 8 = -32 and the highest obstacle at -60, so both ends move by
// -60 + 32 = -28. The -60 piece touches only the left part; the right end, where -50 alone would
// ask for -18, follows so that the bracket keeps its slope.
TEST_F(StaffNotes, TupletClearanceRaisesBothEndsToTheHigher) {
  addChord(*group, 0, 8, {{0, 0}});
  addChord(*group, 40, 8, {{0, 0}});
  qocBeamSegment* bracket = new qocBeamSegment;
  bracket->isBracket = 1;
  bracket->bracketShown = 1;
  bracket->lastChord = 1;
  bracket->direction = -1;
  bracket->startRow = -4;
  bracket->endRow = -4;
  group->shape.bracket = bracket;
  // Something at -50 under the bracket's right part, a key-1 piece even
  // higher: the clearance looks at every segment.
  qocLayoutOutlineSegment* s = staff.upper->segmentForBar(0);
  // build() is not called here, so the two segments set by hand are all that the clearance sees.
  s->start.set(110, -50);
  s->end.set(130, -50);
  qocLayoutOutlineSegment* k = staff.upper->segmentForBar(0);
  k->key = 1;
  k->start.set(84, -60);
  k->end.set(90, -60);
  int a = 0, b = 0;
  ASSERT_TRUE(staff.tupletClearance(a, b, *group, 80, 0, fake.font));
  EXPECT_EQ(a, b);
  EXPECT_EQ(a, -60 + 32);
}

// The six points are x, y pairs around a closed shape. Steps to the right form its top and are
// raised by half a unit, 4; steps to the left form its bottom and are lowered by 4. The step from
// (10, -5) to (10, -6) adds no segment but still moves the start of the next, which begins at -6 -
// 4 = -10.
TEST(qocLayoutStaffPlacement, SlurStepsRightGoUpLeftGoDownRepeatedXSkipped) {
  FakeFont fake;
  qocLayoutStaff staff;
  const int points[] = {0, 0, 10, -5, 10, -6, 20, 0, 10, 2, 0, 0};
  ASSERT_TRUE(staff.addPolylineShape(points, 6, 2, 3, fake.font));
  ASSERT_EQ(staff.upper->count(), 2);
  ASSERT_EQ(staff.lower->count(), 2);
  EXPECT_TRUE(has(*staff.upper, 0, -4, 10, -9));
  EXPECT_TRUE(has(*staff.upper, 10, -10, 20, -4));
  // The shape runs from 20 back to 10 here, but the segment is stored left to right.
  EXPECT_TRUE(has(*staff.lower, 10, 6, 20, 4));
  EXPECT_TRUE(has(*staff.lower, 0, 4, 10, 6));
  EXPECT_EQ(staff.upper->segment(0)->firstBar, 2);
  EXPECT_EQ(staff.upper->segment(0)->lastBar, 3);
}

// Each blip is 8 wide at y -10 - 16 = -26. The two marks of bar 0 start theirs at 40 + 10 = 50 and
// 40 + 60 = 100; the other two start 16 before the second mark, at 84, and 24 before column 15, at
// 176.
TEST(qocLayoutStaffPlacement, BarMarksLeaveBlipsOverTheBar) {
  FakeFont fake;
  qocLayoutStaff staff;
  staff.baseHeight = 10;
  qocBarLayout bar;
  bar.layoutIndex = 0;
  bar.fixedColumn(15)->x = 200;
  qocLayoutColumn column;
  column.x = 40;
  qocLayoutSymbol* first = new qocLayoutSymbol(0, &column, nullptr);
  first->xOffset = 10;
  qocLayoutSymbol* second = new qocLayoutSymbol(0, &column, nullptr);
  second->xOffset = 60;
  // This mark belongs to bar 1, so it must add nothing to the count of 4 expected for bar 0.
  qocLayoutSymbol* elsewhere = new qocLayoutSymbol(1, &column, nullptr);
  qocLayoutItemSet& marks = staff.bank.buckets[qocLayoutItemBank::kMarkX];
  marks.symbols.append(first);
  marks.symbols.append(second);
  marks.symbols.append(elsewhere);
  ASSERT_TRUE(staff.reserveBarMarks(bar, fake.font));
  // y: - base height - 2u.
  EXPECT_EQ(staff.upper->count(), 4);
  EXPECT_TRUE(has(*staff.upper, 50, -26, 58, -26));
  EXPECT_TRUE(has(*staff.upper, 100, -26, 108, -26));
  EXPECT_TRUE(has(*staff.upper, 84, -26, 92, -26));
  EXPECT_TRUE(has(*staff.upper, 176, -26, 184, -26));
  // No mark has bar index 5, so this bar leaves no blips, not even the one next to column 15.
  qocBarLayout empty;
  empty.layoutIndex = 5;
  staff.upper->clear();
  staff.reserveBarMarks(empty, fake.font);
  EXPECT_EQ(staff.upper->count(), 0);
}

TEST(qocLayoutStaffBars, BarOutsideTheListIsNone) {
  qocLayoutStaff staff;
  qocPartLayout a, b;
  staff.addBar(&a);
  staff.addBar(&b);
  EXPECT_EQ(staff.bar(0), &a);
  EXPECT_EQ(staff.bar(1), &b);
  EXPECT_EQ(staff.bar(-1), nullptr);
  EXPECT_EQ(staff.bar(2), nullptr);
  EXPECT_EQ(staff.barGroups(2), nullptr);
  // Null for another reason than the calls above: bar 0 exists but holds no chord.
  EXPECT_EQ(staff.lastChordBefore(1), nullptr);
}

// Ties: chords in part layouts with tie shapes keyed by their notes.
class StaffTies : public ::testing::Test {
protected:
  // A key picks an element of notes, and its address is the tie's identity: equal keys in two
  // chords mean the same note carried on. stepPosition follows the order of the keys.
  qocLayoutChord* chord(qocPartLayout& layout, int x, std::initializer_list<int> keys,
                        int chainCount) {
    qocLayoutColumn* column = new qocLayoutColumn;
    column->x = x;
    columns.append(column);
    qocLayoutChord* c = new qocLayoutChord;
    c->column = column;
    int step = 0;
    for (int key : keys) {
      qocCurveShape* tie = new qocCurveShape;
      tie->reference = &notes[key];
      tie->stepPosition = step++;
      c->ties.append(tie);
    }
    // The chain entries are null; the tests give just their number.
    for (int k = 0; k < chainCount; ++k) c->tieChain.append(nullptr);
    layout.chords.append(c);
    return c;
  }
  // The columns are deleted here, after the test body has ended and its part layouts, whose chords
  // point to them, are gone.
  void TearDown() override {
    for (int i = 0; i < columns.count(); ++i) delete columns.get(i);
  }
  int notes[8] = {};
  qoPtrList<qocLayoutColumn*> columns;
};

// Chords a and b in bar 0 tie note 1 into a chord of three in bar 1. Where note 1 comes first
// there, the whole chain gets -1; where it comes last, 1. Chord a takes the same direction
// although b stands between it and the closing chord.
TEST_F(StaffTies, ChainTakesItsDirectionFromThePlaceInTheNextChord) {
  const struct {
    int place;  // of the chain's note among the closing chord's three ties
    int direction;
  } cases[] = {{0, -1}, {2, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.place);
    qocPartLayout bar0, bar1;
    qocLayoutChord* a = chord(bar0, 10, {1}, 1);
    qocLayoutChord* b = chord(bar0, 20, {1}, 1);
    const int others[2][3] = {{1, 2, 3}, {2, 3, 1}};
    const int* keys = others[c.place == 0 ? 0 : 1];
    chord(bar1, 10, {keys[0], keys[1], keys[2]}, 3);
    qocLayoutStaff staff;
    staff.addBar(&bar0);
    staff.addBar(&bar1);
    // Left empty: the directions are worked out from the part layouts held by the staff.
    qoPtrList<qocBarLayout*> bars;
    FakeFont fake;
    ASSERT_TRUE(staff.layoutTies(bars, 0, 1, fake.font));
    EXPECT_EQ(a->ties.get(0)->direction, c.direction);
    EXPECT_EQ(b->ties.get(0)->direction, c.direction);
  }
}

// With no chord before it, a tie takes the opposite of the stem's direction. With one before it,
// the tie on the same note takes over that chord's direction, and a chord without ties returns
// false.
TEST_F(StaffTies, FirstChordTiesAwayFromTheStem) {
  qocPartLayout bar0;
  qocLayoutChord* up = chord(bar0, 10, {1}, 0);
  up->direction = -1;
  qocLayoutStaff staff;
  EXPECT_TRUE(staff.inheritTieDirections(*up, nullptr));
  EXPECT_EQ(up->ties.get(0)->direction, 1);
  up->direction = 1;
  staff.inheritTieDirections(*up, nullptr);
  EXPECT_EQ(up->ties.get(0)->direction, -1);
  qocLayoutChord* next = chord(bar0, 20, {1}, 0);
  up->ties.get(0)->direction = 1;
  staff.inheritTieDirections(*next, up);
  EXPECT_EQ(next->ties.get(0)->direction, 1);
  qocLayoutChord* bare = chord(bar0, 30, {}, 0);
  EXPECT_FALSE(staff.inheritTieDirections(*bare, up));
}

// The x extent of everything in a contour.
void xRange(const qocLayoutOutline& o, int& low, int& high) {
  // The start values are reversed, so for an empty contour low stays above high and the range
  // checks fail.
  low = 1 << 30;
  high = -(1 << 30);
  for (int i = 0; i < o.count(); ++i) {
    low = std::min(low, std::min(o.segment(i)->start.x, o.segment(i)->end.x));
    high = std::max(high, std::max(o.segment(i)->start.x, o.segment(i)->end.x));
  }
}

TEST_F(StaffTies, TieIntoTheNextLineEndsAtTheLineEndColumn) {
  FakeFont fake;
  qocBarLayout layout0, layout1;
  layout0.startX = 100;
  layout0.fixedColumn(qocLayoutColumn::kLineEnd)->x = 300;
  layout1.startX = 400;
  layout1.fixedColumn(qocLayoutColumn::kLineStart)->x = 6;
  qoPtrList<qocBarLayout*> bars;
  bars.append(&layout0);
  bars.append(&layout1);
  qocPartLayout bar0, bar1;
  qocLayoutChord* from = chord(bar0, 50, {1}, 1);
  qocLayoutChord* to = chord(bar1, 40, {1}, 1);
  qocCurveShape* tie = from->ties.get(0);
  tie->height = 8;
  // The tie ends in bar 1, past a line that holds bar 0 alone, and is therefore placed in two
  // pieces.
  tie->lastBar = 1;
  tie->endEnd.chord = to;
  qocLayoutStaff staff;
  staff.addBar(&bar0);
  staff.addBar(&bar1);
  // The line holds bar 0 only: the tie runs from its chord to column 21.
  ASSERT_TRUE(staff.placeTies(bars, 0, 0, fake.font));
  int low = 0, high = 0;
  xRange(*staff.lower, low, high);
  // The chord stands at 100 + 50 = 150 and the line-end column at 100 + 300 = 400; the bounds of
  // 398 and 401 allow for a curve that stops slightly off its end.
  EXPECT_EQ(low, 150);
  EXPECT_GE(high, 398);
  EXPECT_LE(high, 401);
  // The next line starts at bar 1: the arriving piece from column 6 to
  // the first chord.
  staff.upper->clear();
  staff.lower->clear();
  ASSERT_TRUE(staff.placeIncomingTies(bars, 1, fake.font));
  xRange(*staff.lower, low, high);
  // The arriving piece starts at 400 + 6 = 406 and ends by the chord at 400 + 40 = 440.
  EXPECT_EQ(low, 406);
  EXPECT_GE(high, 439);
  EXPECT_LE(high, 441);
  // A line at the score's first bar has none.
  staff.upper->clear();
  staff.lower->clear();
  // With no bar before bar 0 no tie can arrive; the call still returns true and adds no segment.
  ASSERT_TRUE(staff.placeIncomingTies(bars, 0, fake.font));
  EXPECT_EQ(staff.upper->count() + staff.lower->count(), 0);
}

}  // namespace
