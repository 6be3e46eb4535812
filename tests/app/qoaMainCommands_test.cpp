// The application object's commands: undo grouping, greying, the palette's
// place, the recent-file menu, and the user backup through a temporary file.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "../base/core/qoTraceCapture.h"
#include "../score/model/qocScoreTestEnv.h"
#include "qoFileSafeWriter.h"
#include "qoMessageBox.h"
#include "qoaMain.h"
#include "qoaPath.h"
#include "qoaTestFiles.h"
#include "qocBar.h"
#include "qocDrawFontBmp.h"
#include "qocEditMgr.h"
#include "qocFile.h"
#include "qocItemRest.h"
#include "qocPart.h"
#include "qocScore.h"
#include "qocScorePosition.h"
#include "qowMain.h"

namespace {

// The main window as the application sees it: counts score redraws.
class CountingMain : public qowMain {
public:
  bool redrawScore() override {
    ++redraws;
    return true;
  }
  int redraws = 0;
};

class qoaMainCommandsTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qocScore::createGlobal());
    ASSERT_TRUE(qoaMain::createGlobal());
    app = qoaMain::instance();
    previousMain = qowMain::setInstance(&window);
  }
  void TearDown() override {
    qowMain::setInstance(previousMain);
    qoaMain::destroyGlobal();
    qocScore::destroyGlobal();
  }
  qoaMain* app = nullptr;
  CountingMain window;
  qowMain* previousMain = nullptr;
};

// Only the outermost begin/end pair opens and closes the group; its end
// redraws the score once.
TEST_F(qoaMainCommandsTest, NestedEditBracketsActOnlyAtTheOutermostPair) {
  bool outer = app->beginEdit();
  EXPECT_FALSE(outer);
  bool inner = app->beginEdit();
  EXPECT_TRUE(inner);
  EXPECT_TRUE(app->editGroupOpen);
  EXPECT_FALSE(app->endEdit(inner));
  EXPECT_TRUE(app->editGroupOpen);
  EXPECT_EQ(window.redraws, 0);
  EXPECT_TRUE(app->endEdit(outer));
  EXPECT_FALSE(app->editGroupOpen);
  EXPECT_EQ(window.redraws, 1);
}

// The structure commands' bulk change: only the change that opened it
// closes it, and its end redraws the score once.
TEST_F(qoaMainCommandsTest, NestedBulkChangesCloseAtTheOutermost) {
  EXPECT_EQ(qocStructureHost::instance(), app);
  bool outer = app->beginBulkChange();
  EXPECT_FALSE(outer);
  bool inner = app->beginBulkChange();
  EXPECT_TRUE(inner);
  EXPECT_TRUE(app->endBulkChange(inner));
  EXPECT_TRUE(app->bulkChange);
  EXPECT_EQ(window.redraws, 0);
  EXPECT_TRUE(app->endBulkChange(outer));
  EXPECT_FALSE(app->bulkChange);
  EXPECT_EQ(window.redraws, 1);
}

// After a structural change the parts follow the bar list and the score is
// laid out again with the screen's font: a second section is a second page.
TEST_F(qoaMainCommandsTest, AfterAStructuralChangeTheScoreIsLaidOutAgain) {
  qocScore* score = qocScore::instance();
  ASSERT_NE(score->appendPart(1), nullptr);
  ASSERT_NE(score->appendPart(2), nullptr);
  ASSERT_TRUE(score->insertSection(0, 40, 2));
  qocDrawFontBmp font;
  qocEditMgr editor;
  editor.musicFont = &font;
  qocEditMgr* before = qocEditMgr::setInstance(&editor);
  score->layout(&font);
  ASSERT_EQ(score->pages.count(), 1);
  ASSERT_TRUE(score->insertSection(4, 40, 1));
  EXPECT_EQ(score->getPart(1)->barCount(), 7);
  EXPECT_TRUE(app->afterStructureChange());
  EXPECT_EQ(score->pages.count(), 2);
  EXPECT_EQ(score->getBar(5)->start, 80);
  // The score screen takes the new size as its scroll range, which redraws
  // it.
  EXPECT_EQ(window.screen.hScroll.nMax, score->pagesWidth + 20);
  EXPECT_EQ(window.screen.vScroll.nMax, score->layoutBottom + 20);
  qocEditMgr::setInstance(before);
}

// A palette that would leave the desktop is moved left and up so that its
// right edge lies at W and its bottom at H; one that fits stays.
TEST(qoaMainPalette, StaysOnTheDesktop) {
  const struct {
    int x, y, wantX, wantY;
  } cases[] = {
      {10, 20, 10, 20},        // fits
      {1270, 1000, 1180, 944},  // bottom-right corner
      {1181, 20, 1180, 20},     // touching the right edge counts as over it
      {10, 944, 10, 944},       // touching the bottom edge
  };
  for (const auto& c : cases) {
    qoPoint at = qoaMain::palettePosition(qoPoint(c.x, c.y), 100, 80, 1280, 1024);
    EXPECT_EQ(at.x, c.wantX) << c.x << "," << c.y;
    EXPECT_EQ(at.y, c.wantY) << c.x << "," << c.y;
  }
}

