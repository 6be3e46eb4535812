/*
 * Exercises a tabbed symbol menu through its own methods and through real window messages. The
 * tests cover the default entries, menu names taken from paths, the layout of tabs and cells, hit
 * testing, hovering, and the exchange of items with an edit manager. The LaidOutMenu fixture
 * supplies a small menu whose pixel positions are known, so tests can aim at fixed coordinates.
 * Globals and replaced instances are put back at the end of a test because they are reached
 * through static accessors. The last test checks the switch object alone, without a menu.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "imgData.h"
#include "qoaPath.h"
#include "qocEditMgr.h"
#include "qocItem.h"
#include "qocItemFactory.h"
#include "qocMainSw.h"
#include "qocMainSwHost.h"
#include "qocUserMenu.h"
#include "qocUserMenuButton.h"
#include "qocUserMenuEvent.h"
#include "qocUserMenuFileChooser.h"
#include "qocUserMenuFramedFace.h"
#include "qocUserMenuGroup.h"
#include "qocUserMenuLabel.h"
#include "qocUserMenuSymbolFace.h"
#include "qoWin.h"

namespace {

// An item whose glyph is a box of a known size.
class MenuBoxItem : public qocItem {
public:
  // Later tests look for type code 47 to recognise a copy of this item after it has passed through
  // the edit manager.
  explicit MenuBoxItem(int w) : boxWidth(w) { typeCode = 47; }
  qocItem* clone() const override {
    MenuBoxItem* copy = new MenuBoxItem(boxWidth);
    copy->copyFrom(*this);
    return copy;
  }
  // Two opposite corners span the box, from (0, 0) to (boxWidth, 10). The font argument is
  // ignored, so the size depends on no font.
  bool drawWithFont(imgData& drawing, qocDrawFontBase*) override {
    drawing.extendBox(0, 0);
    drawing.extendBox(boxWidth, 10);
    return true;
  }
  int boxWidth;
};

TEST(qocUserMenu, TheDefaultMenuHas25GroupsAnd281CellsWithNoteOpen) {
  ASSERT_TRUE(qocItemFactory::createGlobal());
  qocUserMenu menu;
  // A group added beforehand shows whether buildDefault starts from an emptied menu: looking up
  // "old" has to fail later.
  menu.addGroup("old", "old");
  ASSERT_TRUE(menu.buildDefault());

  qocUserMenuEntryList groups;
  ASSERT_TRUE(menu.collectGroups(groups));
  ASSERT_EQ(groups.count(), 25);
  // Three head entries, 25 groups and two tail entries make 30, so the groups sit at indexes 3 to
  // 27 and the tail at 28 and 29.
  EXPECT_EQ(menu.entries.count(), 3 + 25 + 2);
  EXPECT_EQ(menu.groupsStart(), 3);
  int cells = 0, items = 0;
  for (int i = 0; i < groups.count(); ++i) {
    qocUserMenuGroup* group = static_cast<qocUserMenuGroup*>(groups.get(i));
    cells += group->cells.count();
    for (int c = 0; c < group->cells.count(); ++c) {
      qocUserMenuFace* cell = group->cellAt(c);
      // This check must precede the static_cast below, which is valid only for a symbol face.
      ASSERT_EQ(cell->kind, qocUserMenuFace::kSymbol);
      if (static_cast<qocUserMenuSymbolFace*>(cell)->item) ++items;
    }
  }
  EXPECT_EQ(cells, 281);
  // Equal to the cell count, so no default cell is empty.
  EXPECT_EQ(items, 281);
  ASSERT_NE(menu.currentGroup, nullptr);
  EXPECT_EQ(menu.currentGroup->groupKey, "note");
  EXPECT_EQ(menu.currentGroup->label, "臨時/音符/休符");
  EXPECT_EQ(menu.currentGroup->cells.count(), 26);
  EXPECT_EQ(menu.findGroup("old"), nullptr);  // cleared first

  struct Case { const char* key; const char* label; int width; int cells; } cases[] = {
      {"clef", "音部", 60, 8},     {"part.key", "調号", 50, 15}, {"tai", "ﾀｲ/ｽﾗｰ", 20, 9},
      {"trans2", "Ⅱ", 20, 9},     {"tempo3", "Ⅲ", 20, 6},      {"jump", "ｼﾞｬﾝﾌﾟ", 20, 17},
      {"pr", "印刷", 20, 9}};
  for (const Case& c : cases) {
    qocUserMenuGroup* group = menu.findGroup(c.key);
    ASSERT_NE(group, nullptr) << c.key;
    EXPECT_EQ(group->label, c.label) << c.key;
    EXPECT_EQ(group->cellWidth, c.width) << c.key;
    EXPECT_EQ(group->cells.count(), c.cells) << c.key;
  }
  // The key signatures run from 0 up to 7 sharps, then 1 to 7 flats.
  qocUserMenuSymbolFace* sevenFlats =
      static_cast<qocUserMenuSymbolFace*>(menu.findGroup("part.key")->cellAt(14));
  // Cell 14 is the last of 15: cell 0 has no accidentals, cells 1 to 7 hold the sharps and cells 8
  // to 14 the flats.
  ASSERT_NE(sevenFlats->item, nullptr);
  EXPECT_EQ(sevenFlats->item->typeCode, 58);

  // Head and tail.
  EXPECT_EQ(menu.entryAt(0), menu.fileChooser());
  EXPECT_EQ(static_cast<qocUserMenuFileChooser*>(menu.entryAt(0))->title, "default");
  qocUserMenuEntry* save = menu.findButton(qocUserMenu::kSaveCommand);
  EXPECT_EQ(save, menu.entryAt(1));
  EXPECT_EQ(save->kind, qocUserMenuEntry::kSaveButton);
  EXPECT_EQ(static_cast<qocUserMenuButton*>(save)->fixedWidth, 20);
  EXPECT_EQ(menu.entryAt(2)->kind, qocUserMenuEntry::kSeparator);
  EXPECT_EQ(menu.entryAt(28)->kind, qocUserMenuEntry::kSeparator);
  ASSERT_EQ(menu.entryAt(29)->kind, qocUserMenuEntry::kLabel);
  EXPECT_EQ(static_cast<qocUserMenuLabel*>(menu.entryAt(29))->text, "※ 楽譜右クリックも推奨");
  EXPECT_EQ(menu.entryAt(30), nullptr);
  // The argument is a command number, not an index: entry 1 is the save button, yet searching for
  // 1 finds nothing.
  EXPECT_EQ(menu.findButton(1), nullptr);
  qocItemFactory::destroyGlobal();
}

TEST(qocUserMenu, NamesMenusByTheirPathBelowTheMenuFolder) {
  ASSERT_TRUE(qoaPath::createGlobal());
  // The menu folder is derived from this one, giving C:\home\menu for the paths below.
  qoaPath::instance()->homeFolder = "C:\\home";
  qocUserMenu menu;
  // Below the menu folder, the name is the relative path with slashes and without the extension;
  // outside it, only the file title remains. Protection needs a first folder spelled exactly Pro,
  // at any depth below it, so neither "pro" nor a file called Pro.qommenu qualifies.
  struct Case { const char* path; const char* name; bool isProtected; } cases[] = {
      {"C:\\home\\menu\\Pro\\a.qommenu", "Pro/a", true},
      {"C:\\home\\menu\\pro\\a.qommenu", "pro/a", false},
      {"C:\\home\\menu\\x\\y.z\\b.qommenu", "x/y.z/b", false},
      {"C:\\home\\menu\\Pro\\deep\\b.qommenu", "Pro/deep/b", true},
      // 表 ends in the byte 0x5C, which is no folder separator here.
      {"C:\\home\\menu\\表\\c.qommenu", "表/c", false},
      {"C:\\home\\menu\\Pro.qommenu", "Pro", false},
      {"C:\\home\\menu\\my.qommenu", "my", false},
      {"D:\\elsewhere\\Pro\\d.qommenu", "d", false},
      {"C:\\HOME\\menu\\Pro\\e.qommenu", "e", false},  // letter case counts
      {"C:\\home\\menu", "menu", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(menu.menuName(c.path), c.name) << c.path;
    EXPECT_EQ(menu.isProtectedPath(c.path), c.isProtected) << c.path;
  }
  EXPECT_EQ(menu.defaultPath(), "C:\\home\\menu\\default.qommenu");
  // currentPath has not been set yet, and that state counts as protected; afterwards the answer
  // follows the path.
  EXPECT_TRUE(menu.isCurrentProtected());  // the default menu
  menu.currentPath = "C:\\home\\menu\\mine.qommenu";
  EXPECT_FALSE(menu.isCurrentProtected());
  menu.currentPath = "C:\\home\\menu\\Pro\\mine.qommenu";
  EXPECT_TRUE(menu.isCurrentProtected());
  qoaPath::destroyGlobal();
}

// Head, groups "a" (one cell 10 wide, a separator, an empty cell) and "b",
// tail; laid out without a drawing, so texts measure 0.
class LaidOutMenu : public ::testing::Test {
protected:
  // The order matters: all entries exist before init and layout give them positions, and group a's
  // cells are laid out once it is the open group. The 24 and 40 given to init are the heights the
  // tests expect for the tab row and the cell row.
  void SetUp() override {
    menu.buildHead("x");
    a = menu.addGroup("a", "");
    a->addItem(new MenuBoxItem(10));
    a->addCell(new qocUserMenuFramedFace());
    a->addItem(nullptr);
    b = menu.addGroup("b", "B");
    b->addItem(nullptr);
    menu.buildTail();
    menu.init(24, 40, nullptr);
    end = menu.layout(nullptr, 0, 0, 400, 24, 3);
    menu.selectGroup(a);
    a->layoutCells(40, nullptr);
  }
  qocUserMenu menu;
  qocUserMenuGroup* a = nullptr;
  qocUserMenuGroup* b = nullptr;
  // What layout returned: the x just past the last tab.
  int end = 0;
};

TEST_F(LaidOutMenu, PlacesTheTabRowAndTheCellRow) {
  // Of the width of 400, the tabs lose 4 on each side (392) and the cells 6 (388). The tab row
  // covers y 3 to 26, and the cell row starts 3 below its end, at 30.
  EXPECT_EQ(menu.tabArea.x, 4);
  EXPECT_EQ(menu.tabArea.y, 3);
  EXPECT_EQ(menu.tabArea.width, 392);
  EXPECT_EQ(menu.tabArea.height, 24);
  EXPECT_EQ(menu.cellArea.x, 6);
  EXPECT_EQ(menu.cellArea.y, 30);
  EXPECT_EQ(menu.cellArea.width, 388);
  EXPECT_EQ(menu.cellArea.height, 40);
  // chooser 21, save 20, separator 8, groups 20 each, separator 8, label 2 x 3.
  const int lefts[] = {4, 25, 45, 53, 73, 93, 101};
  // Each left edge is the one before plus that entry's width: 4 + 21 = 25, 25 + 20 = 45, 45 + 8 =
  // 53, up to the label at 101, which ends at 107.
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(menu.entryAt(i)->rect.x, lefts[i]) << i;
    EXPECT_EQ(menu.entryAt(i)->rect.y, 3) << i;
    EXPECT_EQ(menu.entryAt(i)->rect.height, 24) << i;
  }
  EXPECT_EQ(end, 107);

  // A hidden save button takes no room and keeps its old place.
  menu.findButton(6401)->setVisible(false);
  EXPECT_EQ(menu.layout(nullptr, 0, 0, 400, 24, 3), 87);
  EXPECT_EQ(menu.entryAt(1)->rect.x, 25);
  EXPECT_EQ(menu.entryAt(2)->rect.x, 25);
  // The hidden button still has x 25, the same as the separator that moved up, so this hit shows
  // that hidden entries are passed over.
  EXPECT_EQ(menu.hitEntry(30, 10), menu.entryAt(2));
}

TEST_F(LaidOutMenu, HitsTabsWithTheRightAndBottomEdgesExcluded) {
  // Tab a covers x 53 to 72 and y 3 to 26, so (72, 26) is its last pixel while x 73 belongs to b.
  // Index -1 stands for a point that hits no entry.
  struct Case { int x, y; int index; } cases[] = {
      {53, 3, 3}, {72, 26, 3}, {73, 3, 4}, {53, 27, -1}, {3, 10, -1}, {106, 10, 6}, {107, 10, -1}};
  for (const Case& c : cases)
    EXPECT_EQ(menu.hitEntry(c.x, c.y), menu.entryAt(c.index)) << c.x << "," << c.y;
}

// clickTab and selectGroupByName answer true just when the open group changes, so naming the open
// group is as fruitless as naming an unknown one.
TEST_F(LaidOutMenu, OpensOnlyAnotherGroupTab) {
  EXPECT_FALSE(menu.clickTab(60, 10));  // "a" is open
  EXPECT_FALSE(menu.clickTab(48, 10));  // separator
  EXPECT_FALSE(menu.clickTab(103, 10));  // label
  EXPECT_FALSE(menu.clickTab(300, 10));  // nothing
  EXPECT_EQ(menu.currentGroup, a);
  EXPECT_TRUE(menu.clickTab(80, 10));
  EXPECT_EQ(menu.currentGroup, b);
  EXPECT_FALSE(menu.selectGroupByName("b"));
  EXPECT_FALSE(menu.selectGroupByName("none"));
  EXPECT_TRUE(menu.selectGroupByName("a"));

  // The arguments are window, x, y, button and the double click flag. Group a was reopened just
  // above, so x 60 is the open tab again and the press answers 0.
  qocUserMenuEvent onOpenTab(nullptr, 60, 10, 1, false);
  EXPECT_EQ(menu.mouseDown(onOpenTab), 0);
  qocUserMenuEvent onSeparator(nullptr, 48, 10, 1, false);
  EXPECT_EQ(menu.mouseDown(onSeparator), 0);
  qocUserMenuEvent onOtherTab(nullptr, 80, 10, 1, false);
  EXPECT_EQ(menu.mouseDown(onOtherTab), 1);
  EXPECT_EQ(menu.currentGroup, b);
  // Opening a tab starts no held press, so no release has to follow.
  EXPECT_FALSE(menu.pressing);
}

TEST_F(LaidOutMenu, PicksCellsOfTheOpenGroupByKind) {
  // Cells of "a" from the cell area's x 6: 0..39, separator 40..47, 48..87.
  EXPECT_TRUE(menu.pickCell(6 + 5, 40, 1));
  EXPECT_EQ(a->selectedCell, a->cellAt(0));
  EXPECT_FALSE(menu.pickCell(6 + 42, 40, 1));  // a separator, not a symbol
  EXPECT_EQ(a->selectedCell, a->cellAt(0));
  // A last argument of 0 accepts a cell of another kind, while 1 demands a symbol. The refused
  // separator above left the old selection alone; the miss below clears it.
  EXPECT_TRUE(menu.pickCell(6 + 42, 40, 0));
  EXPECT_EQ(a->selectedCell, a->cellAt(1));
  EXPECT_FALSE(menu.pickCell(6 + 300, 40, 1));  // no cell there
  EXPECT_EQ(a->selectedCell, nullptr);
  // With no group open there are no cells to hit, even at a point that held one before.
  menu.selectGroup(nullptr);
  EXPECT_FALSE(menu.pickCell(6 + 5, 40, 0));
}

TEST_F(LaidOutMenu, ForgetsTheHoveredCellWhenItsGroupGoes) {
  qocUserMenuEvent over(nullptr, 6 + 5, 40, 0, false);
  EXPECT_EQ(menu.mouseMove(over), 0);
  EXPECT_EQ(menu.hoverCell, a->cellAt(0));
  // y 20 lies in the tab row, above the cell area that starts at 30.
  qocUserMenuEvent outside(nullptr, 6 + 5, 20, 0, false);
  menu.mouseMove(outside);
  EXPECT_EQ(menu.hoverCell, nullptr);

  menu.mouseMove(over);
  ASSERT_NE(menu.hoverCell, nullptr);
  EXPECT_TRUE(menu.selectGroup(b));
  EXPECT_EQ(menu.hoverCell, nullptr);

  menu.selectGroup(a);
  menu.mouseMove(over);
  ASSERT_NE(menu.hoverCell, nullptr);
  // clear empties the entries, so a hoverCell or currentGroup kept past it would point at
  // something the menu no longer holds.
  EXPECT_TRUE(menu.clear());
  EXPECT_EQ(menu.hoverCell, nullptr);
  EXPECT_EQ(menu.currentGroup, nullptr);
  EXPECT_EQ(menu.entries.count(), 0);
}

TEST_F(LaidOutMenu, HandsClonesToAndFromTheEditManager) {
  qocEditMgr editor;
  // setInstance returns the previous manager. It must be put back before this local one goes out
  // of scope.
  qocEditMgr* before = qocEditMgr::setInstance(&editor);
  qocUserMenuSymbolFace* boxCell = static_cast<qocUserMenuSymbolFace*>(a->cellAt(0));
  qocUserMenuSymbolFace* emptyCell = static_cast<qocUserMenuSymbolFace*>(a->cellAt(2));

  EXPECT_FALSE(menu.useSelectedCell());  // nothing selected
  a->selectedCell = boxCell;
  ASSERT_TRUE(menu.useSelectedCell());
  ASSERT_NE(editor.inputItem(), nullptr);
  // A different address with the same type code shows that the manager holds a copy, not the
  // cell's own item.
  EXPECT_NE(editor.inputItem(), boxCell->item);
  EXPECT_EQ(editor.inputItem()->typeCode, 47);
  EXPECT_EQ(editor.mode, 1);

  // The empty cell takes a copy of the input item; using it again works.
  a->selectedCell = emptyCell;
  // An empty cell has no item to hand over, so the input item from before stays and can be
  // captured next.
  EXPECT_FALSE(menu.useSelectedCell());
  ASSERT_TRUE(menu.captureIntoSelectedCell());
  ASSERT_NE(emptyCell->item, nullptr);
  EXPECT_NE(emptyCell->item, editor.inputItem());
  EXPECT_EQ(emptyCell->item->spanRows, 0);
  // With no input item the cell is emptied.
  editor.setInputItem(nullptr);
  // The mode follows the input item: 1 while there is one, 0 without.
  EXPECT_EQ(editor.mode, 0);
  ASSERT_TRUE(menu.captureIntoSelectedCell());
  EXPECT_EQ(emptyCell->item, nullptr);
  // A separator takes nothing.
  a->selectedCell = a->cellAt(1);
  EXPECT_FALSE(menu.captureIntoSelectedCell());
  EXPECT_FALSE(menu.useSelectedCell());
  qocEditMgr::setInstance(before);
}

// The main window's switch handling as the palette reaches it.
class SwitchHost : public qocMainSwHost {
public:
  // Passes the request to the switch object, with any nonzero value meaning on. The count shows
  // whether a change came through the host.
  bool applySwitch(int id, int value) override {
    ++calls;
    return qocMainSw::instance()->setOn(id, value != 0);
  }
  int calls = 0;
};

// A palette window that hands its mouse to the menu as the palette does.
class MenuWin : public qoWin {
public:
  // The width is the 400 the fixture laid the menu out for, and the height of 116 covers the cell
  // row, which ends at y 70.
  explicit MenuWin(qocUserMenu& target) : menu(target) {
    style = WS_POPUP;
    storedPosition.set(30, 30);
    storedSize.set(400, 116);
  }
  bool onButtonDown(int x, int y, int button, int) override {
    qocUserMenuEvent event(this, x, y, button, false);
    lastResult = menu.mouseDown(event);
    return true;
  }
  // Windows sends this message in place of the second button-down, so it goes to mouseDown too,
  // with the flag set.
  bool onDoubleClick(int x, int y, int button, int) override {
    qocUserMenuEvent event(this, x, y, button, true);
    lastResult = menu.mouseDown(event);
    return true;
  }
  bool onButtonUp(int x, int y, int button, int) override {
    qocUserMenuEvent event(this, x, y, button, false);
    lastResult = menu.mouseUp(event);
    return true;
  }
  qocUserMenu& menu;
  // Starts at -1, which no test expects as an answer, so a message that never reached the menu
  // stands out.
  int lastResult = -1;
};

// Handles what is queued and returns without waiting for more.
void pumpMenuMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

TEST_F(LaidOutMenu, ADoubleClickSwitchesTheEditToolOnWithoutCapture) {
  ASSERT_TRUE(qocMainSw::createGlobal());
  SwitchHost host;
  qocMainSwHost* previousHost = qocMainSwHost::setInstance(&host);
  qocEditMgr editor;
  qocEditMgr* previousEditor = qocEditMgr::setInstance(&editor);
  MenuWin window(menu);
  ASSERT_TRUE(window.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
  pumpMenuMessages();
  LPARAM onBox = MAKELPARAM(6 + 5, 40);

  EXPECT_FALSE(qocMainSw::instance()->isOn(6));
  // SendMessage returns after the window procedure has run, so the results can be read at once.
  SendMessageA(window.hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, onBox);
  EXPECT_EQ(window.lastResult, 1);
  EXPECT_TRUE(qocMainSw::instance()->isOn(6));
  EXPECT_EQ(host.calls, 1);
  EXPECT_FALSE(menu.pressing);
  EXPECT_NE(GetCapture(), window.hwnd);
  ASSERT_NE(editor.inputItem(), nullptr);
  EXPECT_EQ(editor.inputItem()->typeCode, 47);

  // A single press holds the mouse until it is released.
  qocMainSw::instance()->setOn(6, false);
  SendMessageA(window.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, onBox);
  EXPECT_EQ(window.lastResult, 1);
  EXPECT_TRUE(menu.pressing);
  EXPECT_EQ(GetCapture(), window.hwnd);
  EXPECT_FALSE(qocMainSw::instance()->isOn(6));
  SendMessageA(window.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, onBox);
  EXPECT_EQ(window.lastResult, 0);  // a press while one is held
  SendMessageA(window.hwnd, WM_LBUTTONUP, 0, onBox);
  EXPECT_EQ(window.lastResult, 1);
  EXPECT_FALSE(menu.pressing);
  EXPECT_NE(GetCapture(), window.hwnd);
  // No press is held any more, so a second release answers 0.
  SendMessageA(window.hwnd, WM_LBUTTONUP, 0, onBox);
  EXPECT_EQ(window.lastResult, 0);

  // A press on the separator cell is not the menu's.
  SendMessageA(window.hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(6 + 42, 40));
  EXPECT_EQ(window.lastResult, 0);
  EXPECT_FALSE(qocMainSw::instance()->isOn(6));
  // Still 1: setOn(6, false) above went straight to the switch object, not through the host.
  EXPECT_EQ(host.calls, 1);

  DestroyWindow(window.hwnd);
  pumpMenuMessages();
  qocEditMgr::setInstance(previousEditor);
  qocMainSwHost::setInstance(previousHost);
  qocMainSw::destroyGlobal();
}

TEST(qocMainSw, StartsWithListAndPaletteOnAndKeepsToolBoxAndListApart) {
  qocMainSw switches;
  // Of the ids 0 to 12, only 3 and 8 start switched on.
  for (int id = 0; id <= 12; ++id) EXPECT_EQ(switches.isOn(id), id == 3 || id == 8) << id;
  switches.setOn(7, true);
  EXPECT_TRUE(switches.isOn(7));
  switches.setOn(11, true);
  EXPECT_TRUE(switches.isOn(11));
  EXPECT_FALSE(switches.isOn(7));
  // Switch 12 reads off even right after being switched on.
  switches.setOn(12, true);
  EXPECT_FALSE(switches.isOn(12));
  switches.setOn(6, true);
  switches.setOn(6, false);
  EXPECT_FALSE(switches.isOn(6));
}

}  // namespace
