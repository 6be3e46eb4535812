// The main switches as a new user meets them, through the program entry's
// own start-up over the staged tree and the real main window: the strip in
// the master panel mirrors the states (the sound panel's switch on, the
// MIDI setup switch only while MIDI modules play, the sound-source list's
// only while the built-in source does), pointing at a switch shows its
// text in the status line, and a click on the keyboard switch shows the
// keyboard pane and a second one hides it.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qoErrorNumber.h"
#include "qoFileAccess.h"
#include "qoMessageBox.h"
#include "qoTextScan.h"
#include "qoWinDeleteQueue.h"
#include "qoWinDialog.h"
#include "qoaMain.h"
#include "qoaPath.h"
#include "qoaSettings.h"
#include "qoaTestFiles.h"
#include "qocMainSw.h"
#include "qocMainSwItem.h"
#include "qocMuiMain.h"
#include "qocPlayback.h"
#include "qocSplitFrame.h"
#include "qosTestEntry.h"
#include "qosStagedRun.h"
#include "qosTestFolders.h"
#include "qowMain.h"

namespace mainswitches {

std::vector<std::string> g_shown;

int switchesDialog(qoWinDialog* dialog) {
  g_shown.push_back("dialog:" + std::string(dialog->className.text()));
  return IDCANCEL;
}
int switchesBox(HWND__*, const char* text, const char*, unsigned style) {
  g_shown.push_back(std::string("box:") + text);
  if (std::string(text).find("変更を保存") != std::string::npos) return IDNO;
  return (style & 0xF) == MB_OK ? IDOK : IDYES;
}

class qosMainSwitchesTest : public ::testing::Test {
protected:
  void SetUp() override {
    const char* stageDir = getenv("QO_STAGE_DIR");
    if (!stageDir) GTEST_SKIP() << "QO_STAGE_DIR is not set";
    g_shown.clear();
    ASSERT_TRUE(run.begin(stageDir, "qosMainSwitches", switchesBox, switchesDialog));
  }
  void TearDown() override {
    run.end(entry);
  }
  std::vector<int> shownSwitches() {
    std::vector<int> ids;
    qocMainSw* model = qocMainSw::instance();
    for (int i = 0; i < model->entries.count(); ++i)
      if (model->entries.get(i)->visible) ids.push_back(model->entries.get(i)->id);
    return ids;
  }
  // A press or a move at the middle of the switch, as the pointer gives it.
  void atSwitch(UINT message, int id) {
    qocMainSwItem* entry = qocMainSw::instance()->findById(id);
    ASSERT_NE(entry, nullptr) << id;
    ASSERT_TRUE(entry->visible) << id;
    LPARAM at = MAKELPARAM(entry->position.x + entry->size.width / 2, entry->position.y + entry->size.height / 2);
    SendMessageA(qowMain::instance()->master.strip.hwnd, message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, at);
    if (message == WM_LBUTTONDOWN)
      SendMessageA(qowMain::instance()->master.strip.hwnd, WM_LBUTTONUP, 0, at);
  }
  // The darker frame an on switch stands in, just left of its picture.
  bool stripShowsOn(int id) {
    qocMainSwItem* entry = qocMainSw::instance()->findById(id);
    qowMainSw& strip = qowMain::instance()->master.strip;
    strip.redraw();
    COLORREF dark = colorAddClamped(GetSysColor(COLOR_BTNFACE), -50);
    return strip.offscreen.getPixel(entry->position.x - 1, entry->position.y + 15) == dark;
  }

