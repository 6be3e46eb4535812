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

}  // namespace
