/*
 * Tests how the item sorter copies score items, files the copies into slots and lists by kind, and
 * places them bar by bar. Most tests go through make, enter and place, then look at the staff's
 * log, the bar's part layout and what the sorter still holds. Others call a single step directly,
 * such as fileItem, octaveMarker or tieAcrossSlices, with its state set by hand. Slots, open lines
 * and waiting ties outlive a bar, so tests of carried items use one sorter for several bars.
 */
#include "qocLayoutItemSorter.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "qoStr.h"
#include "qocBar.h"
#include "qocBarLayout.h"
#include "qocCurveShape.h"
#include "qocItem.h"
#include "qocItemAccent.h"
#include "qocItemFactory.h"
#include "qocItemOct.h"
#include "qocItemPassMark.h"
#include "qocItemPoint.h"
#include "qocLayoutChord.h"
#include "qocLayoutColumn.h"
#include "qocLayoutItemSorterTestBank.h"
#include "qocNoteGrouper.h"
#include "qocPart.h"
#include "qocPartLayout.h"
#include "qocPrintLayout.h"
#include "qocRhythmTools.h"
#include "qocScore.h"

namespace {

// A null text becomes an empty string, since a std::string must not be built from null.
std::string sorterText(const qoStr& t) {
  return t.text() ? t.text() : "";
}

// Provides a bar with two part layouts, a recording staff, a sorter and print options. Index 0 is
// the conductor's layout and index 1 the one that place fills. The item factory has to exist
// before make is called.
class SorterTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qocItemFactory::createGlobal());
    ASSERT_TRUE(qocRhythmTools::createGlobal());
    bar.layoutIndex = 0;
    ASSERT_TRUE(bar.appendPartLayout());  // the conductor's
    ASSERT_TRUE(bar.appendPartLayout());
  }
  // The sorter and the owned items are members, so they are destroyed after this, when the factory
  // and the rhythm tools are already gone.
  void TearDown() override {
    qocRhythmTools::destroyGlobal();
    qocItemFactory::destroyGlobal();
  }

  // A score item from its item text at a position and row; the test owns
  // it, as the score would.
  qocItem* make(const char* itemText, int position = 0, int row = 0) {
    qocItem* item = qocItemFactory::instance()->createFromText(qoStr(itemText));
    EXPECT_TRUE(item) << itemText;
    // An ASSERT cannot be used in a function that returns a value, so a bad text is reported above
    // and answered with null.
    if (!item) return nullptr;
    item->startPos = position;
    item->startRow = row;
    owned.emplace_back(item);
    return item;
  }
  // The items of one bar as entries of s, spaced (columns = positions).
  void enter(qocLayoutItemSorter& s, int barIndex, std::initializer_list<qocItem*> items) {
    qoPtrList<qocItem*> list;
    for (qocItem* item : items) list.append(item);
    // After these calls the sorter holds sorted copies with their columns set. The items in list
    // are left as they were, so a test can enter them again or compare them with the copies.
    s.beginBar();
    s.addEntries(barIndex, list);
    s.spaceEntries(grouper, qoPtrList<qocItem*>(), 0, false);
  }
  // Fills part layout 1. Leave previous null for a first bar; pass it when ties should reach back
  // into the bar before.
  bool place(qocLayoutItemSorter& s, qocBarLayout& b, qocBarLayout* previous = nullptr,
             qocPart* part = nullptr) {
    return s.placeBar(staff, previous, b, 1, part, record);
  }

  // Carries the options in and results out: placing a multi-bar rest writes its bar count to
  // restSpan.
  qocPrintLayout record;
  qocBarLayout bar;
  qocNoteGrouper grouper;
  qocSorterTestBank staff;
  qocLayoutItemSorter sorter;
  std::vector<std::unique_ptr<qocItem>> owned;
};

// --- Collection and filing -------------------------------------------------

TEST_F(SorterTest, EntriesAreCopiesInTheirBarAndTheScoreItemsStayAsTheyWere) {
  qocItem* note = make("note", 12, 2);
  qoPtrList<qocItem*> list;
  list.append(note);
  // The bar index 7 is written to the start and end bar of the copy alone; the score's note keeps
  // bar 0.
  ASSERT_TRUE(sorter.addEntries(7, list));
  ASSERT_EQ(sorter.entries.count(), 1);
  qocItem* entry = sorter.entries.get(0);
  EXPECT_NE(entry, note);
  EXPECT_EQ(entry->startBar, 7);
  EXPECT_EQ(entry->endBar, 7);
  EXPECT_EQ(note->startBar, 0);
  EXPECT_TRUE(sorter.itemStore().holds(entry));
  EXPECT_TRUE(sorter.deleteEntries());
  EXPECT_EQ(sorter.itemStore().count(), 0);
}