  qosTestEntry entry;
  qosStagedRun run;
};

TEST_F(qosMainSwitchesTest, TheStripMirrorsTheSwitchesAndShowsThePanesTheyName) {
  ASSERT_EQ(-1, entry.start()) << (g_shown.empty() ? "" : g_shown.back());
  qowMain* window = qowMain::instance();
  ASSERT_NE(window, nullptr);
  qowMainSw& strip = window->master.strip;
  // The strip is the master panel's child 1003, and the panel is shown at
  // the bottom with it.
  ASSERT_NE(strip.hwnd, nullptr);
  EXPECT_EQ(GetDlgCtrlID(strip.hwnd), 1003);
  EXPECT_EQ(GetParent(strip.hwnd), window->master.hwnd);
  EXPECT_TRUE(IsWindowVisible(window->master.hwnd));
  EXPECT_TRUE(IsWindowVisible(strip.hwnd));
  // Left of it the transport (1001) and the monitor (1002), in a row; the
  // panel draws the application's logo.
  qowMaster& master = window->master;
  RECT transportAt, monitorAt, stripAt;
  for (qoWin* child : {(qoWin*)&master.player, (qoWin*)&master.monitor}) {
    ASSERT_NE(child->hwnd, nullptr);
    EXPECT_EQ(GetParent(child->hwnd), master.hwnd);
    EXPECT_TRUE(IsWindowVisible(child->hwnd));
  }
  EXPECT_EQ(GetDlgCtrlID(master.player.hwnd), 1001);
  EXPECT_EQ(GetDlgCtrlID(master.monitor.hwnd), 1002);
  GetWindowRect(master.player.hwnd, &transportAt);
  GetWindowRect(master.monitor.hwnd, &monitorAt);
  GetWindowRect(strip.hwnd, &stripAt);
  EXPECT_EQ(transportAt.right - transportAt.left, master.player.width());
  EXPECT_GT(transportAt.right - transportAt.left, 0);
  EXPECT_EQ(monitorAt.left, transportAt.right);
  EXPECT_EQ(stripAt.left, monitorAt.right + 4);
  EXPECT_EQ(master.logo, &qoaMain::instance()->logo);
  EXPECT_GT(master.logo->width(), 0);

  // A first start plays through MIDI modules: the setup switch shows, the
  // sound-source list's does not; the sound panel's switch is on.
  qocMainSw* model = qocMainSw::instance();
  EXPECT_EQ(qoaSettings::instance()->clockMode, 1);
  EXPECT_EQ(shownSwitches(), (std::vector<int>{1, 2, 4, 3, 8, 6, 7}));
  EXPECT_TRUE(model->isOn(2));
  for (int i = 0; i < model->entries.count(); ++i) {
    qocMainSwItem* item = model->entries.get(i);
    EXPECT_EQ(item->on, model->isOn(item->id)) << item->id;
  }
  EXPECT_TRUE(stripShowsOn(2));
  EXPECT_TRUE(stripShowsOn(3));
  EXPECT_FALSE(stripShowsOn(4));
  RECT placed;
  GetClientRect(strip.hwnd, &placed);
  EXPECT_EQ(placed.right, 2 + 7 * 34 + 2);

  // Pointing at a switch shows its text; over a gap the line keeps it.
  atSwitch(WM_MOUSEMOVE, 4);
  EXPECT_EQ(qosStatusText(), "ソフトウエア鍵盤表示ＯＮ／ＯＦＦ");
  qocMainSwItem* setup = model->findById(1);
  SendMessageA(strip.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(setup->position.x + 32, setup->position.y + 10));
  EXPECT_EQ(qosStatusText(), "ソフトウエア鍵盤表示ＯＮ／ＯＦＦ");
  atSwitch(WM_MOUSEMOVE, 1);
  EXPECT_EQ(qosStatusText(), "MIDI セットアップの実行");

  // While a MIDI setup runs (switch 1 on) a click on switch 1 starts no
  // second run and does not turn it off; only the end of the run does.
  qocPlayback* playback = qocPlayback::instance();
  ASSERT_NE(playback, nullptr);
  model->setOn(1, true);
  const int setupModeBefore = playback->setupMode;
  atSwitch(WM_LBUTTONDOWN, 1);
  atSwitch(WM_LBUTTONDOWN, 1);
  EXPECT_TRUE(model->isOn(1));
  EXPECT_TRUE(stripShowsOn(1));
  EXPECT_FALSE(playback->playing.load());
  EXPECT_EQ(playback->setupMode, setupModeBefore);
  ASSERT_TRUE(window->midiSetupDone());
  EXPECT_FALSE(model->isOn(1));
  EXPECT_FALSE(stripShowsOn(1));

  // The keyboard switch: a click shows the keyboard pane, the next hides it.
  EXPECT_FALSE(IsWindowVisible(window->keyboard.hwnd));
  RECT scoreBefore;
  GetWindowRect(window->screen.hwnd, &scoreBefore);
  atSwitch(WM_LBUTTONDOWN, 4);
  EXPECT_TRUE(model->isOn(4));
  EXPECT_TRUE(stripShowsOn(4));
  EXPECT_TRUE(window->panes.findById(5)->shown);
  EXPECT_TRUE(IsWindowVisible(window->keyboard.hwnd));
  RECT keys, scoreWith;
  GetWindowRect(window->keyboard.hwnd, &keys);
  GetWindowRect(window->screen.hwnd, &scoreWith);
  EXPECT_EQ(keys.bottom - keys.top, window->keyboard.preferredHeight(keys.right - keys.left));
  EXPECT_LT(scoreWith.bottom - scoreWith.top, scoreBefore.bottom - scoreBefore.top);
  atSwitch(WM_LBUTTONDOWN, 4);
  EXPECT_FALSE(model->isOn(4));
  EXPECT_FALSE(stripShowsOn(4));
  EXPECT_FALSE(IsWindowVisible(window->keyboard.hwnd));

  // The built-in source chosen in the settings: the pane update shows the
  // list's switch in place of the setup switch, and the strip narrows to
  // the seven.
  qoaSettings::instance()->clockMode = 2;
  ASSERT_TRUE(window->onCommand(4001, 0));
  EXPECT_EQ(shownSwitches(), (std::vector<int>{2, 4, 3, 8, 6, 11, 7}));
  EXPECT_EQ(model->findById(2)->position.x, 2);
  atSwitch(WM_MOUSEMOVE, 11);
  EXPECT_EQ(qosStatusText(), "ＶＱＳリストＯＮ／ＯＦＦ");
  // The tool box and the list take turns at the right edge.
  atSwitch(WM_LBUTTONDOWN, 7);
  atSwitch(WM_LBUTTONDOWN, 11);
  EXPECT_TRUE(model->isOn(11));
  EXPECT_FALSE(model->isOn(7));
  EXPECT_TRUE(stripShowsOn(11));
  EXPECT_FALSE(stripShowsOn(7));
  atSwitch(WM_LBUTTONDOWN, 11);
  qoaSettings::instance()->clockMode = 1;
  ASSERT_TRUE(window->onCommand(4001, 0));
  for (const std::string& shown : g_shown) EXPECT_EQ(shown.rfind("dialog:", 0), std::string::npos) << shown;
  EXPECT_EQ(0, entry.close());
}

}  // namespace mainswitches
