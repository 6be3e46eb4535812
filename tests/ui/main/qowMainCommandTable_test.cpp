// Every menu item and every command number of the main window, sent to the
// real frame as WM_COMMAND over the real application object: each row names
// the first thing the person sees. Dialogs, boxes, file and print dialogs are
// answered by script (Cancel / No); windows that open are closed again.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../../score/model/qocScoreTestEnv.h"
#include "qoDrawPrinter.h"
#include "qoFileAccess.h"
#include "qoFileAccessApi.h"
#include "qoMessageBox.h"
#include "qoWinDialog.h"
#include "qoaMain.h"
#include "qoaProductInfo.h"
#include "qocEditMgr.h"
#include "qocMainSw.h"
#include "qocPerfBuilder.h"
#include "qocItem.h"
#include "qocTransTools.h"
#include "qowMain.h"

namespace cmdtable {

void pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// What the person met, in order: "dialog:<title>", "box:<text>",
// "open:<title>", "save:<title>", "folder", "print", "window:<title>".
std::vector<std::string> g_seen;

int scriptedBox(HWND__*, const char* text, const char* caption, unsigned style) {
  (void)caption;
  g_seen.push_back(std::string("box:") + (text ? text : ""));
  return (style & 0xF) == MB_OK ? IDOK : IDNO;
}
int WINAPI scriptedApiBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
  return scriptedBox(owner, text, caption, style);
}

int scriptedDialog(qoWinDialog* dialog) {
  char title[256] = "";
  if (dialog->hwnd) GetWindowTextA(dialog->hwnd, title, sizeof title);
  g_seen.push_back(std::string("dialog:") + title);
  return IDCANCEL;
}

BOOL WINAPI scriptedOpen(OPENFILENAMEA* ofn) {
  g_seen.push_back(std::string("open:") + (ofn->lpstrTitle ? ofn->lpstrTitle : ""));
  return FALSE;
}
BOOL WINAPI scriptedSave(OPENFILENAMEA* ofn) {
  g_seen.push_back(std::string("save:") + (ofn->lpstrTitle ? ofn->lpstrTitle : ""));
  return FALSE;
}
PIDLIST_ABSOLUTE WINAPI scriptedFolder(BROWSEINFOA*) {
  g_seen.push_back("folder");
  return nullptr;
}
BOOL WINAPI scriptedShell(SHELLEXECUTEINFOA* info) {
  g_seen.push_back(std::string("shell:") + (info->lpFile ? info->lpFile : ""));
  return FALSE;
}
int scriptedPrint(tagPDA*) {
  g_seen.push_back("print");
  return 0;
}

BOOL CALLBACK collectWindow(HWND window, LPARAM into) {
  if (IsWindowVisible(window)) reinterpret_cast<std::set<HWND>*>(into)->insert(window);
  return TRUE;
}

std::set<HWND> threadWindows() {
  std::set<HWND> windows;
  EnumThreadWindows(GetCurrentThreadId(), collectWindow, (LPARAM)&windows);
  return windows;
}

std::string str(const qoStr& text) { return text.text() ? text.text() : ""; }

// Every command id of a menu and its submenus.
void menuCommands(HMENU menu, std::set<int>& into) {
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    HMENU sub = GetSubMenu(menu, i);
    if (sub) {
      menuCommands(sub, into);
      continue;
    }
    UINT id = GetMenuItemID(menu, i);
    if (id != (UINT)-1 && id != 0) into.insert((int)id);
  }
}

class CommandTableTest : public qocScoreTestEnv {
protected:
  void SetUp() override {
    qocScoreTestEnv::SetUp();
    g_seen.clear();
    static qoFileAccessApi api = qoFileAccessSystemApi();
    api.getOpenFileName = scriptedOpen;
    api.getSaveFileName = scriptedSave;
    api.browseForFolder = scriptedFolder;
    api.shellExecuteEx = scriptedShell;
    api.messageBox = scriptedApiBox;
    previousApi = qoFileAccess::installApi(&api);
    previousBox = qoMessageBoxInstall(scriptedBox);
    previousDialog = qoWinDialogAnswerInstall(scriptedDialog);
    previousPrint = qoPrintDialogInstall(scriptedPrint);
    ASSERT_TRUE(qoaMain::createGlobal());
    product = str(qoaProductInfo::instance()->productName());
    qoMessageBox::open(product.c_str());
    if (!qocPerfBuilder::instance()) {
      madeBuilder = true;
      ASSERT_TRUE(qocPerfBuilder::createGlobal());
    }
    ASSERT_TRUE(qocMainSw::createGlobal());
    ASSERT_TRUE(qocTransTools::createGlobal());
    previousEdit = qocEditMgr::setInstance(&edit);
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
    if (madeBuilder) qocPerfBuilder::destroyGlobal();
    qoMessageBox::close();
    qoaMain::destroyGlobal();
    qoPrintDialogInstall(previousPrint);
    qoWinDialogAnswerInstall(previousDialog);
    qoMessageBoxInstall(previousBox);
    qoFileAccess::installApi(previousApi);
    qocScoreTestEnv::TearDown();
  }