// Every kind goes to its own slot or list; kinds without one are dropped
// at once, so the store keeps nothing of them.
TEST_F(SorterTest, EachKindIsFiledIntoItsSlotOrList) {
  // Pointers to members, so one loop can check both shapes. Each case sets exactly one of slot and
  // list and leaves the other null.
  struct Case {
    const char* itemText;
    qocItem* qocLayoutItemSorter::*slot;
    qoPtrList<qocItem*> qocLayoutItemSorter::*list;
  };
  const Case cases[] = {
      {"chord", &qocLayoutItemSorter::chordName, nullptr},
      {"x", &qocLayoutItemSorter::crossItem, nullptr},
      {"tai", nullptr, &qocLayoutItemSorter::ties},
      {"tr", &qocLayoutItemSorter::trill, nullptr},
      {"trem", &qocLayoutItemSorter::tremolo, nullptr},
      {"arp", &qocLayoutItemSorter::arpeggio, nullptr},
      {"ped", &qocLayoutItemSorter::pedal, nullptr},
      {"ped.senza", &qocLayoutItemSorter::pedal, nullptr},
      {"dynamic", &qocLayoutItemSorter::dynamic, nullptr},
      {"text", nullptr, &qocLayoutItemSorter::texts},
      {"t.legato", &qocLayoutItemSorter::technique, nullptr},
      {"t.legatis", &qocLayoutItemSorter::technique, nullptr},
      {"mute", &qocLayoutItemSorter::technique, nullptr},
      {"sord.con", &qocLayoutItemSorter::sordino, nullptr},
      {"vib", &qocLayoutItemSorter::vibrato, nullptr},
      {"art", &qocLayoutItemSorter::articulationText, nullptr},
      {"sfz", &qocLayoutItemSorter::sforzando, nullptr},
      {"tenuto", nullptr, &qocLayoutItemSorter::tenutos},
      {"stacc.m", nullptr, &qocLayoutItemSorter::mezzoStaccatos},
      {"stacc", nullptr, &qocLayoutItemSorter::staccatos},
      {"stacc.s1", nullptr, &qocLayoutItemSorter::staccatissimos1},
      {"stacc.s2", nullptr, &qocLayoutItemSorter::staccatissimos2},
      {"accent", nullptr, &qocLayoutItemSorter::accents},
      {"accent2", nullptr, &qocLayoutItemSorter::accents2},
      {"circle", nullptr, &qocLayoutItemSorter::symbols},
      {"fermata", nullptr, &qocLayoutItemSorter::fermatas},
      {"clef.g", &qocLayoutItemSorter::clef, nullptr},
      {"part.key", &qocLayoutItemSorter::partKey, nullptr},
      {"note.key", nullptr, &qocLayoutItemSorter::noteKeys},
      {"memo", nullptr, &qocLayoutItemSorter::memos},
      {"rest.mes", &qocLayoutItemSorter::multiRest, nullptr},
      {"rest", nullptr, &qocLayoutItemSorter::rests},
      {"note", nullptr, &qocLayoutItemSorter::notes},
      {"sig.44", nullptr, &qocLayoutItemSorter::timeSignature},
  };
  for (const Case& c : cases) {
    // A new sorter for each case, so that a copy left by an earlier kind cannot pass for the one
    // just filed.
    qocLayoutItemSorter s;
    qocItem* item = make(c.itemText, 5);
    ASSERT_TRUE(s.fileItem(item, record));
    qocItem* filed = c.slot ? s.*c.slot : ((s.*c.list).count() ? (s.*c.list).get(0) : nullptr);
    ASSERT_TRUE(filed) << c.itemText;
    EXPECT_NE(filed, item) << c.itemText;
    EXPECT_EQ(filed->typeCode, item->typeCode) << c.itemText;
    // Filing also moves the sorter's current position to that of the item, here 5.
    EXPECT_EQ(s.currentPosition, 5);
  }
  for (const char* dropped : {"tempo", "reh", "fine", "slur", "cresc", "trans", "glis"}) {
    qocLayoutItemSorter s;
    EXPECT_TRUE(s.fileItem(make(dropped), record));
    EXPECT_EQ(s.itemStore().count(), 0) << dropped;
  }
}

TEST_F(SorterTest, BreathMarksGoToTheSlotOfTheirSide) {
  // The sign of the row picks the slot, so -3 and 4 do not replace each other.
  sorter.fileItem(make("breath", 0, -3), record);
  sorter.fileItem(make("breath", 0, 4), record);
  ASSERT_TRUE(sorter.breathNegative && sorter.breathPositive);
  EXPECT_EQ(sorter.breathNegative->startRow, -3);
  EXPECT_EQ(sorter.breathPositive->startRow, 4);
}

// The options: each switched-off kind is dropped at filing (its copy
// deleted) and its slot keeps what it held.
TEST_F(SorterTest, ASwitchedOffKindIsDeletedAndItsSlotKept) {
  struct Case {
    unsigned char qocPrintLayout::*option;
    const char* itemText;
  };
  const Case cases[] = {
      {&qocPrintLayout::showPedalMarks, "ped"},     {&qocPrintLayout::showDynamics, "dynamic"},
      {&qocPrintLayout::showTechniqueTexts, "text"}, {&qocPrintLayout::showTechniqueTexts, "art"},
      {&qocPrintLayout::showTechniqueWords, "mute"}, {&qocPrintLayout::showOrnaments, "sfz"},
      {&qocPrintLayout::showOrnaments, "stacc"},    {&qocPrintLayout::showOrnaments, "circle"},
      {&qocPrintLayout::showMemoSymbols, "memo"},
  };
  for (const Case& c : cases) {
    qocLayoutItemSorter s;
    qocPrintLayout options;
    s.fileItem(make(c.itemText), options);
    // The first item is filed with the option on and gives the count to hold to. The second comes
    // with the option off and must not raise it.
    const int held = s.itemStore().count();
    options.*c.option = 0;
    s.fileItem(make(c.itemText), options);
    EXPECT_EQ(s.itemStore().count(), held) << c.itemText;
  }
  // For a dynamic the count proves little, because a new one deletes the copy it replaces and the
  // count stays at 1 either way. Comparing the pointer shows that the slot was not touched.
  qocItem* first = make("dynamic");
  sorter.fileItem(first, record);
  qocItem* kept = sorter.dynamic;
  record.showDynamics = 0;
  sorter.fileItem(make("dynamic", 4), record);
  EXPECT_EQ(sorter.dynamic, kept);
  EXPECT_EQ(sorter.itemStore().count(), 1);
}

// Pedal, dynamic and sfz delete the copy they replace; other single slots
// only let it go, since a part layout may point to it: the store frees it.
TEST_F(SorterTest, ReplacedSlotsDeleteOnlyWhereNothingCanPointToTheirCopy) {
  sorter.fileItem(make("ped"), record);
  sorter.fileItem(make("ped", 3), record);
  sorter.fileItem(make("clef.g"), record);
  qocItem* firstClef = sorter.clef;
  sorter.fileItem(make("clef.f", 3), record);
  EXPECT_EQ(sorter.itemStore().count(), 3);  // one pedal, both clefs
  EXPECT_TRUE(sorter.itemStore().holds(firstClef));
  EXPECT_NE(sorter.clef, firstClef);
}

