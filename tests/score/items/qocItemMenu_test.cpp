#include <gtest/gtest.h>

#include "qocItem.h"
#include "qocItemMenu.h"
#include "qocItemMenuEntry.h"

namespace {

// Counts the deletions of items and entries, so a test sees what an owner
// really deleted.
struct MenuDeletions {
  int items = 0;
  int entries = 0;
};

class MenuCountedItem : public qocItem {
public:
  explicit MenuCountedItem(MenuDeletions* d) : deletions(d) {}
  ~MenuCountedItem() override { ++deletions->items; }
  MenuDeletions* deletions;
};

class MenuCountedEntry : public qocItemMenuEntry {
public:
  explicit MenuCountedEntry(MenuDeletions* d) : deletions(d) {}
  ~MenuCountedEntry() override { ++deletions->entries; }
  MenuDeletions* deletions;
};

// A menu with n entries, each holding a counted item; entry i sits in
// cell (i, 2 * i).
void fillMenu(qocItemMenu& menu, int n, MenuDeletions* d) {
  for (int i = 0; i < n; ++i) {
    MenuCountedEntry* entry = new MenuCountedEntry(d);
    entry->column = i;
    entry->row = 2 * i;
    entry->item = new MenuCountedItem(d);
    menu.entries.append(entry);
  }
}

TEST(qocItemMenuEntry, NewEntryIsCellZeroWithoutItem) {
  qocItemMenuEntry entry;
  EXPECT_EQ(entry.column, 0);
  EXPECT_EQ(entry.row, 0);
  EXPECT_EQ(entry.item, nullptr);
}

TEST(qocItemMenuEntry, ClearDeletesTheItemOnceAndKeepsTheCell) {
  MenuDeletions d;
  qocItemMenuEntry entry;
  entry.column = 3;
  entry.row = 4;
  entry.item = new MenuCountedItem(&d);
  EXPECT_TRUE(entry.clear());
  EXPECT_EQ(d.items, 1);
  EXPECT_EQ(entry.item, nullptr);
  EXPECT_EQ(entry.column, 3);
  EXPECT_EQ(entry.row, 4);
  // A second clear finds nothing to delete.
  EXPECT_TRUE(entry.clear());
  EXPECT_EQ(d.items, 1);
}

TEST(qocItemMenuEntry, DestroyingAnEntryDeletesItsItem) {
  MenuDeletions d;
  {
    qocItemMenuEntry entry;
    entry.item = new MenuCountedItem(&d);
  }
  EXPECT_EQ(d.items, 1);
}

TEST(qocItemMenu, NewMenuHasDefaultCellsAndGrid) {
  qocItemMenu menu;
  EXPECT_STREQ(menu.id.text(), "");
  EXPECT_STREQ(menu.name.text(), "");
  EXPECT_EQ(menu.cellSize.width, 30);
  EXPECT_EQ(menu.cellSize.height, 30);
  EXPECT_EQ(menu.grid.width, 6);
  EXPECT_EQ(menu.grid.height, 8);
  EXPECT_EQ(menu.entries.count(), 0);
}

TEST(qocItemMenu, ClearDeletesEveryEntryAndItsItem) {
  MenuDeletions d;
  qocItemMenu menu;
  menu.id = "keys";
  menu.name = "K";
  menu.grid.set(2, 3);
  fillMenu(menu, 3, &d);
  // An entry whose item is already gone is deleted too.
  MenuCountedEntry* empty = new MenuCountedEntry(&d);
  menu.entries.append(empty);

  EXPECT_TRUE(menu.clear());
  EXPECT_EQ(menu.entries.count(), 0);
  EXPECT_EQ(d.entries, 4);
  EXPECT_EQ(d.items, 3);
  // Clearing empties the entries only: the header stays.
  EXPECT_STREQ(menu.id.text(), "keys");
  EXPECT_STREQ(menu.name.text(), "K");
  EXPECT_EQ(menu.grid.width, 2);
  EXPECT_EQ(menu.grid.height, 3);

  // The menu stays usable after a clear.
  fillMenu(menu, 1, &d);
  EXPECT_EQ(menu.entries.count(), 1);
  EXPECT_TRUE(menu.clear());
  EXPECT_EQ(d.entries, 5);
  EXPECT_EQ(d.items, 4);
}

TEST(qocItemMenu, DestroyingAMenuDeletesItsEntriesAndItems) {
  MenuDeletions d;
  {
    qocItemMenu menu;
    fillMenu(menu, 2, &d);
  }
  EXPECT_EQ(d.entries, 2);
  EXPECT_EQ(d.items, 2);
}

TEST(qocItemMenu, ClearOfAnEmptyMenuIsTrue) {
  qocItemMenu menu;
  EXPECT_TRUE(menu.clear());
  EXPECT_EQ(menu.entries.count(), 0);
}

}  // namespace
