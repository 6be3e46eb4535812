/*
 * Pins what a drum kit holds and how it owns its entries. A table of the ten default drums is
 * compared field by field through one helper, which the default, single-entry and copy tests
 * share. The remaining tests cover a new entry, cloning, index limits and insertion. An entry
 * passes to the kit only when insert accepts it, so the tests delete just the clone they made
 * themselves.
 */
#include <gtest/gtest.h>

#include "qocDrumKit.h"
#include "qocDrumKitEntry.h"

namespace {

struct KitRow {
  const char* name;
  int row;
  int head;
  int direction;
  int ornament;
  int ornamentSide;
  int soundCode;
  int receivedNote;
};

// In each row the received note is the sound code minus 104: 140 gives 36, 155 gives 51. Row order
// is the expected kit order.
const KitRow kDefaultKit[10] = {
    {"Bass Drum", 3, 2, 1, 0, 1, 140, 36},     {"Snare Drum", -1, 2, -1, 0, 1, 142, 38},
    {"Crash Cymbal", -7, 3, -1, 1, 1, 153, 49}, {"Ride Cymbal", -7, 3, -1, 0, 1, 155, 51},
    {"Open Hi-Hat", -5, 3, -1, 2, 1, 150, 46},  {"Close Hi-Hat", -5, 3, -1, 0, 1, 146, 42},
    {"Pedal Hi-Hat", 5, 3, 1, 0, 1, 148, 44},   {"Hi Tom", -3, 2, -1, 0, 1, 154, 50},
    {"Low Tom", -2, 2, -1, 0, 1, 151, 47},      {"Floor Tom", 1, 2, -1, 0, 1, 147, 43}};

void expectEntry(const KitRow& row, const qocDrumKitEntry* entry) {
  // A fatal failure returns only from this helper, so a null entry is reported without being
  // dereferenced and the caller goes on.
  ASSERT_NE(nullptr, entry);
  EXPECT_STREQ(row.name, entry->name.text());
  EXPECT_EQ(row.row, entry->row);
  EXPECT_EQ(row.head, entry->head);
  EXPECT_EQ(row.direction, entry->direction);
  EXPECT_EQ(row.ornament, entry->ornament);
  EXPECT_EQ(row.ornamentSide, entry->ornamentSide);
  EXPECT_EQ(row.soundCode, entry->soundCode);
  EXPECT_EQ(1, entry->receivedNote.noteSet);
  EXPECT_EQ(row.receivedNote, entry->receivedNote.note);
  EXPECT_EQ(1, entry->flag);
  EXPECT_STREQ("", entry->variationName.text());
}

TEST(qocDrumKit, DefaultKitHasTenDrumsInOrder) {
  qocDrumKit kit;
  EXPECT_EQ(0, kit.count());
  EXPECT_TRUE(kit.setDefault());
  ASSERT_EQ(10, kit.count());
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    expectEntry(kDefaultKit[i], kit.at(i));
  }
  // Setting it again replaces, never appends.
  kit.setDefault();
  EXPECT_EQ(10, kit.count());
}

TEST(qocDrumKit, SingleEntryIsNamedByTheInstrumentTable) {
  qocDrumKit kit;
  kit.setDefault();
  EXPECT_TRUE(kit.setSingle(140));
  ASSERT_EQ(1, kit.count());
  // The single entry differs from the default kit's bass drum in name, row (0, not 3) and
  // direction (-1, not 1); the note is still 140 - 104 = 36.
  expectEntry({"B.D.", 0, 2, -1, 0, 1, 140, 36}, kit.at(0));
  // A code that is no drum key is received as note 60.
  kit.setSingle(1);
  ASSERT_EQ(1, kit.count());
  expectEntry({"Grand Piano", 0, 2, -1, 0, 1, 1, 60}, kit.at(0));
  // Code 0 is not refused: the kit still holds an entry, again with the fallback note 60.
  kit.setSingle(0);
  expectEntry({"", 0, 2, -1, 0, 1, 0, 60}, kit.at(0));
}

TEST(qocDrumKit, NewEntryDefaults) {
  qocDrumKitEntry entry;
  EXPECT_STREQ("", entry.name.text());
  EXPECT_EQ(0, entry.row);
  EXPECT_EQ(3, entry.head);
  EXPECT_EQ(-1, entry.direction);
  EXPECT_EQ(0, entry.ornament);
  EXPECT_EQ(1, entry.ornamentSide);
  EXPECT_EQ(0, entry.soundCode);
  EXPECT_STREQ("", entry.variationName.text());
  EXPECT_EQ(1, entry.flag);
  // The number 69 is present but not set, unlike the entries a kit builds, which come with noteSet
  // 1.
  EXPECT_EQ(0, entry.receivedNote.noteSet);
  EXPECT_EQ(69, entry.receivedNote.note);
}