TEST_F(SorterTest, AttacksAtOnePositionCollectALaterOneRestarts) {
  sorter.fileItem(make("atk", 4, 0), record);
  sorter.fileItem(make("atk", 4, 2), record);
  EXPECT_EQ(sorter.attacks.count(), 2);
  EXPECT_EQ(sorter.attackAtRow(2), sorter.attacks.get(1));
  // Position 8 differs from the 4 of the two held attacks, so the list is emptied before this one
  // goes in.
  sorter.fileItem(make("atk", 8, 1), record);
  ASSERT_EQ(sorter.attacks.count(), 1);
  EXPECT_EQ(sorter.attacks.get(0)->startRow, 1);
  EXPECT_EQ(sorter.attackPosition, 8);
}

TEST_F(SorterTest, AccentsOutsideTheSevenCodesAreNotFiled) {
  // The values just below and just above the valid range of 1 to 7. The code is set on the score
  // item, from which the filed copy takes it.
  for (int code : {0, 8}) {
    qocItem* accent = make("stacc");
    static_cast<qocItemAccent*>(accent)->symbol = code;
    sorter.fileItem(accent, record);
  }
  qoPtrList<qocItem*> ornaments;
  sorter.collectOrnaments(ornaments);
  EXPECT_EQ(ornaments.count(), 0);
  // The copies were deleted as well, not just left out of the lists.
  EXPECT_EQ(sorter.itemStore().count(), 0);
}

TEST_F(SorterTest, ASecondTimeSignatureReplacesTheFirst) {
  sorter.fileItem(make("sig.44"), record);
  sorter.fileItem(make("sig.22", 2), record);
  // The time signature is kept in a list, yet it holds one at most: the later one, at position 2,
  // takes the place of the first.
  ASSERT_EQ(sorter.timeSignature.count(), 1);
  EXPECT_EQ(sorter.timeSignature.get(0)->startPos, 2);
}

TEST_F(SorterTest, AWholeRestFillsABarWithoutNotesOrRests) {
  enter(sorter, 0, {make("dynamic", 5), make("text", 9)});
  ASSERT_TRUE(sorter.addWholeRestIfEmpty());
  ASSERT_EQ(sorter.entries.count(), 3);
  qocItem* rest = sorter.entries.get(2);
  EXPECT_EQ(rest->typeCode, 66);
  // One past the last entry: the text stands at 9, so the rest goes to 10. In a bar without
  // entries it is 0 + 1 = 1, as checked below.
  EXPECT_EQ(rest->startPos, 10);
  EXPECT_EQ(sorterText(rest->getProperty(qoStr("len"))), "1");
  EXPECT_TRUE(sorter.itemStore().holds(rest));

  qocLayoutItemSorter empty;
  empty.addWholeRestIfEmpty();
  ASSERT_EQ(empty.entries.count(), 1);
  EXPECT_EQ(empty.entries.get(0)->startPos, 1);

  qocLayoutItemSorter withNote;
  enter(withNote, 0, {make("note", 3)});
  withNote.addWholeRestIfEmpty();
  EXPECT_EQ(withNote.entries.count(), 1);
}

TEST_F(SorterTest, EntriesSortByColumnTypePositionRow) {
  enter(sorter, 0, {make("note", 48, 2), make("dynamic", 0), make("note", 0, 4),
                    make("note", 0, -2), make("stacc", 48, 1)});
  ASSERT_EQ(sorter.entries.count(), 5);
  // In column 0 type 35 comes before the two notes of type 67, which follow by row, -2 and then 4.
  // In column 48 type 46 comes before 67, although it was entered last.
  const int types[] = {35, 67, 67, 46, 67};
  const int rows[] = {0, -2, 4, 1, 2};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(sorter.entries.get(i)->typeCode, types[i]) << i;
    EXPECT_EQ(sorter.entries.get(i)->startRow, rows[i]) << i;
  }
}

// The marks are linked to the copies of their notes, never to the score's
// notes, and stand in their note's column.
TEST_F(SorterTest, NoteMarksTakeTheColumnOfTheirNote) {
  qocItem* note = make("note", 24);
  qocItem* mark = make("stacc", 24, 2);
  enter(sorter, 0, {note, mark});
  ASSERT_EQ(sorter.entries.count(), 2);
  qocItem* markCopy = sorter.entries.get(0);  // type 46 sorts before 67
  EXPECT_EQ(markCopy->attachedNote, sorter.entries.get(1));
  EXPECT_EQ(markCopy->column, 24);
  EXPECT_EQ(mark->attachedNote, nullptr);
}

TEST_F(SorterTest, ConductorMarksTakeTheColumnOfTheNextNoteOrTheEnd) {
  qocLayoutItemSorter conductor;
  qocLayoutItemSorter partA;
  qocLayoutItemSorter partB;
  enter(conductor, 0, {make("tempo", 0), make("reh", 50), make("fine", 100)});
  // A whole rest at column 0 is no note to align to.
  enter(partA, 0, {make("rest\tlen=1", 0)});
  enter(partB, 0, {make("note", 30), make("note", 60)});
  qoPtrList<qocLayoutItemSorter*> all;
  all.append(&conductor);
  all.append(&partA);
  all.append(&partB);
  // The part notes stand at 30 and 60, and the bar ends at 96. The mark at 0 moves to 30, the one
  // at 50 to 60, and the one at 100 has no note after it and gets 96.
  ASSERT_TRUE(conductor.alignToNextNote(all, 96));
  int columns[3] = {};
  for (int i = 0; i < 3; ++i) columns[i] = conductor.entries.get(i)->column;
  EXPECT_EQ(columns[0], 30);
  EXPECT_EQ(columns[1], 60);
  EXPECT_EQ(columns[2], 96);
}

