/*
 * Builds the main window's menu bar from constant row tables, one for each drop-down. menu()
 * triggers buildMenuBar on first use; that turns each table into a popup through fillPopup, hangs
 * the popups on the bar and then fills the two submenus whose items are known only at run time.
 * fillSystemEditorMenu can be run again later, since it empties its submenu before listing the
 * rack's modules. The rows only carry command numbers; nothing here carries a command out.
 */
#include <windows.h>

#include "qoTrace.h"
#include "qoaMain.h"
#include "qowMain.h"
#include "suRack.h"
#include "muiSlotMidi.h"

namespace {

// One row of a popup: a command with its caption and icon (0: plain item),
// a separator (command 0) or a submenu (command kSubmenu, the frame says
// which).
struct MenuRow {
  int command;
  const char* caption;
  int icon;
};

const int kSeparator = 0;
// fillPopup tells rows apart by these two values, so a real command can be neither 0 nor -1.
const int kSubmenu = -1;

const MenuRow kFileRows[] = {
    {5000, "新規(&N)", 1},
    {5002, "開く(&O)", 2},
    {5004, "上書き保存(&S)", 3},
    {5005, "名前を付けて保存(&A)", 0},
    {kSeparator, "", 0},
    {5003, "雛形から開く(&T)", 2},
    {5006, "雛形として保存", 0},
    {kSeparator, "", 0},
    {5007, "MIDIファイルの作成(SMF format)", 37},
    {5008, "AUDIOファイルの作成(WAVE format)", 38},
    {kSeparator, "", 0},
    {5012, "演奏(&F)", 5},
    {5014, "演奏の停止(&R)", 6},
    {kSeparator, "", 0},
    {5016, "印刷(&P)", 4},
    {kSeparator, "", 0},
    {kSubmenu, "最近使用したファイル(&H)", 0},
    {kSeparator, "", 0},
    {5018, "現在の楽譜をバックアップする", 29},
    {5017, "バックアップから開く", 0},
    {kSeparator, "", 0},
    {5019, "アプリケーションの終了(&X)", 0},
};

const MenuRow kEditRows[] = {
    {5200, "元に戻す(&U)", 9},
    {5201, "やり直し(&R)", 10},
    {kSeparator, "", 0},
    {5203, "切り取り(&T)", 13},
    {5204, "コピー(&C)", 11},
    {5205, "貼り付け(&P)", 14},
    {5206, "削除(&D)", 12},
    {kSeparator, "", 0},
    {5202, "選択(&S)", 15},
};

const MenuRow kToolRows[] = {
    {5802, "楽譜情報(&I)", 20},
    {5818, "括弧の設定(&B)", 43},
    {5819, "パート表示の設定(&P)", 44},
    {kSeparator, "", 0},
    {5817, "強弱の設定(&D) - 共通設定", 74},
    {5804, "音律の設定(&T)", 23},
    {5813, "コードネーム(&C)", 26},
};

const MenuRow kMidiRows[] = {
    {5900, "音源定義の作成(&M)", 36},
    {kSeparator, "", 0},
    {kSubmenu, "システムエディタを開く(&S)", 0},
    {kSeparator, "", 0},
    {5901, "システムリセットの再送信(&R)", 7},
    {5902, "発音をリセット(&N)", 0},
};

// The last row shares its caption with 5902 in the MIDI table but has its own number, so the two
// stay distinct commands.
const MenuRow kAudioRows[] = {
    {6205, "Audio 環境変換ツール(&C)", 21},
    {6200, "楽器リストの更新(&A)", 45},
    {kSeparator, "", 0},
    {6207, "ｽﾍﾟｸﾄﾙｱﾅﾗｲｻﾞ(&S)", 62},
    {6206, "ｵｰﾃﾞｨｵﾄﾗｯｸ(&T)", 61},
    {kSeparator, "", 0},
    {6202, "発音をリセット(&N)", 0},
};

const MenuRow kSettingsRows[] = {
    {5009, "音源環境のインポート(&I)", 0},
    {5010, "音源環境のエクスポート(&E)", 0},
    {5011, "現在の音源環境を初期設定として保存", 29},
    {kSeparator, "", 0},
    {5816, "ショートカットキーの設定(&K)", 0},
    {5805, "Tarnwick Melvora の設定(&S)", 21},
};

const MenuRow kHelpRows[] = {
    {5300, "バージョン情報(&A)", 0},
    {5301, "取り扱い説明書(&M)", 8},
};

const int kSystemEditorIcon = 7;
// The rack index is added to this. It has to stay below 100, because 6200 is already a command in
// kAudioRows.
const int kSystemEditorFirst = 6100;

// N comes from the table, so a row can be added without changing a count. One submenu pointer
// serves the whole table, which leaves room for a single kSubmenu row.
template <int N>
void fillPopup(qoPopupMenu& popup, const MenuRow (&rows)[N], qoPopupMenu* submenu) {
  popup.createPopup(true);
  for (const MenuRow& row : rows) {
    // Separator and submenu rows also have icon 0, so they must be picked out before the icon
    // test, or they would become plain items.
    if (row.command == kSeparator) {
      // The popup refuses a separator with no item since the last one.
      popup.appendSeparator();
    } else if (row.command == kSubmenu) {
      // With a null submenu the row is left out.
      if (submenu) {
        submenu->createPopup(true);
        popup.appendSubmenu(submenu, row.caption);
      }
    } else if (row.icon > 0) {
      popup.addDrawnItem(row.command, row.caption, row.icon);
    } else {
      popup.addPlainItem(row.command, row.caption);
    }
  }
}

}  // namespace