TEST(qocDrumKit, EntryCloneCopiesEveryField) {
  // The values differ from a new entry's defaults, so a field that clone skipped would show. The
  // constructor derives the note from the code: 160 - 104 = 56.
  qocDrumKitEntry entry("Cowbell", -4, 5, 1, 2, 2, 160);
  entry.variationName = "muted";
  entry.flag = 0;
  entry.receivedNote.set(128);  // cleared, number kept
  qocDrumKitEntry* copy = entry.clone();
  ASSERT_NE(nullptr, copy);
  EXPECT_STREQ("Cowbell", copy->name.text());
  EXPECT_EQ(-4, copy->row);
  EXPECT_EQ(5, copy->head);
  EXPECT_EQ(1, copy->direction);
  EXPECT_EQ(2, copy->ornament);
  EXPECT_EQ(2, copy->ornamentSide);
  EXPECT_EQ(160, copy->soundCode);
  EXPECT_STREQ("muted", copy->variationName.text());
  EXPECT_EQ(0, copy->flag);
  EXPECT_EQ(0, copy->receivedNote.noteSet);
  EXPECT_EQ(56, copy->receivedNote.note);
  delete copy;
}

TEST(qocDrumKit, CopyMakesNewEntries) {
  qocDrumKit source;
  source.setDefault();
  qocDrumKit copy;
  // One entry is already there, so a count of 10 after the copy proves replacement; appending
  // would give 11.
  copy.setSingle(142);
  EXPECT_TRUE(copy.copyFrom(source));
  ASSERT_EQ(10, copy.count());
  for (int i = 0; i < 10; ++i) {
    EXPECT_NE(source.at(i), copy.at(i));
    expectEntry(kDefaultKit[i], copy.at(i));
  }
  // Copying a kit onto itself must keep its entries; clearing the target first would empty the
  // source too.
  EXPECT_TRUE(copy.copyFrom(copy));
  EXPECT_EQ(10, copy.count());
}

TEST(qocDrumKit, ListAccessOutsideTheKit) {
  qocDrumKit kit;
  kit.setDefault();
  EXPECT_EQ(nullptr, kit.at(-1));
  EXPECT_EQ(nullptr, kit.at(10));
  EXPECT_FALSE(kit.remove(10));
  EXPECT_FALSE(kit.remove(-1));
  // This entry lives on the stack, so a kit that took it in would end up deleting memory that was
  // not allocated with new.
  qocDrumKitEntry outside;
  EXPECT_EQ(-1, kit.indexOf(&outside));
  EXPECT_EQ(-1, kit.indexOf(nullptr));
  // A refused entry stays the caller's.
  EXPECT_FALSE(kit.insert(11, &outside));
  EXPECT_FALSE(kit.insert(-1, &outside));
  EXPECT_FALSE(kit.append(nullptr));
  EXPECT_EQ(10, kit.count());
}

TEST(qocDrumKit, InsertRemoveAndIndex) {
  qocDrumKit kit;
  kit.setDefault();
  qocDrumKitEntry* first = new qocDrumKitEntry("Tambourine", -6, 3, -1, 0, 1, 158);
  EXPECT_TRUE(kit.insert(0, first));
  qocDrumKitEntry* last = new qocDrumKitEntry();
  // An index equal to the count appends: ten drums plus the first insert make 11.
  EXPECT_TRUE(kit.insert(11, last));
  EXPECT_EQ(12, kit.count());
  EXPECT_EQ(0, kit.indexOf(first));
  EXPECT_EQ(11, kit.indexOf(last));
  EXPECT_STREQ("Bass Drum", kit.at(1)->name.text());
  EXPECT_TRUE(kit.remove(0));
  // Removing index 0 moves each later entry down by one, so this one goes from 11 to 10.
  EXPECT_EQ(10, kit.indexOf(last));
  EXPECT_STREQ("Bass Drum", kit.at(0)->name.text());
  EXPECT_TRUE(kit.deleteAll());
  EXPECT_EQ(0, kit.count());
}

}  // namespace
