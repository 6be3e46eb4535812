/*
 * Builds small bars by hand, runs one operation on them and compares the resulting lists and
 * fields with fixed numbers. Items come mostly from the global item factory and carry a type code,
 * a position and a row; these values decide how a bar sorts, finds, measures and removes them.
 * Lyric entries go into a separate list and are ordered by line, position and serial. Items and
 * entries handed to a bar are left for it to delete, while clones, taken entries and loose
 * candidates are deleted by the test. The last tests fill and clear a container of snapshots,
 * which needs no factory.
 */
#include <gtest/gtest.h>

#include "../../base/core/qoTraceCapture.h"
#include "qoaSettings.h"
#include "qocBar.h"
#include "qocDrawFontBase.h"
#include "qocDrawFontBmp.h"
#include "qocItem.h"
#include "qocItemClef.h"
#include "qocItemFactory.h"
#include "qocItemNote.h"
#include "qocItemNoteKey.h"
#include "qocItemPartKey.h"
#include "qocItemRestMes.h"
#include "qocListTriple.h"
#include "qocBeamGroup.h"
#include "qocNoteChord.h"
#include "qocPagePartRef.h"
#include "qocPartBar.h"
#include "qocPartNormal.h"
#include "qocScorePosition.h"
#include "qocUndo.h"

namespace {

// The factory has to exist before the first make() call. Bars declared in a test body are
// destroyed before TearDown runs, so their items go while the factory is still there.
class qocPartBarTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(qocItemFactory::createGlobal()); }
  void TearDown() override { qocItemFactory::destroyGlobal(); }

  // The new item belongs to the caller until addItem() hands it to a bar. The factory result is
  // used without a null check, so the type code must be one the factory knows.
  qocItem* make(int typeCode, int position, int row) {
    qocItem* item = qocItemFactory::instance()->createByCode(typeCode);
    item->startPos = position;
    item->startRow = row;
    return item;
  }
};

// Position decides first, so the item at 4 leads. At position 10 the lower type code 57 goes
// before 67, and the two 67s are then split by row, -1 before 2. Sorting leaves the owner link of
// the items as addItem() set it.
TEST_F(qocPartBarTest, SortItemsByPositionTypeAndRow) {
  qocPartBar bar;
  bar.addItem(make(67, 10, 2));
  bar.addItem(make(57, 10, 0));
  bar.addItem(make(67, 10, -1));
  bar.addItem(make(66, 4, 0));
  bar.sortItems();
  const int types[] = {66, 57, 67, 67};
  const int rows[] = {0, 0, -1, 2};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(bar.items.get(i)->typeCode, types[i]) << i;
    EXPECT_EQ(bar.items.get(i)->startRow, rows[i]) << i;
    EXPECT_EQ(bar.items.get(i)->ownerBar(), &bar);
  }
}

// In the first bar a note at 2 precedes the key at 3, so that key is not the part's opening one.
// In the second bar a clef at 1 does not count as a note, and the key is found.
TEST_F(qocPartBarTest, PartKeyItemOnlyBeforeTheFirstNote) {
  qocPartBar bar;
  bar.addItem(make(67, 2, 0));
  bar.addItem(make(58, 3, 0));
  EXPECT_EQ(bar.partKeyItem(), nullptr);
  qocPartBar other;
  qocItem* key = make(58, 3, 0);
  other.addItem(make(57, 1, 0));
  other.addItem(key);
  other.addItem(make(67, 5, 0));
  EXPECT_EQ(other.partKeyItem(), key);
}

// Position and row must both match: the items of types 67 and 59 at (8, 1) go, while the note at
// (8, 2) survives as the same object.
TEST_F(qocPartBarTest, RemoveItemsAtTakesEveryTypeAtThePlace) {
  qocPartBar bar;
  bar.addItem(make(67, 8, 1));
  bar.addItem(make(59, 8, 1));
  qocItem* kept = make(67, 8, 2);
  bar.addItem(kept);
  bar.removeItemsAt(8, 1);
  ASSERT_EQ(bar.items.count(), 1);
  EXPECT_EQ(bar.items.get(0), kept);
  EXPECT_EQ(bar.findItemAt(8, 2), kept);
  EXPECT_EQ(bar.findItemAt(8, 1), nullptr);
}

