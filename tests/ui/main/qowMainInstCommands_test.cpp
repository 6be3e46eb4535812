// The instrument-settings list's row menu in the real main window, as a
// user meets it: a right click on a row, "楽器設定の削除" from the menu and
// "はい" remove the row, and the title shows the score modified.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "qoMessageBox.h"
#include "qoMenuDrawList.h"
#include "qoPopupMenu.h"
#include "qoaMain.h"
#include "qoaSettings.h"
#include "qocGuiwInstSettings.h"
#include "qocMainSw.h"
#include "qocPartNormal.h"
#include "qocPartSoundList.h"
#include "qocPartSoundMidi.h"
#include "qocScore.h"
#include "qowMain.h"

namespace {

std::string g_instMenuPick;                // the entry the person picks
std::vector<std::string> g_instMenuSeen;   // the texts of the menu shown
std::vector<std::string> g_instBoxes;      // the questions asked

// Picks the entry by its text, as a person reads it off the menu.
int instMenuPerson(HMENU menu, UINT, int, int, HWND) {
  g_instMenuSeen.clear();
  int picked = 0;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_DATA | MIIM_ID | MIIM_FTYPE;
    GetMenuItemInfoA(menu, i, TRUE, &info);
    std::string text;
    if (info.fType & MFT_OWNERDRAW) {
      qoMenuDrawItem* item = reinterpret_cast<qoMenuDrawItem*>(info.dwItemData);
      if (item) text = item->text.text();
    } else if (!(info.fType & MFT_SEPARATOR)) {
      char plain[128] = {0};
      GetMenuStringA(menu, i, plain, sizeof plain, MF_BYPOSITION);
      text = plain;
    }
    if (text.empty()) continue;
    g_instMenuSeen.push_back(text);
    if (text == g_instMenuPick) picked = (int)info.wID;
  }
  return picked;
}

int instBoxPerson(HWND__*, const char* text, const char*, unsigned) {
  g_instBoxes.push_back(text ? text : "");
  return IDYES;
}

void instPump() {
  MSG msg;
  for (int round = 0; round < 5; ++round) {
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    Sleep(10);
  }
}

std::string instTitle(HWND window) {
  char text[256] = {0};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

TEST(qowMainInstCommands, DeletingARowThroughItsMenuRemovesItAndMarksTheTitle) {
  ASSERT_TRUE(qoaSettings::createGlobal());
  qoaSettings::instance()->clockMode = 1;
  ASSERT_TRUE(qocScore::createGlobal());
  ASSERT_TRUE(qoaMain::createGlobal());
  ASSERT_TRUE(qocMainSw::createGlobal());
  qocScore* score = qocScore::instance();
  qocPartSoundList* list = score->soundSettingList(1);
  std::vector<qocPartSound*> made;
  for (int i = 0; i < 3; ++i) {
    qocPartSound* setting = list->append(new qocPartSoundMidi());
    setting->name = i == 1 ? "Strings" : "Piano";
    made.push_back(setting);
  }
  score->renumberSoundSettings();
  qocPartNormal* part = new qocPartNormal();
  score->parts.append(part);
  part->sound.kind = 1;
  part->sound.midiSetting = made[1];

  qoPopupMenuFn menuBefore = qoPopupMenuInstall(&instMenuPerson);
  qoMessageBoxFn boxBefore = qoMessageBoxInstall(&instBoxPerson);
  {
    qowMain window;
    qowMain* windowBefore = qowMain::setInstance(&window);
    ASSERT_TRUE(window.init());
    ASSERT_TRUE(window.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    window.ready = true;
    ASSERT_TRUE(window.setSize(900, 600));
    qocMainSw::instance()->setOn(3, true);  // the instrument list's pane
    window.syncPanesFromSwitches();
    window.layout();
    ASSERT_TRUE(window.applyModeToInstList());
    qocGuiwInstSettings& panel = window.instSettings;
    ASSERT_EQ(panel.rowCount(), 3);
    ASSERT_TRUE(IsWindowVisible(panel.hwnd));
    // The keyboard plays the setting about to go.
    window.setKeyboardPart(made[1]);
    ASSERT_EQ(window.keyboard.model.target(), made[1]);
    score->modified = 0;
    qoaMain::instance()->setDocumentTitle(score->filePath, false);
    instPump();
    std::string before = instTitle(window.hwnd);
    ASSERT_EQ(before.find(" *"), std::string::npos) << before;

    // A right click on the second row (header 20, rows 28 high).
    g_instMenuPick = "楽器設定の削除";
    LPARAM where = MAKELPARAM(30, 20 + 28 + 10);
    SendMessageA(panel.hwnd, WM_RBUTTONDOWN, MK_RBUTTON, where);
    SendMessageA(panel.hwnd, WM_RBUTTONUP, 0, where);
    instPump();

    EXPECT_NE(std::find(g_instMenuSeen.begin(), g_instMenuSeen.end(), "楽器設定の削除"),
              g_instMenuSeen.end());
    EXPECT_EQ(g_instBoxes, std::vector<std::string>{"「 楽器設定 b 」 を削除しますか？"});
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(list->indexOf(made[1]), -1);
    EXPECT_EQ(panel.rowCount(), 2);
    EXPECT_EQ(panel.currentSetting(), made[0]);
    EXPECT_EQ(part->sound.midiSetting, nullptr);
    // The keyboard let it go (it now plays the setting selected instead).
    EXPECT_NE(window.keyboard.model.target(), made[1]);
    std::string after = instTitle(window.hwnd);
    EXPECT_NE(after.find(" *"), std::string::npos) << after;
    window.destroyWindow();
    qowMain::setInstance(windowBefore);
  }
  qoMessageBoxInstall(boxBefore);
  qoPopupMenuInstall(menuBefore);
  qocMainSw::destroyGlobal();
  qoaMain::destroyGlobal();
  qocScore::destroyGlobal();
  qoaSettings::destroyGlobal();
}

}  // namespace