TEST_F(SorterTest, SteppingBackStopsAtTheScoreStart) {
  qocItemPoint point;
  point.set(0, 0, 3);
  // Nothing lies before bar 0, position 0, so the point stays there and the answer is still true.
  // Within a bar the step just lowers the position, here from 5 to 4.
  EXPECT_TRUE(sorter.stepBackTick(point));
  EXPECT_EQ(point.bar, 0);
  EXPECT_EQ(point.position, 0);
  point.set(2, 5);
  EXPECT_TRUE(sorter.stepBackTick(point));
  EXPECT_EQ(point.position, 4);
}

// At column 0 the first segment ends at the end of the bar before, from
// the score's bar list.
TEST_F(SorterTest, AChangeAtABarsStartEndsTheSegmentInTheBarBefore) {
  ASSERT_TRUE(qocScore::createGlobal());
  qocScore* score = qocScore::instance();
  for (int length : {96, 72}) {
    qocBar* record_ = new qocBar;
    record_->length = length;
    score->bars.append(record_);
  }
  qocItem* start = make("oct\toct=1\trange=s", 10, -8);
  qocItem* restart = make("oct\toct=2\trange=se", 0, -8);
  // The marker skips spacing, so its bar and column are set by hand. One tick before column 0 of
  // bar 1 is the last tick of bar 0, whose length is 96: position 95.
  restart->startBar = 1;
  restart->column = 0;
  sorter.octaveMarker(start);
  EXPECT_TRUE(sorter.octaveMarker(restart));
  ASSERT_EQ(sorter.octaveSegmentsNegative.count(), 1);
  EXPECT_EQ(sorter.octaveSegmentsNegative.get(0)->endBar, 0);
  EXPECT_EQ(sorter.octaveSegmentsNegative.get(0)->endPos, 95);
  qocItemPoint point;
  point.set(5, 0);
  // The step back would need the length of bar 4, but the score has two bars, so the call fails
  // and leaves the point alone.
  EXPECT_FALSE(sorter.stepBackTick(point));  // no bar 4: unchanged
  EXPECT_EQ(point.bar, 5);
  // The fixture does not know about the score, so the test removes the global itself.
  qocScore::destroyGlobal();
}

TEST_F(SorterTest, OctaveMarkersOfOneLineMakeOneSegment) {
  qocItem* start = make("oct\toct=1\trange=s", 10, -8);
  qocItem* restart = make("oct\toct=1\trange=se", 40, -8);
  qocItem* end = make("oct\toct=1\trange=e", 70, -8);
  end->endBar = 2;
  EXPECT_TRUE(sorter.octaveMarker(start));
  // The octave count is the same as that of the open line, so the line simply runs on. The answer
  // is false because no segment was finished.
  EXPECT_FALSE(sorter.octaveMarker(restart));
  EXPECT_TRUE(sorter.octaveMarker(end));
  EXPECT_EQ(sorter.openOctave, nullptr);
  ASSERT_EQ(sorter.octaveSegmentsNegative.count(), 1);
  EXPECT_EQ(sorter.octaveSegmentsPositive.count(), 0);
  // One segment spans the whole line: its start comes from the first marker and its end from the
  // last, in bar 2 at 70. Row -8 puts it in the negative list.
  qocItem* segment = sorter.octaveSegmentsNegative.get(0);
  EXPECT_EQ(static_cast<qocItemOct*>(segment)->range, 3);
  EXPECT_EQ(segment->spanFlag, 1);
  EXPECT_EQ(segment->startPos, 10);
  EXPECT_EQ(segment->endBar, 2);
  EXPECT_EQ(segment->endPos, 70);
  EXPECT_EQ(segment->endRow, -8);
  // An end marker without an open line is ignored.
  EXPECT_FALSE(sorter.octaveMarker(end));
}

TEST_F(SorterTest, AChangedOctaveCountEndsTheFirstSegmentOneTickEarlier) {
  qocItem* start = make("oct\toct=1\trange=s", 10, 9);
  qocItem* restart = make("oct\toct=2\trange=se", 40, 9);
  // Set by hand because no spacing runs here. The new count of 2 ends the old segment one tick
  // before this column, at 40 - 1 = 39 in bar 1.
  restart->column = 40;
  restart->startBar = 1;
  sorter.octaveMarker(start);
  EXPECT_TRUE(sorter.octaveMarker(restart));
  ASSERT_EQ(sorter.octaveSegmentsPositive.count(), 1);
  EXPECT_EQ(sorter.octaveSegmentsPositive.get(0)->endBar, 1);
  EXPECT_EQ(sorter.octaveSegmentsPositive.get(0)->endPos, 39);
  // The same marker that ended the old segment also opens the next line, with its own count.
  ASSERT_TRUE(sorter.openOctave);
  EXPECT_EQ(static_cast<qocItemOct*>(sorter.openOctave)->octaves, 2);
}

TEST_F(SorterTest, AnOpenUnisonLineIsClosedAtItsStart) {
  sorter.unisonMarker(make("unison\trange=s", 16, -6));
  sorter.octaveMarker(make("oct\trange=s", 8, 6));
  // Neither line has an end marker. Each is closed on its own start, so the unison segment begins
  // and ends at position 16, row -6.
  ASSERT_TRUE(sorter.closeLines());
  ASSERT_EQ(sorter.unisonSegmentsNegative.count(), 1);
  qocItem* segment = sorter.unisonSegmentsNegative.get(0);
  EXPECT_EQ(static_cast<qocItemOctaveLine*>(segment)->range, 1);
  EXPECT_EQ(segment->endBar, segment->startBar);
  EXPECT_EQ(segment->endPos, 16);
  EXPECT_EQ(segment->endRow, -6);
  EXPECT_EQ(sorter.octaveSegmentsPositive.count(), 1);
  EXPECT_EQ(sorter.openUnison, nullptr);
  EXPECT_TRUE(sorter.clearOctaveLines());
  EXPECT_TRUE(sorter.clearUnisonLines());
  // The segments were copies held by the store, and clearing both lists frees them.
  EXPECT_EQ(sorter.itemStore().count(), 0);
}