// The copy gets its own item objects and belongs to the caller. Not every field is carried over:
// resolution and partFlag are, but hasMeter and extraFlag read 0 in the copy although they were 1
// in the source.
TEST_F(qocPartBarTest, CloneCopiesItemsAndMeterButKeepsTheSource) {
  qocPartBar bar;
  bar.resolution = 256;
  bar.partFlag = 1;
  bar.extraFlag = 1;
  bar.addItem(make(6, 0, 0));
  bar.addItem(make(67, 5, 0));
  // The type 6 item is what gives the bar its single meter entry; the note adds none.
  bar.rebuildMeter();
  EXPECT_EQ(bar.hasMeter, 1);
  qocPartBar* copy = bar.clone();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->items.count(), 2);
  EXPECT_NE(copy->items.get(0), bar.items.get(0));
  EXPECT_EQ(copy->meterCopies.count(), 1);
  EXPECT_EQ(bar.meterCopies.count(), 1);
  EXPECT_EQ(copy->hasMeter, 0);
  EXPECT_EQ(copy->resolution, 256);
  EXPECT_EQ(copy->partFlag, 1);
  EXPECT_EQ(copy->extraFlag, 0);
  delete copy;
}

// An entry that ends in a later bar is left out of the copy, and the source keeps both. The copied
// entry is a new object with the same text.
TEST_F(qocPartBarTest, CloneLeavesOutLyricRanges) {
  qocPartBar bar;
  qocScorePosition* single = new qocScorePosition();
  single->setText("あ");
  qocScorePosition* range = new qocScorePosition();
  range->endBar = 1;  // reaches into the next bar
  bar.addLyric(single);
  bar.addLyric(range);
  qocPartBar* copy = bar.clone();
  ASSERT_EQ(copy->lyrics.count(), 1);
  EXPECT_NE(copy->lyrics.get(0), single);
  EXPECT_EQ(copy->lyrics.get(0)->text(), "あ");
  EXPECT_EQ(bar.lyrics.count(), 2);
  delete copy;
}

// The entry that starts and ends at one place moves as a whole, so its end goes to bar 3 too. The
// range keeps its own end at bar 9, tick 4, while its cursor still follows the start. The ticks
// are left alone.
TEST_F(qocPartBarTest, SetLyricBarMovesTheStartAndWhatFollowsIt) {
  qocPartBar bar;
  qocScorePosition* single = new qocScorePosition();
  single->startTick = single->endTick = single->cursorTick = 6;
  qocScorePosition* range = new qocScorePosition();
  range->startTick = 2;
  range->endBar = 9;
  range->endTick = 4;
  range->cursorTick = 2;
  bar.addLyric(single);
  bar.addLyric(range);
  bar.setLyricBar(3);
  EXPECT_EQ(single->startBar, 3);
  EXPECT_EQ(single->endBar, 3);
  EXPECT_EQ(single->cursorBar, 3);
  EXPECT_EQ(single->endTick, 6);
  EXPECT_EQ(range->startBar, 3);
  EXPECT_EQ(range->endBar, 9);
  EXPECT_EQ(range->endTick, 4);
  EXPECT_EQ(range->cursorBar, 3);
}

// takeLyric() hands the entry back to the caller, which then has to delete it; a second take finds
// nothing and returns null. After removeLyric() the test has nothing left to delete.
TEST_F(qocPartBarTest, LyricsAreTakenOrDeleted) {
  qocPartBar bar;
  qocScorePosition* a = new qocScorePosition();
  qocScorePosition* b = new qocScorePosition();
  bar.addLyric(a);
  bar.addLyric(b);
  EXPECT_EQ(bar.takeLyric(a), a);
  EXPECT_EQ(bar.takeLyric(a), nullptr);
  delete a;
  b->startBar = 2;
  b->endBar = 3;
  b->cursorBar = 4;
  // Unlike setLyricBar(), a shift adds the same amount to all three bar numbers, so 2, 3 and 4
  // become 0, 1 and 2 and the distances between them stay.
  bar.shiftLyricBars(-2);
  EXPECT_EQ(b->startBar, 0);
  EXPECT_EQ(b->endBar, 1);
  EXPECT_EQ(b->cursorBar, 2);
  EXPECT_TRUE(bar.removeLyric(b));
  EXPECT_EQ(bar.lyrics.count(), 0);
}

