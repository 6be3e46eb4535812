/*
 * Checks the loading of a menu text file into menus, entries and the items they hold, and the
 * deletion of that tree. A header line gives a menu its id, name and sizes, and each body line
 * gives a cell and, after the semicolon, an item text for the factory. The fixture therefore needs
 * both global services, path and factory, before a test body runs.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>

#include "../../base/core/qoTraceCapture.h"
#include "qoaPath.h"
#include "qocItem.h"
#include "qocItemFactory.h"
#include "qocItemMenu.h"
#include "qocItemMenuEntry.h"
#include "qocItemMenuList.h"
#include "qocItemTempo.h"

namespace {

// Counts across objects, so a test has to reset it before it starts counting.
int g_menuListDeleted = 0;

// Counts its deletions.
class MenuListCountedItem : public qocItem {
 public:
  ~MenuListCountedItem() override { ++g_menuListDeleted; }
};

// The menu file lies in a home folder of its own, set as the path
// service's; the item factory makes the entries' items.
class qocItemMenuListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    // Static because each test gets a fresh fixture object. Together with the process id it keeps
    // the folder names of tests and of parallel runs apart.
    static int serial = 0;
    home = std::string(temp) + "qocItemMenuListTest_" + std::to_string(GetCurrentProcessId()) + "_" +
           std::to_string(++serial);
    CreateDirectoryA(home.c_str(), nullptr);
    CreateDirectoryA((home + "\\setting").c_str(), nullptr);
    ASSERT_TRUE(qoaPath::createGlobal());
    // Must be set before the path is asked for, as the menu file is to lie below this folder.
    qoaPath::instance()->homeFolder = home.c_str();
    path = qoaPath::instance()->path(11, "menu.txt", false).text();
    ASSERT_TRUE(qocItemFactory::createGlobal());
  }
  // Undoes the setup from the inside out. RemoveDirectoryA removes empty folders only, so the file
  // goes first, then the setting folder, then the home folder.
  void TearDown() override {
    qocItemFactory::destroyGlobal();
    qoaPath::destroyGlobal();
    DeleteFileA(path.c_str());
    RemoveDirectoryA((home + "\\setting").c_str());
    RemoveDirectoryA(home.c_str());
  }

  void writeMenuFile(const std::string& bytes) {
    // Binary mode keeps the line ends as the test wrote them, so both CR LF and plain LF files can
    // be tried.
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
  }

  std::string home;
  std::string path;
};

// The header's wx and wy become the cell size, 40 by 36, and cx and cy the grid, 5 by 3. In the
// body, ix and iy become column 1 and row 2.
TEST_F(qocItemMenuListTest, OneEntryAtItsCellHoldingANote) {
  writeMenuFile(
      "menu\tnotes\tname=音符\twx=40\twy=36\tcx=5\tcy=3\t;\r\n"
      "{\r\n"
      "\tix=1\tiy=2\t;\tnote\r\n"
      "}\r\n");
  qocItemMenuList list;
  ASSERT_TRUE(list.load(path.c_str()));
  ASSERT_EQ(list.menus.count(), 1);
  qocItemMenu* menu = list.menus.get(0);
  EXPECT_STREQ(menu->id.text(), "notes");
  EXPECT_STREQ(menu->name.text(), "音符");
  EXPECT_EQ(menu->cellSize.width, 40);
  EXPECT_EQ(menu->cellSize.height, 36);
  EXPECT_EQ(menu->grid.width, 5);
  EXPECT_EQ(menu->grid.height, 3);
  ASSERT_EQ(menu->entries.count(), 1);
  qocItemMenuEntry* entry = menu->entries.get(0);
  EXPECT_EQ(entry->column, 1);
  EXPECT_EQ(entry->row, 2);
  ASSERT_NE(entry->item, nullptr);
  EXPECT_TRUE(entry->item->isNote());
}

TEST_F(qocItemMenuListTest, MenuWithoutClosingBraceEndsAtTheFileEnd) {
  writeMenuFile(
      "# a comment line is no menu\n"
      "menu\tfirst\tname=A\n"
      "{\n"
      "ix=0\tiy=0\t;\ttempo\tname=Allegro\ttempo=140\n"
      "}\n"
      "menu\tsecond\n"
      "{\n"
      "ix=3\tiy=1\t;\tnote\n"
      "ix=4\tiy=1\t;\tno.such.item\n"
      "ix=5\tiy=1\t;\n"
      "\t\tix\t=\t6\tiy\t=\t2\t;\trest\n");
  qocItemMenuList list;
  ASSERT_TRUE(list.load(path.c_str()));
  ASSERT_EQ(list.menus.count(), 2);
  // Defaults where the header gives no size.
  qocItemMenu* first = list.menus.get(0);
  EXPECT_EQ(first->cellSize.width, 30);
  EXPECT_EQ(first->cellSize.height, 30);
  EXPECT_EQ(first->grid.width, 6);
  EXPECT_EQ(first->grid.height, 8);
  ASSERT_EQ(first->entries.count(), 1);
  // The item text keeps its TABs.
  qocItemTempo* tempo = dynamic_cast<qocItemTempo*>(first->entries.get(0)->item);
  ASSERT_NE(tempo, nullptr);
  EXPECT_STREQ(tempo->name.text(), "Allegro");
  EXPECT_EQ(tempo->tempo, 140);

  // Entries whose item text makes no item are dropped; a pair may be
  // written as three fields.
  qocItemMenu* second = list.menus.get(1);
  EXPECT_STREQ(second->id.text(), "second");
  // Four lines stand in this body, but the unknown type at ix=4 and the empty item text at ix=5
  // are dropped. The entry at index 1 is thus the one with ix=6.
  ASSERT_EQ(second->entries.count(), 2);
  EXPECT_EQ(second->entries.get(0)->column, 3);
  EXPECT_EQ(second->entries.get(1)->column, 6);
  EXPECT_EQ(second->entries.get(1)->row, 2);
  EXPECT_EQ(second->entries.get(1)->item->typeCode, 66);

  // Loading again starts from an empty list.
  writeMenuFile("menu\tonly\n}\n");
  ASSERT_TRUE(list.load(path.c_str()));
  ASSERT_EQ(list.menus.count(), 1);
  EXPECT_EQ(list.menus.get(0)->entries.count(), 0);
}

TEST_F(qocItemMenuListTest, ReadMenuReadsTheBodyFromTheOpenFile) {
  writeMenuFile("{\nix=2\tiy=0\t;\tnote\n}\nix=9\t;\tnote\n");
  FILE* file = fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  qocItemMenuList list;
  // The header is passed without the word "menu", and the body is read from the file's current
  // position. Reading stops at the closing brace, so the ix=9 line behind it adds no entry. The
  // file stays open for the caller to close.
  EXPECT_TRUE(list.readMenu(file, "keys\tname=K\tcx=2"));
  fclose(file);
  ASSERT_EQ(list.menus.count(), 1);
  EXPECT_STREQ(list.menus.get(0)->name.text(), "K");
  EXPECT_EQ(list.menus.get(0)->grid.width, 2);
  ASSERT_EQ(list.menus.get(0)->entries.count(), 1);
  EXPECT_EQ(list.menus.get(0)->entries.get(0)->column, 2);
}

TEST_F(qocItemMenuListTest, MissingFileIsLoggedAndClearingDeletesEverything) {
  writeMenuFile("menu\tm\n{\nix=1\t;\tnote\n}\n");
  qocItemMenuList list;
  ASSERT_TRUE(list.load(path.c_str()));
  ASSERT_EQ(list.menus.count(), 1);
  // Created after the successful load, so the first message belongs to the load that fails.
  qoTraceCapture log;
  EXPECT_FALSE(list.load((home + "\\none.txt").c_str()));
  // The list held one menu before this call: a load that fails still empties it.
  EXPECT_EQ(list.menus.count(), 0);
  ASSERT_FALSE(log.messages().empty());
  EXPECT_EQ(log.messages()[0], "E:qocItemMenuList:1");

  qocItemMenuEntry entry;
  EXPECT_EQ(entry.column, 0);
  EXPECT_EQ(entry.row, 0);
  entry.item = new qocItemTempo();
  EXPECT_TRUE(entry.clear());
  EXPECT_EQ(entry.item, nullptr);

  g_menuListDeleted = 0;
  qocItemMenu menu;
  for (int i = 0; i < 2; ++i) {
    qocItemMenuEntry* held = new qocItemMenuEntry();
    // The entry takes over the item and the menu takes over the entry, so nothing here is deleted
    // by hand. Clearing the menu has to reach both items through two levels.
    held->item = new MenuListCountedItem();
    menu.entries.append(held);
  }
  EXPECT_TRUE(menu.clear());
  EXPECT_EQ(menu.entries.count(), 0);
  EXPECT_EQ(g_menuListDeleted, 2);
}

}  // namespace