TEST_F(SorterTest, NearestNoteLooksInTheTiesDirection) {
  for (int row : {-4, 2, 6}) sorter.fileItem(make("note", 0, row), record);
  qocItem* down = make("tai\tdir=r", 0, 0);  // -1: rows at or below
  qocItem* up = make("tai\tdir=n", 0, 0);    // +1: rows at or above
  // Larger rows lie lower. Looking down from row 0 leaves rows 2 and 6, of which 2 is nearer;
  // looking up leaves just -4.
  EXPECT_EQ(sorter.nearestNote(down)->startRow, 2);
  EXPECT_EQ(sorter.nearestNote(up)->startRow, -4);
  qocItem* low = make("tai\tdir=r", 0, 7);
  // No note has a row of 7 or more, so the answer is null.
  EXPECT_EQ(sorter.nearestNote(low), nullptr);
}

// --- Bar walk and slices ---------------------------------------------------

TEST_F(SorterTest, AColumnWithoutNotesWaitsForTheNextSliceWithNotes) {
  // Column 10 has no note, so the dynamic and the text stay in the sorter until the slice at 20
  // and are placed in that note's column. Row -5 sends the text to the upper side.
  enter(sorter, 0, {make("dynamic", 10), make("text", 10, -5), make("note", 20)});
  ASSERT_TRUE(place(sorter, bar));
  auto dynamics = staff.callsOf("dynamic");
  ASSERT_EQ(dynamics.size(), 1u);
  EXPECT_EQ(dynamics[0].column, bar.findColumn(20, qocLayoutColumn::kNote));
  auto upper = staff.callsOf("upper");
  ASSERT_EQ(upper.size(), 1u);
  EXPECT_EQ(upper[0].column, dynamics[0].column);
  EXPECT_EQ(sorter.entries.count(), 0);
  EXPECT_EQ(bar.partLayout(1)->chords.count(), 1);
}

TEST_F(SorterTest, AnEmptyBarPlacesOnlyAPendingPedal) {
  record.wholeRestsInEmptyBars = 0;
  enter(sorter, 0, {make("ped", 4), make("dynamic", 8)});
  ASSERT_TRUE(place(sorter, bar));
  ASSERT_EQ(staff.calls.size(), 1u);
  EXPECT_EQ(staff.calls[0].op, "pedal");
  // There is no note column to use, so the pedal goes to one of the bar's fixed columns.
  EXPECT_EQ(staff.calls[0].column, bar.fixedColumn(15));
  EXPECT_TRUE(sorter.dynamic);  // placed with the next slice that has notes
  EXPECT_TRUE(bar.partLayout(1)->useDefaultChord);
}

// A slice with a dynamic but no texts, memos or techniques still places
// the dynamic at its note's column.
TEST_F(SorterTest, ADynamicWithoutTextsIsPlacedAtItsSlice) {
  // The note at 12 follows so that a dynamic held back by mistake would show up in column 12
  // instead of 0.
  enter(sorter, 0, {make("note", 0), make("dynamic", 0), make("note", 12)});
  ASSERT_TRUE(place(sorter, bar));
  auto dynamics = staff.callsOf("dynamic");
  ASSERT_EQ(dynamics.size(), 1u);
  EXPECT_EQ(dynamics[0].column, bar.findColumn(0, qocLayoutColumn::kNote));
  EXPECT_TRUE(staff.callsOf("upper").empty());
  EXPECT_TRUE(staff.callsOf("lower").empty());
  EXPECT_EQ(sorter.dynamic, nullptr);
}

TEST_F(SorterTest, TextsGoUpOrDownByRowInRowOrder) {
  enter(sorter, 0, {make("note", 0), make("text", 0, 3), make("text", 0, -2), make("text", 0, -7),
                    make("memo", 0, 1), make("mute", 0, -9), make("art", 0, -1)});
  ASSERT_TRUE(place(sorter, bar));
  std::vector<int> upper, lower;
  for (const qocSorterCall& call : staff.calls) {
    if (call.op == "upper") upper.push_back(call.row);
    // Type and row packed into one number: type 39 at row -9 gives 3891, type 36 at row 3 gives
    // 3603, and type 62 at row 1 gives 6201.
    if (call.op == "lower") lower.push_back(call.type * 100 + call.row);
  }
  // The art item at row -1 goes first, ahead of the texts; row order, -7 before -2, holds among
  // the texts alone.
  EXPECT_EQ(upper, (std::vector<int>{-1, -7, -2}));
  // Technique first (row ignored), then the texts, then the memo.
  EXPECT_EQ(lower, (std::vector<int>{39 * 100 - 9, 36 * 100 + 3, 62 * 100 + 1}));
  EXPECT_EQ(sorter.technique, nullptr);
  EXPECT_EQ(sorter.texts.count(), 0);
}

TEST_F(SorterTest, ALateBreathGoesToThePreviousBarAtItsEnd) {
  qocBarLayout next;
  next.layoutIndex = 1;
  next.appendPartLayout();
  next.appendPartLayout();
  enter(sorter, 0, {make("note", 0), make("breath", 40, -3), make("breath", 0, 5)});
  // Both breaths stand after the bar's only note... the one at 0 shares
  // its column, so only the later one is left over.
  ASSERT_TRUE(place(sorter, bar));
  ASSERT_TRUE(sorter.breathNegative);
  EXPECT_EQ(sorter.breathPositive, nullptr);
  // The breath kept from position 40 now goes into the bar passed here. A position other than 0
  // gets fixed column 15.
  ASSERT_TRUE(sorter.flushBreaths(staff, &bar, 1));
  auto breaths = staff.callsOf("breath");
  ASSERT_EQ(breaths.size(), 2u);
  EXPECT_EQ(breaths[0].columnKind, 6);  // at position 0: "LINE.s" of its slice
  EXPECT_EQ(breaths[1].column, bar.fixedColumn(15));
  // A breath at position 0 left over goes to "LINE.e".
  sorter.fileItem(make("breath", 0, -1), record);
  ASSERT_TRUE(sorter.flushBreaths(staff, &bar, 1));
  EXPECT_EQ(staff.calls.back().column, bar.fixedColumn(21));
  // With no bar to place into, the answer is false.
  EXPECT_FALSE(sorter.flushBreaths(staff, nullptr, 1));
}