// Clearing also resets derived state: the meter entries and the hasMeter flag must go with the
// items they were built from.
TEST_F(qocPartBarTest, ClearEmptiesEverything) {
  qocPartBar bar;
  bar.addItem(make(6, 0, 0));
  bar.rebuildMeter();
  bar.addLyric(new qocScorePosition());
  bar.partFlag = 1;
  bar.clear();
  EXPECT_EQ(bar.items.count(), 0);
  EXPECT_EQ(bar.lyrics.count(), 0);
  EXPECT_EQ(bar.meterCopies.count(), 0);
  EXPECT_EQ(bar.hasMeter, 0);
  EXPECT_EQ(bar.partFlag, 0);
}

// A staff signature of a fixed measured size.
class SizedSignature : public qocItem {
public:
  // The type code is set directly, without the factory. With 57 the signature sorts before a rest
  // (65) or a note (67) at the same position.
  SizedSignature(int position, int width, int height) : w(width), h(height) {
    typeCode = 57;
    startPos = position;
  }
  bool isStaffSignature() const override { return true; }
  // The two numbers are given independently of the page context, so a test can tell which of them
  // ends up in which field.
  bool measure(int& width, int& height, qocPagePartRef&) override {
    width = w;
    height = h;
    return true;
  }
  int w, h;
};

// Start, end and cursor share one tick, so the entry is no range. The bar numbers keep their
// defaults; a test that uses another bar has to set them itself. The caller owns the entry until
// addLyric().
qocScorePosition* lyricAt(int position, int line) {
  qocScorePosition* entry = new qocScorePosition();
  entry->startTick = entry->endTick = entry->cursorTick = position;
  entry->row = line;
  return entry;
}

// The four lookups differ in what they return when nothing matches. onsetBefore() gives 0 and
// onsetAfter() gives endOnset, while onsetAtOrAfter() falls back to the last onset and
// onsetAtOrBefore() to the first. So position 30 gives 3 at or after, and position -1 gives 1 at
// or before.
TEST_F(qocPartBarTest, OnsetLookupsTakeNotesAndRestsInItemOrder) {
  qocPartBar bar;
  // This value differs from the onsets of the items, so a result of 99 can only come from the
  // fallback.
  bar.endOnset = 99;
  // Added out of order, with a clef that must be passed over.
  const int places[][3] = {{67, 20, 3}, {66, 10, 2}, {57, 15, 0}, {65, 0, 1}};
  for (const auto& p : places) {
    qocItem* item = make(p[0], p[1], 0);
    item->onset = p[2];
    bar.addItem(item);
  }
  struct Case {
    int position, before, atOrAfter, after, atOrBefore;
  } cases[] = {
      {-1, 0, 1, 1, 1},    // before everything
      {0, 0, 1, 2, 1},     // on the measure rest
      {12, 2, 3, 3, 2},    // between the rest and the note
      {20, 2, 3, 99, 3},   // on the last one
      {30, 3, 3, 99, 3},   // after everything
  };
  for (const Case& c : cases) {
    EXPECT_EQ(bar.onsetBefore(c.position), c.before) << c.position;
    EXPECT_EQ(bar.onsetAtOrAfter(c.position), c.atOrAfter) << c.position;
    EXPECT_EQ(bar.onsetAfter(c.position), c.after) << c.position;
    EXPECT_EQ(bar.onsetAtOrBefore(c.position), c.atOrBefore) << c.position;
  }
}

// A clef alone offers no onset, even though it lies before position 10. Three lookups then answer
// 0, and onsetAfter() still answers with the end of the bar.
TEST_F(qocPartBarTest, OnsetLookupsOnABarWithoutNotes) {
  qocPartBar bar;
  bar.endOnset = 7;
  bar.addItem(make(57, 4, 0));
  EXPECT_EQ(bar.onsetBefore(10), 0);
  EXPECT_EQ(bar.onsetAtOrAfter(10), 0);
  EXPECT_EQ(bar.onsetAfter(10), 7);
  EXPECT_EQ(bar.onsetAtOrBefore(10), 0);
}

