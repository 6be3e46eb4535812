/*
 * Creates the real main window and reads its menu bar back through the Win32 menu API, turning
 * each item into one line of text. Those lines are compared with a fixed table of menus, searched
 * for stray separators, and, for the system editor submenu, checked against the modules placed in
 * the rack. The same text form serves all three checks, so a change to how a row is written also
 * changes what the expected rows must say.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "qoMenuDrawList.h"
#include "qowMain.h"
#include "suRack.h"
#include "muiSlotMidi.h"

namespace {

// One item of a popup as the window's menu bar holds it: "command caption
// icon" ("-" for a plain item), "---" for a separator, "> caption" for a
// submenu.
std::string describeItem(HMENU menu, int position) {
  MENUITEMINFOA info = {};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU | MIIM_DATA;
  // TRUE makes the lookup go by position, which separators and submenus need too. A failed lookup
  // becomes "?", which equals no expected row, so it shows up as a mismatch.
  if (!GetMenuItemInfoA(menu, position, TRUE, &info)) return "?";
  // Tested first, so a separator gives "---" even if it also carries the owner-draw flag.
  if (info.fType & MFT_SEPARATOR) return "---";
  char text[256] = "";
  GetMenuStringA(menu, position, text, sizeof(text), MF_BYPOSITION);
  // Only the caption is kept: the submenu's own items are not walked, nor its id shown.
  if (info.hSubMenu) return std::string("> ") + text;
  if (info.fType & MFT_OWNERDRAW) {
    // An owner-drawn item's caption and icon number come from the record its item data points to,
    // so that record must still be alive when the menu is read.
    const qoMenuDrawItem* record = reinterpret_cast<const qoMenuDrawItem*>(info.dwItemData);
    if (!record) return "?";
    return std::to_string(info.wID) + " " + record->text.text() + " " +
           std::to_string(record->value);
  }
  return std::to_string(info.wID) + " " + text + " -";
}

// An invalid handle gives an item count of -1, so the result is an empty list.
std::vector<std::string> describePopup(HMENU menu) {
  std::vector<std::string> rows;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) rows.push_back(describeItem(menu, i));
  return rows;
}

struct PopupCase {
  const char* caption;
  std::vector<std::string> rows;
};

// Menus and rows are both compared in order. A changed command number, caption, icon or separator
// in the window's menus has to be changed here as well.
const std::vector<PopupCase>& expectedMenus() {
  static const std::vector<PopupCase> menus = {
      {"ファイル(&F)",
       {"5000 新規(&N) 1", "5002 開く(&O) 2", "5004 上書き保存(&S) 3",
        "5005 名前を付けて保存(&A) -", "---", "5003 雛形から開く(&T) 2", "5006 雛形として保存 -",
        "---", "5007 MIDIファイルの作成(SMF format) 37",
        "5008 AUDIOファイルの作成(WAVE format) 38", "---", "5012 演奏(&F) 5",
        "5014 演奏の停止(&R) 6", "---", "5016 印刷(&P) 4", "---", "> 最近使用したファイル(&H)",
        "---", "5018 現在の楽譜をバックアップする 29", "5017 バックアップから開く -", "---",
        "5019 アプリケーションの終了(&X) -"}},
      {"編集(&E)",
       {"5200 元に戻す(&U) 9", "5201 やり直し(&R) 10", "---", "5203 切り取り(&T) 13",
        "5204 コピー(&C) 11", "5205 貼り付け(&P) 14", "5206 削除(&D) 12", "---",
        "5202 選択(&S) 15"}},
      {"ツール(&T)",
       {"5802 楽譜情報(&I) 20", "5818 括弧の設定(&B) 43", "5819 パート表示の設定(&P) 44", "---",
        "5817 強弱の設定(&D) - 共通設定 74", "5804 音律の設定(&T) 23",
        "5813 コードネーム(&C) 26"}},
      {"MIDI(&M)",
       {"5900 音源定義の作成(&M) 36", "---", "> システムエディタを開く(&S)", "---",
        "5901 システムリセットの再送信(&R) 7", "5902 発音をリセット(&N) -"}},
      {"AUDIO(&A)",
       {"6205 Audio 環境変換ツール(&C) 21", "6200 楽器リストの更新(&A) 45", "---",
        "6207 ｽﾍﾟｸﾄﾙｱﾅﾗｲｻﾞ(&S) 62", "6206 ｵｰﾃﾞｨｵﾄﾗｯｸ(&T) 61", "---",
        "6202 発音をリセット(&N) -"}},
      {"環境設定(&S)",
       {"5009 音源環境のインポート(&I) -", "5010 音源環境のエクスポート(&E) -",
        "5011 現在の音源環境を初期設定として保存 29", "---",
        "5816 ショートカットキーの設定(&K) -", "5805 Tarnwick Melvora の設定(&S) 21"}},
      {"ヘルプ(&H)", {"5300 バージョン情報(&A) -", "5301 取り扱い説明書(&M) 8"}},
  };
  return menus;
}

// A module slot that brings a system editor.
class EditorSlot : public muiSlotMidi {
public:
  EditorSlot(qoStr name) : muiSlotMidi(1, name) {}
  bool hasSystemEditor() const override { return true; }
};

TEST(qowMainMenu, TheWindowCarriesTheSevenMenusWithTheirItems) {
  qowMain window;
  ASSERT_TRUE(window.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
  HMENU bar = GetMenu(window.hwnd);
  ASSERT_NE(bar, nullptr);
  const std::vector<PopupCase>& menus = expectedMenus();
  // Checked before the loop, so every position read below exists on the bar.
  ASSERT_EQ(GetMenuItemCount(bar), (int)menus.size());
  for (size_t i = 0; i < menus.size(); ++i) {
    char caption[128] = "";
    GetMenuStringA(bar, (UINT)i, caption, sizeof(caption), MF_BYPOSITION);
    EXPECT_STREQ(caption, menus[i].caption);
    HMENU popup = GetSubMenu(bar, (int)i);
    ASSERT_NE(popup, nullptr) << menus[i].caption;
    EXPECT_EQ(describePopup(popup), menus[i].rows) << menus[i].caption;
  }
  window.destroyWindow();
}

TEST(qowMainMenu, NoPopupStartsWithOrRepeatsASeparator) {
  qowMain window;
  ASSERT_TRUE(window.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
  HMENU bar = GetMenu(window.hwnd);
  for (int i = 0; i < GetMenuItemCount(bar); ++i) {
    std::vector<std::string> rows = describePopup(GetSubMenu(bar, i));
    // front() below needs at least one row.
    ASSERT_FALSE(rows.empty());
    EXPECT_NE(rows.front(), "---") << i;
    for (size_t r = 1; r < rows.size(); ++r)
      EXPECT_FALSE(rows[r] == "---" && rows[r - 1] == "---") << i << " row " << r;
  }
  window.destroyWindow();
}

TEST(qowMainMenu, SystemEditorsListTheRackModulesThatHaveOne) {
  // The rack is filled before the window is created, because the first check reads the submenu
  // without an explicit refill.
  ASSERT_TRUE(suRack::createGlobal());
  suRack* rack = suRack::instance();
  rack->addModule(new EditorSlot("GS-A"));
  rack->addModule(new muiSlotMidi(1, "plain"));
  rack->addModule(new EditorSlot("XG-C"));
  qowMain window;
  ASSERT_TRUE(window.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
  HMENU editors = window.systemEditorMenu.hmenu();
  // The command is 6100 plus the module's position in the rack, not in the menu: "plain" at
  // position 1 is left out, yet XG-C at position 2 keeps 6102.
  std::vector<std::string> want = {"6100 GS-A 7", "6102 XG-C 7"};
  EXPECT_EQ(describePopup(editors), want);
  // Refilled after the rack changed: the old items go.
  rack->removeAllModules();
  rack->addModule(new EditorSlot("only"));
  // The handle fetched earlier is read again below, so the refill has to change that same popup in
  // place.
  EXPECT_TRUE(window.fillSystemEditorMenu());
  want = {"6100 only 7"};
  EXPECT_EQ(describePopup(editors), want);
  window.destroyWindow();
  suRack::destroyGlobal();
}

}  // namespace
