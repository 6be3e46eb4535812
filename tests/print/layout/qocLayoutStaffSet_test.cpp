/*
 * Checks how the staff rows of a line are put together: which brackets fit the rows shown and how
 * wide they are, and how heights, contours and lyric lines add up. Most tests fill a set from a
 * list of line indexes and then write a few outline segments or sizes by hand, so each expected
 * number follows from values in the test itself. Y grows downwards, so a height comes from a
 * negative y and a depth from a positive one. Brackets need their calls in order: copyBrackets,
 * resolveBrackets, then openingWidth. One test runs the whole of layoutRows; the others call
 * single steps.
 */
#include "qocLayoutStaffSet.h"

#include <gtest/gtest.h>

#include "qoGlyphMetrics.h"
#include "qocBarLayout.h"
#include "qocBeamGroup.h"
#include "qocBracket.h"
#include "qocBracketList.h"
#include "qocDrawFontVect.h"
#include "qocItem.h"
#include "qocLayoutColumn.h"
#include "qocLayoutItemBank.h"
#include "qocLayoutLyricLine.h"
#include "qocLayoutOutline.h"
#include "qocLayoutStaff.h"
#include "qocLayoutSymbol.h"
#include "qocLayoutTestItem.h"
#include "qocNoteChord.h"
#include "qocPartLayout.h"

