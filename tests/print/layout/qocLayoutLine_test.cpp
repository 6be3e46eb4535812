#include "qocLayoutLine.h"

#include <gtest/gtest.h>

#include <vector>

#include "qocBarLayout.h"
#include "qocBracket.h"
#include "qocBracketList.h"
#include "qocDrawFontVect.h"
#include "qocLayoutLineRecord.h"
#include "qocLayoutStaff.h"
#include "qocPart.h"

namespace {

// A part whose note test answers what the case says.
class NotesPart : public qocPart {
public:
  bool hasNotes(int, int) const override { return notes; }
  bool notes = false;
};

// One part of a case; group 0 means the part belongs to no group.
struct PartSpec {
  int number;
  int group;
  bool notes;
};

// Owns the parts and everything else that args points to, so it has to outlive each call that
// reads args.
class LineParts {
public:
  explicit LineParts(std::initializer_list<PartSpec> specs) {
    conductor.kind = 1;
    // The conductor goes in first and takes list position 0, which moves the case's parts to
    // positions 1 and up.
    args.parts.append(&conductor);
    for (const PartSpec& s : specs) {
      NotesPart* p = new NotesPart;
      // Read before the push, so the first part gets index 1, its place in the list. The part
      // number is set apart from it, which lets a case order the rows differently from the list.
      p->partIndex = (int)parts.size() + 1;
      p->partNumber = s.number;
      p->groupNumber = s.group;
      p->notes = s.notes;
      parts.push_back(p);
      args.parts.append(p);
    }
    args.font = &font;
    args.brackets = &brackets;
  }
  ~LineParts() {
    for (NotesPart* p : parts) delete p;
  }
  // Gives the rows from top to bottom as positions in the part list, not as part numbers.
  std::vector<int> rows(const qocLayoutStaffSet& set) const {
    std::vector<int> out;
    for (int i = 0; i < set.count(); ++i) out.push_back(set.row(i)->rowIndex);
    return out;
  }

