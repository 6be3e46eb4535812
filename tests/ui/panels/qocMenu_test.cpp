// The palette menu model: loading its pictures, the bar it composes, and the
// answers about categories, entries and disabled marks.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "../../base/core/qoTraceCapture.h"
#include "qoBitmap.h"
#include "qoErrorNumber.h"
#include "qoMessageBox.h"
#include "qoaPath.h"
#include "qocMenu.h"

namespace {

std::vector<std::string> g_boxes;

int WINAPI answerBox(HWND, const char* text, const char*, unsigned) {
  g_boxes.push_back(text);
  return IDOK;
}

// A folder of its own below the temp folder, removed with its files.
struct TempFolder {
  TempFolder() {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    static int serial = 0;
    path = std::string(temp) + "qocMenuTest_" + std::to_string(GetCurrentProcessId()) + "_" +
           std::to_string(++serial);
    CreateDirectoryA(path.c_str(), nullptr);
  }
  ~TempFolder() {
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA((path + "\\*").c_str(), &found);
    if (h != INVALID_HANDLE_VALUE) {
      do DeleteFileA((path + "\\" + found.cFileName).c_str());
      while (FindNextFileA(h, &found));
      FindClose(h);
    }
    RemoveDirectoryA(path.c_str());
  }
  std::string file(const std::string& name) const { return path + "\\" + name; }
  std::string path;
};

// A white picture with a black box in its middle.
void writePicture(const std::string& path, int width, int height) {
  qoBitmap b;
  ASSERT_TRUE(b.create(width, height));
  b.clear(RGB(255, 255, 255));
  b.fillBox(width / 4, height / 4, width / 2, height / 2, RGB(0, 0, 0), 0);
  GdiFlush();
  ASSERT_TRUE(b.saveFile(path.c_str()));
}

class qocMenuTest : public ::testing::Test {
protected:
  void SetUp() override {
    g_boxes.clear();
    previousBox = qoMessageBoxInstall(answerBox);
    errors = qoErrorNumber::open(28, 13, "qomva", "9", "77", "230922", "");
  }
  void TearDown() override {
    qoErrorNumber::close();
    qoMessageBoxInstall(previousBox);
    qoaPath::destroyGlobal();
  }
  bool boxShows(const char* code) {
    for (const std::string& text : g_boxes)
      if (text.find(code) != std::string::npos) return true;
    return false;
  }
  qoMessageBoxFn previousBox = nullptr;
  qoErrorNumber* errors = nullptr;
};

// A missing icon or picture is reported as start-up error 8 or 9 and the
// menu answers false, leaving the end of start-up to its caller (the test
// process going on is the proof that nothing ended it).
TEST_F(qocMenuTest, MissingIconOrPictureReportsAndAnswersFalse) {
  TempFolder dir;
  qocMenu menu;
  EXPECT_FALSE(menu.addCategory(dir.path.c_str(), 1, 1000, 160, 30, 1, 5, "編集"));
  EXPECT_TRUE(boxShows("S-8"));
  EXPECT_EQ(menu.categories.count(), 0);

  g_boxes.clear();
  writePicture(dir.file("icon-1000.bmp"), 24, 24);
  EXPECT_FALSE(menu.addCategory(dir.path.c_str(), 1, 1000, 160, 30, 1, 5, "編集"));
  EXPECT_TRUE(boxShows("S-9"));
  EXPECT_FALSE(boxShows("S-8"));
  EXPECT_EQ(menu.categories.count(), 0);

  // Style 2 reads the classic picture, not the plain one.
  g_boxes.clear();
  writePicture(dir.file("menu-1000.bmp"), 160, 150);
  EXPECT_FALSE(menu.addCategory(dir.path.c_str(), 2, 1000, 160, 30, 1, 5, "編集"));
  EXPECT_TRUE(boxShows("S-9"));
  g_boxes.clear();
  EXPECT_TRUE(menu.addCategory(dir.path.c_str(), 1, 1000, 160, 30, 1, 5, "編集"));
  EXPECT_TRUE(g_boxes.empty());
  ASSERT_EQ(menu.categories.count(), 1);
  EXPECT_EQ(menu.tallestPicture, 150);
}

TEST_F(qocMenuTest, StyleZeroCreatesNothingAndReadsNoFile) {
  TempFolder dir;
  qocMenu menu;
  EXPECT_TRUE(menu.addCategory(dir.path.c_str(), 0, 2100, 160, 30, 1, 10, "グラフ"));
  EXPECT_EQ(menu.categories.count(), 0);
  EXPECT_EQ(menu.findCategory(2100), nullptr);
  EXPECT_TRUE(g_boxes.empty());
  // Its entries are still kept, and removeGraphEntries drops them.
  menu.addEntry(2100, 99, 0, 0);
  menu.addEntry(1000, 10100, 0, 0);
  EXPECT_NE(menu.findEntry(99), nullptr);
  EXPECT_TRUE(menu.removeGraphEntries());
  EXPECT_EQ(menu.findEntry(99), nullptr);
  EXPECT_NE(menu.findEntry(10100), nullptr);
}

// The face pictures load first; each missing one is its own error, and the
// build answers false without any category.
TEST_F(qocMenuTest, BuildStopsAtAMissingCheckOrFace) {
  struct Case {
    std::vector<const char*> present;
    const char* logged;
  };
  const Case cases[] = {{{}, "E:qocMenu:72"},
                        {{"check.bmp"}, "E:qocMenu:77"},
                        {{"check.bmp", "face.bmp"}, "E:qocMenu:82"}};
  for (const Case& c : cases) {
    TempFolder dir;
    for (const char* name : c.present) writePicture(dir.file(name), 16, 16);
    ASSERT_TRUE(qoaPath::createGlobal());
    qoaPath::instance()->installFolder = dir.path.c_str();
    // The palette folder is install + "\system\menu-pull"; put the files there.
    std::string pull = dir.path + "\\system\\menu-pull";
    qoaPath::instance()->files.createFolderPath(pull.c_str());
    for (const char* name : c.present)
      MoveFileA(dir.file(name).c_str(), (pull + "\\" + name).c_str());
    qoTraceCapture trace;
    qocMenu menu;
    EXPECT_FALSE(menu.build()) << c.logged;
    EXPECT_NE(trace.contents().find(c.logged), std::string::npos) << c.logged;
    EXPECT_EQ(menu.categories.count(), 0);
    for (const char* name : c.present) DeleteFileA((pull + "\\" + name).c_str());
    RemoveDirectoryA(pull.c_str());
    RemoveDirectoryA((dir.path + "\\system").c_str());
  }
}

// The staged palette folder copied into dir's "system\\menu-pull" (less
// the file left out), and the path service's install folder pointed there.
// False when the stage folder is not known.
bool copyStagedPullMenu(const TempFolder& dir, const std::string& leftOut) {
  const char* stage = getenv("QO_STAGE_DIR");
  if (!stage || !qoaPath::createGlobal()) return false;
  std::string pull = dir.path + "\\system\\menu-pull";
  qoaPath::instance()->files.createFolderPath(pull.c_str());
  qoaPath::instance()->installFolder = dir.path.c_str();
  std::string source = std::string(stage) + "\\system\\menu-pull";
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileA((source + "\\*.bmp").c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return false;
  do {
    if (leftOut != found.cFileName)
      CopyFileA((source + "\\" + found.cFileName).c_str(), (pull + "\\" + found.cFileName).c_str(),
                FALSE);
  } while (FindNextFileA(h, &found));
  FindClose(h);
  return true;
}

void removeCopy(const TempFolder& dir) {
  std::string pull = dir.path + "\\system\\menu-pull";
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileA((pull + "\\*").c_str(), &found);
  if (h != INVALID_HANDLE_VALUE) {
    do DeleteFileA((pull + "\\" + found.cFileName).c_str());
    while (FindNextFileA(h, &found));
    FindClose(h);
  }
  RemoveDirectoryA(pull.c_str());
  RemoveDirectoryA((dir.path + "\\system").c_str());
}

// One category icon taken away: S-8, false, and no category left from the
// half-done build.
TEST_F(qocMenuTest, BuildOverAFolderMissingOneIconAnswersFalse) {
  TempFolder dir;
  if (!copyStagedPullMenu(dir, "icon-3800.bmp")) GTEST_SKIP() << "no staged palette folder";
  qocMenu menu;
  EXPECT_FALSE(menu.build());
  EXPECT_TRUE(boxShows("S-8"));
  EXPECT_EQ(menu.categories.count(), 0);
  removeCopy(dir);
}

// A smaller icon is centred in its cell of the bar, whose transparent
// colour is white.
TEST_F(qocMenuTest, SmallerIconIsCentredInTheBar) {
  TempFolder dir;
  if (!copyStagedPullMenu(dir, "")) GTEST_SKIP() << "no staged palette folder";
  qoBitmap small;
  ASSERT_TRUE(small.create(12, 10));
  small.clear(RGB(0, 0, 0));
  GdiFlush();
  ASSERT_TRUE(small.saveFile((dir.path + "\\system\\menu-pull\\icon-2000.bmp").c_str()));
  qocMenu menu;
  ASSERT_TRUE(menu.build());
  int cell = menu.root.cellSize.width;
  ASSERT_EQ(cell, 24);
  // "演奏" is the second category on the bar: its cell starts at 24; the
  // icon at 24 + 6, 7, 12 x 10.
  qoBitmap& bar = menu.root.picture;
  EXPECT_EQ(bar.getPixel(cell + 6, 7), RGB(0, 0, 0));
  EXPECT_EQ(bar.getPixel(cell + 17, 16), RGB(0, 0, 0));
  EXPECT_EQ(bar.getPixel(cell + 5, 7), RGB(255, 255, 255));
  EXPECT_EQ(bar.getPixel(cell + 18, 16), RGB(255, 255, 255));
  EXPECT_EQ(bar.getPixel(cell + 6, 6), RGB(255, 255, 255));
  EXPECT_EQ(bar.getPixel(cell + 6, 17), RGB(255, 255, 255));
  EXPECT_EQ(bar.keyColour(), RGB(255, 255, 255));
  removeCopy(dir);
}

TEST(qocMenuNodeTest, ColumnsHitsAndDisabledMarks) {
  qocMenuNode node;
  node.cellSize.set(30, 40);
  node.grid.set(4, 7);
  EXPECT_EQ(node.columnAt(-1), -1);
  EXPECT_EQ(node.columnAt(0), 0);
  EXPECT_EQ(node.columnAt(119), 3);
  EXPECT_EQ(node.columnAt(120), -1);
  node.setDisabled(10701, true);
  node.setDisabled(10701, true);
  EXPECT_EQ(node.disabledEntries.count(), 1);
  node.setDisabled(10701, false);
  EXPECT_FALSE(node.isDisabled(10701));
}

TEST(qocMenuModelTest, QueriesAboutUnknownCategoriesAndCells) {
  qocMenu menu;
  EXPECT_TRUE(menu.isDisabled(4711, 1));
  EXPECT_TRUE(menu.setDisabled(4711, 1, false));
  menu.addEntry(3002, 10500, 0, 0);
  menu.addEntry(3002, 10508, 1, 1);
  EXPECT_EQ(menu.findEntryAt(3002, 1, 0), nullptr);
  ASSERT_NE(menu.findEntryAt(3002, 1, 1), nullptr);
  EXPECT_EQ(menu.findEntryAt(3002, 1, 1)->id, 10508);
  EXPECT_EQ(menu.findEntryAt(3003, 1, 1), nullptr);
  EXPECT_EQ(menu.openCategory, -1);
}

// ---- drawing ----

const COLORREF kFace = RGB(200, 200, 200);
const COLORREF kUntouched = RGB(1, 2, 3);

// A solid picture of the given size.
void solid(qoBitmap& b, int width, int height, COLORREF colour) {
  ASSERT_TRUE(b.create(width, height));
  b.clear(colour);
}

// A category of 2 columns x 5 rows of 10 x 10 cells, each cell white with a
// black 4 x 4 symbol at 3..6; white is its transparent colour. Entries 1 to
// 10 lie in their cells column by column.
qocMenuNode* addDrawnCategory(qocMenu& menu) {
  qocMenuNode* node = new qocMenuNode();
  node->style = 1;
  node->id = 500;
  node->cellSize.set(10, 10);
  node->grid.set(2, 5);
  node->picture.create(20, 50);
  node->picture.clear(RGB(255, 255, 255));
  for (int column = 0; column < 2; ++column)
    for (int row = 0; row < 5; ++row) {
      node->picture.fillBox(column * 10 + 3, row * 10 + 3, 4, 4, RGB(0, 0, 0), 0);
      menu.addEntry(500, 1 + column * 5 + row, column, row);
    }
  node->picture.setKeyColour(RGB(255, 255, 255));
  menu.categories.append(node);
  return node;
}

// Column and row of the shaded cell of a category drawn at (5, 5): the cell
// whose ground is no longer the face colour; -1, -1 when none is.
std::pair<int, int> shadedCell(qoBitmap& target) {
  for (int column = 0; column < 2; ++column)
    for (int row = 0; row < 5; ++row)
      if (target.getPixel(5 + column * 10 + 1, 5 + row * 10 + 4) != kFace)
        return {column, row};
  return {-1, -1};
}

// The hover cell counts column by column: index = column x rows + row.
TEST(qocMenuDrawTest, HoverCellIsShadedColumnByColumn) {
  const struct {
    int hover;
    int column, row;  // -1: nothing shaded
  } cases[] = {{7, 1, 2}, {0, 0, 0}, {4, 0, 4}, {5, 1, 0}, {9, 1, 4}, {10, -1, -1}, {-1, -1, -1}};
  for (const auto& c : cases) {
    qocMenu menu;
    qocMenuNode* node = addDrawnCategory(menu);
    solid(menu.pictureFace, 4, 4, kFace);
    menu.openCategory = 0;
    qoBitmap target;
    solid(target, 40, 70, kUntouched);
    ASSERT_TRUE(menu.drawOpenCategory(&target, 5, 5, 40, 70, node, c.hover));
    std::pair<int, int> shaded = shadedCell(target);
    EXPECT_EQ(shaded.first, c.column) << c.hover;
    EXPECT_EQ(shaded.second, c.row) << c.hover;
    if (c.column >= 0) {
      // The shade is not a fill: the symbol stays darker than its ground.
      int x = 5 + c.column * 10, y = 5 + c.row * 10;
      EXPECT_EQ(target.getPixel(x + 4, y + 4), RGB(0, 0, 0)) << c.hover;
      EXPECT_NE(target.getPixel(x + 1, y + 4), RGB(0, 0, 0)) << c.hover;
    }
  }
}

// A disabled entry is embossed: its symbol in 0xB4B4B4 with a 0xFAFAFA
// copy one pixel down and right; the others keep their ink. Disabled ids
// without an entry draw nothing.
TEST(qocMenuDrawTest, DisabledEntryIsEmbossedGrey) {
  qocMenu menu;
  qocMenuNode* node = addDrawnCategory(menu);
  solid(menu.pictureFace, 4, 4, kFace);
  menu.openCategory = 0;
  ASSERT_TRUE(menu.setDisabled(500, 7, true));  // column 1, row 1
  ASSERT_TRUE(menu.setDisabled(500, 999, true));
  qoBitmap target;
  solid(target, 40, 70, kUntouched);
  ASSERT_TRUE(menu.drawOpenCategory(&target, 5, 5, 40, 70, node, -1));
  int x = 5 + 10, y = 5 + 10;
  EXPECT_EQ(target.getPixel(x + 3, y + 3), RGB(0xB4, 0xB4, 0xB4));
  EXPECT_EQ(target.getPixel(x + 6, y + 6), RGB(0xB4, 0xB4, 0xB4));
  EXPECT_EQ(target.getPixel(x + 7, y + 7), RGB(0xFA, 0xFA, 0xFA));
  EXPECT_EQ(target.getPixel(x + 7, y + 4), RGB(0xFA, 0xFA, 0xFA));
  EXPECT_EQ(target.getPixel(x + 1, y + 1), kFace);
  EXPECT_EQ(target.getPixel(x + 8, y + 8), kFace);
  // Its neighbours keep their black symbols.
  EXPECT_EQ(target.getPixel(5 + 13, 5 + 3), RGB(0, 0, 0));
  EXPECT_EQ(target.getPixel(5 + 3, 5 + 13), RGB(0, 0, 0));
  // Enabled again: drawn as every other entry.
  ASSERT_TRUE(menu.setDisabled(500, 7, false));
  ASSERT_TRUE(menu.drawOpenCategory(&target, 5, 5, 40, 70, node, -1));
  EXPECT_EQ(target.getPixel(x + 3, y + 3), RGB(0, 0, 0));
  EXPECT_EQ(target.getPixel(x + 7, y + 7), kFace);
}

TEST(qocMenuDrawTest, NoOpenCategoryDrawsNothing) {
  qocMenu menu;
  qocMenuNode* node = addDrawnCategory(menu);
  solid(menu.pictureFace, 4, 4, kFace);
  qoBitmap target;
  solid(target, 40, 70, kUntouched);
  ASSERT_EQ(menu.openCategory, -1);
  EXPECT_TRUE(menu.drawOpenCategory(&target, 5, 5, 40, 70, node, 3));
  menu.openCategory = 0;
  EXPECT_TRUE(menu.drawOpenCategory(&target, 5, 5, 40, 70, nullptr, 3));
  for (int y = 0; y < 70; y += 7)
    for (int x = 0; x < 40; x += 3) ASSERT_EQ(target.getPixel(x, y), kUntouched) << x << "," << y;
}

// The bar: face behind, the icons from x + 8, the open category's cell
// shaded (only a valid index), grips on both sides of the icons.
TEST(qocMenuDrawTest, BarShowsIconsAndShadesTheOpenCategory) {
  const struct {
    int open;
    int shaded;  // -1: none
  } cases[] = {{-1, -1}, {0, 0}, {2, 2}, {3, -1}};
  for (const auto& c : cases) {
    qocMenu menu;
    for (int k = 0; k < 3; ++k) {
      qocMenuNode* node = new qocMenuNode();
      node->id = 600 + k;
      menu.categories.append(node);
    }
    menu.root.cellSize.set(10, 10);
    solid(menu.root.picture, 30, 10, RGB(255, 255, 255));
    for (int k = 0; k < 3; ++k) menu.root.picture.fillBox(k * 10 + 3, 3, 4, 4, RGB(0, 0, 0), 0);
    menu.root.picture.setKeyColour(RGB(255, 255, 255));
    solid(menu.barFace, 4, 4, kFace);
    menu.openCategory = c.open;
    qoBitmap target;
    solid(target, menu.barWidth(), menu.barHeight(), kUntouched);
    ASSERT_EQ(target.width(), 46);
    ASSERT_EQ(target.height(), 14);
    ASSERT_TRUE(menu.drawBar(&target, 0, 0, 46, 14));
    for (int k = 0; k < 3; ++k) {
      int x = 8 + k * 10, y = 2;
      EXPECT_EQ(target.getPixel(x + 4, y + 4), RGB(0, 0, 0)) << c.open << " icon " << k;
      bool shaded = target.getPixel(x + 1, y + 4) != kFace;
      EXPECT_EQ(shaded, k == c.shaded) << c.open << " cell " << k;
    }
    // The grips are raised frames: their left edges are lit.
    COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    EXPECT_EQ(target.getPixel(2, 6), light);
    EXPECT_EQ(target.getPixel(38, 6), light);
    EXPECT_EQ(target.getPixel(0, 6), light);
  }
}

}  // namespace