// A text's end names the first item at or after it (whatever its kind and
// however the list is ordered); past the last item the bar's end grid
// position, one past the last start.
TEST_F(qocPartBarTest, GridPositionIsTheFirstItemAtOrAfterThePosition) {
  // With no item there is no last start to add one to, so the answer is 0 for any position asked
  // here.
  qocPartBar empty;
  EXPECT_EQ(empty.gridPosition(0), 0);
  EXPECT_EQ(empty.gridPosition(17), 0);
  qocPartBar bar;
  const int places[][2] = {{67, 36}, {67, 12}, {57, 20}, {66, 0}};
  for (const auto& p : places) bar.addItem(make(p[0], p[1], 0));
  // The last start is 36, so positions 37 and 100 both give 36 + 1 = 37. Position 13 gives 20, the
  // place of the clef.
  const int cases[][2] = {{-5, 0}, {0, 0}, {1, 12}, {12, 12}, {13, 20},
                          {21, 36}, {36, 36}, {37, 37}, {100, 37}};
  for (const auto& c : cases) EXPECT_EQ(bar.gridPosition(c[0]), c[1]) << c[0];
  // An item at the very end of the range keeps the end within it.
  bar.addItem(make(67, 0x7fffffff, 0));
  // Adding one to this start would overflow an int, but the item itself matches first. Position
  // 37, which was the end of the bar a moment ago, now finds this item as well.
  EXPECT_EQ(bar.gridPosition(0x7fffffff), 0x7fffffff);
  EXPECT_EQ(bar.gridPosition(37), 0x7fffffff);
}

// The filled time counts notes and rests at the bar's resolution, each
// note of a chord once; marks and clefs (which have no length) add nothing
// and log nothing.
TEST_F(qocPartBarTest, ItemSumIsTheTimeTheNotesAndRestsFill) {
  qocPartBar bar;
  bar.resolution = 12;
  EXPECT_EQ(bar.itemSum(), 0);
  // A length is a fraction of a whole note and the resolution counts units per quarter, so 3/8
  // gives 4 * 12 * 3 / 8 = 18. The clef has a denominator of 0 and must not reach that division.
  struct Place {
    int type, position, num, den;
  } places[] = {{67, 0, 1, 4}, {67, 0, 1, 4}, {66, 12, 1, 8}, {67, 18, 3, 8}, {57, 18, 0, 0}};
  for (const Place& p : places) {
    qocItem* item = make(p.type, p.position, 0);
    item->lengthNum = p.num;
    item->lengthDen = p.den;
    bar.addItem(item);
  }
  // Capturing starts after the items are built, so messages from making them cannot disturb the
  // check.
  qoTraceCapture capture;
  // 12 + 12 + 6 + 18.
  EXPECT_EQ(bar.itemSum(), 48);
  EXPECT_TRUE(capture.messages().empty());
  // A bar with no resolution has no unit to count in, and its sum is 0 even with notes present.
  bar.resolution = 0;
  EXPECT_EQ(bar.itemSum(), 0);
}

// The candidates come from the list passed in, not from the bar, which is empty here. The clef
// lies exactly at 20 but is neither note nor rest, so it does not win at distance 0. The limit
// works on both sides: 11 is 5 away from the note at 16 and finds nothing.
TEST_F(qocPartBarTest, NearestNoteOrRestMustBeCloserThanFiveUnits) {
  qocPartBar bar;
  // The list borrows its pointers, and no bar takes these items over, so the test deletes them at
  // the end.
  qoPtrList<qocItem*> candidates;
  qocItem* clef = make(57, 20, 0);
  qocItem* early = make(67, 16, 0);
  qocItem* late = make(66, 24, 0);
  candidates.append(clef);
  candidates.append(early);
  candidates.append(late);
  EXPECT_EQ(bar.nearestNoteOrRest(candidates, 20), early);  // equal distance: the earlier
  EXPECT_EQ(bar.nearestNoteOrRest(candidates, 23), late);
  EXPECT_EQ(bar.nearestNoteOrRest(candidates, 28), late);   // 4 away
  EXPECT_EQ(bar.nearestNoteOrRest(candidates, 29), nullptr);  // 5 away
  EXPECT_EQ(bar.nearestNoteOrRest(candidates, 11), nullptr);
  delete clef;
  delete early;
  delete late;
}