  // Sends the command to the frame as the menu does and gathers what showed;
  // windows that came up are read and closed.
  std::vector<std::string> send(int command) {
    g_seen.clear();
    std::set<HWND> before = threadWindows();
    SendMessageA(window->hwnd, WM_COMMAND, MAKEWPARAM(command, 0), 0);
    pump();
    std::vector<std::string> seen = g_seen;
    for (HWND opened : threadWindows()) {
      if (before.count(opened)) continue;
      char title[256] = "";
      GetWindowTextA(opened, title, sizeof title);
      seen.push_back(std::string("window:") + title);
      SendMessageA(opened, WM_CLOSE, 0, 0);
      pump();
      if (IsWindow(opened)) DestroyWindow(opened);
    }
    pump();
    return seen;
  }

  // The state the silent commands change, as "key=value" words.
  std::string state() {
    std::string out = "mode=" + std::to_string(edit.mode);
    qocItem* item = edit.inputItem();
    if (item)
      out += " item=" + std::to_string(item->typeCode) + "/" + std::to_string(item->param(1)) + "/" +
             std::to_string(item->param(2)) + "/" + std::to_string(item->altVariant());
    else
      out += " item=none";
    out += " at=" + std::to_string(edit.cursor.barIndex) + "," + std::to_string(edit.cursor.tick) + "," +
           std::to_string(edit.cursor.row);
    RECT r;
    GetWindowRect(window->hwnd, &r);
    out += " size=" + std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top);
    char title[256] = "";
    GetWindowTextA(window->hwnd, title, sizeof title);
    out += std::string(" title=") + title;
    return out;
  }

  std::string product;
  qocEditMgr edit;
  std::unique_ptr<qowMain> window;
  bool madeBuilder = false;
  const qoFileAccessApi* previousApi = nullptr;
  qoMessageBoxFn previousBox = nullptr;
  qoWinDialogAnswerFn previousDialog = nullptr;
  qoPrintDialogFn previousPrint = nullptr;
  qocEditMgr* previousEdit = nullptr;
};

// One row a command: what the person sees first. "dialog:", "box:",
// "open:", "save:" and "window:" name what came up (by its title or text);
// "state:" a word of state() the command sets; "none" a command that shows
// nothing here (why is said beside it). The rows run in order on one window,
// so a row may rely on the state the rows before it left.
struct Row {
  int command;
  const char* effect;
};

const std::vector<Row>& commandTable() {
  static const std::vector<Row> rows = {
      {14, "none"},    // a refresh code the panels send; a plain 14 is ignored
      {24, "none"},    // the toolbox's notices; a plain 24 is ignored
      {4001, "none"},  // redraw of what is shown
      {4002, "none"},  // layout again
      {4003, "none"},  // after the play data changed: layout again
      {5000, "state:title=Tarnwick Melvora Pro 9.77 - [新規]"},
      {5001, "state:title=Tarnwick Melvora Pro 9.77 - [新規]"},
      {5002, "open:開く"},
      {5003, "open:雛形から開く"},
      {5004, "save:名前を付けて保存"},  // a new score has no name yet
      {5005, "save:名前を付けて保存"},
      {5006, "save:雛形として保存"},
      {5007, "dialog:MIDI ファイルの作成"},
      // No part of the new score has a built-in instrument here.
      {5008, "box:AUDIO パートがありません。VQS の設定を各楽譜パートで行ってください。AUDIO モードで使用できる楽器は "
             "VQS の「 新規 」ボタンを押し、楽器エディタ、ＫＢサンプラー、ＰＣサンプラーで作成できます。"},
      {5009, "open:開く"},
      {5010, "save:名前を付けて保存"},
      {5011, "box:現在の音源環境を初期設定として保存しますか？"},
      {5012, "none"},  // playing needs the devices the test machine lacks
      {5013, "none"},  // the cursor stands on no bar
      {5014, "none"},  // nothing plays
      {5016, "dialog:印刷"},
      {5017, "dialog:バックアップから開く"},
      {5018, "none"},  // the backup is written without a word
      {5100, "none"},  // the history is empty
      {5200, "none"},  // nothing to undo in a new score
      {5201, "none"},  // nothing to redo
      {5202, "state:mode=2"},
      {5203, "none"},          // nothing selected to cut
      {5204, "none"},          // nothing selected to copy
      {5205, "state:mode=3"},
      {5206, "none"},          // nothing selected to delete
      // The test folder holds no logo: the install error comes first.
      {5300, "window:バージョン情報"},
      // The manual is not installed here: the file service says so.
      {5301, "box:ファイルが見つかりません。"},
      {5405, "state:size=1024x768"},
      {5404, "state:size=800x600"},
      {5700, "none"},  // the cursor stands on no bar
      {5701, "none"},
      {5802, "dialog:楽譜情報"},
      {5804, "window:音律の設定"},
      {5805, "dialog:Tarnwick Melvora の設定"},
      {5806, "dialog:ﾕｰｻﾞ環境ﾌｫﾙﾀﾞの設定"},
      {5813, "window:コードネームの書き込み"},
      {5816, "dialog:ショートカットキーの設定(将来ﾊﾞｰｼﾞｮﾝにて編集可能になる予定)"},
      {5817, "window:強弱の設定 - 共通設定"},
      {5818, "window:括弧の設定"},
      {5819, "window:ﾊﾟｰﾄ表示の設定"},
      {5900, "dialog:音源定義の作成"},
      {5901, "none"},  // no MIDI device to set up
      {5902, "none"},  // no module sounds
      {6000, "none"},  // the rack holds no module
      {6100, "none"},
      {6200, "box:楽器リストを更新しますか？"},
      {6202, "none"},  // no audio sounds
      {6203, "none"},  // no audio output device
      {6204, "none"},  // no audio input device
      {6205, "dialog:Audio 環境変換ツール"},
      {6206, "window:ｵｰﾃﾞｨｵﾄﾗｯｸ"},
      {6207, "window:ｽﾍﾟｸﾄﾙｱﾅﾗｲｻﾞ"},
      {6501, "none"},  // the symbol menu's value names the part: 0 adds none
      {6502, "dialog:パートの追加"},
      {6503, "none"},  // the conductor part is never deleted
      // The note-entry commands: the input item as type/length/dots/form.
      {8003, "state:item=27/1/0/0"},
      {8004, "state:item=27/-1/0/0"},
      {8005, "state:item=59/0/0/0"},
      {8006, "state:item=59/1/0/1"},
      {8007, "state:item=59/-1/0/2"},
      {8008, "state:item=67/4/0/0"},
      {8009, "state:item=67/4/0/1"},
      {8010, "state:item=66/4/0/0"},
      {8011, "state:item=66/8/0/0"},
      {8012, "state:item=66/4/0/0"},
      {8013, "state:item=66/1/0/0"},
      {8014, "state:item=66/2/0/0"},
      {8015, "state:item=66/4/0/0"},
      {8016, "state:item=66/8/0/0"},
      {8017, "state:item=66/16/0/0"},
      {8018, "state:item=66/32/0/0"},
      {8019, "state:item=66/32/1/0"},
      {8020, "none"},  // a rest has one form
      {8021, "none"},
      {8022, "none"},  // the cursor stands on no bar
      {8023, "none"},
      {8024, "none"},
      {8025, "none"},
      {8026, "none"},
      // The enter above (8026) marked the score changed: the save question,
      // answered No, then the window closes.
      {5019, "box:新規 への変更を保存しますか？"},
  };
  return rows;
}

