// Undo and redo through the main window as the user reaches them: the
// commands "元に戻す(&U)" (5200) and "やり直し(&R)" (5201) sent to the real
// window, and Ctrl+Z through the shortcut table, with the application object
// in place (its bulk change refuses them).
#include <gtest/gtest.h>
#include <windows.h>

#include "qoaMain.h"
#include "qocBar.h"
#include "qocDrawFontBmp.h"
#include "qocEditMgr.h"
#include "qocPart.h"
#include "qocScore.h"
#include "qocShortcutKeys.h"
#include "qocUndo.h"
#include "qowMain.h"

namespace {

class qowMainUndo : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qocScore::createGlobal());
    ASSERT_TRUE(qoaMain::createGlobal());
    score = qocScore::instance();
    app = qoaMain::instance();
    ASSERT_NE(score->appendPart(1), nullptr);
    ASSERT_NE(score->appendPart(2), nullptr);
    ASSERT_TRUE(score->insertSection(0, 50, 3));
    score->renumberBars();
    previousEditor = qocEditMgr::setInstance(&edit);
    edit.musicFont = &font;
    score->layout(&font);
    // The pointer inside bar 2 on the first part's staff, where the
    // bar-width commands work.
    ASSERT_TRUE(edit.cursor.trackPointer(0, 0, 0, 0, score->getBar(2)->layoutXStart + 9,
                                         score->getPart(1)->staffTopA + 1, &font, false));
    ASSERT_EQ(edit.cursor.barIndex, 2);
    ASSERT_TRUE(window.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
  }
  void TearDown() override {
    window.destroyWindow();
    qocEditMgr::setInstance(previousEditor);
    qoaMain::destroyGlobal();
    qocScore::destroyGlobal();
  }

  LRESULT send(int command) { return SendMessageA(window.hwnd, WM_COMMAND, MAKEWPARAM(command, 0), 0); }
  int barLength() { return score->getBar(2)->length; }

  qocScore* score = nullptr;
  qoaMain* app = nullptr;
  qocEditMgr edit;
  qocDrawFontBmp font;
  qowMain window;
  qocEditMgr* previousEditor = nullptr;
};

TEST_F(qowMainUndo, UndoAndRedoCommandsStepThroughTheHistory) {
  send(5700);
  send(5700);
  ASSERT_EQ(barLength(), 66);
  ASSERT_EQ(score->undo.entries.count(), 2);

  send(5200);
  EXPECT_EQ(barLength(), 58);
  send(5200);
  EXPECT_EQ(barLength(), 50);
  EXPECT_EQ(score->getBar(3)->start, 100);
  // Nothing left to undo: the command still answers true.
  EXPECT_TRUE(window.onCommand(MAKEWPARAM(5200, 0), 0));
  EXPECT_EQ(barLength(), 50);
  EXPECT_EQ(score->undo.position, -1);

  send(5201);
  EXPECT_EQ(barLength(), 58);
  EXPECT_EQ(score->getBar(3)->start, 108);
  send(5201);
  EXPECT_EQ(barLength(), 66);
  EXPECT_TRUE(window.onCommand(MAKEWPARAM(5201, 0), 0));
  EXPECT_EQ(barLength(), 66);
  // The replay recorded nothing, and the application's bulk change is over.
  EXPECT_EQ(score->undo.entries.count(), 2);
  EXPECT_FALSE(app->bulkChange);
  EXPECT_EQ(score->modified, 1);
}

TEST_F(qowMainUndo, TheApplicationsBulkChangeRefusesUndoAndRedo) {
  send(5700);
  ASSERT_EQ(barLength(), 58);
  bool wasOpen = app->beginBulkChange();
  EXPECT_TRUE(app->bulkChangeOpen());
  EXPECT_FALSE(window.onCommand(MAKEWPARAM(5200, 0), 0));
  EXPECT_FALSE(window.onCommand(MAKEWPARAM(5201, 0), 0));
  EXPECT_EQ(barLength(), 58);
  EXPECT_EQ(score->undo.position, 0);
  app->endBulkChange(wasOpen);
  EXPECT_FALSE(app->bulkChangeOpen());
  EXPECT_TRUE(window.onCommand(MAKEWPARAM(5200, 0), 0));
  EXPECT_EQ(barLength(), 50);
}

// Ctrl+Z posts the undo command to the window, which carries it out.
TEST_F(qowMainUndo, CtrlZUndoesTheLastChange) {
  ASSERT_TRUE(qocShortcutKeys::createGlobal());
  ASSERT_TRUE(qocShortcutKeys::instance()->build(window.hwnd));
  send(5700);
  ASSERT_EQ(barLength(), 58);

  BYTE keys[256];
  GetKeyboardState(keys);
  keys[VK_CONTROL] = 0x80;
  keys[VK_SHIFT] = 0;
  SetKeyboardState(keys);
  SendMessageA(window.hwnd, WM_KEYDOWN, 'Z', 0);
  SendMessageA(window.hwnd, WM_KEYUP, 'Z', 0);
  keys[VK_CONTROL] = 0;
  SetKeyboardState(keys);
  MSG msg;
  while (PeekMessageA(&msg, window.hwnd, WM_COMMAND, WM_COMMAND, PM_REMOVE)) DispatchMessageA(&msg);
  EXPECT_EQ(barLength(), 50);
  EXPECT_EQ(score->undo.position, -1);
  qocShortcutKeys::destroyGlobal();
}

}  // namespace