TEST_F(qocPartBarTest, SnapTiesEachLineToNotesOnceAndMovesTheEntries) {
  qocPartBar bar;
  bar.addItem(make(67, 10, 0));
  bar.addItem(make(67, 20, 0));
  // Both 12 and 11 lie within reach of the note at 10, so the order of the visit decides which one
  // gets it. Sorting before the snap puts 11 first.
  qocScorePosition* first = lyricAt(12, 0);
  qocScorePosition* second = lyricAt(11, 0);  // same line, same note nearest
  qocScorePosition* distant = lyricAt(35, 0);
  qocScorePosition* otherLine = lyricAt(9, 1);
  bar.addLyric(first);
  bar.addLyric(second);
  bar.addLyric(distant);
  bar.addLyric(otherLine);
  bar.sortLyrics();
  EXPECT_TRUE(bar.snapLyrics(nullptr, nullptr));
  // Line 0: 11 takes the note at 10; 12 then finds only the note at 20,
  // which is too far; 35 has nothing near.
  EXPECT_EQ(second->startTick, 10);
  EXPECT_EQ(second->endTick, 10);  // not a range: its start side follows
  EXPECT_EQ(first->startTick, 12);
  EXPECT_EQ(distant->startTick, 35);
  // Line 1 may use the note at 10 again.
  EXPECT_EQ(otherLine->startTick, 10);
  // The list stays in lyric order.
  EXPECT_EQ(bar.lyrics.get(0), second);
  EXPECT_EQ(bar.lyrics.get(1), first);
  EXPECT_EQ(bar.lyrics.get(3), otherLine);
}

// Every byte 5 pixels wide, columns of 10, no gap after a text.
class SnapTestFont : public qocDrawFontBmp {
public:
  // Cell width and gap are fixed here because the cursor position is worked out from them together
  // with the text width.
  SnapTestFont() {
    cellWidth = 10;
    textGap = 0;
  }
  int textWidth(qoStr text) override { return 5 * text.length(); }
  int textAscent() override { return 9; }
  int textLineHeight() override { return 12; }
};

// joinKind decides whether the cursor is placed. The entry with kind 1 snaps to 10 and its cursor
// goes two cells further, to 12. The entry with kind 2 snaps from 41 to 40, yet its cursor stays
// at 41.
TEST_F(qocPartBarTest, SnapPlacesAnExtensionLinesCursorAfterItsText) {
  qocPartBar bar;
  bar.addItem(make(67, 10, 0));
  bar.addItem(make(67, 40, 0));
  // "あい" is 20 wide, centred: 10 right of its anchor, so 2 cells.
  qocScorePosition* extension = lyricAt(12, 0);
  extension->setText("あい");
  extension->joinKind = 1;
  qocScorePosition* hyphen = lyricAt(41, 0);
  hyphen->setText("あい");
  hyphen->joinKind = 2;
  bar.addLyric(extension);
  bar.addLyric(hyphen);
  bar.sortLyrics();
  SnapTestFont font;
  EXPECT_TRUE(bar.snapLyrics(nullptr, &font));
  EXPECT_EQ(extension->startTick, 10);
  EXPECT_EQ(extension->cursorBar, 0);
  EXPECT_EQ(extension->cursorTick, 12);
  EXPECT_EQ(hyphen->startTick, 40);
  EXPECT_EQ(hyphen->cursorTick, 41);

  // Only the screen font measures: with none, or another font, the cursor
  // stays.
  extension->startTick = 41;
  // The cursor is moved away from the 12 set above, so the checks below can tell an untouched
  // cursor from an old result.
  extension->cursorTick = 41;
  EXPECT_TRUE(bar.snapLyrics(nullptr, nullptr));
  EXPECT_EQ(extension->cursorTick, 41);
  qocDrawFontBase plain;
  EXPECT_TRUE(bar.snapLyrics(nullptr, &plain));
  EXPECT_EQ(extension->cursorTick, 41);
}