namespace {

// Each call adds a further segment for bar 0 and does not reuse the last one; the count of 2
// expected in the copyOuterRows test depends on that.
qocLayoutOutlineSegment* put(qocLayoutOutline& o, int x1, int y1, int x2, int y2) {
  qocLayoutOutlineSegment* s = o.segmentForBar(0);
  s->start.set(x1, y1);
  s->end.set(x2, y2);
  return s;
}

// A set whose rows show the parts at the given line indexes (0 first).
void fillRows(qocLayoutStaffSet& set, std::initializer_list<int> indexes,
              qocDrawFontVect& font) {
  qoPtrList<qocBarLayout*> none;
  // A row's number is its place in the list, not its line index: {0, 1, 3} puts index 3 into row
  // 2.
  for (int index : indexes) set.addRow(none, index, nullptr, font);
}

// Brackets name line indexes, and resolving turns them into row numbers. With rows {0, 1, 3, 4} a
// bracket over 2 to 4 finds indexes 3 and 4, which stand in rows 2 and 3. A square bracket needs
// two rows, while a brace may stand at a single one, but not when that is the set's one part row.
TEST(qocLayoutStaffSet, BracketsResolveToTheRowsShown) {
  qocDrawFontVect font;
  const struct {
    const char* what;
    std::initializer_list<int> rows;
    // The range is inclusive and in line indexes; kind 1 is the square bracket, kind 2 the brace.
    int first, last, kind;
    bool shown;
    // Row numbers in the set, both 0 when the bracket is not shown.
    int firstRow, lastRow;
  } cases[] = {
      {"square over three rows", {0, 1, 2, 3}, 1, 3, 1, true, 1, 3},
      {"square over one of them", {0, 1, 2, 3}, 2, 2, 1, false, 0, 0},
      {"brace over one of them", {0, 1, 2, 3}, 2, 2, 2, true, 2, 2},
      {"parts all hidden", {0, 1, 3}, 2, 2, 2, false, 0, 0},
      {"square whose first part is hidden", {0, 1, 3, 4}, 2, 4, 1, true, 2, 3},
      {"beyond the rows", {0, 1, 2}, 5, 6, 2, false, 0, 0},
      {"one part row only", {0, 1}, 1, 1, 2, false, 0, 0},
      {"no part row", {0}, 0, 3, 2, false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    qocLayoutStaffSet set;
    fillRows(set, c.rows, font);
    qocBracketList score;
    score.add(new qocBracket("b", "", c.first, c.last, c.kind, 1));
    ASSERT_TRUE(set.copyBrackets(score));
    // A stale resolution from an earlier line never survives.
    set.brackets->at(0)->shown = 1;
    // No case expects row 9, so a value that resolveBrackets left standing would fail the
    // comparison, in the hidden cases too.
    set.brackets->at(0)->shownFirst = 9;
    ASSERT_TRUE(set.resolveBrackets());
    const qocBracket* b = set.brackets->at(0);
    EXPECT_EQ(b->shown != 0, c.shown);
    EXPECT_EQ(b->shownFirst, c.firstRow);
    EXPECT_EQ(b->shownLast, c.lastRow);
    // The score's own bracket is not touched.
    EXPECT_EQ(score.at(0)->shownFirst, 0);
  }
}

// With a unit of 16 a square bracket takes 2 * 16 = 32 and a brace 4 * 16 = 64. Nested, they need
// 32 + 64 = 96, and the brace starts at -32, clear of the bracket's two units.
TEST(qocLayoutStaffSet, OpeningWidthIsTheRoomOfTheShownBracketsInTheFontsUnit) {
  qocDrawFontVect font;
  font.size = qocScaledSize(16, 16);
  struct Spec {
    int first, last, kind;
  };
  const struct {
    const char* what;
    std::initializer_list<int> rows;
    std::initializer_list<Spec> brackets;
    int width;
    // The 1 is not compared with anything, since the loop below finds no shown brace in those
    // cases.
    int braceX;  // of the first brace; 1: none
  } cases[] = {
      {"no bracket", {0, 1, 2}, {}, 0, 1},
      {"one part row draws none", {0, 1}, {{1, 1, 2}}, 0, 1},
      {"a bracket over hidden parts", {0, 1, 2}, {{4, 5, 1}}, 0, 1},
      {"a square bracket: two units", {0, 1, 2}, {{1, 2, 1}}, 32, 1},
      {"a brace: four units at the line", {0, 1, 2}, {{1, 2, 2}}, 64, 0},
      {"a brace inside a square bracket stands left of it",
       {0, 1, 2, 3},
       {{1, 3, 1}, {2, 3, 2}},
       96,
       -32},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    qocLayoutStaffSet set;
    fillRows(set, c.rows, font);
    qocBracketList score;
    for (const Spec& b : c.brackets) score.add(new qocBracket("b", "", b.first, b.last, b.kind, 1));
    // The screen's layout of the score's brackets comes with the copy.
    for (int i = 0; i < score.count(); ++i) score.at(i)->layoutWidth = 7;
    ASSERT_TRUE(set.copyBrackets(score));
    ASSERT_TRUE(set.resolveBrackets());
    // The width counts shown brackets only, so it is meaningful after resolveBrackets has set the
    // shown flags.
    EXPECT_EQ(set.openingWidth(font), c.width);
    for (int i = 0; i < set.brackets->count(); ++i) {
      const qocBracket* b = set.brackets->at(i);
      if (b->kind != 2 || !b->shown) continue;
      EXPECT_EQ(b->layoutX, c.braceX);
      // Four units of 16, in place of the 7 that came over from the score.
      EXPECT_EQ(b->layoutWidth, 64);  // the drawn brace takes the print unit
      // Three of the brace's four units.
      EXPECT_EQ(b->layoutInner, 48);
    }
  }
}

TEST(qocLayoutStaffSet, CopyOuterRowsTakesTheFirstAboveAndTheLastBelow) {
  qocDrawFontVect font;
  // One part row is the edge case: row 1 is then both the first and the last, so top and bottom
  // below are the same object.
  for (int parts : {1, 2}) {
    SCOPED_TRACE(parts);
    qocLayoutStaffSet set;
    if (parts == 1) fillRows(set, {0, 1}, font);
    else fillRows(set, {0, 1, 2}, font);
    qocLayoutStaff* top = set.row(1);
    qocLayoutStaff* bottom = set.row(parts);
    top->baseHeight = 30;
    bottom->baseDepth = 40;
    put(*top->upper, 0, -30, 10, -30);
    put(*top->lower, 0, 31, 10, 31);
    // An inner contour: if row 0 took its lower side from the first part row, the depth would come
    // out as 99 and not 41.
    if (parts == 2) put(*set.row(1)->lower, 0, 99, 10, 99);
    put(*bottom->lower, 0, 41, 10, 41);
    put(*set.row(0)->upper, 0, -500, 10, -500);  // replaced, not kept
    ASSERT_TRUE(set.copyOuterRows());
    const qocLayoutStaff* conductor = set.row(0);
    EXPECT_EQ(conductor->baseHeight, 30);
    EXPECT_EQ(conductor->baseDepth, 40);
    EXPECT_EQ(conductor->upper->heightAbove(0, 0, 0), 30);
    EXPECT_EQ(conductor->lower->depthBelow(0, 0, 0), 41);
    // With one part row both lower segments, at 31 and 41, sit in the same staff and are copied;
    // with two, the last row has just the one at 41.
    EXPECT_EQ(conductor->lower->count(), parts == 1 ? 2 : 1);
  }
  qocLayoutStaffSet alone;
  fillRows(alone, {0}, font);
  // Without a part row there is nothing to copy from, which is reported as false.
  EXPECT_FALSE(alone.copyOuterRows());
}

// The sum is gap plus height of each part row: 10 + 100 + 20 + 200 = 330. The 2000 in row 0 must
// not enter it, and a set without rows gives 0.
TEST(qocLayoutStaffSet, PartRowsHeightLeavesRowZeroOut) {
  qocDrawFontVect font;
  qocLayoutStaffSet set;
  EXPECT_EQ(set.partRowsHeight(), 0);
  fillRows(set, {0, 1, 2}, font);
  set.row(0)->gapAbove = 1000;
  set.row(0)->rowHeight = 1000;
  set.row(1)->gapAbove = 10;
  set.row(1)->rowHeight = 100;
  set.row(2)->gapAbove = 20;
  set.row(2)->rowHeight = 200;
  EXPECT_EQ(set.partRowsHeight(), 330);
}

// The height comes from the first part row and the depth from the last. The 90 below row 1 and the
// 80 above row 2 face each other between the staves, so they do not count although they are
// larger.
TEST(qocLayoutStaffSet, MeasureRowsTakesTheOuterRows) {
  qocDrawFontVect font;
  qocLayoutStaffSet set;
  fillRows(set, {0, 1, 2}, font);
  put(*set.row(1)->upper, 0, -30, 10, -30);
  put(*set.row(1)->lower, 0, 90, 10, 90);
  put(*set.row(2)->upper, 0, -80, 10, -80);
  put(*set.row(2)->lower, 0, 25, 10, 25);
  ASSERT_TRUE(set.measureRows(0, 0));
  EXPECT_EQ(set.measuredHeight, 30);
  EXPECT_EQ(set.measuredDepth, 25);
  set.reset();
  EXPECT_EQ(set.count(), 0);
  EXPECT_EQ(set.measuredHeight, 0);
}

// Row 0 is laid out after the part rows, on the contour it takes from the
// first of them: a tempo mark stands over the top staff's highest note.
TEST(qocLayoutStaffSet, ConductorRowStacksOverTheTopStaff) {
  qocDrawFontVect font;
  font.resize(400);
  font.size = qocScaledSize(8, 8);
  qoGlyphMetrics* head = font.glyph(58);  // the whole note's head
  head->mapWidth = 10;
  head->mapHeight = 8;
  head->centreX = 5;
  head->centreY = 4;
  qocBarLayout bar;
  bar.startX = 80;
  // One part layout for each of the line indexes 0 and 1; the note goes into the second, so it
  // belongs to row 1.
  bar.appendPartLayout();
  bar.appendPartLayout();
  qoPtrList<qocBarLayout*> bars;
  bars.append(&bar);
  // A high note (row -10) at x 100 in the part row.
  qocBeamGroup* group = new qocBeamGroup;
  qocNoteChord* chord = new qocNoteChord;
  chord->addMember(-10, 2, 0, nullptr);
  chord->columnX = 20;
  chord->writtenValue = 1;  // no stem
  chord->allRests = 0;
  group->chords.append(chord);
  bar.partLayout(1)->noteGrouper.groups.append(group);

  qocLayoutStaffSet set;
  set.addRow(bars, 0, nullptr, font);
  set.addRow(bars, 1, nullptr, font);
  qocLayoutColumn column;
  // The same column x as the chord's, so the mark, from 90 to 110, stands over the head, from 95
  // to 105.
  column.x = 20;
  // The bucket owns the symbol and its item, which measures 10 to each
  // side and 5 up and down.
  qocLayoutTestItem* item = new qocLayoutTestItem(0, 0);
  item->left = item->right = 10;
  item->top = item->bottom = 5;
  qocLayoutSymbol* mark = new qocLayoutSymbol(0, &column, item);
  set.row(0)->bank.buckets[qocLayoutItemBank::kTempo].symbols.append(mark);
  ASSERT_TRUE(set.layoutRows(bars, 0, 0, font));
  // The note's top is at -10u - 4 = -84; the mark's bottom rests on it.
  EXPECT_EQ(set.row(1)->measuredHeight, 84);
  EXPECT_EQ(mark->absoluteY + mark->bottom, -84);
  // The mark is 5 + 5 = 10 high and rests on -84, so its top reaches -94.
  EXPECT_EQ(set.row(0)->measuredHeight, 84 + 10);
}

// The first line starts one unit of 8 below the depth of 40, at 48; later lines follow without a
// gap. Its ascent of 12 is raised to 20, giving a baseline of 68 and a bottom of 73. The second
// keeps its ascent of 25: 73 + 25 + 7 = 105. Hyphens sit half the ascent above the baseline, 25 /
// 2 being cut to 12.
TEST(qocLayoutStaffLyrics, LinesStackUnderTheMeasuredDepth) {
  qocDrawFontVect font;
  font.size = qocScaledSize(8, 8);
  font.lyricLineHeight = 20;
  qocBarLayout a, b;
  a.startX = 50;
  b.startX = 300;
  b.width = 120;
  qoPtrList<qocBarLayout*> bars;
  bars.append(&a);
  bars.append(&b);
  qocLayoutStaff staff;
  staff.measuredDepth = 40;
  // Added in reverse on purpose of the check below: the lines stack by group number, not by the
  // order in which they were added.
  qocLayoutLyricLine* second = staff.bank.objectListB.addGroup(1);
  qocLayoutLyricLine* first = staff.bank.objectListB.addGroup(0);
  first->ascent = 12;  // raised to the lyric line height
  first->descent = 5;
  second->ascent = 25;
  second->descent = 7;
  ASSERT_TRUE(staff.stackLyricLines(bars, 0, 1, font));
  EXPECT_EQ(first->top, 48);
  EXPECT_EQ(first->baseline, 68);
  EXPECT_EQ(first->bottom, 73);
  EXPECT_EQ(first->hyphenOffset(), -10);
  EXPECT_EQ(second->top, 73);
  EXPECT_EQ(second->baseline, 98);
  EXPECT_EQ(second->bottom, 105);
  EXPECT_EQ(second->hyphenOffset(), -12);
  EXPECT_EQ(staff.measuredDepth, 105);
  // The whole stack leaves one segment at its bottom, from the first bar's start at 50 to the last
  // bar's end at 300 + 120 = 420.
  ASSERT_EQ(staff.lower->count(), 1);
  const qocLayoutOutlineSegment* s = staff.lower->segment(0);
  EXPECT_EQ(s->start.x, 50);
  EXPECT_EQ(s->end.x, 420);
  EXPECT_EQ(s->start.y, 105);
  EXPECT_EQ(s->firstBar, 0);
  EXPECT_EQ(s->lastBar, 1);

  // A line with a lyric slur keeps room under its text for the slur and
  // its two gaps.
  font.lyricSlurHeight = 9;
  font.lyricSlurGap = 2;
  qocLayoutStaff slurred;
  slurred.measuredDepth = 40;
  qocLayoutLyricLine* withSlur = slurred.bank.objectListB.addGroup(0);
  withSlur->ascent = 20;
  withSlur->descent = 5;
  withSlur->slurs.append(new qocLayoutLyricSlur);
  ASSERT_TRUE(slurred.stackLyricLines(bars, 0, 1, font));
  // The slur's room of 13 replaces the text's descent of 5; it is not added to it.
  EXPECT_EQ(withSlur->descent, 9 + 2 * 2);
  EXPECT_EQ(withSlur->bottom, 48 + 20 + 13);

  // A staff without lyric lines keeps its depth and gets no segment, yet the call still succeeds.
  qocLayoutStaff plain;
  plain.measuredDepth = 40;
  ASSERT_TRUE(plain.stackLyricLines(bars, 0, 1, font));
  EXPECT_EQ(plain.measuredDepth, 40);
  EXPECT_EQ(plain.lower->count(), 0);
}

}  // namespace