  NotesPart conductor;
  std::vector<NotesPart*> parts;
  qocDrawFontVect font;
  qocBracketList brackets;
  qocLayoutLineArgs args;
};

TEST(qocLayoutLine, VisiblePartsByNotesGroupsAndNumber) {
  // Expected rows are list positions, with 0 for the conductor. In the interleaved case the parts
  // at 1 and 3 form group 1, and the notes in 3 bring both in, while group 2 at 2 and 4 is silent
  // and drops out. In the numbering case part numbers 1, 2 and 3 stand at positions 2, 3 and 1,
  // which gives 0, 2, 3, 1.
  const struct {
    const char* what;
    std::initializer_list<PartSpec> parts;
    std::vector<int> rows;
  } cases[] = {
      {"ungrouped without notes are left out",
       {{1, 0, true}, {2, 0, false}, {3, 0, true}},
       {0, 1, 3}},
      {"a group shows when its second part has notes",
       {{1, 3, false}, {2, 3, true}, {3, 0, false}},
       {0, 1, 2}},
      {"a group without notes is left out", {{1, 2, false}, {2, 2, false}, {3, 0, true}}, {0, 3}},
      {"interleaved groups run by number",
       {{1, 1, false}, {2, 2, false}, {3, 1, true}, {4, 2, false}},
       {0, 1, 3}},
      {"rows follow the part numbers",
       {{3, 0, true}, {1, 0, true}, {2, 5, true}},
       {0, 2, 3, 1}},
      {"no notes anywhere: the first part stays", {{1, 0, false}, {2, 4, false}}, {0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LineParts line(c.parts);
    qocLayoutLine system;
    EXPECT_TRUE(system.setFinalStaves(line.args));
    EXPECT_EQ(line.rows(system.finalStaves), c.rows);
  }
}

// A part with notes in the score bars of its list only.
class BarNotesPart : public qocPart {
public:
  // Both ends of the range count, so a range of 6 to 6 finds a note in bar 6.
  bool hasNotes(int first, int last) const override {
    for (int bar : noteBars)
      if (bar >= first && bar <= last) return true;
    return false;
  }
  std::vector<int> noteBars;
};

TEST(qocLayoutLine, TheScoreBarsGivenDecideWhichPartsRest) {
  // Bar layouts 0..2 lay out score bars 4, 5 and 7 (bar 6 is a header).
  qoPtrList<qocBarLayout*> bars;
  for (int score : {4, 5, 7}) {
    qocBarLayout* bar = new qocBarLayout;
    bar->barIndex = score;
    bars.append(bar);
  }
  NotesPart conductor;
  BarNotesPart early, header, late;
  early.noteBars = {4};
  header.noteBars = {6};
  late.noteBars = {7};
  qocDrawFontVect font;
  qocLayoutLineArgs args;
  args.parts.append(&conductor);
  for (qocPart* p : {(qocPart*)&early, (qocPart*)&header, (qocPart*)&late}) args.parts.append(p);
  // Starts at 1 to leave out the conductor at position 0.
  for (int i = 1; i <= 3; ++i) args.parts.get(i)->partNumber = i;
  args.bars = &bars;
  args.font = &font;
  // These are indexes into the bar list. Layouts 1 and 2 stand for score bars 5 and 7, so without
  // a given range the parts are asked about 5 to 7. That leaves out the part with notes in bar 4
  // but takes in the one with notes in bar 6, although no layout has that bar.
  args.firstBar = 1;
  args.lastBar = 2;
  const struct {
    const char* what;
    int scoreFirst, scoreLast;
    std::vector<int> rows;
  } cases[] = {
      {"not given: those of bar layouts 1 and 2", -1, -1, {0, 2, 3}},
      {"given: the range the service names", 4, 5, {0, 1}},
      {"given over the header bar", 6, 6, {0, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Both -1 means that no score range is given; otherwise the range replaces the one derived
    // from the bar layouts.
    args.scoreFirstBar = c.scoreFirst;
    args.scoreLastBar = c.scoreLast;
    qocLayoutLine system;
    ASSERT_TRUE(system.setFinalStaves(args));
    std::vector<int> rows;
    for (int i = 0; i < system.finalStaves.count(); ++i)
      rows.push_back(system.finalStaves.row(i)->rowIndex);
    EXPECT_EQ(rows, c.rows);
  }
  // The list does not own its bar layouts, and the lines that used them went out of scope with
  // each case.
  for (int i = 0; i < bars.count(); ++i) delete bars.get(i);
}

// The conductor's row is built even when the answer is false. This differs from a list whose parts
// all rest, where the first part is kept and the answer is true.
TEST(qocLayoutLine, ConductorOnlyAnswersFalseWithOneRow) {
  LineParts line({});
  qocLayoutLine system;
  EXPECT_FALSE(system.setFinalStaves(line.args));
  EXPECT_EQ(system.finalStaves.count(), 1);
}

TEST(qocLayoutLine, StartAndAllFinalStavesTakeEveryPart) {
  LineParts line({{1, 0, false}, {2, 0, true}});
  line.brackets.add(new qocBracket("b", "", 1, 2, 1, 1));
  qocLayoutLine system;
  ASSERT_TRUE(system.setStartStaves(line.args));
  ASSERT_TRUE(system.setAllFinalStaves(line.args));
  // Part 1 has no notes and still gets its row, because these two calls do not leave out resting
  // parts.
  EXPECT_EQ(line.rows(system.startStaves), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(line.rows(system.finalStaves), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(system.finalStaves.brackets->at(0)->shown, 1);
  // Row 2 is parts[1] because parts does not count the conductor.
  EXPECT_EQ(system.finalStaves.row(2)->part, line.parts[1]);
  // Showing only part 2 leaves one part row: the bracket is not drawn.
  system.setFinalStaves(line.args);
  // The new call replaces the three earlier rows, leaving the conductor and the part with notes.
  EXPECT_EQ(system.finalStaves.count(), 2);
  EXPECT_EQ(system.finalStaves.brackets->at(0)->shown, 0);
}

// A line's rows hold its bars and the bar before it, addressed by the bar
// list's indexes; without a range every bar of the list.
TEST(qocLayoutLine, RowsHoldTheLinesBarsAndTheBarBefore) {
  qocBarLayout layouts[6];
  LineParts line({{1, 0, true}, {2, 0, true}});
  for (qocBarLayout& b : layouts)
    for (int p = 0; p < 3; ++p) b.appendPartLayout();
  // Each bar has three part layouts, one for the conductor and one for each of the two parts, so
  // row r can read part layout r.
  qoPtrList<qocBarLayout*> list;
  for (qocBarLayout& b : layouts) list.append(&b);
  line.args.bars = &list;
  const struct {
    int first, last;
    int held, count;
  } cases[] = {{3, 4, 2, 3}, {0, 1, 0, 2}, {5, 5, 4, 2}, {0, -1, 0, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    line.args.firstBar = c.first;
    line.args.lastBar = c.last;
    qocLayoutLine system;
    ASSERT_TRUE(system.setStartStaves(line.args));
    ASSERT_TRUE(system.setFinalStaves(line.args));
    for (const qocLayoutStaffSet* set : {&system.startStaves, &system.finalStaves}) {
      ASSERT_EQ(set->count(), 3);
      for (int r = 0; r < 3; ++r) {
        const qocLayoutStaff* row = set->row(r);
        EXPECT_EQ(row->firstBarIndex, c.held);
        EXPECT_EQ(row->bars.count(), c.count);
        for (int b = 0; b < 6; ++b) {
          const bool held = b >= c.held && b < c.held + c.count;
          // A row is asked by the list's bar index, not by an offset into what it holds, and
          // answers null for a bar outside its range.
          EXPECT_EQ(row->bar(b), held ? layouts[b].partLayout(r) : nullptr) << r << " " << b;
        }
      }
    }
  }
}

TEST(qocLayoutLine, IndexOfPartAndSameStaves) {
  LineParts line({{1, 0, true}, {2, 0, true}});
  NotesPart stranger;
  qocLayoutLine a, b;
  // The index is a position in the whole list, conductor included, so the second part is at 2.
  EXPECT_EQ(a.indexOfPart(line.args.parts, line.parts[1]), 2);
  EXPECT_EQ(a.indexOfPart(line.args.parts, &stranger), -1);
  EXPECT_FALSE(a.anyPartHasNotes(qoPtrList<qocPart*>(), 0, 5));
  a.setFinalStaves(line.args);
  b.setFinalStaves(line.args);
  // The lines were filled separately, so they compare equal by what their rows show and not by
  // being the same objects.
  EXPECT_TRUE(a.sameFinalStaves(b.finalStaves));
  // With the first part resting, b has rows 0 and 2 while a keeps 0, 1 and 2.
  line.parts[0]->notes = false;
  b.setFinalStaves(line.args);
  EXPECT_FALSE(a.sameFinalStaves(b.finalStaves));
}

TEST(qocLayoutLine, SegmentsSplitAtGaps) {
  qocBarLayout layouts[8];
  qoPtrList<qocBarLayout*> bars;
  for (qocBarLayout& b : layouts) bars.append(&b);
  qocLayoutLine line;
  line.firstBar = 2;
  line.lastBar = 6;
  ASSERT_TRUE(line.collectSegments(bars));
  ASSERT_EQ(line.segments.count(), 1);
  EXPECT_EQ(line.gapSegments.count(), 0);
  // A gap at the line's first bar opens no segment; one at its third does.
  layouts[2].gapBefore = 70;
  layouts[4].gapBefore = 100;
  // Collecting again starts afresh: the earlier single segment is replaced, not added to. The gap
  // before bar 4 splits bars 2 to 6 into 2 to 3 and 4 to 6.
  ASSERT_TRUE(line.collectSegments(bars));
  ASSERT_EQ(line.segments.count(), 2);
  const qocLayoutLineRecord* a = line.segments.get(0);
  const qocLayoutLineRecord* b = line.segments.get(1);
  // The first segment reports no gap although bar 2 has one of 70 before it.
  EXPECT_EQ(a->gap(), 0);
  EXPECT_EQ(a->firstBar(), 2);
  EXPECT_EQ(a->lastBar(), 3);
  EXPECT_EQ(b->gap(), 100);
  EXPECT_EQ(b->firstBar(), 4);
  EXPECT_EQ(b->lastBar(), 6);
  ASSERT_EQ(line.gapSegments.count(), 1);
  // gapSegments refers to the same record that segments holds, so the two lists have to be cleared
  // together.
  EXPECT_EQ(line.gapSegments.get(0), b);
  line.clearSegments();
  EXPECT_EQ(line.segments.count(), 0);
  EXPECT_EQ(line.gapSegments.count(), 0);
}

}  // namespace

// The bar list is borrowed, never copied: rows read the caller's list as
// it stands, and without a list they hold no bar.
TEST(qocLayoutLine, RowsReadTheBorrowedBarListOrHoldNoBars) {
  qocBarLayout layouts[3];
  for (qocBarLayout& b : layouts)
    for (int p = 0; p < 2; ++p) b.appendPartLayout();
  LineParts line({{1, 0, true}});
  qoPtrList<qocBarLayout*> list;
  list.append(&layouts[0]);
  line.args.bars = &list;
  list.append(&layouts[1]);  // after the args took the list
  qocLayoutLine system;
  ASSERT_TRUE(system.setStartStaves(line.args));
  // No range was set in args, so the row takes both bars of the list, including the one appended
  // after args was given its pointer.
  EXPECT_EQ(system.startStaves.row(1)->bars.count(), 2);
  EXPECT_EQ(system.startStaves.row(1)->bar(1), layouts[1].partLayout(1));
  line.args.bars = nullptr;
  ASSERT_TRUE(system.setStartStaves(line.args));
  ASSERT_TRUE(system.setFinalStaves(line.args));
  EXPECT_EQ(system.startStaves.row(1)->bars.count(), 0);
  // The rows come from the parts alone, so the conductor and the part keep theirs without a bar
  // list.
  EXPECT_EQ(system.finalStaves.count(), 2);
}