std::vector<std::string> words(const std::string& state) {
  std::vector<std::string> out;
  size_t start = 0;
  // "title=" runs to the end: it holds blanks.
  while (start < state.size()) {
    if (state.compare(start, 6, "title=") == 0) {
      out.push_back(state.substr(start));
      break;
    }
    size_t end = state.find(' ', start);
    if (end == std::string::npos) end = state.size();
    out.push_back(state.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

bool hasWord(const std::string& state, const std::string& word) {
  std::vector<std::string> all = words(state);
  return std::find(all.begin(), all.end(), word) != all.end();
}

TEST_F(CommandTableTest, EveryCommandShowsItsFirstEffect) {
  const std::vector<Row>& rows = commandTable();
  std::set<int> listed;
  for (const Row& row : rows) listed.insert(row.command);
  std::set<int> menu;
  menuCommands(GetMenu(window->hwnd), menu);
  for (int id : menu) EXPECT_TRUE(listed.count(id)) << "menu item " << id << " has no row";
  EXPECT_EQ(listed.size(), rows.size()) << "a command listed twice";

  for (const Row& row : rows) {
    SCOPED_TRACE(row.command);
    std::string want = row.effect;
    // Commands 5000/5001 start a new score: a named one first shows them.
    if (row.command == 5000 || row.command == 5001) {
      qoaMain::instance()->setDocumentTitle("C:\\kept.qom", false);
    }
    std::string before = state();
    std::vector<std::string> seen = send(row.command);
    std::string after = state();
    if (row.command == 5019) {
      EXPECT_EQ(seen, std::vector<std::string>{want});
      EXPECT_EQ(window->hwnd, nullptr) << "the window stayed";
      continue;
    }
    ASSERT_TRUE(IsWindow(window->hwnd)) << "the window went away";
    if (want == "none") {
      EXPECT_TRUE(seen.empty()) << ::testing::PrintToString(seen);
    } else if (want.compare(0, 6, "state:") == 0) {
      std::string word = want.substr(6);
      EXPECT_TRUE(seen.empty()) << ::testing::PrintToString(seen);
      EXPECT_FALSE(hasWord(before, word)) << before;
      EXPECT_TRUE(hasWord(after, word)) << after;
    } else {
      ASSERT_FALSE(seen.empty());
      if (row.command == 5300) {
        EXPECT_EQ(seen.back(), want);
      } else {
        EXPECT_EQ(seen.front(), want);
        EXPECT_EQ(seen.size(), 1u) << ::testing::PrintToString(seen);
      }
    }
  }
}

}  // namespace cmdtable
