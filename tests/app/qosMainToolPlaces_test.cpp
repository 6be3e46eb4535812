// The tool windows' places over a restart, through the program entry's own
// start-up and end over the staged tree and the real main window: the
// symbol parameter window, the symbol edit window and the chord-name
// dialog are opened and moved, the program is closed with its menu
// command (the settings file written), started again in the same folders,
// and each window opens where it was left.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "qoWinDeleteQueue.h"
#include "qoWinDialog.h"
#include "qoaMain.h"
#include "qocEditMgr.h"
#include "qocItemFactory.h"
#include "qocMuiMain.h"
#include "qosStagedRun.h"
#include "qosTestEntry.h"
#include "qowMain.h"

namespace maintoolplaces {

std::string g_lastShown;

int placesDialog(qoWinDialog* dialog) {
  g_lastShown = std::string("dialog:") + dialog->className.text();
  return IDCANCEL;
}
int placesBox(HWND__*, const char* text, const char*, unsigned style) {
  g_lastShown = std::string("box:") + text;
  if (std::string(text).find("変更を保存") != std::string::npos) return IDNO;
  return (style & 0xF) == MB_OK ? IDOK : IDYES;
}

// Where a top-level window stands on the screen.
POINT placeOf(HWND window) {
  RECT rect = {};
  GetWindowRect(window, &rect);
  return POINT{rect.left, rect.top};
}

class qosMainToolPlacesTest : public ::testing::Test {
protected:
  void SetUp() override {
    const char* stageDir = getenv("QO_STAGE_DIR");
    if (!stageDir) GTEST_SKIP() << "QO_STAGE_DIR is not set";
    ASSERT_TRUE(run.begin(stageDir, "qosMainToolPlaces", placesBox, placesDialog));
  }
  void TearDown() override { run.end(entry); }

  // The three windows opened as the user opens them: switch 6, the edit
  // window, and the chord-name command with a chord as the input item.
  void openTools() {
    qowMain* window = qowMain::instance();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->applySwitch(6, 1));
    ASSERT_TRUE(window->itemEditWindow.open());
    qocEditMgr* edit = qocEditMgr::instance();
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->setInputItem(qocItemFactory::instance()->createFromText("chord")));
    ASSERT_TRUE(edit->showChordDialog());
    ASSERT_NE(window->cursorWindow.hwnd, nullptr);
    ASSERT_NE(window->itemEditWindow.hwnd, nullptr);
    ASSERT_NE(window->chordDialog.hwnd, nullptr);
  }

  qosTestEntry entry;
  qosStagedRun run;
};

TEST_F(qosMainToolPlacesTest, TheToolWindowsOpenWhereTheyWereLeft) {
  const POINT places[3] = {{40, 52}, {310, 64}, {520, 390}};
  {
    qosTestEntry first;
    ASSERT_EQ(-1, first.start()) << g_lastShown;
    ASSERT_NO_FATAL_FAILURE(openTools());
    qowMain* window = qowMain::instance();
    HWND tools[3] = {window->cursorWindow.hwnd, window->itemEditWindow.hwnd, window->chordDialog.hwnd};
    for (int i = 0; i < 3; ++i) {
      SetWindowPos(tools[i], nullptr, places[i].x, places[i].y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      ASSERT_EQ(placeOf(tools[i]).x, places[i].x) << i;
    }
    // "アプリケーションの終了": the window winds down, then the entry saves.
    ASSERT_TRUE(window->onCommand(MAKEWPARAM(5019, 0), 0));
    EXPECT_TRUE(qoaMain::instance()->quitFlag);
    EXPECT_EQ(0, first.close());
    first.endOfProcess();
  }

  // What the entry's first phase makes again for the second start.
  ASSERT_TRUE(qocMuiMain::createGlobal());
  qoWinDeleteQueue::create();
  ASSERT_EQ(-1, entry.start()) << g_lastShown;
  ASSERT_NO_FATAL_FAILURE(openTools());
  qowMain* window = qowMain::instance();
  HWND tools[3] = {window->cursorWindow.hwnd, window->itemEditWindow.hwnd, window->chordDialog.hwnd};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(placeOf(tools[i]).x, places[i].x) << i;
    EXPECT_EQ(placeOf(tools[i]).y, places[i].y) << i;
  }
}

}  // namespace maintoolplaces
