/*
 * Exercises the undo history from its bare bookkeeping up to its recorders. The first tests drive
 * newStep, takeUndo, takeRedo and the group calls on an empty qocUndo. The later ones use a
 * fixture with a global score, because some recorders copy bars or parts out of it. Two tables of
 * lambdas run the recorders, one for the fields a successful step holds and one for copies that
 * cannot be made. Probe items and parts refuse to be cloned on demand, which shows that a failed
 * recorder leaves the history as it was.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "../../base/core/qoTraceCapture.h"
#include "qocBar.h"
#include "qocBracket.h"
#include "qocBracketList.h"
#include "qocItem.h"
#include "qocListTriple.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocScore.h"
#include "qocScorePosition.h"
#include "qocIntQuad.h"
#include "qocUndo.h"

namespace {

// One step with bar 100 and 32 more make 33, one above the limit of 32. The step with bar 100
// goes, so index 0 now holds bar 1, and position points at the newest entry, index 31.
TEST(qocUndo, FullHistoryDropsTheOldestEntry) {
  qocUndo undo;
  qocUndoStep* first = undo.newStep();
  first->bar = 100;
  for (int i = 1; i < 33; ++i) undo.newStep()->bar = i;
  EXPECT_EQ(undo.entries.count(), 32);
  EXPECT_EQ(undo.position, 31);
  EXPECT_EQ(undo.entries.get(0)->bar, 1);
}

// Three steps leave position at 2, and two undos bring it to 0. The next step first drops entries
// 1 and 2 and is then appended, which makes two entries with nothing left to redo.
TEST(qocUndo, NewStepAfterUndoDropsTheRedoTail) {
  qocUndo undo;
  for (int i = 0; i < 3; ++i) undo.newStep();
  EXPECT_NE(undo.takeUndo(), nullptr);
  EXPECT_NE(undo.takeUndo(), nullptr);
  EXPECT_EQ(undo.position, 0);
  undo.newStep();
  EXPECT_EQ(undo.entries.count(), 2);
  EXPECT_EQ(undo.takeRedo(), nullptr);
}

// beginGroup answers whether a group was open before the call, and endGroup takes that answer
// back. The inner pair therefore gets true and leaves the group open, while the outer pair gets
// false and closes it. Passing the wrong flag would split the group or leave it open.
TEST(qocUndo, NestedGroupsMakeOneEntry) {
  qocUndo undo;
  bool outer = undo.beginGroup();
  bool inner = undo.beginGroup();
  EXPECT_FALSE(outer);
  EXPECT_TRUE(inner);
  undo.newStep();
  undo.endGroup(inner);
  EXPECT_EQ(undo.grouping, 1);
  undo.newStep();
  undo.endGroup(outer);
  EXPECT_EQ(undo.grouping, 0);
  ASSERT_EQ(undo.entries.count(), 1);
  qocUndoGroup* group = dynamic_cast<qocUndoGroup*>(undo.entries.get(0));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->kind, 1);
  EXPECT_EQ(group->steps.count(), 2);
}

// With recording off, beginGroup answers false just as it does for an outermost group, so the
// answer cannot tell whether a group was opened; grouping stays 0.
TEST(qocUndo, DisabledRecordingMakesNothing) {
  qocUndo undo;
  undo.enabled = 0;
  EXPECT_EQ(undo.newStep(), nullptr);
  EXPECT_FALSE(undo.beginGroup());
  EXPECT_EQ(undo.grouping, 0);
  EXPECT_EQ(undo.entries.count(), 0);
}

// position is the index of the entry that undo takes next, and -1 means there is none. takeUndo
// and takeRedo hand out the same step object, which stays in the history, so it can go back and
// forth. A failed take does not move position.
TEST(qocUndo, TakeAtTheEndsAnswersNothing) {
  qocUndo undo;
  EXPECT_EQ(undo.takeUndo(), nullptr);
  EXPECT_EQ(undo.position, -1);
  qocUndoStep* step = undo.newStep();
  EXPECT_EQ(undo.takeRedo(), nullptr);
  EXPECT_EQ(undo.takeUndo(), step);
  EXPECT_EQ(undo.takeUndo(), nullptr);
  EXPECT_EQ(undo.position, -1);
  EXPECT_EQ(undo.takeRedo(), step);
}

// clear() empties the entries but leaves grouping at 1, so the caller's pending endGroup still has
// its match. A step made in between has to go straight into the entries.
TEST(qocUndo, StepAfterClearingAnOpenGroupIsAnEntryOfItsOwn) {
  qocUndo undo;
  undo.beginGroup();
  undo.clear();
  EXPECT_EQ(undo.grouping, 1);
  // No group is left to join.
  EXPECT_NE(undo.newStep(), nullptr);
  EXPECT_EQ(undo.entries.count(), 1);
  EXPECT_EQ(undo.position, 0);
}


// An item whose copy can be refused, to show what a recorder does then.
class UndoProbeItem : public qocItem {
public:
  explicit UndoProbeItem(int position, bool refuseCopy = false) : refuse(refuseCopy) {
    typeCode = 10;
    startPos = position;
  }
  // A null answer is the refusal the recorders must handle. The copy is built with the default
  // flag and copyFrom belongs to the base, so a copy does not inherit the refusal.
  qocItem* clone() const override {
    if (refuse) return nullptr;
    UndoProbeItem* copy = new UndoProbeItem(startPos);
    copy->copyFrom(*this);
    return copy;
  }
  bool refuse;
};

// A part that keeps a transposition and can refuse to be cloned.
class UndoProbePart : public qocPart {
public:
  explicit UndoProbePart(int semitones) : semis(semitones) {}
  // Carries over the transposition alone, not the bars. That number is how the snapshot tests
  // recognise which part was copied and when.
  qocPart* clone() const override {
    if (refuse) return nullptr;
    return new UndoProbePart(semis);
  }
  bool setTransposition(int semitones) override {
    semis = semitones;
    return true;
  }
  int transposition() const override { return semis; }
  int semis;
  bool refuse = false;
};

// A lyric entry with every side set apart: anchor (bar 2, 7, value 1),
// start side (bar 1, 40, value 3), end side (bar 3, 9), line 1.
static void undoProbeLyric(qocScorePositionBase& entry) {
  // The field names do not match the roles: the anchor is in the start fields, the start side in
  // the end fields and the end side in the cursor fields. The numbers differ between the sides so
  // that a recorder reading the wrong one is caught.
  entry.startBar = 2;
  entry.startTick = 7;
  entry.startIndex = 1;
  entry.endBar = 1;
  entry.endTick = 40;
  entry.endIndex = 3;
  entry.cursorBar = 3;
  entry.cursorTick = 9;
  entry.row = 1;
}

// The plain fields of a step and which copies it holds, for one comparison.
struct UndoStepFields {
  // The order of these fields is part of the contract: the expected rows and undoFieldsOf both
  // fill the struct by position, 14 numbers and then the copies. A field added here must go into
  // both, and into the comparison and the printer.
  int kind, part, partOffset, bar, lastBar, x, y, delta, paramNumber, paramKind, oldValue,
      newValue, spanSerial, bracketIndex;
  std::string copies;  // the owned copies present, by short names
  bool operator==(const UndoStepFields& o) const {
    return kind == o.kind && part == o.part && partOffset == o.partOffset && bar == o.bar &&
           lastBar == o.lastBar && x == o.x && y == o.y && delta == o.delta &&
           paramNumber == o.paramNumber && paramKind == o.paramKind && oldValue == o.oldValue &&
           newValue == o.newValue && spanSerial == o.spanSerial && bracketIndex == o.bracketIndex &&
           copies == o.copies;
  }
};

// Lets a failed EXPECT_EQ print the fields by name; without it the test library would show raw
// bytes.
std::ostream& operator<<(std::ostream& out, const UndoStepFields& f) {
  return out << "kind " << f.kind << " part " << f.part << " offset " << f.partOffset << " bar "
             << f.bar << " lastBar " << f.lastBar << " point " << f.x << "," << f.y << " delta "
             << f.delta << " param " << f.paramNumber << "/" << f.paramKind << " values "
             << f.oldValue << "->" << f.newValue << " serial " << f.spanSerial << " bracket "
             << f.bracketIndex << " copies [" << f.copies << "]";
}

// Flattens a step for comparison. Owned copies are reduced to whether they are present; their
// contents, the lyric ranges, the span points and the handle shapes are left out and have tests of
// their own further down.
static UndoStepFields undoFieldsOf(const qocUndoStep* s) {
  std::string copies;
  auto add = [&copies](const void* p, const char* name) {
    if (!p) return;
    if (!copies.empty()) copies += " ";
    copies += name;
  };
  // The order of these calls fixes the spelling of the result: a step with both item copies gives
  // "iB iA", and the expected rows must list the names in the same order.
  add(s->itemBefore, "iB");
  add(s->itemAfter, "iA");
  add(s->lyricBefore, "lB");
  add(s->lyricAfter, "lA");
  add(s->bracketBefore, "bB");
  add(s->bracketAfter, "bA");
  add(s->bracketsBefore, "BB");
  add(s->bracketsAfter, "BA");
  add(s->snapshotBefore, "sB");
  add(s->snapshotAfter, "sA");
  return {s->kind,     s->part,        s->partOffset, s->bar,      s->lastBar,
          s->point.x,  s->point.y,     s->delta,      s->paramNumber, s->paramKind,
          s->oldValue, s->newValue,    s->spanSerial, s->bracketIndex, copies};
}

// The global score with three parts (transpositions 0, -2, 5) and four
// bars, for the recorders that take the score's snapshots.
class UndoWithScore : public ::testing::Test {
public:
  void SetUp() override {
    ASSERT_TRUE(qocScore::createGlobal());
    score = qocScore::instance();
    // Three different transpositions identify the parts: a snapshot that reports 5 can only come
    // from part 2.
    const int semis[] = {0, -2, 5};
    for (int s : semis) score->parts.append(new UndoProbePart(s));
    ASSERT_NE(score->insertBars(0, 4, 0, 50), nullptr);
    score->renumberBars();
    item.startRow = -3;
    // A syllable of part 1 in bar 2 that is no range.
    qocScorePosition* entry = new qocScorePosition();
    // SnapshotsAreTheScoresCopies looks for this entry again. In a snapshot that begins at bar 1,
    // its bar 2 becomes 2 - 1 = 1.
    entry->startBar = entry->endBar = entry->cursorBar = 2;
    entry->startTick = entry->endTick = entry->cursorTick = 7;
    score->parts.get(1)->bar(2)->lyrics.append(entry);
  }
  // SnapshotStepsNeedTheScore has already destroyed the score when this runs, so destroyGlobal is
  // called a second time there.
  void TearDown() override { qocScore::destroyGlobal(); }

  // The static cast holds because SetUp appends nothing but UndoProbePart objects; a plain qocPart
  // added to the score would break it.
  UndoProbePart* probePart(int p) { return static_cast<UndoProbePart*>(score->parts.get(p)); }

  qocScore* score = nullptr;
  qocUndo undo;
  // The positions 12 and 30 differ so that a before copy and an after copy that were swapped would
  // show.
  UndoProbeItem item{12};
  UndoProbeItem other{30};
  qocScorePosition lyric;
  qocScorePosition lyricAfter;
  qocBracket bracket;
  qocBracketList brackets;
};

struct UndoRecorderCase {
  const char* name;
  // Answers whether the step was recorded. A recorder that returns the step itself is turned into
  // a bool by comparing it with null.
  std::function<bool(qocUndo&, UndoWithScore&)> record;
  UndoStepFields expected;
};

// Arguments are told apart by value: parts 1..2, bars 2..3, positions 12,
// rows -3, old 4, new 9.
static std::vector<UndoRecorderCase> undoRecorderCases() {
  // The points and ranges are captured by value, since the lambdas run after this function has
  // returned and its locals are gone.
  qocItemPoint from;
  from.set(1, 6, -2);
  qocItemPoint to;
  to.set(3, 8, 4);
  qocScoreRange a(2, 5, 1, nullptr);
  qocScoreRange b(1, 20, 2, nullptr);
  qocScoreRange a2(2, 6, 0, nullptr);
  qocScoreRange b2(2, 6, 0, nullptr);
  // Rows follow the field order of UndoStepFields. Kinds that concern one bar repeat it as
  // lastBar: recordBarLengthChanged(3, -6) gives bar 3, lastBar 3, delta -6. recordItemChanged and
  // recordItemChangedAt share kind 2 and differ in the point, 0,0 against 12,-3. The two lyric
  // start recorders share kind 17. For a handle, the first argument 1 gives kind 33 and 2 gives
  // kind 34. recordPartContentBefore(2, 1, 3) puts 5 in oldValue, the transposition of part 2.
  return {
      {"itemChanged", [](qocUndo& u, UndoWithScore& f) { return u.recordItemChanged(1, 2, &f.item, &f.other); },
       {2, 1, 0, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, "iB iA"}},
      {"paramChanged", [](qocUndo& u, UndoWithScore&) { return u.recordParamChanged(1, 2, 12, -3, 7, 3, 4, 9); },
       {3, 1, 0, 2, 0, 12, -3, 0, 7, 3, 4, 9, 0, 0, ""}},
      {"itemAdded", [](qocUndo& u, UndoWithScore& f) { return u.recordItemAdded(1, 2, &f.item); },
       {4, 1, 0, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, "iB"}},
      {"itemRemoved", [](qocUndo& u, UndoWithScore& f) { return u.recordItemRemoved(1, 2, &f.item); },
       {5, 1, 0, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, "iB"}},
      {"measureRestAdded", [](qocUndo& u, UndoWithScore& f) { return u.recordMeasureRestAdded(2, 3, &f.item); },
       {8, 2, 0, 3, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, "iB"}},
      {"measureRestRemoved", [](qocUndo& u, UndoWithScore& f) { return u.recordMeasureRestRemoved(2, 3, &f.item); },
       {9, 2, 0, 3, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, "iB"}},
      {"spanItemAdded", [](qocUndo& u, UndoWithScore& f) { return u.recordSpanItemAdded(1, 77, &f.item); },
       {10, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 77, 0, "iB"}},
      {"spanItemRemoved", [](qocUndo& u, UndoWithScore& f) { return u.recordSpanItemRemoved(1, 77, &f.item); },
       {11, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 77, 0, "iB"}},
      {"spanStartMoved", [from, to](qocUndo& u, UndoWithScore&) { return u.recordSpanStartMoved(1, 77, from, to); },
       {12, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 77, 0, ""}},
      {"spanEndMoved", [from, to](qocUndo& u, UndoWithScore&) { return u.recordSpanEndMoved(1, 77, from, to); },
       {13, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 77, 0, ""}},
      {"lyricChanged", [](qocUndo& u, UndoWithScore& f) { return u.recordLyricChanged(1, 2, &f.lyric, &f.lyricAfter); },
       {14, 1, 0, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, "lB lA"}},
      {"lyricAdded", [](qocUndo& u, UndoWithScore& f) { return u.recordLyricAdded(1, 2, &f.lyric); },
       {15, 1, 0, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, "lB"}},
      {"lyricRemoved", [](qocUndo& u, UndoWithScore& f) { return u.recordLyricRemoved(1, 2, &f.lyric); },
       {16, 1, 0, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, "lB"}},
      {"lyricStartChanged", [a, b](qocUndo& u, UndoWithScore& f) { return u.recordLyricStartChanged(1, &f.lyric, a, b); },
       {17, 1, 0, 2, 0, 7, 1, 0, 0, 0, 0, 0, 0, 0, ""}},
      {"lyricStartChangedAt", [a, a2, b, b2](qocUndo& u, UndoWithScore&) { return u.recordLyricStartChangedAt(2, 3, 12, 1, a, a2, b, b2); },
       {17, 2, 0, 3, 0, 12, 1, 0, 0, 0, 0, 0, 0, 0, ""}},
      {"lyricEndChanged", [b](qocUndo& u, UndoWithScore& f) { return u.recordLyricEndChanged(1, &f.lyric, b); },
       {18, 1, 0, 2, 0, 7, 1, 0, 0, 0, 0, 0, 0, 0, ""}},
      {"bracketChanged", [](qocUndo& u, UndoWithScore& f) { return u.recordBracketChanged(2, &f.bracket, &f.bracket); },
       {19, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, "bB bA"}},
      {"bracketsChanged", [](qocUndo& u, UndoWithScore& f) { return u.recordBracketsChanged(&f.brackets, &f.brackets); },
       {20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "BB BA"}},
      {"barsInserted", [](qocUndo& u, UndoWithScore&) { return u.recordBarsInserted(1, 2); },
       {21, 0, 0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, "sB"}},
      {"barsRemoved", [](qocUndo& u, UndoWithScore&) { return u.recordBarsRemoved(2, 3); },
       {22, 0, 0, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, "sB"}},
      {"barLengthChanged", [](qocUndo& u, UndoWithScore&) { return u.recordBarLengthChanged(3, -6); },
       {23, 0, 0, 3, 3, 0, 0, -6, 0, 0, 0, 0, 0, 0, ""}},
      {"measureRestCountChanged", [](qocUndo& u, UndoWithScore&) { return u.recordMeasureRestCountChanged(3, 4, 9); },
       {24, 0, 0, 3, 0, 0, 0, 0, 0, 0, 4, 9, 0, 0, ""}},
      {"partInserted", [](qocUndo& u, UndoWithScore&) { return u.recordPartInserted(1, 1); },
       {25, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "sB"}},
      {"partRemoved", [](qocUndo& u, UndoWithScore&) { return u.recordPartRemoved(2); },
       {26, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "sB"}},
      {"leftBarLineChanged", [](qocUndo& u, UndoWithScore&) { return u.recordLeftBarLineChanged(3, 4, 9); },
       {27, 0, 0, 3, 3, 0, 0, 0, 0, 0, 4, 9, 0, 0, ""}},
      {"rightBarLineChanged", [](qocUndo& u, UndoWithScore&) { return u.recordRightBarLineChanged(3, 4, 9); },
       {28, 0, 0, 3, 3, 0, 0, 0, 0, 0, 4, 9, 0, 0, ""}},
      {"kind29", [](qocUndo& u, UndoWithScore&) { return u.recordKind29(2, 4, 9); },
       {29, 2, 0, 0, 0, 0, 0, 0, 0, 0, 4, 9, 0, 0, ""}},
      {"kind30", [](qocUndo& u, UndoWithScore&) { return u.recordKind30(2, 4, 9); },
       {30, 2, 0, 0, 0, 0, 0, 0, 0, 0, 4, 9, 0, 0, ""}},
      {"partContentBefore", [](qocUndo& u, UndoWithScore&) { return u.recordPartContentBefore(2, 1, 3) != nullptr; },
       {31, 2, 0, 1, 3, 0, 0, 0, 0, 0, 5, 0, 0, 0, "sB"}},
      {"scoreSwitchChanged", [](qocUndo& u, UndoWithScore&) { return u.recordScoreSwitchChanged(1, 0); },
       {32, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, ""}},
      {"itemChangedAt", [](qocUndo& u, UndoWithScore& f) { return u.recordItemChangedAt(1, 2, 12, -3, &f.item, &f.other); },
       {2, 1, 0, 2, 2, 12, -3, 0, 0, 0, 0, 0, 0, 0, "iB iA"}},
      {"handleStartMoved", [from](qocUndo& u, UndoWithScore&) { return u.recordHandleMoved(1, 77, 2, from, qocIntQuad(), qocIntQuad()); },
       {33, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 77, 0, ""}},
      {"handleEndMoved", [from](qocUndo& u, UndoWithScore&) { return u.recordHandleMoved(2, 77, 2, from, qocIntQuad(), qocIntQuad()); },
       {34, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 77, 0, ""}},
  };
}

// Comparing the whole field set also catches a recorder that writes a field its kind does not use,
// as those are expected to be 0.
TEST_F(UndoWithScore, EachRecorderSetsExactlyTheFieldsOfItsKind) {
  // The lyric start and end recorders read the bar and position from the entry, so it must be
  // filled before the table runs; their rows expect bar 2 and x 7 from its anchor.
  undoProbeLyric(lyric);
  for (const UndoRecorderCase& c : undoRecorderCases()) {
    SCOPED_TRACE(c.name);
    // A new history for each case keeps the step under test at index 0 and position at 0.
    qocUndo history;
    ASSERT_TRUE(c.record(history, *this));
    ASSERT_EQ(history.entries.count(), 1);
    EXPECT_EQ(history.position, 0);
    EXPECT_EQ(undoFieldsOf(history.entries.get(0)), c.expected);
  }
}

// A disabled history answers false, the same as a failed copy, so a caller cannot tell the two
// apart by the result alone. The one recorder that returns a step answers null, which its row
// turns into false.
TEST_F(UndoWithScore, WhileDisabledNoRecorderRecords) {
  undo.enabled = 0;
  for (const UndoRecorderCase& c : undoRecorderCases()) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(c.record(undo, *this));
  }
  EXPECT_EQ(undo.entries.count(), 0);
  EXPECT_EQ(undo.position, -1);
}

// The steps must hold clones, because the score goes on editing the originals. Position 12 stays
// in the step after the item has moved to 99.
TEST_F(UndoWithScore, CopiesAreTheStepsOwn) {
  item.startPos = 12;
  ASSERT_TRUE(undo.recordItemChanged(1, 2, &item, &other));
  qocUndoStep* step = undo.entries.get(0);
  EXPECT_NE(step->itemBefore, &item);
  EXPECT_EQ(step->itemBefore->startPos, 12);
  EXPECT_EQ(step->itemBefore->startRow, -3);
  EXPECT_EQ(step->itemAfter->startPos, 30);
  item.startPos = 99;  // the copy does not follow the original
  EXPECT_EQ(step->itemBefore->startPos, 12);
}

TEST_F(UndoWithScore, LyricChangeKeepsEachEntrysAnchorPositionAndLine) {
  undoProbeLyric(lyric);
  lyric.textValue = "あ";
  undoProbeLyric(lyricAfter);
  lyricAfter.startTick = 25;
  lyricAfter.row = 2;
  ASSERT_TRUE(undo.recordLyricChanged(1, 2, &lyric, &lyricAfter));
  qocUndoStep* step = undo.entries.get(0);
  EXPECT_EQ(step->lyricPosBefore, 7);
  EXPECT_EQ(step->lyricLineBefore, 1);
  EXPECT_EQ(step->lyricPosAfter, 25);
  EXPECT_EQ(step->lyricLineAfter, 2);
  ASSERT_NE(step->lyricBefore, nullptr);
  EXPECT_NE(step->lyricBefore, &lyric);
  EXPECT_EQ(step->lyricBefore->text(), qoStr("あ"));
}

// The caller passes just the old sides, and the new ones are read from the entry. These recorders
// must therefore be called after the entry has been changed; called earlier, they would store the
// old state as the new one.
TEST_F(UndoWithScore, LyricSideStepsTakeTheNewSidesFromTheEntry) {
  undoProbeLyric(lyric);
  qocScoreRange oldA(2, 5, 0, &lyric);
  qocScoreRange oldB(2, 5, 0, &lyric);
  ASSERT_TRUE(undo.recordLyricStartChanged(1, &lyric, oldA, oldB));
  qocUndoStep* start = undo.entries.get(0);
  EXPECT_EQ(start->rangeABefore.position, 5);
  EXPECT_EQ(start->rangeBBefore.bar, 2);
  // The anchor (bar 2, 7, value 1) and the start side (bar 1, 40, value 3).
  EXPECT_EQ(start->rangeAAfter.bar, 2);
  EXPECT_EQ(start->rangeAAfter.position, 7);
  EXPECT_EQ(start->rangeAAfter.value, 1);
  EXPECT_EQ(start->rangeBAfter.bar, 1);
  EXPECT_EQ(start->rangeBAfter.position, 40);
  EXPECT_EQ(start->rangeBAfter.value, 3);
  // The range refers to the live entry itself and not to a clone, unlike the lyric copies of the
  // other lyric steps.
  EXPECT_EQ(start->rangeBAfter.entry, &lyric);

  // The end recorder takes one old side and fills the B ranges alone. The A ranges stay at their
  // defaults, with a null entry and bar 0.
  qocScoreRange oldEnd(2, 7, 0, &lyric);
  ASSERT_TRUE(undo.recordLyricEndChanged(1, &lyric, oldEnd));
  qocUndoStep* end = undo.entries.get(1);
  EXPECT_EQ(end->rangeBBefore.position, 7);
  // The end side (bar 3, 9); the A ranges are not used by this kind.
  EXPECT_EQ(end->rangeBAfter.bar, 3);
  EXPECT_EQ(end->rangeBAfter.position, 9);
  EXPECT_EQ(end->rangeAAfter.entry, nullptr);
  EXPECT_EQ(end->rangeABefore.bar, 0);
}

// Both points are full triples of bar, position and row. The numbers differ in each component, so
// a swap of before and after would be seen whichever component is checked.
TEST_F(UndoWithScore, SpanPointsAreKeptBothWays) {
  qocItemPoint from;
  from.set(1, 6, -2);
  qocItemPoint to;
  to.set(3, 8, 4);
  ASSERT_TRUE(undo.recordSpanEndMoved(1, 77, from, to));
  qocUndoStep* step = undo.entries.get(0);
  EXPECT_EQ(step->pointBefore.bar, 1);
  EXPECT_EQ(step->pointBefore.position, 6);
  EXPECT_EQ(step->pointBefore.row, -2);
  EXPECT_EQ(step->pointAfter.bar, 3);
  EXPECT_EQ(step->pointAfter.position, 8);
  EXPECT_EQ(step->pointAfter.row, 4);
}

// A moved handle keeps its item's place and both control points; a kind
// no handle has is refused with nothing recorded.
TEST_F(UndoWithScore, AMovedHandleKeepsItsControlPointsBothWays) {
  // One place is passed and stored as both the before and the after point, since moving a handle
  // changes the shape and not where the item stands.
  qocItemPoint at;
  at.set(3, 8, -4);
  qocIntQuad start, end;
  start.set(1, 2, 3, 4);
  end.set(-5, 6, -7, 8);
  // The first argument selects the handle: 2 is the end handle and gives kind 34. The two shapes
  // share no component value, so mixed-up sides would show.
  ASSERT_TRUE(undo.recordHandleMoved(2, 77, 1, at, start, end));
  qocUndoStep* step = undo.entries.get(0);
  EXPECT_EQ(step->kind, 34);
  for (const qocItemPoint* point : {&step->pointBefore, &step->pointAfter}) {
    EXPECT_EQ(point->bar, 3);
    EXPECT_EQ(point->position, 8);
    EXPECT_EQ(point->row, -4);
  }
  EXPECT_EQ(step->shapeBefore.a, 1);
  EXPECT_EQ(step->shapeBefore.d, 4);
  EXPECT_EQ(step->shapeAfter.a, -5);
  EXPECT_EQ(step->shapeAfter.b, 6);
  EXPECT_EQ(step->shapeAfter.c, -7);
  EXPECT_EQ(step->shapeAfter.d, 8);
  // The values just outside 1 and 2, and a negative one. The count stays 1 from the successful
  // call above, which shows that the refusal adds nothing and removes nothing. The log is created
  // inside the loop, so every pass has exactly one message to compare.
  for (int kind : {0, 3, -1}) {
    SCOPED_TRACE(kind);
    qoTraceCapture log;
    EXPECT_FALSE(undo.recordHandleMoved(kind, 77, 1, at, start, end));
    EXPECT_EQ(undo.entries.count(), 1);
    EXPECT_EQ(log.messages(), std::vector<std::string>({"E:qocUndo:122"}));
  }
}

// Bar steps fill the snapshot's bar list and leave partCopy null, while part steps fill partCopy
// and leave the bar list empty. Code that uses a snapshot has to go by the kind of its step.
TEST_F(UndoWithScore, SnapshotsAreTheScoresCopies) {
  ASSERT_TRUE(undo.recordBarsRemoved(1, 2));
  qocListTriple* bars = undo.entries.get(0)->snapshotBefore;
  ASSERT_EQ(bars->bars.count(), 2);
  // Each copied bar holds the contents of the three parts, so index 1 below is part 1.
  EXPECT_EQ(bars->bars.get(0)->contents.count(), 3);
  // part 1's lyric in bar 2 is kept relative to the range's first bar.
  ASSERT_EQ(bars->bars.get(1)->contents.get(1)->lyrics.count(), 1);
  EXPECT_EQ(bars->bars.get(1)->contents.get(1)->lyrics.get(0)->startBar, 1);
  EXPECT_EQ(bars->partCopy, nullptr);

  // The part copied is number 1 + 1 = 2, the sum of both arguments, as its transposition 5
  // confirms. The part must already be in the score when this is called.
  ASSERT_TRUE(undo.recordPartInserted(1, 1));
  qocListTriple* part = undo.entries.get(1)->snapshotBefore;
  ASSERT_NE(part->partCopy, nullptr);
  EXPECT_NE(part->partCopy, score->parts.get(2));
  EXPECT_EQ(part->partCopy->transposition(), 5);
  EXPECT_EQ(part->bars.count(), 0);
}

// Recording takes two calls around the edit: recordPartContentBefore keeps the old part and
// transposition, the caller changes the part, and completePartContent adds the new state to the
// same step. Here oldValue is -2 and newValue 3. The second call accepts the null step that the
// first one returns while recording is off.
TEST_F(UndoWithScore, PartContentStepGetsItsAfterSideFromTheChangedPart) {
  qocUndoStep* step = undo.recordPartContentBefore(1, 0, 3);
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(step->oldValue, -2);
  EXPECT_EQ(step->snapshotAfter, nullptr);
  // Changed between the two calls, so the before copy must still say -2 while the after copy says
  // 3.
  probePart(1)->semis = 3;
  EXPECT_TRUE(undo.completePartContent(step));
  EXPECT_EQ(step->newValue, 3);
  ASSERT_NE(step->snapshotAfter, nullptr);
  EXPECT_EQ(step->snapshotAfter->partCopy->transposition(), 3);
  EXPECT_EQ(step->snapshotBefore->partCopy->transposition(), -2);
  // Recording was off: nothing to complete.
  EXPECT_TRUE(undo.completePartContent(nullptr));
}

// Each case refuses the copy its recorder needs.
struct UndoRefusedCase {
  const char* name;
  std::function<bool(qocUndo&, UndoWithScore&)> record;
};

static std::vector<UndoRefusedCase> undoRefusedCases() {
  // Static objects can be used in the lambdas without a capture and are still alive when the table
  // is run.
  static UndoProbeItem refusing(5, true);
  static UndoProbeItem fine(5);
  static qocScorePositionBase plainEntry;  // the base makes no copy
  static qocScorePosition goodEntry;
  static qocBracket goodBracket;
  static qocBracketList goodList;
  qocScoreRange r;
  // The failures come in several forms: a clone that answers null, a null original, and a part
  // that does not exist. recordPartInserted(2, 1) asks for part 3, while the score has parts 0 to
  // 2. Where a recorder needs two copies, the rows make either the first or the second fail.
  return {
      {"itemChanged before", [](qocUndo& u, UndoWithScore&) { return u.recordItemChanged(1, 1, &refusing, &fine); }},
      {"itemChangedAt after", [](qocUndo& u, UndoWithScore&) { return u.recordItemChangedAt(1, 1, 2, 0, &fine, &refusing); }},
      {"itemAdded", [](qocUndo& u, UndoWithScore&) { return u.recordItemAdded(1, 1, &refusing); }},
      {"itemRemoved", [](qocUndo& u, UndoWithScore&) { return u.recordItemRemoved(1, 1, &refusing); }},
      {"itemRemoved none", [](qocUndo& u, UndoWithScore&) { return u.recordItemRemoved(1, 1, nullptr); }},
      {"measureRestAdded", [](qocUndo& u, UndoWithScore&) { return u.recordMeasureRestAdded(1, 1, &refusing); }},
      {"measureRestRemoved", [](qocUndo& u, UndoWithScore&) { return u.recordMeasureRestRemoved(1, 1, &refusing); }},
      {"spanItemAdded", [](qocUndo& u, UndoWithScore&) { return u.recordSpanItemAdded(1, 4, &refusing); }},
      {"spanItemRemoved", [](qocUndo& u, UndoWithScore&) { return u.recordSpanItemRemoved(1, 4, &refusing); }},
      {"lyricChanged", [](qocUndo& u, UndoWithScore&) { return u.recordLyricChanged(1, 1, &goodEntry, &plainEntry); }},
      {"lyricAdded", [](qocUndo& u, UndoWithScore&) { return u.recordLyricAdded(1, 1, &plainEntry); }},
      {"lyricRemoved", [](qocUndo& u, UndoWithScore&) { return u.recordLyricRemoved(1, 1, &plainEntry); }},
      {"lyricStartChanged none", [r](qocUndo& u, UndoWithScore&) { return u.recordLyricStartChanged(1, nullptr, r, r); }},
      {"lyricEndChanged none", [r](qocUndo& u, UndoWithScore&) { return u.recordLyricEndChanged(1, nullptr, r); }},
      {"bracketChanged", [](qocUndo& u, UndoWithScore&) { return u.recordBracketChanged(0, &goodBracket, nullptr); }},
      {"bracketsChanged", [](qocUndo& u, UndoWithScore&) { return u.recordBracketsChanged(nullptr, &goodList); }},
      {"partInserted missing", [](qocUndo& u, UndoWithScore&) { return u.recordPartInserted(2, 1); }},
      {"partRemoved refused", [](qocUndo& u, UndoWithScore& f) { f.probePart(2)->refuse = true; return u.recordPartRemoved(2); }},
      {"partContentBefore missing", [](qocUndo& u, UndoWithScore&) { return u.recordPartContentBefore(7, 0, 1) != nullptr; }},
  };
}

// A recorder puts its step into the history before the copies are known to succeed, so on failure
// it has to take that step out and restore position. A half-filled step left behind would be
// offered by the next undo.
TEST_F(UndoWithScore, StepWhoseCopyCannotBeMadeIsTakenOutAgain) {
  for (const UndoRefusedCase& c : undoRefusedCases()) {
    SCOPED_TRACE(c.name);
    // The row for the refused part switches this flag on; clearing it here keeps the rows
    // independent of their order.
    probePart(2)->refuse = false;
    qoTraceCapture log;
    qocUndo history;
    // An unrelated step comes first so that the test can tell removal of the failed step from an
    // emptied history: kind 23 must survive at index 0.
    ASSERT_TRUE(history.recordBarLengthChanged(0, 1));
    EXPECT_FALSE(c.record(history, *this));
    // Only the earlier step is left, and it is the one to undo.
    ASSERT_EQ(history.entries.count(), 1);
    EXPECT_EQ(history.entries.get(0)->kind, 23);
    EXPECT_EQ(history.position, 0);
    // A part the score could not copy is also logged by the score.
    std::vector<std::string> lines = log.messages();
    // The undo message has to be the last one, because the score reports its own failure before
    // control returns to the recorder.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "E:qocUndo:120");
    for (size_t i = 0; i + 1 < lines.size(); ++i) EXPECT_EQ(lines[i], "E:qocScore:1320");
  }
}

// Inside a group the failed step is taken out of the group's steps and not out of the history's
// entries. The group stays open, and a later step still joins it: kinds 4 and 23 remain, in the
// order they were recorded.
TEST_F(UndoWithScore, RefusedStepInAGroupLeavesTheGroupsOtherSteps) {
  UndoProbeItem refusing(5, true);
  // False here, as no group was open; handing it to endGroup closes this group.
  bool wasOpen = undo.beginGroup();
  ASSERT_TRUE(undo.recordItemAdded(1, 1, &item));
  EXPECT_FALSE(undo.recordItemRemoved(1, 1, &refusing));
  ASSERT_TRUE(undo.recordBarLengthChanged(1, 4));
  undo.endGroup(wasOpen);
  ASSERT_EQ(undo.entries.count(), 1);
  qocUndoGroup* group = dynamic_cast<qocUndoGroup*>(undo.entries.get(0));
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->steps.count(), 2);
  EXPECT_EQ(group->steps.get(0)->kind, 4);
  EXPECT_EQ(group->steps.get(1)->kind, 23);
}

// The step is already in the history when its second half fails, so completePartContent has to
// remove it again. The history ends up empty, with position back at -1, and the false result tells
// the caller that the edit cannot be undone.
TEST_F(UndoWithScore, PartContentWhoseAfterSideCannotBeMadeIsTakenOut) {
  qocUndoStep* step = undo.recordPartContentBefore(2, 0, 3);
  ASSERT_NE(step, nullptr);
  // Refusal is switched on after the first call, so the before copy succeeds and the after copy
  // alone fails.
  probePart(2)->refuse = true;
  qoTraceCapture log;
  EXPECT_FALSE(undo.completePartContent(step));
  // A redo would have had nothing to put back.
  EXPECT_EQ(undo.entries.count(), 0);
  EXPECT_EQ(undo.position, -1);
  EXPECT_EQ(undo.takeUndo(), nullptr);
  // The score logs the refused copy first, then the history logs that it dropped the step.
  EXPECT_EQ(log.messages(), std::vector<std::string>({"E:qocScore:1320", "E:qocUndo:121"}));
}

// Without a global score there is nothing to copy bars or parts from. Both recorders answer false,
// log one message each and leave the history empty, and they must not use the missing instance.
TEST_F(UndoWithScore, SnapshotStepsNeedTheScore) {
  qocScore::destroyGlobal();
  qoTraceCapture log;
  EXPECT_FALSE(undo.recordBarsInserted(0, 1));
  EXPECT_FALSE(undo.recordPartRemoved(1));
  EXPECT_EQ(undo.entries.count(), 0);
  EXPECT_EQ(log.messages(), std::vector<std::string>({"E:qocUndo:120", "E:qocUndo:120"}));
}

}  // namespace