// An end that lies on another entry's anchor has to move with that anchor, even across a bar line,
// or the two would come apart. Here the anchor goes from 10 to 8 and the end follows, while the
// start at 30 in bar 0 stays.
TEST_F(qocPartBarTest, SnapMovesTheEntryReachingIntoTheMovedOne) {
  qocPartNormal part;
  part.appendBar();
  qocPartBar* bar = part.appendBar();
  bar->addItem(make(67, 8, 0));
  qocScorePosition* entry = lyricAt(10, 0);
  // The link is matched by bar as well as tick, so the entry must carry the number of the bar that
  // holds it.
  entry->startBar = entry->endBar = entry->cursorBar = 1;
  bar->addLyric(entry);
  // An entry of bar 0 whose start side lies on this entry's anchor.
  qocScorePosition* reaching = lyricAt(30, 0);
  reaching->endBar = 1;
  reaching->endTick = 10;
  part.bar(0)->addLyric(reaching);
  // The call goes through the part because the entry to be adjusted sits in bar 0, outside the bar
  // being laid out.
  EXPECT_TRUE(part.layoutPositions(1, 1, nullptr));
  EXPECT_EQ(entry->startTick, 8);
  EXPECT_EQ(reaching->endTick, 8);
  EXPECT_EQ(reaching->startTick, 30);
}

TEST_F(qocPartBarTest, LyricOrderIsLineThenPositionThenSerial) {
  qocPartBar bar;
  qocScorePosition* late = lyricAt(5, 0);
  qocScorePosition* lower = lyricAt(1, 1);
  qocScorePosition* early = lyricAt(5, 0);  // made later: a higher serial
  ASSERT_LT(late->serial, early->serial);
  qocScorePosition* first = lyricAt(2, 0);
  bar.addLyric(early);
  bar.addLyric(lower);
  bar.addLyric(late);
  bar.addLyric(first);
  bar.sortLyrics();
  qocScorePositionBase* order[] = {first, late, early, lower};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(bar.lyrics.get(i), order[i]) << i;
  // With two entries at one place the lookup returns the first in order, while removeLyricsAt()
  // takes both, leaving two of four.
  EXPECT_EQ(bar.findLyric(5, 0), late);
  EXPECT_EQ(bar.findLyric(5, 1), nullptr);
  EXPECT_TRUE(bar.removeLyricsAt(5, 0));
  EXPECT_EQ(bar.lyrics.count(), 2);
  EXPECT_EQ(bar.findLyric(5, 0), nullptr);
}

// The entry with joinKind 1 is skipped although it starts and ends in the same bar. Kind 2 alone
// is no reason to leave an entry out.
TEST_F(qocPartBarTest, CloneLeavesOutExtensionLineEntries) {
  qocPartBar bar;
  qocScorePosition* extended = lyricAt(4, 0);
  extended->joinKind = 1;
  qocScorePosition* hyphen = lyricAt(6, 0);
  hyphen->joinKind = 2;
  bar.addLyric(extended);
  bar.addLyric(hyphen);
  qocPartBar* copy = bar.clone();
  ASSERT_EQ(copy->lyrics.count(), 1);
  EXPECT_EQ(copy->lyrics.get(0)->startTick, 6);
  delete copy;
}

// The nearest signature on each side sets the limits. On the left the one at 2 replaces the one at
// 0 and gives its second size, 22; on the right the one at 40 gives its first size, 41, and the
// one at 45 is not reached. The note at 6 is no signature and does not end the search.
TEST_F(qocPartBarTest, MeasureRestFitsBetweenTheSignaturesAroundIt) {
  qocPartBar bar;
  bar.addItem(new SizedSignature(0, 11, 12));
  bar.addItem(new SizedSignature(2, 21, 22));
  qocItemRestMes* rest = static_cast<qocItemRestMes*>(make(65, 4, 0));
  bar.addItem(rest);
  bar.addItem(new SizedSignature(4, 31, 32));
  bar.addItem(make(67, 6, 0));
  bar.addItem(new SizedSignature(40, 41, 42));
  bar.addItem(new SizedSignature(45, 51, 52));
  // In item order the signature at the rest's place comes first (its type
  // code is lower): the walk stops there and passes it over.
  bar.sortItems();
  qocPagePartRef context;
  context.barIndex = 7;
  EXPECT_TRUE(bar.fitMeasureRest(100, context));
  EXPECT_EQ(rest->barIndex, 7);
  EXPECT_EQ(rest->spanStart, 2);
  EXPECT_EQ(rest->leftInset, 22);
  EXPECT_EQ(rest->spanEnd, 40);
  EXPECT_EQ(rest->rightInset, 41);

  // Without signatures the rest spans the full width, 0 to 80, with no insets. The fields start at
  // 5 to show that they are overwritten and not just left at a default.
  qocPartBar alone;
  qocItemRestMes* only = static_cast<qocItemRestMes*>(make(65, 4, 0));
  only->spanStart = only->leftInset = only->rightInset = 5;
  alone.addItem(only);
  EXPECT_TRUE(alone.fitMeasureRest(80, context));
  EXPECT_EQ(only->spanStart, 0);
  EXPECT_EQ(only->leftInset, 0);
  EXPECT_EQ(only->spanEnd, 80);
  EXPECT_EQ(only->rightInset, 0);
  // A bar without a measure rest has nothing to fit, and that counts as success.
  qocPartBar empty;
  EXPECT_TRUE(empty.fitMeasureRest(80, context));
}

