/*
 * Exercises the user menu's file chooser, label and buttons against real folders, bitmaps and
 * windows. The fixture builds a small menu folder under the temp path and points the path service
 * there, so the chooser's rows, title and selection can be followed from fillList to setCurrent.
 * Drawing tests paint into a bitmap and read its pixels back. Click tests need a real window,
 * because a button posts its command to it and the chooser opens its list relative to it.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "qoaPath.h"
#include "qocUserMenu.h"
#include "qocUserMenuButton.h"
#include "qocUserMenuEvent.h"
#include "qocUserMenuFileChooser.h"
#include "qocUserMenuLabel.h"
#include "qoWin.h"

namespace {

// Makes an empty file, replacing one left from an earlier run; the chooser lists files by name, so
// no content is needed. A failed ASSERT returns from this helper alone, and the caller goes on
// with the test marked as failed.
void writeFile(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
  CloseHandle(file);
}

// A home folder whose user-menu folder holds a few menu files.
class ChooserTest : public ::testing::Test {
protected:
  void SetUp() override {
    char temp[MAX_PATH];
    ASSERT_GT(GetTempPathA(MAX_PATH, temp), 0u);
    // GetTempPathA returns a path that ends in a backslash, so the folder name is appended
    // directly. The process id keeps test processes that run side by side out of each other's
    // files.
    home = std::string(temp) + "qocUserMenuFileChooser_" + std::to_string(GetCurrentProcessId());
    menu = home + "\\menu";
    // The results are not checked, as a folder left from before serves just as well. Each parent
    // has to be made before its children.
    CreateDirectoryA(home.c_str(), nullptr);
    CreateDirectoryA(menu.c_str(), nullptr);
    CreateDirectoryA((menu + "\\Pro").c_str(), nullptr);
    CreateDirectoryA((menu + "\\a").c_str(), nullptr);
    writeFile(menu + "\\b.qommenu");
    writeFile(menu + "\\default.qommenu");
    writeFile(menu + "\\Pro\\p.qommenu");
    // The capital extension must be matched like the small one, while x.txt must get no row.
    writeFile(menu + "\\a\\c.QOMMENU");
    writeFile(menu + "\\x.txt");
    ASSERT_TRUE(qoaPath::createGlobal());
    qoaPath::instance()->homeFolder = home.c_str();
    ASSERT_TRUE(qocUserMenu::createGlobal());
  }
  void TearDown() override {
    // RemoveDirectoryA fails on a folder that is not empty, so the files go first, then the
    // subfolders, then their parents. A file added in SetUp has to be added here as well.
    const char* files[] = {"\\b.qommenu", "\\default.qommenu", "\\Pro\\p.qommenu",
                           "\\a\\c.QOMMENU", "\\x.txt"};
    for (const char* f : files) DeleteFileA((menu + f).c_str());
    RemoveDirectoryA((menu + "\\Pro").c_str());
    RemoveDirectoryA((menu + "\\a").c_str());
    RemoveDirectoryA(menu.c_str());
    RemoveDirectoryA(home.c_str());
    qocUserMenu::destroyGlobal();
    qoaPath::destroyGlobal();
  }
  std::string home;
  std::string menu;
};

TEST_F(ChooserTest, ListsDefaultOnceThenTheMenuFilesInByteOrder) {
  qocUserMenuFileChooser chooser("default");
  // A row from before, which fillList has to clear; otherwise the count below would be 5.
  chooser.dropList.choices.add("stale", "x", 0);
  ASSERT_TRUE(chooser.fillList());
  qoChoiceList& rows = chooser.dropList.choices;
  ASSERT_EQ(rows.count(), 4);
  EXPECT_EQ(rows.labelAt(0), "default");
  EXPECT_EQ(rows.valueAt(0), "");
  // "Pro" (0x50) sorts before "a" and "b"; default.qommenu gets no row.
  EXPECT_EQ(rows.labelAt(1), "Pro/p");
  EXPECT_EQ(rows.valueAt(1), (menu + "\\Pro\\p.qommenu").c_str());
  // A label is the path below the menu folder with a forward slash and no extension, while the
  // value keeps the full path. Rows are sorted by the whole label, so a/c comes before b although
  // it lies in a subfolder.
  EXPECT_EQ(rows.labelAt(2), "a/c");
  EXPECT_EQ(rows.labelAt(3), "b");
  EXPECT_EQ(rows.valueAt(3), (menu + "\\b.qommenu").c_str());

  EXPECT_TRUE(chooser.setCurrent((menu + "\\Pro\\p.qommenu").c_str()));
  EXPECT_EQ(chooser.title, "Pro/p");
  EXPECT_EQ(rows.selectedIndex(), 1);
  EXPECT_TRUE(chooser.setCurrent(""));
  EXPECT_EQ(chooser.title, "default");
  EXPECT_EQ(rows.selectedIndex(), 0);
}

TEST_F(ChooserTest, AnUnknownHomeListsOnlyDefault) {
  qoaPath::instance()->homeFolder = "";
  qocUserMenuFileChooser chooser("x");
  // False reports that no folder could be listed, yet the default row is still there, so the list
  // is never left empty.
  EXPECT_FALSE(chooser.fillList());
  ASSERT_EQ(chooser.dropList.choices.count(), 1);
  EXPECT_EQ(chooser.dropList.choices.labelAt(0), "default");
}

TEST(qocUserMenuFileChooser, IsItsTitlePlusTwentyOneWide) {
  qocUserMenuFileChooser chooser("");
  EXPECT_EQ(chooser.kind, qocUserMenuEntry::kFileChooser);
  EXPECT_EQ(chooser.margin, 5);
  EXPECT_EQ(chooser.arrowSize, 4);
  // Without a bitmap the title measures 0 and the fixed 21 remain. The margin passed in, 99 here
  // and 0 below, has no effect on the width.
  EXPECT_EQ(chooser.preferredWidth(nullptr, 99), 21);
  qoBitmap bitmap;
  ASSERT_TRUE(bitmap.create(100, 30));
  bitmap.setFontFace("ＭＳ Ｐゴシック", 9, 0, 0, 1);
  chooser.title = "default";
  EXPECT_EQ(chooser.preferredWidth(&bitmap, 0), bitmap.textSize("default").width + 21);
}

// Looks for one pixel of exactly this colour, since where the strokes of a text fall depends on
// the font.
bool hasColour(qoBitmap& bitmap, COLORREF colour) {
  for (int y = 0; y < bitmap.height(); ++y)
    for (int x = 0; x < bitmap.width(); ++x)
      if (bitmap.getPixel(x, y) == colour) return true;
  return false;
}

TEST(qocUserMenuFileChooser, DrawsItsTitleAndAGreyArrowAtTheRight) {
  qoBitmap bitmap;
  ASSERT_TRUE(bitmap.create(60, 24));
  bitmap.clear(RGB(255, 255, 255));
  bitmap.setFontFace("ＭＳ Ｐゴシック", 9, 0, 0, 1);
  qocUserMenuFileChooser chooser("default");
  chooser.rect.set(0, 0, 60, 24);
  EXPECT_TRUE(chooser.draw(&bitmap, RGB(0, 0, 255)));
  const COLORREF grey = RGB(128, 128, 128);
  // The point at (60 - 5 - 4, 12 + 4 - 1), one pixel wider each row up.
  EXPECT_EQ(bitmap.getPixel(51, 15), grey);
  EXPECT_NE(bitmap.getPixel(51, 16), grey);
  // Four rows above the point the arrow reaches four pixels to each side of 51, so 47..55. Column
  // 46 and row 10 lie just outside it.
  EXPECT_EQ(bitmap.getPixel(47, 11), grey);
  EXPECT_EQ(bitmap.getPixel(55, 11), grey);
  EXPECT_NE(bitmap.getPixel(46, 11), grey);
  EXPECT_NE(bitmap.getPixel(51, 10), grey);
  EXPECT_TRUE(hasColour(bitmap, RGB(0, 0, 255)));  // the title
}

TEST(qocUserMenuLabel, DrawsGreyWhateverColourIsGiven) {
  qoBitmap bitmap;
  ASSERT_TRUE(bitmap.create(200, 24));
  bitmap.clear(RGB(255, 255, 255));
  bitmap.setFontFace("ＭＳ Ｐゴシック", 9, 0, 0, 1);
  qocUserMenuLabel label("※ 楽譜右クリックも推奨", 0);
  label.rect.set(0, 0, 200, 24);
  EXPECT_TRUE(label.draw(&bitmap, RGB(255, 0, 0)));
  EXPECT_TRUE(hasColour(bitmap, RGB(150, 150, 150)));
  EXPECT_FALSE(hasColour(bitmap, RGB(255, 0, 0)));
}

TEST(qocUserMenuLabel, IsFixedOrTheTextWithMargins) {
  qocUserMenuLabel label("※ 楽譜右クリックも推奨", 0);
  // A fixed width of 0 means measured: the text is 0 wide without a bitmap, plus a margin of 3 on
  // both sides. Any other fixed width is used as it is, without margins.
  EXPECT_EQ(label.preferredWidth(nullptr, 3), 6);
  qocUserMenuLabel fixed("x", 50);
  EXPECT_EQ(fixed.preferredWidth(nullptr, 3), 50);
  qocUserMenuLabel copy("", 0);
  copy.copyFrom(&fixed);
  EXPECT_EQ(copy.text, "x");
  EXPECT_EQ(copy.fixedWidth, 50);
}

// Fills in style and place only; the window itself exists once a test calls createTopLevel.
class PaletteWin : public qoWin {
public:
  PaletteWin() {
    style = WS_POPUP;
    storedPosition.set(20, 20);
    storedSize.set(400, 120);
  }
};

void pumpMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

TEST(qocUserMenuButton, SendsItsCommandExceptOnTheRightButton) {
  PaletteWin window;
  ASSERT_TRUE(window.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
  pumpMessages();
  qocUserMenuSaveButton save(6401, nullptr, 20);
  EXPECT_EQ(save.kind, qocUserMenuEntry::kSaveButton);
  EXPECT_EQ(save.preferredWidth(nullptr, 3), 20);
  qocUserMenuEvent right(&window, 1, 1, 2, false);
  EXPECT_EQ(save.click(right), 0);
  MSG msg;
  // PeekMessage returns posted messages, so this finds a command waiting in the queue. The later
  // call uses PM_REMOVE to take the command out before the closing pump could dispatch it.
  EXPECT_FALSE(PeekMessageA(&msg, window.hwnd, WM_COMMAND, WM_COMMAND, PM_NOREMOVE));
  qocUserMenuEvent left(&window, 1, 1, 1, false);
  EXPECT_EQ(save.click(left), 1);
  ASSERT_TRUE(PeekMessageA(&msg, window.hwnd, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 6401u);
  qocUserMenuButton plain;
  EXPECT_EQ(plain.kind, qocUserMenuEntry::kButton);
  EXPECT_EQ(plain.preferredWidth(nullptr, 3), 20);
  plain.setup(7, nullptr, 33);
  EXPECT_EQ(plain.preferredWidth(nullptr, 3), 33);
  DestroyWindow(window.hwnd);
  pumpMessages();
}

TEST(qocUserMenuFileChooser, DropsItsListBelowItselfInThePalette) {
  PaletteWin window;
  ASSERT_TRUE(window.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
  pumpMessages();
  qocUserMenuFileChooser chooser("default");
  chooser.fillList();  // no path service: the row "default" only
  chooser.rect.set(4, 3, 60, 24);
  qocUserMenuEvent press(&window, 10, 10, 1, false);
  EXPECT_EQ(chooser.click(press), 1);
  ASSERT_NE(chooser.dropList.hwnd, nullptr);
  EXPECT_EQ(chooser.dropList.target, &window);
  RECT owner, list;
  GetWindowRect(window.hwnd, &owner);
  GetWindowRect(chooser.dropList.hwnd, &list);
  // A plain WS_POPUP window has no frame, so its window top is also its client top. The list
  // starts at the chooser's lower edge, 3 + 24 = 27 below it.
  EXPECT_EQ(list.top, owner.top + 3 + 24);
  // Both windows are destroyed and their messages pumped while the chooser and window objects are
  // still in scope.
  DestroyWindow(chooser.dropList.hwnd);
  pumpMessages();
  DestroyWindow(window.hwnd);
  pumpMessages();
}

}  // namespace