TEST_F(SorterTest, ABreathInsideTheBarBecomesTheChordsBreath) {
  enter(sorter, 0, {make("note", 0), make("note", 24), make("breath", 24, 5)});
  ASSERT_TRUE(place(sorter, bar));
  qocPartLayout* layout = bar.partLayout(1);
  ASSERT_EQ(layout->chords.count(), 2);
  // Column 24 belongs to the second chord and row 5 is positive, so the symbol the staff answered
  // is stored in that chord's positive side.
  ASSERT_TRUE(layout->chords.get(1)->breathPositive);
  EXPECT_EQ(layout->chords.get(1)->breathPositive->item, staff.callsOf("breath")[0].item);
}

TEST_F(SorterTest, AWholeBarRestStandsInTheBarsCentreColumn) {
  enter(sorter, 0, {make("rest\tlen=1", 0)});
  ASSERT_TRUE(place(sorter, bar));
  qocPartLayout* layout = bar.partLayout(1);
  ASSERT_EQ(layout->chords.count(), 1);
  EXPECT_EQ(layout->chords.get(0)->column, bar.fixedColumn(12));
  qocLayoutItemSorter other;
  qocBarLayout second;
  second.appendPartLayout();
  second.appendPartLayout();
  // Without len=1 the rest gets the column of its own position, 8, just as a note would, and not
  // the centre column.
  enter(other, 0, {make("rest", 8)});
  ASSERT_TRUE(place(other, second));
  EXPECT_EQ(second.partLayout(1)->chords.get(0)->column, second.findColumn(8, 14));
}

TEST_F(SorterTest, AMultiBarRestIsPlacedOncePerBar) {
  qocItem* rest = make("rest.mes", 0);
  // The count of 6 set here comes out in the restSpan of the print options.
  rest->setProperty(qoStr("cnt"), qoStr("6"));
  enter(sorter, 0, {rest, make("note", 10)});
  ASSERT_TRUE(place(sorter, bar));
  auto rests = staff.callsOf("barRest");
  ASSERT_EQ(rests.size(), 1u);
  EXPECT_EQ(rests[0].column, bar.fixedColumn(12));
  EXPECT_EQ(record.restSpan, 6);
  ASSERT_TRUE(bar.partLayout(1)->multiRest);
  EXPECT_EQ(bar.partLayout(1)->multiRest->item, rests[0].item);
  // The slot is emptied once the rest is placed; otherwise the slice at 10 would place it a second
  // time.
  EXPECT_EQ(sorter.multiRest, nullptr);
}

TEST_F(SorterTest, AnXItemIsPlacedWithTheNextEntry) {
  enter(sorter, 0, {make("note", 0), make("x", 0), make("note", 30)});
  ASSERT_TRUE(place(sorter, bar));
  auto crosses = staff.callsOf("x");
  ASSERT_EQ(crosses.size(), 1u);
  // The item waits in its slot until the walk reaches another entry, but still gets the column of
  // position 0 and not that of the note at 30.
  EXPECT_EQ(crosses[0].column, bar.findColumn(0, 14));
}

TEST_F(SorterTest, OrnamentsStackStaccatoTenutoAccent) {
  // Filed in an order unlike the expected one, so the result must come from collectOrnaments and
  // not from the order of filing.
  sorter.fileItem(make("accent", 0, -3), record);
  sorter.fileItem(make("tenuto", 0, -3), record);
  sorter.fileItem(make("sfz", 0, -3), record);
  sorter.fileItem(make("stacc", 0, -3), record);
  sorter.fileItem(make("fermata", 0, -3), record);
  sorter.fileItem(make("tr", 0, -3), record);
  qoPtrList<qocItem*> list;
  list.append(nullptr);  // emptied first
  ASSERT_TRUE(sorter.collectOrnaments(list));
  std::vector<std::string> order;
  for (int i = 0; i < list.count(); ++i) {
    qocItem* item = list.get(i);
    // Staccato, tenuto and accent share type 46, so the symbol property tells them apart; the
    // others are named by their type.
    order.push_back(item->typeCode == 46 ? sorterText(item->getProperty(qoStr("symbol")))
                                         : std::to_string(item->typeCode));
  }
  EXPECT_EQ(order, (std::vector<std::string>{"stacc", "tenuto", "28", "accent", "45", "49"}));
}

// Without a part layout for its index the walk places nothing: it only
// files the entries (so the bar's clef still counts) and deletes them.
TEST_F(SorterTest, WithoutAPartLayoutTheBarIsOnlyFiled) {
  enter(sorter, 0, {make("clef.f", 0), make("note", 0), make("dynamic", 4)});
  // The bar has part layouts 0 and 1, so there is none at index 5.
  EXPECT_FALSE(sorter.placeBar(staff, nullptr, bar, 5, nullptr, record));
  EXPECT_EQ(sorter.entries.count(), 0);
  EXPECT_TRUE(sorter.clef);
  EXPECT_TRUE(staff.calls.empty());
  EXPECT_FALSE(sorter.placeSlice(staff, nullptr, bar, 5, nullptr, 0, record));
}

// --- Ties between slices ---------------------------------------------------