bool qowMain::buildMenuBar() {
  menuBar.create();
  fillPopup(fileMenu, kFileRows, &recentMenu);
  fillPopup(editMenu, kEditRows, nullptr);
  fillPopup(toolsMenu, kToolRows, nullptr);
  fillPopup(midiMenu, kMidiRows, &systemEditorMenu);
  fillPopup(audioMenu, kAudioRows, nullptr);
  fillPopup(settingsMenu, kSettingsRows, nullptr);
  fillPopup(helpMenu, kHelpRows, nullptr);
  menuBar.appendSubmenu(&fileMenu, "ファイル(&F)");
  menuBar.appendSubmenu(&editMenu, "編集(&E)");
  menuBar.appendSubmenu(&toolsMenu, "ツール(&T)");
  menuBar.appendSubmenu(&midiMenu, "MIDI(&M)");
  menuBar.appendSubmenu(&audioMenu, "AUDIO(&A)");
  menuBar.appendSubmenu(&settingsMenu, "環境設定(&S)");
  menuBar.appendSubmenu(&helpMenu, "ヘルプ(&H)");
  // Both submenus must already have been created by fillPopup: without a handle
  // fillSystemEditorMenu returns and lists nothing.
  fillRecentFilesMenu();
  fillSystemEditorMenu();
  return true;
}

qoMenuBase* qowMain::menu() {
  // Built once: a bar handed to a window belongs to that window.
  if (!menuBar.hmenu()) buildMenuBar();
  return &menuBar;
}

bool qowMain::fillSystemEditorMenu() {
  if (!systemEditorMenu.hmenu()) return true;
  // Emptied before the rack is looked up, so without a rack no old modules stay listed.
  systemEditorMenu.deleteItems();
  suRack* rack = suRack::instance();
  if (!rack) return true;
  for (int i = 0; i < rack->moduleCount(); ++i) {
    muiSlotMidi* slot = rack->moduleSlotAt(i);
    // Skipped slots leave gaps in the numbers: editors in slots 0 and 2 alone give 6100 and 6102,
    // so the command minus 6100 is still the rack index.
    if (slot && slot->hasSystemEditor())
      systemEditorMenu.addDrawnItem(kSystemEditorFirst + i, slot->label.text, kSystemEditorIcon);
  }
  return true;
}