// With nothing selected and nothing to paste, cut, copy, paste and delete
// are grey in the menu bar and on the palette; a selection enables cut,
// copy and delete, and undo stays enabled while nothing plays.
TEST_F(qoaMainCommandsTest, EditCommandsGreyWithoutSelectionOrClipboard) {
  const char* stage = getenv("QO_STAGE_DIR");
  if (!stage) GTEST_SKIP() << "QO_STAGE_DIR is not set";
  ASSERT_TRUE(qoaPath::createGlobal());
  qoaPath::instance()->installFolder = stage;
  ASSERT_TRUE(app->palette.build());
  qoaPath::destroyGlobal();
  // A top-level window with a menu bar that holds the commands.
  HWND frame = CreateWindowA("STATIC", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(frame, nullptr);
  HMENU bar = CreateMenu();
  HMENU edit = CreatePopupMenu();
  for (int id : {5007, 5008, 5200, 5201, 5203, 5204, 5205, 5206}) AppendMenuA(edit, MF_STRING, id, "x");
  AppendMenuA(bar, MF_POPUP, (UINT_PTR)edit, "edit");
  SetMenu(frame, bar);
  window.hwnd = frame;
  if (OpenClipboard(nullptr)) {
    EmptyClipboard();
    CloseClipboard();
  }
  qocEditMgr manager;
  qocEditMgr* previousManager = qocEditMgr::setInstance(&manager);

  auto grey = [&](int id) { return (GetMenuState(bar, id, MF_BYCOMMAND) & MF_GRAYED) != 0; };
  EXPECT_TRUE(app->updatePlayCommands());
  for (int id : {5203, 5204, 5205, 5206}) EXPECT_TRUE(grey(id)) << id;
  for (int id : {5007, 5008, 5200, 5201}) EXPECT_FALSE(grey(id)) << id;
  for (int id : {10101, 10102, 10103, 10104}) EXPECT_TRUE(app->palette.isDisabled(1000, id)) << id;

  qocItemRest rest;
  manager.selection.addItemRef(1, 1, 1, 0, 0, &rest);
  EXPECT_TRUE(app->updatePlayCommands());
  for (int id : {5203, 5204, 5206}) EXPECT_FALSE(grey(id)) << id;
  EXPECT_TRUE(grey(5205));
  for (int id : {10101, 10102, 10104}) EXPECT_FALSE(app->palette.isDisabled(1000, id)) << id;
  EXPECT_TRUE(app->palette.isDisabled(1000, 10103));
  manager.selection.clear();

  qocEditMgr::setInstance(previousManager);
  window.hwnd = nullptr;
  DestroyWindow(frame);
}

TEST_F(qoaMainCommandsTest, HistoryMenuListsTheRecentFiles) {
  HMENU menu = CreatePopupMenu();
  AppendMenuA(menu, MF_STRING, 1, "stale");
  app->fileHist.add("C:\\scores\\first.qom");
  app->fileHist.add("D:\\a\\b.qom");
  EXPECT_TRUE(app->fillHistoryMenu(menu));
  ASSERT_EQ(GetMenuItemCount(menu), 2);
  char text[64];
  EXPECT_EQ(GetMenuItemID(menu, 0), 5100u);
  GetMenuStringA(menu, 0, text, sizeof text, MF_BYPOSITION);
  EXPECT_STREQ(text, "b");
  EXPECT_EQ(GetMenuItemID(menu, 1), 5101u);
  GetMenuStringA(menu, 1, text, sizeof text, MF_BYPOSITION);
  EXPECT_STREQ(text, "first");
  DestroyMenu(menu);
}

TEST_F(qoaMainCommandsTest, CurrentPartIsForgottenOnlyWhenItGoes) {
  qocScore* score = qocScore::instance();
  for (int i = 0; i < 3; ++i) ASSERT_NE(score->appendPart(1), nullptr);
  qocPart* second = score->parts.get(2);
  app->setCurrentPart(second);
  EXPECT_EQ(app->currentPartIndex, 2);
  app->releaseCurrentPart(score->parts.get(1));
  EXPECT_EQ(app->currentPart, second);
  app->releaseCurrentPart(second);
  EXPECT_EQ(app->currentPart, nullptr);
  EXPECT_EQ(app->currentPartIndex, -1);
}

// The score file service as the backup sees it: writes "NEW" to the path
// through the safe writer, or, told to fail, half of it and false (the new
// file beside the path is then dropped, as the service's writer does).
class WritingFile : public qocFile {
public:
  bool writeScore(qoWin*, qoStr path, qocScore*, bool*) override {
    paths.push_back(path.text());
    qoFileSafeWriter writer;
    if (!writer.begin(path)) return false;
    if (fail) {
      writer.write("NE", 2);
      return false;
    }
    return writer.write("NEW", 3) && writer.commit();
  }
  bool fail = false;
  std::vector<std::string> paths;
};

class qoaMainBackupTest : public qocScoreTestEnv {
protected:
  void SetUp() override {
    qocScoreTestEnv::SetUp();
    ASSERT_TRUE(qoaMain::createGlobal());
    previousFile = qocFile::setInstance(&file);
    previousBox = qoMessageBoxInstall(recordBox);
    shownBoxes().clear();
    folder = home + "\\backup-user";
  }
  void TearDown() override {
    qoMessageBoxInstall(previousBox);
    qocFile::setInstance(previousFile);
    qoaMain::destroyGlobal();
    for (int n = 0; n < 20; ++n) DeleteFileA(numbered(n).c_str());
    DeleteFileA((folder + "\\index.txt").c_str());
    RemoveDirectoryA(folder.c_str());
    qocScoreTestEnv::TearDown();
  }
  std::string numbered(int n) {
    char name[16];
    snprintf(name, sizeof name, "\\%04d.bak", n);
    return folder + name;
  }
  // Twenty backups, newest first; number 7 is the oldest.
  std::string twentyBackups() {
    CreateDirectoryA(folder.c_str(), nullptr);
    std::string index;
    std::vector<int> order;
    for (int n = 0; n < 20; ++n)
      if (n != 7) order.push_back(n);
    order.push_back(7);
    for (int i = 0; i < 20; ++i) {
      char line[64];
      snprintf(line, sizeof line, "%04d\t%08d\t%06d\n", order[i], 20230101 - i, 120000);
      index += line;
      writeFileBytes(numbered(order[i]), "OLD" + std::to_string(order[i]));
    }
    writeFileBytes(folder + "\\index.txt", index);
    return index;
  }

  WritingFile file;
  qocFile* previousFile = nullptr;
  qoMessageBoxFn previousBox = nullptr;
  std::string folder;
};

TEST_F(qoaMainBackupTest, FirstBackupMakesTheFolderFileAndIndex) {
  qoaMain* app = qoaMain::instance();
  EXPECT_TRUE(app->runBackup(nullptr));
  EXPECT_FALSE(app->backupRunning);
  EXPECT_EQ(readFileBytes(numbered(0)), "NEW");
  EXPECT_EQ(readFileBytes(numbered(0) + ".tmp"), "<none>");
  std::string index = readFileBytes(folder + "\\index.txt");
  EXPECT_EQ(index.substr(0, 5), "0000\t");
  EXPECT_TRUE(shownBoxes().empty());
}

// With twenty backups the oldest number is reused, but a failed save
// leaves its file and the index untouched and no temporary file behind.
TEST_F(qoaMainBackupTest, FailedSaveKeepsTheOldestBackupAndTheIndex) {
  std::string index = twentyBackups();
  file.fail = true;
  std::vector<std::string> log;
  {
    qoTraceCapture capture;
    EXPECT_FALSE(qoaMain::instance()->runBackup(nullptr));
    log = capture.messages();
  }
  ASSERT_EQ(file.paths.size(), 1u);
  EXPECT_EQ(file.paths[0], numbered(7));
  EXPECT_EQ(readFileBytes(numbered(7)), "OLD7");
  EXPECT_EQ(readFileBytes(numbered(7) + "~0.tmp"), "<none>");
  EXPECT_EQ(readFileBytes(folder + "\\index.txt"), index);
  EXPECT_EQ(shownBoxes().size(), 1u);
  EXPECT_EQ(log, (std::vector<std::string>{"E:qoaMain:735"}));
  EXPECT_FALSE(qoaMain::instance()->backupRunning);

  file.fail = false;
  EXPECT_TRUE(qoaMain::instance()->runBackup(nullptr));
  EXPECT_EQ(readFileBytes(numbered(7)), "NEW");
  std::string saved = readFileBytes(folder + "\\index.txt");
  EXPECT_EQ(saved.substr(0, 5), "0007\t");
  EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 20);
}

}  // namespace