TEST_F(SorterTest, AThreeNoteChordTiedToTheSameRowsGivesThreeTies) {
  enter(sorter, 0, {make("note", 0, -2), make("note", 0, 0), make("note", 0, 2),
                    make("tai", 0, 0), make("note", 48, -2), make("note", 48, 0),
                    make("note", 48, 2)});
  ASSERT_TRUE(place(sorter, bar));
  qocPartLayout* layout = bar.partLayout(1);
  ASSERT_EQ(layout->chords.count(), 2);
  qocLayoutChord* first = layout->chords.get(0);
  qocLayoutChord* second = layout->chords.get(1);
  ASSERT_EQ(first->ties.count(), 3);
  const int rows[] = {-2, 0, 2};
  // The notes at rows -2 and 2 are the outer ones of the chord and get mode 0. The one between
  // them gets mode 1, at both ends of its tie.
  const int inner[] = {0, 1, 0};
  for (int i = 0; i < 3; ++i) {
    qocCurveShape* tie = first->ties.get(i);
    EXPECT_EQ(tie->stepPosition, rows[i]);
    EXPECT_EQ(tie->startEnd.mode, inner[i]);
    EXPECT_EQ(tie->endEnd.mode, inner[i]);
    // The shape is listed with the chord where it starts and points to the chord where it ends, so
    // a single tie mark yields three shapes, all held by the first chord.
    EXPECT_EQ(tie->startEnd.chord, first);
    EXPECT_EQ(tie->endEnd.chord, second);
    EXPECT_EQ(tie->startEnd.column, bar.findColumn(0, 14));
    EXPECT_EQ(tie->endEnd.column, bar.findColumn(48, 14));
    EXPECT_EQ(tie->reference, first);
    EXPECT_EQ(tie->direction, -1);
    EXPECT_EQ(tie->pending, 0);
  }
}

TEST_F(SorterTest, ATieIntoTheNextBarStartsAtThePreviousBarsLastChord) {
  qocBarLayout next;
  next.layoutIndex = 1;
  next.appendPartLayout();
  next.appendPartLayout();
  enter(sorter, 0, {make("note", 0, 1), make("note", 40, 3), make("tai", 40, 3)});
  ASSERT_TRUE(place(sorter, bar));
  // The sorter still holds the notes and the tie of the last slice, so the first slice of this bar
  // can finish it.
  enter(sorter, 1, {make("note", 0, 3)});
  ASSERT_TRUE(place(sorter, next, &bar));
  // The chord at 40, not the one at 0. The shape stays with this bar, although it ends in the next
  // one.
  qocLayoutChord* last = bar.partLayout(1)->chords.get(1);
  ASSERT_EQ(last->ties.count(), 1);
  qocCurveShape* tie = last->ties.get(0);
  // These match the layout indexes of the two bars, 0 and 1.
  EXPECT_EQ(tie->startEnd.value1, 0);
  EXPECT_EQ(tie->endEnd.value1, 1);
  EXPECT_EQ(tie->endEnd.chord, next.partLayout(1)->chords.get(0));
}

TEST_F(SorterTest, ALoneChordInItsBarGivesNoTie) {
  qocPartLayout* layout = bar.partLayout(1);
  qocLayoutChord* only = layout->addSimpleChord(bar.findOrCreateColumn(0, 14), bar);
  // Sets by hand what an earlier slice would leave behind: its bar number, ties and notes. The
  // number equals that of this bar, so the start chord must be found here, but the bar holds just
  // the chord where the tie would end.
  sorter.previousBarNumber = 0;
  sorter.previousTies.append(make("tai"));
  sorter.previousNotes.append(make("note"));
  sorter.notes.append(make("note"));
  EXPECT_FALSE(sorter.tieAcrossSlices(nullptr, bar, 1, only));
  EXPECT_EQ(only->ties.count(), 0);
  sorter.previousBarNumber = 3;  // the bar lies before the previous slice
  EXPECT_FALSE(sorter.tieAcrossSlices(nullptr, bar, 1, only));
}

TEST_F(SorterTest, ADrumTieWaitsAcrossBarsForANoteOfItsRow) {
  qocPart drums;
  // A tied note of a part of this kind waits in pendingTieNotes until a note of the same row
  // comes, instead of being tied to the very next slice.
  drums.kind = 3;
  qocBarLayout second, third;
  // Each bar needs two part layouts, because place fills the one at index 1.
  for (qocBarLayout* b : {&second, &third}) {
    b->appendPartLayout();
    b->appendPartLayout();
  }
  second.layoutIndex = 1;
  third.layoutIndex = 2;
  enter(sorter, 0, {make("note\tdir=u", 0, 4), make("tai\tdir=r", 0, 4)});
  ASSERT_TRUE(place(sorter, bar, nullptr, &drums));
  ASSERT_EQ(sorter.pendingTieNotes.count(), 1);
  enter(sorter, 1, {make("note\tdir=u", 0, -2)});
  ASSERT_TRUE(place(sorter, second, &bar, &drums));
  // The note in this bar has row -2 and the waiting one row 4, so nothing is tied and the note
  // keeps waiting.
  ASSERT_EQ(sorter.pendingTieNotes.count(), 1);
  // Two bars on, its chord is in neither bar looked at: it keeps waiting.
  enter(sorter, 2, {make("note\tdir=u", 0, 4)});
  ASSERT_TRUE(place(sorter, third, &second, &drums));
  EXPECT_EQ(sorter.pendingTieNotes.count(), 1);
  EXPECT_EQ(bar.partLayout(1)->chords.get(0)->ties.count(), 0);

  // Next to its own bar the waiting note is found and tied.
  qocLayoutItemSorter s;
  enter(s, 0, {make("note\tdir=u", 0, 4), make("tai\tdir=r", 0, 4)});
  qocBarLayout a, b;
  for (qocBarLayout* l : {&a, &b}) {
    l->appendPartLayout();
    l->appendPartLayout();
  }
  b.layoutIndex = 1;
  ASSERT_TRUE(place(s, a, nullptr, &drums));
  enter(s, 1, {make("note\tdir=u", 0, 4)});
  ASSERT_TRUE(place(s, b, &a, &drums));
  EXPECT_EQ(s.pendingTieNotes.count(), 0);
  qocLayoutChord* holder = a.partLayout(1)->chords.get(0);
  ASSERT_EQ(holder->ties.count(), 1);
  qocCurveShape* tie = holder->ties.get(0);
  // Unlike the ties of the three-note chord above, which have direction -1 and pending 0, a drum
  // tie gets 1 for both.
  EXPECT_EQ(tie->direction, 1);
  EXPECT_EQ(tie->pending, 1);
  EXPECT_EQ(tie->stepPosition, 4);
  EXPECT_EQ(tie->endEnd.chord, b.partLayout(1)->chords.get(0));
  // The same shape stands in two lists of the chord, so whoever deletes the shapes must go through
  // just one of them.
  ASSERT_EQ(holder->tiesNegative.count(), 1);
  EXPECT_EQ(holder->tiesNegative.get(0), tie);
  EXPECT_EQ(holder->tiesPositive.count(), 0);
}

