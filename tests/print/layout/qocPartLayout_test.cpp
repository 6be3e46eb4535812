/*
 * Checks the part layout by itself, without a print service: each test makes one on the stack,
 * fills its lists or extents directly and reads the answers back. The chord queries are tried on
 * an empty layout, where a built-in default chord answers, and again on chords filed under
 * columns. The other tests cover which lists own their references, how extents grow, and where
 * print controls and key symbols end up. What reset() clears and what it keeps is checked along
 * the way.
 */
#include "qocPartLayout.h"

#include <gtest/gtest.h>

#include "qocBarLayout.h"
#include "qocLayoutColumn.h"
#include "qocLayoutItemBank.h"
#include "qocLayoutItemRef.h"
#include "qocLayoutSymbol.h"
#include "qocLayoutTestItem.h"

namespace {

// With no chord added, the four chord look-ups give the address of the layout's own defaultChord,
// so a caller still gets a usable pointer. previousChordTick() hands back the tick it was given.
TEST(qocPartLayout, EmptyBarAnswersTheDefaultChord) {
  qocPartLayout part;
  qocLayoutColumn column;
  EXPECT_EQ(part.firstChord(), &part.defaultChord);
  EXPECT_EQ(part.lastChord(), &part.defaultChord);
  EXPECT_EQ(part.lastChordWithStemUpNotes(), &part.defaultChord);
  EXPECT_EQ(part.lastChordWithStemDownNotes(), &part.defaultChord);
  EXPECT_EQ(part.chordRightWidth(&column), 0);
  EXPECT_EQ(part.chordLeftWidth(&column), 0);
  EXPECT_EQ(part.previousChordTick(77), 77);
  EXPECT_EQ(part.keySymbols.count(), 4);
}

// A reference that counts its deletions.
class CountedRef : public qocLayoutItemRef {
public:
  explicit CountedRef(int* deleted) : deleted(deleted) {}
  // The count lives outside the object, so it can still be read after the deletion and must
  // outlive every reference.
  ~CountedRef() override { ++*deleted; }
  int* deleted;
};

// The extra objects go with the item references (deleted); the extra
// references, which other bars own, are only let go. A new part layout has
// no part bar, clear trailing flags and an empty integer list.
TEST(qocPartLayout, ExtraObjectsAreDeletedWithTheItemReferences) {
  // Declared outside the inner block because the destructors of part and runOn still write to it
  // when that block ends.
  int deleted = 0;
  {
    qocPartLayout part;
    EXPECT_EQ(part.partBar, nullptr);
    EXPECT_EQ(part.partBarSum(), 0);
    EXPECT_EQ(part.trailingFlag1, 0);
    EXPECT_EQ(part.trailingFlag2, 0);
    EXPECT_EQ(part.integerList.count(), 0);
    EXPECT_EQ(part.extraObjects.count(), 0);
    // A local object, so a delete through extraRefs would be invalid as well as miscounted. It is
    // destroyed before part, which is harmless only because extraRefs has been emptied by then.
    CountedRef runOn(&deleted);
    part.extraObjects.append(new CountedRef(&deleted));
    part.extraObjects.append(new CountedRef(&deleted));
    part.itemRefs.append(new CountedRef(&deleted));
    part.extraRefs.append(&runOn);
    part.integerList.append(5);
    ASSERT_TRUE(part.deleteItemRefs());
    // Two extra objects and one item reference make 3; runOn was dropped from its list without
    // being deleted.
    EXPECT_EQ(deleted, 3);
    EXPECT_EQ(part.extraObjects.count(), 0);
    EXPECT_EQ(part.itemRefs.count(), 0);
    EXPECT_EQ(part.extraRefs.count(), 0);
    // Kept through a reset of the bar; the layout's end deletes them.
    part.extraObjects.append(new CountedRef(&deleted));
    part.reset();
    EXPECT_EQ(part.extraObjects.count(), 1);
    EXPECT_EQ(deleted, 3);
  }
  // The one left, then the local run-on reference itself.
  EXPECT_EQ(deleted, 5);
}

TEST(qocPartLayout, ChordQueriesByColumnAndTick) {
  qocPartLayout part;
  qocBarLayout bar;
  qocLayoutColumn a, b;
  // The positions serve as the ticks of the queries below: 0 for the first chord, 512 for the
  // second.
  a.position = 0;
  b.position = 512;
  EXPECT_EQ(part.addSimpleChord(nullptr, bar), nullptr);
  qocLayoutChord* first = part.addSimpleChord(&a, bar);
  qocLayoutChord* second = part.addSimpleChord(&b, bar);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(second->previousTick, 0);
  EXPECT_EQ(first->previousTick, 0);
  second->leftExtent = 9;
  second->rightExtent = 4;
  EXPECT_EQ(part.chordLeftWidth(&b), 9);
  EXPECT_EQ(part.chordRightWidth(&b), 4);
  // chordAtTick() needs an exact match, while chordFromTick() goes on to the next chord: 100 gives
  // the one at 512, and 600 lies past the last, so it gives null. previousChordTick() looks
  // backwards, so 600 gives 512.
  EXPECT_EQ(part.chordAtTick(512), second);
  EXPECT_EQ(part.chordAtTick(100), nullptr);
  EXPECT_EQ(part.chordFromTick(100), second);
  EXPECT_EQ(part.chordFromTick(600), nullptr);
  EXPECT_EQ(part.previousChordTick(600), 512);
  EXPECT_EQ(part.firstChord(), first);
  // The flag makes firstChord() answer with the default although real chords exist; lastChord() is
  // not affected.
  part.useDefaultChord = 1;
  EXPECT_EQ(part.firstChord(), &part.defaultChord);
  EXPECT_EQ(part.lastChord(), second);
  // Only the first chord has stem-up notes: a chord, never the default.
  qocLayoutTestItem note(67, 0);
  first->upNotes.append(&note);
  EXPECT_EQ(part.lastChordWithStemUpNotes(), first);
  // Once the layout has chords, a search without a match gives null, so callers must check for it;
  // only the empty layout answers with the default here.
  EXPECT_EQ(part.lastChordWithStemDownNotes(), nullptr);
}

TEST(qocPartLayout, Extents) {
  qocPartLayout part;
  // The sign picks the side: negative values grow the extent above by their magnitude, positive
  // ones the extent below, and zero changes neither.
  part.growBySignedExtent(0);
  EXPECT_EQ(part.extentAbove + part.extentBelow, 0);
  part.growBySignedExtent(-5);
  EXPECT_EQ(part.extentAbove, 5);
  EXPECT_EQ(part.extentBelow, 0);
  part.growBySignedExtent(7);
  // Growth keeps the maximum, so -3 does not shrink the 5 already reached above.
  part.growBySignedExtent(-3);
  EXPECT_EQ(part.extentAbove, 5);
  EXPECT_EQ(part.extentBelow, 7);
  // The spacing extents also widen the overall ones: 2 above stays under 5, while 9 below replaces
  // 7.
  part.setSpacingExtents(2, 9);
  EXPECT_EQ(part.spacingAbove, 2);
  EXPECT_EQ(part.extentAbove, 5);
  EXPECT_EQ(part.extentBelow, 9);
  part.growNoteExtents(4, 1);
  part.growNoteExtents(2, 3);
  EXPECT_EQ(part.noteExtentAbove, 4);
  EXPECT_EQ(part.noteExtentBelow, 3);
  part.reset();
  EXPECT_EQ(part.extentBelow + part.noteExtentAbove + part.spacingAbove, 0);
}

TEST(qocPartLayout, PrintControlsLastOfEachType) {
  qocPartLayout part;
  // The first argument decides where an item is filed: 3 as printUnits, 4 as printRest, 5 as
  // printShow. 67 is none of these, so a list with that item alone is read successfully but leaves
  // hasPrintControls at 0.
  qocLayoutTestItem units(3, 0), rest(4, 0), rest2(4, 0), show(5, 0), note(67, 0);
  qoPtrList<qocItem*> items;
  items.append(&note);
  EXPECT_TRUE(part.readPrintControls(items));
  EXPECT_EQ(part.hasPrintControls, 0);
  items.append(&rest);
  items.append(&units);
  items.append(&rest2);
  items.append(&show);
  part.readPrintControls(items);
  EXPECT_EQ(part.hasPrintControls, 1);
  EXPECT_EQ(part.printUnits, &units);
  EXPECT_EQ(part.printRest, &rest2);
  EXPECT_EQ(part.printShow, &show);
}

TEST(qocPartLayout, KeySymbolsFiledByColumnKind) {
  qocPartLayout part;
  qocLayoutItemBank bank;
  qocBarLayout bar;
  qocLayoutTestItem key(58, 0);
  struct Row {
    int kind, entry;
  } rows[] = {{3, 0}, {9, 1}, {18, 2}, {24, 3}, {12, -1}};
  for (const Row& r : rows) {
    qocLayoutColumn column;
    column.kind = r.kind;
    // Cleared first, so that the check below shows addStaffSymbol() switching the column on.
    column.enabled = 0;
    qocLayoutSymbol* symbol = part.addStaffSymbol(bank, bar, &column, &key, 0);
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(column.enabled, 1);
    part.registerKeySymbol(symbol);
    for (int i = 0; i < 4; ++i)
      if (i == r.entry) {
        EXPECT_EQ(part.keySymbols.get(i), symbol) << r.kind;
      }
    // The column ends with this pass of the loop while the symbol stays in part.staffSymbols, so
    // the pointer must not be left dangling.
    symbol->column = nullptr;
  }
  EXPECT_EQ(part.staffSymbols.count(), 5);  // the kind 12 one is kept
  EXPECT_EQ(part.addStaffSymbol(bank, bar, nullptr, nullptr, 0), nullptr);
  part.reset();
  EXPECT_EQ(part.staffSymbols.count(), 0);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(part.keySymbols.get(i), nullptr);
}

}  // namespace
