// The main window's backup browser (5017) and shortcut list (5816), and its
// toolbox: each through the real window over the real application object,
// score and file service. The dialogs and the message boxes are answered by
// script; the backups are written by the application object's own backup.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../score/model/qocScoreTestEnv.h"
#include "qoErrorNumber.h"
#include "qoFileAccess.h"
#include "qoMessageBox.h"
#include "qoToolButton.h"
#include "qoaMain.h"
#include "qoaProductInfo.h"
#include "qocEditMgr.h"
#include "qocMainSw.h"
#include "qocShortcutBinding.h"
#include "qocShortcutKeys.h"
#include "qocTransDisplayPanel.h"
#include "qocTransKeyPanel.h"
#include "qocTransOctavePanel.h"
#include "qocTransTools.h"
#include "qowBackup.h"
#include "qowMain.h"
#include "qowShortCut.h"

namespace toolwins {

void pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// The boxes in the order they came, answered in order (then Yes / OK).
struct BoxScript {
  std::vector<std::string> texts;
  std::vector<int> answers;
};
BoxScript g_boxes;

int scriptedBox(HWND__*, const char* text, const char* caption, unsigned style) {
  (void)caption;
  g_boxes.texts.push_back(text);
  if (!g_boxes.answers.empty()) {
    int answer = g_boxes.answers.front();
    g_boxes.answers.erase(g_boxes.answers.begin());
    return answer;
  }
  return (style & 0xF) == MB_OK ? IDOK : IDYES;
}

// The person at the dialog: acts on the live dialog, then answers.
struct DialogScript {
  std::function<void(qoWinDialog&)> act;
  int answer = IDCANCEL;
  int runs = 0;
};
DialogScript g_dialog;

int scriptedDialog(qoWinDialog* dialog) {
  ++g_dialog.runs;
  if (g_dialog.act) g_dialog.act(*dialog);
  return g_dialog.answer;
}

// A left click on the list window at a row (or at a window y below them).
void clickListAt(qowList& list, int y) {
  LPARAM at = MAKELPARAM(60, y);
  SendMessageA(list.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageA(list.hwnd, WM_LBUTTONUP, 0, at);
  pump();
}

void clickRow(qowList& list, int row) { clickListAt(list, list.rowTop(row) + 10); }

void doubleClickRow(qowList& list, int row) {
  LPARAM at = MAKELPARAM(60, list.rowTop(row) + 10);
  SendMessageA(list.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageA(list.hwnd, WM_LBUTTONUP, 0, at);
  SendMessageA(list.hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  SendMessageA(list.hwnd, WM_LBUTTONUP, 0, at);
}

bool itemEnabled(qoWinDialog& d, int id) {
  HWND item = GetDlgItem(d.hwnd, id);
  return item && IsWindowEnabled(item);
}

std::string str(const qoStr& text) { return text.text() ? text.text() : ""; }

class ToolWinsTest : public qocScoreTestEnv {
protected:
  void SetUp() override {
    qocScoreTestEnv::SetUp();
    g_boxes = BoxScript();
    g_dialog = DialogScript();
    previousBox = qoMessageBoxInstall(scriptedBox);
    previousDialog = qoWinDialogAnswerInstall(scriptedDialog);
    ASSERT_TRUE(qoaMain::createGlobal());
    app = qoaMain::instance();
    product = str(qoaProductInfo::instance()->productName());
    qoMessageBox::open(product.c_str());
    ASSERT_TRUE(qocMainSw::createGlobal());
    ASSERT_TRUE(qocTransTools::createGlobal());
    previousEdit = qocEditMgr::setInstance(&edit);
    backupFolder = str(qoaPath::instance()->folder(28, false));
    window.reset(new qowMain);
    qowMain::setInstance(window.get());
    ASSERT_TRUE(window->init());
    ASSERT_TRUE(window->createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    ASSERT_TRUE(window->openScore("", 13, false));
    pump();
  }

  void TearDown() override {
    if (window) window->destroyWindow();
    qowMain::setInstance(nullptr);
    window.reset();
    qocEditMgr::setInstance(previousEdit);
    qocTransTools::destroyGlobal();
    qocMainSw::destroyGlobal();
    qoMessageBox::close();
    qoaMain::destroyGlobal();
    qoWinDialogAnswerInstall(previousDialog);
    qoMessageBoxInstall(previousBox);
    qoFileAccess files;
    files.deleteFolder(backupFolder.c_str());
    DeleteFileA((home + "\\config\\startup.dat").c_str());
    qocScoreTestEnv::TearDown();
  }

  bool dispatch(int command) { return window->onCommand(MAKEWPARAM(command, 0), 0); }

  std::string windowTitle() {
    char text[512] = {0};
    GetWindowTextA(window->hwnd, text, sizeof text);
    return text;
  }

  void writeIndex(const std::string& lines) {
    CreateDirectoryA(backupFolder.c_str(), nullptr);
    FILE* f = fopen((backupFolder + "\\index.txt").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fputs(lines.c_str(), f);
    fclose(f);
  }

  std::string statusText(int part) {
    char text[256] = {0};
    SendMessageA(window->status.hwnd(), SB_GETTEXTA, part, (LPARAM)text);
    return text;
  }

  qoaMain* app = nullptr;
  std::string product;
  std::string backupFolder;
  qocEditMgr edit;
  std::unique_ptr<qowMain> window;
  qoMessageBoxFn previousBox = nullptr;
  qoWinDialogAnswerFn previousDialog = nullptr;
  qocEditMgr* previousEdit = nullptr;
};

// What the browser showed when it opened and after the person's clicks.
struct BackupSeen {
  std::string caption;
  int rows = -1;
  std::vector<std::string> cells;  // number, date, time of each row
  bool openAtStart = true;
  bool openAfterRowClick = false;
  bool openAfterClickBelow = true;
};

// The index newest first, its date and time as the person reads them;
// "開く" greyed until a row is chosen and again after a press below the
// rows. Closing opens nothing.
TEST_F(ToolWinsTest, TheBrowserListsTheIndexNewestFirstAndOpensOnlyWithARow) {
  writeIndex("0001\t20240307\t090502\r\n0002\t20240308\t101010\r\n0000\t20240307\t090501\r\n");
  app->setDocumentTitle("C:\\kept.qom", false);
  BackupSeen seen;
  g_dialog.act = [&](qoWinDialog& d) {
    qowBackup& b = static_cast<qowBackup&>(d);
    char caption[128] = {0};
    GetWindowTextA(b.hwnd, caption, sizeof caption);
    seen.caption = caption;
    seen.rows = b.list.rowCount();
    for (int row = 0; row < seen.rows; ++row)
      for (int column = 0; column < 3; ++column) seen.cells.push_back(str(b.list.cellText(column, row)));
    seen.openAtStart = itemEnabled(b, qowBackup::kOpenId);
    clickRow(b.list, 1);
    seen.openAfterRowClick = itemEnabled(b, qowBackup::kOpenId);
    clickListAt(b.list, b.list.rowTop(2) + 40);
    seen.openAfterClickBelow = itemEnabled(b, qowBackup::kOpenId);
  };
  g_dialog.answer = qowBackup::kCloseId;
  EXPECT_TRUE(dispatch(5017));
  EXPECT_EQ(g_dialog.runs, 1);
  EXPECT_EQ(seen.caption, "バックアップから開く");
  EXPECT_EQ(seen.rows, 3);
  EXPECT_EQ(seen.cells, (std::vector<std::string>{"1", "2024-03-08", "10:10:10", "2", "2024-03-07",
                                                  "09:05:02", "3", "2024-03-07", "09:05:01"}));
  EXPECT_FALSE(seen.openAtStart);
  EXPECT_TRUE(seen.openAfterRowClick);
  EXPECT_FALSE(seen.openAfterClickBelow);
  EXPECT_EQ(str(score->filePath), "C:\\kept.qom");
  EXPECT_TRUE(g_boxes.texts.empty());
}

// Without an index the list is empty and "開く" (reached anyway, as Enter
// would) opens nothing and ends the dialog.
TEST_F(ToolWinsTest, WithoutBackupsOpenDoesNothing) {
  app->setDocumentTitle("C:\\kept.qom", false);
  int rows = -1;
  bool openEnabled = true;
  g_dialog.act = [&](qoWinDialog& d) {
    qowBackup& b = static_cast<qowBackup&>(d);
    rows = b.list.rowCount();
    openEnabled = itemEnabled(b, qowBackup::kOpenId);
  };
  g_dialog.answer = qowBackup::kOpenId;
  EXPECT_TRUE(dispatch(5017));
  EXPECT_EQ(rows, 0);
  EXPECT_FALSE(openEnabled);
  EXPECT_EQ(str(score->filePath), "C:\\kept.qom");
  EXPECT_TRUE(g_boxes.texts.empty());
}

// A backup opens as an unnamed score after the save question; a cancelled
// question or a backup file that is gone keeps the score on screen under
// its own name.
TEST_F(ToolWinsTest, OpeningABackupMakesAnUnnamedScoreAndACancelKeepsTheName) {
  struct Case {
    const char* name;
    int saveAnswer;     // the save-changes question
    bool removeFile;    // the backup file is gone
    bool doubleClick;   // a double click instead of "開く"
    bool opened;
  };
  const Case cases[] = {
      {"No, then opened", IDNO, false, false, true},
      {"double click", IDNO, false, true, true},
      {"Cancel", IDCANCEL, false, false, false},
      {"file gone", IDNO, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qoFileAccess().deleteFolder(backupFolder.c_str());
    ASSERT_TRUE(window->openScore("", 13, false));
    score->title = "backed";
    ASSERT_TRUE(app->runBackup(window->hwnd));
    std::string backup = backupFolder + "\\0000.bak";
    ASSERT_NE(GetFileAttributesA(backup.c_str()), INVALID_FILE_ATTRIBUTES);
    if (c.removeFile) DeleteFileA(backup.c_str());
    score->title = "current";
    std::string named = home + "\\named.qom";
    app->setDocumentTitle(named.c_str(), false);
    app->setModified(true);
    if (qoErrorNumber* errors = qoErrorNumber::instance()) errors->diagnostics.set(5, "");
    g_boxes = BoxScript();
    g_boxes.answers = {c.saveAnswer};
    g_dialog.act = [&](qoWinDialog& d) {
      qowBackup& b = static_cast<qowBackup&>(d);
      if (c.doubleClick) {
        doubleClickRow(b.list, 0);
      } else {
        clickRow(b.list, 0);
      }
    };
    g_dialog.answer = c.doubleClick ? 0 : qowBackup::kOpenId;
    EXPECT_TRUE(dispatch(5017));
    pump();
    ASSERT_GE(g_boxes.texts.size(), 1u);
    EXPECT_NE(g_boxes.texts[0].find("named.qom"), std::string::npos) << g_boxes.texts[0];
    if (c.opened) {
      EXPECT_EQ(str(score->title), "backed");
      EXPECT_EQ(str(score->filePath), "");
      EXPECT_EQ(windowTitle(), product + " 9.77 - [新規]");
      EXPECT_EQ(str(qoErrorNumber::instance()->diagnostics.get(5)), "4");
    } else {
      EXPECT_EQ(str(score->title), "current");
      EXPECT_EQ(str(score->filePath), named);
      EXPECT_NE(windowTitle().find("[named]"), std::string::npos) << windowTitle();
    }
  }
}

// Clearing asks with the backup folder's path; No keeps every file and
// row, Yes deletes the folder and empties the list at once, greying
// "開く". The dialog stays open either way: the later "開く" still ends it
// with OK (opening nothing, no row being chosen).
TEST_F(ToolWinsTest, ClearingAsksWithTheFolderAndEmptiesTheListOnYes) {
  struct Case {
    int answer;
    bool cleared;
  };
  for (const Case& c : {Case{IDNO, false}, Case{IDYES, true}}) {
    SCOPED_TRACE(c.answer);
    ASSERT_TRUE(app->runBackup(window->hwnd));
    ASSERT_TRUE(app->runBackup(window->hwnd));
    g_boxes = BoxScript();
    g_boxes.answers = {c.answer};
    int rowsBefore = -1, rowsAfter = -1;
    bool openAfter = false;
    g_dialog.act = [&](qoWinDialog& d) {
      qowBackup& b = static_cast<qowBackup&>(d);
      rowsBefore = b.list.rowCount();
      clickRow(b.list, 0);
      PostMessageA(b.hwnd, WM_COMMAND, MAKEWPARAM(qowBackup::kClearId, BN_CLICKED), 0);
      pump();
      rowsAfter = b.list.rowCount();
      openAfter = itemEnabled(b, qowBackup::kOpenId);
      clickListAt(b.list, b.list.rowTop(3) + 40);
    };
    g_dialog.answer = qowBackup::kOpenId;
    qowBackup dialog;
    dialog.reload();
    EXPECT_TRUE(dialog.run(*window));
    EXPECT_EQ(rowsBefore, 2);
    ASSERT_EQ(g_boxes.texts.size(), 1u);
    EXPECT_EQ(g_boxes.texts[0],
              "バックアップを全てクリアします。よろしいですか？\n\n削除対象のﾌｫﾙﾀﾞ：\n" + backupFolder);
    EXPECT_EQ(rowsAfter, c.cleared ? 0 : 2);
    EXPECT_EQ(openAfter, !c.cleared);
    bool there = GetFileAttributesA((backupFolder + "\\0000.bak").c_str()) != INVALID_FILE_ATTRIBUTES;
    EXPECT_EQ(there, !c.cleared);
    qoFileAccess().deleteFolder(backupFolder.c_str());
  }
}

// The shortcut table as the list shows it: the modifier columns where the
// flags are set, the key's name, the command's name (none for a binding
// without a command). Enter and the list's notifications leave it open;
// only id 2 (ｷｬﾝｾﾙ, Escape) closes it.
TEST_F(ToolWinsTest, TheShortcutListShowsTheBindingsAndOnlyIdTwoClosesIt) {
  ASSERT_TRUE(qocShortcutKeys::createGlobal());
  qocShortcutKeys* keys = qocShortcutKeys::instance();
  keys->addCommand(5014, "演奏の停止");
  keys->addCommand(5018, "現在の楽譜をバックアップする");
  ASSERT_NE(keys->addBinding(5014, 'A', true, true), nullptr);
  ASSERT_NE(keys->addBinding(5018, '7', false, false), nullptr);
  ASSERT_NE(keys->addBinding(5014, 'S', false, true), nullptr);
  qocShortcutBinding* loose = new qocShortcutBinding();
  loose->keyCode = 'Z';
  loose->ctrl = true;
  keys->bindings.append(loose);  // the table deletes it

  std::string caption;
  std::vector<std::string> cells;
  g_dialog.act = [&](qoWinDialog& d) {
    qowShortCut& s = static_cast<qowShortCut&>(d);
    char text[256] = {0};
    GetWindowTextA(s.hwnd, text, sizeof text);
    caption = text;
    for (int row = 0; row < s.list.rowCount(); ++row)
      for (int column = 0; column < 4; ++column) cells.push_back(str(s.list.cellText(column, row)));
  };
  g_dialog.answer = qowShortCut::kCancelId;
  EXPECT_TRUE(dispatch(5816));
  EXPECT_EQ(g_dialog.runs, 1);
  EXPECT_EQ(caption, "ショートカットキーの設定(将来ﾊﾞｰｼﾞｮﾝにて編集可能になる予定)");
  EXPECT_EQ(cells, (std::vector<std::string>{
                       "Ctrl +", "Shift +", "A", "演奏の停止",
                       "", "", "7", "現在の楽譜をバックアップする",
                       "", "Shift +", "S", "演奏の停止",
                       "Ctrl +", "", "Z", ""}));

  // Enter (id 1) and the list's presses and double clicks come first; a
  // dialog they ended would have ended before the closing id 2, with OK.
  g_dialog.act = [](qoWinDialog& d) {
    qowShortCut& s = static_cast<qowShortCut&>(d);
    PostMessageA(s.hwnd, WM_COMMAND, IDOK, 0);
    clickRow(s.list, 1);
    doubleClickRow(s.list, 1);
  };
  qowShortCut dialog;
  dialog.refresh();
  EXPECT_FALSE(dialog.run(*window));
  qocShortcutKeys::destroyGlobal();
}

// The toolbox holds the four transposition panels and then its own group;
// command 24 code 1 puts the hint of the entry at lParam in the status
// line.
TEST_F(ToolWinsTest, TheToolboxAppendsItsOwnGroupAndGivesItsEntriesHints) {
  qocTransTools* tools = qocTransTools::instance();
  qowToolbox& box = window->toolbox;
  ASSERT_EQ(box.groups.count(), 5);
  EXPECT_EQ(box.groups.get(0), tools->octave);
  EXPECT_EQ(box.groups.get(3), tools->display);
  EXPECT_EQ(box.groups.get(4), &box.ownGroup);
  EXPECT_EQ(box.ownGroup.kind, 8);
  EXPECT_GT(box.ownGroup.requestedPos.y, tools->display->requestedPos.y);

  struct Case {
    int index;
    const char* hint;
  };
  const Case cases[] = {{2, "調号移調表示ＯＮ／ＯＦＦ"}, {0, "オクターブ移動表示ＯＮ／ＯＦＦ"},
                        {4, ""}, {5, ""}, {-1, ""}};
  for (const Case& c : cases) {
    window->showHint("before");
    SendMessageA(window->hwnd, WM_COMMAND, MAKEWPARAM(24, 1), c.index);
    std::string expected = c.index >= 0 && c.index < 5 ? c.hint : "before";
    EXPECT_EQ(statusText(0), expected) << c.index;
  }
}

// The octave panel's button, pressed in the toolbox of the real window,
// moves the score and then runs the window's follow-up: the toolbox takes
// the tools' panels again (a panel the tools gained since shows up).
TEST_F(ToolWinsTest, ATranspositionFromTheToolboxRunsTheWindowsFollowUp) {
  qocMainSw::instance()->setOn(7, true);
  ASSERT_TRUE(window->refreshAll());
  pump();
  qowToolbox& box = window->toolbox;
  ASSERT_TRUE(IsWindowVisible(box.hwnd));
  qocTransTools* tools = qocTransTools::instance();
  ASSERT_EQ(box.groups.count(), 5);
  qoFrameGroup gained;
  gained.groupId = 3;
  tools->panels.append(&gained);
  EXPECT_EQ(box.groups.count(), 5);

  qoToolButton* up = tools->octave->buttonById(0);
  ASSERT_NE(up, nullptr);
  LPARAM at = MAKELPARAM(up->pos.x + up->size.width / 2, up->pos.y - box.scroll.position + 5);
  SendMessageA(box.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageA(box.hwnd, WM_LBUTTONUP, 0, at);
  pump();
  ASSERT_EQ(box.groups.count(), 6);
  EXPECT_EQ(box.groups.get(4), &gained);
  EXPECT_EQ(box.groups.get(5), &box.ownGroup);

  tools->panels.removeRange(tools->panels.count() - 1, 1);
  window->refreshToolbox();
  // Without the window as host the panels skip the follow-up.
  qocTransHost::uninstall(window.get());
  tools->panels.append(&gained);
  SendMessageA(box.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageA(box.hwnd, WM_LBUTTONUP, 0, at);
  pump();
  EXPECT_EQ(box.groups.count(), 5);
  tools->panels.removeRange(tools->panels.count() - 1, 1);
  window->refreshToolbox();
}

}  // namespace toolwins