// --- Conductor marks -------------------------------------------------------

class ConductorTest : public SorterTest {
protected:
  // Enters the marks into the separate conductor sorter and places them. The staff and the options
  // are those of the base fixture, and the staff's log keeps growing from call to call.
  bool placeMarks(std::initializer_list<qocItem*> items) {
    enter(conductor, 0, items);
    return conductor.placeConductorMarks(staff, bar, nullptr, record);
  }
  qocLayoutItemSorter conductor;
};

TEST_F(ConductorTest, TheFirstOfTwoTextRehearsalMarksWins) {
  ASSERT_TRUE(placeMarks({make("reh\tdisp=text\ttext=Intro", 0), make("reh\tdisp=text\ttext=B", 8)}));
  auto marks = staff.callsOf("rehearsal");
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].text, "Intro");
  // The second mark is never offered to the staff, yet its copy is freed along with the first.
  EXPECT_EQ(conductor.itemStore().count(), 0);
}

TEST_F(ConductorTest, AFigureMarkWithoutTextTakesTheTextMarksText) {
  ASSERT_TRUE(placeMarks({make("reh\tdisp=fig", 0), make("reh\tdisp=text\ttext=A", 0)}));
  // Two marks make one call: the figure's item is handed over with the text "A" filled in from the
  // other. Both slots are then emptied, so neither mark reaches the next bar.
  auto marks = staff.callsOf("rehearsal");
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].text, "A");
  EXPECT_EQ(marks[0].type, 7);
  EXPECT_EQ(conductor.rehearsalFigure, nullptr);
  EXPECT_EQ(conductor.rehearsalText, nullptr);
}

TEST_F(ConductorTest, TempoMarksAreDroppedWithTheOptionOff) {
  record.showTempo = 0;
  // One option covers all four kinds. Their copies are deleted, not carried on to the next bar.
  ASSERT_TRUE(placeMarks({make("tempo"), make("tempo.a", 4), make("listesso", 8),
                          make("t.listesso", 12)}));
  EXPECT_TRUE(staff.calls.empty());
  EXPECT_EQ(conductor.entries.count(), 0);
  EXPECT_EQ(conductor.itemStore().count(), 0);
}

TEST_F(ConductorTest, WhatTheStaffDoesNotTakeIsCarriedAtPositionZero) {
  staff.refused.insert("segno");
  ASSERT_TRUE(placeMarks({make("long.tempo", 30), make("tempo", 10), make("to", 20)}));
  // Of the three marks two are left. Their position becomes 0, so they stand at the start of the
  // bar that tries them next.
  ASSERT_EQ(conductor.entries.count(), 2);
  EXPECT_EQ(conductor.entries.get(0)->typeCode, 17);
  EXPECT_EQ(conductor.entries.get(1)->typeCode, 10);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(conductor.entries.get(i)->startPos, 0);
  // The next bar offers them again with its own marks.
  staff.calls.clear();
  ASSERT_TRUE(conductor.placeConductorMarks(staff, bar, nullptr, record));
  EXPECT_EQ(staff.callsOf("segno").size(), 1u);
  EXPECT_EQ(conductor.entries.count(), 2);
}

TEST_F(ConductorTest, NavigationMarksMarkTheBar) {
  qocItem* segno = make("segno", 0);
  // The mask lands four bits higher in the bar's flags: 0x1 | 0x4 is 0x5 and becomes 0x50. Bit 0x4
  // of the flags lies outside that field and is checked by itself.
  static_cast<qocItemPassMark*>(segno)->passMask = 0x1 | 0x4;
  ASSERT_TRUE(placeMarks({segno, make("coda", 4)}));
  EXPECT_EQ(bar.flags & 0xF0u, 0x10u | 0x40u);
  EXPECT_EQ(bar.flags & 0x4u, 0x4u);
  for (const char* ending : {"fine", "dc", "ds"}) {
    // This bar has no part layouts; placing these marks needs none.
    qocBarLayout b;
    qocLayoutItemSorter s;
    enter(s, 0, {make(ending)});
    ASSERT_TRUE(s.placeConductorMarks(staff, b, nullptr, record));
    EXPECT_EQ(b.endBarline, 1) << ending;
    // An end bar line already set to 2 is kept, so an ending does not overwrite it with 1.
    b.endBarline = 2;
    enter(s, 0, {make(ending)});
    s.placeConductorMarks(staff, b, nullptr, record);
    EXPECT_EQ(b.endBarline, 2) << ending;
  }
}

TEST_F(ConductorTest, ChordNamesFollowTheirOption) {
  ASSERT_TRUE(placeMarks({make("chord", 0)}));
  EXPECT_EQ(staff.callsOf("chordName").size(), 1u);
  record.showChordNames = 0;
  ASSERT_TRUE(placeMarks({make("chord", 0)}));
  // The log is not cleared in between, so this 1 is the call from the first bar and the second
  // mark added none.
  EXPECT_EQ(staff.callsOf("chordName").size(), 1u);
  EXPECT_EQ(conductor.entries.count(), 0);
}

}  // namespace