// The note and the rest go while the clef stays. Each removal leaves a step with the part and bar
// numbers passed in, and the item in that step must still be readable after the bar has let go of
// its own.
TEST_F(qocPartBarTest, NoteLevelItemsAreRecordedThenRemoved) {
  qocPartBar bar;
  bar.addItem(make(57, 0, 0));
  bar.addItem(make(67, 4, 1));
  bar.addItem(make(66, 8, 0));
  ASSERT_TRUE(bar.hasNoteLevelItems());
  qocUndo undo;
  EXPECT_TRUE(bar.removeNoteLevelItems(2, 5, &undo));
  ASSERT_EQ(bar.items.count(), 1);
  EXPECT_EQ(bar.items.get(0)->typeCode, 57);
  ASSERT_EQ(undo.entries.count(), 2);
  // From the end: the rest first, then the note.
  const int types[] = {66, 67};
  for (int i = 0; i < 2; ++i) {
    qocUndoStep* step = undo.entries.get(i);
    EXPECT_EQ(step->kind, 5);
    EXPECT_EQ(step->part, 2);
    EXPECT_EQ(step->bar, 5);
    ASSERT_NE(step->itemBefore, nullptr);
    EXPECT_EQ(step->itemBefore->typeCode, types[i]);
  }
  bar.addItem(make(67, 4, 1));
  // Without an undo record the items are removed all the same, just with nothing stored.
  EXPECT_TRUE(bar.removeNoteLevelItems(0, 0, nullptr));
  EXPECT_FALSE(bar.hasNoteLevelItems());
}

// A music font whose horizontal unit is known.
class UnitFont : public qocDrawFontBase {
public:
  int unitWidth() override { return 3; }
};

// A position times the unit width gives the column: 10 * 3 = 30 and 16 * 3 = 48. The result is
// written both to the chord and to the note it lists.
TEST_F(qocPartBarTest, GroupedNotesArePlacedByTheFontsUnit) {
  qocPartBar bar;
  qocItemNote* a = static_cast<qocItemNote*>(make(67, 10, 0));
  qocItemNote* b = static_cast<qocItemNote*>(make(67, 16, 0));
  bar.addItem(a);
  bar.addItem(b);
  qocBeamGroup* group = new qocBeamGroup();
  qocItemNote* items[2] = {a, b};
  for (qocItemNote* note : items) {
    qocNoteChord* chord = new qocNoteChord();
    chord->position = note->startPos;
    // The chord only refers to the note, which the bar's item list already holds, so the same
    // object is reachable from both places.
    chord->addMember(note->startRow, 2, 0, note);
    group->chords.append(chord);
  }
  bar.grouping.groups.append(group);
  UnitFont font;
  EXPECT_TRUE(bar.placeGroupedNotes(&font));
  EXPECT_EQ(group->chords.get(0)->columnX, 30);
  EXPECT_EQ(group->chords.get(1)->columnX, 48);
  EXPECT_EQ(a->layoutX, 30);
  EXPECT_EQ(b->layoutX, 48);
  // With no font there is no unit to multiply by; the call succeeds and the earlier placement
  // remains.
  EXPECT_TRUE(bar.placeGroupedNotes(nullptr));
  EXPECT_EQ(a->layoutX, 30);
  // Clearing the bar drops the groups with the notes they list.
  bar.clear();
  EXPECT_EQ(bar.grouping.groups.count(), 0);
}