namespace {

// The input cursor's side: a clicked syllable opens the main window's
// lyrics panel over the frame, another kind of entry does not, and letting
// go closes it; held notes redraw the score.
TEST_F(qoaMainCommandsTest, TheCursorOpensAndReleasesSyllablesInTheLyricsPanel) {
  EXPECT_EQ(qocCursorHost::instance(), app);
  qocPart* part = qocScore::instance()->appendPart(2);
  ASSERT_NE(part, nullptr);
  qocScorePosition syllable;
  qocScorePositionBase plain;
  EXPECT_FALSE(app->openLyric(part, nullptr, &syllable)) << "no frame window yet";
  ASSERT_TRUE(window.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
  EXPECT_FALSE(app->openLyric(part, nullptr, &plain));
  EXPECT_FALSE(app->lyricPanelShown());
  EXPECT_TRUE(app->openLyric(part, nullptr, &syllable));
  EXPECT_TRUE(app->lyricPanelShown());
  EXPECT_EQ(window.lyricsPanel.syllable, &syllable);
  EXPECT_TRUE(app->releaseLyric());
  EXPECT_FALSE(app->lyricPanelShown());
  EXPECT_EQ(window.lyricsPanel.syllable, nullptr);
  const int before = window.redraws;
  EXPECT_TRUE(app->heldNotesChanged(nullptr));
  EXPECT_EQ(window.redraws, before + 1);
  window.destroyWindow();
}

}  // namespace