TEST_F(qocPartBarTest, StaffContextUpToAPosition) {
  // The collection depends on a global setting, so the settings object must exist before the first
  // call.
  ASSERT_TRUE(qoaSettings::createGlobal());
  // Declared before the bar, so it outlives it: the start context keeps a pointer to this very
  // object, not a copy.
  qocItemClef startClef;
  qocPartBar bar;
  bar.startContext.takeItem(&startClef);
  qocItem* sharp = make(59, 2, 3);
  qocItem* clef = make(57, 5, 0);
  qocItem* key = make(58, 8, 0);
  qocItem* late = make(59, 12, 1);
  bar.addItem(sharp);
  bar.addItem(clef);
  bar.addItem(key);
  bar.addItem(late);

  qocPartBarAux context;
  // The limit is inclusive, so the key at 8 counts and the accidental at 12 does not. The clef at
  // 5 replaces the starting one, and the accidental at 2 is kept across both changes.
  EXPECT_TRUE(bar.collectStaffContext(context, 8));
  EXPECT_EQ(static_cast<qocItem*>(context.clefItem), clef);
  EXPECT_EQ(static_cast<qocItem*>(context.keyItem), key);
  ASSERT_EQ(context.accidentals.count(), 1);
  EXPECT_EQ(static_cast<qocItem*>(context.accidentals.get(0)), sharp);
  // Before the clef change only what the bar started with holds.
  EXPECT_TRUE(bar.collectStaffContext(context, 4));
  EXPECT_EQ(context.clefItem, &startClef);
  EXPECT_EQ(context.keyItem, nullptr);
  EXPECT_EQ(context.accidentals.count(), 1);

  // Switched off, the context stays as it was.
  qoaSettings::instance()->noteNameInput = false;
  EXPECT_FALSE(bar.collectStaffContext(context, 20));
  EXPECT_EQ(context.clefItem, &startClef);
  EXPECT_EQ(context.accidentals.count(), 1);
  qoaSettings::destroyGlobal();
  // With no settings object the call behaves as if switched off, returning false and leaving the
  // context alone.
  EXPECT_FALSE(bar.collectStaffContext(context, 20));
  EXPECT_EQ(context.clefItem, &startClef);
}

TEST(qocListTriple, ClearOnAnEmptyContainerLeavesItEmpty) {
  qocListTriple triple;
  EXPECT_TRUE(triple.clear());
  EXPECT_EQ(triple.partCopy, nullptr);
  EXPECT_EQ(triple.bars.count(), 0);
}

// One record sits in three lists, so just one of them may delete it. The start and end lists are
// views and have to be emptied with the owning list, or they would keep dangling pointers.
TEST(qocListTriple, ClearingAttachmentsEmptiesTheViews) {
  qocListTriple triple;
  qocAttachSnapshot* record = new qocAttachSnapshot();
  record->entry = new qocScorePosition();
  triple.attachments.append(record);
  triple.startAttachments.append(record);
  triple.endAttachments.append(record);
  triple.clearAttachments();
  EXPECT_EQ(triple.attachments.count(), 0);
  EXPECT_EQ(triple.startAttachments.count(), 0);
  EXPECT_EQ(triple.endAttachments.count(), 0);
}

TEST(qocListTriple, ClearDeletesWhatTheRecordsHold) {
  qocListTriple triple;
  // The snapshot is not appended here, unlike the span below, because the container that makes it
  // also keeps it.
  qocBarSnapshot* snapshot = triple.newBarSnapshot();
  ASSERT_NE(snapshot, nullptr);
  snapshot->bar = new qocBar();
  snapshot->contents.append(new qocPartBar());
  triple.partCopy = new qocPartNormal();
  triple.spans.append(new qocSpanSnapshot());
  triple.clear();
  EXPECT_EQ(triple.bars.count(), 0);
  EXPECT_EQ(triple.spans.count(), 0);
  EXPECT_EQ(triple.partCopy, nullptr);
}

}  // namespace
