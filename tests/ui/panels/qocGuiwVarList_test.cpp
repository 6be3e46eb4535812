/*
 * Takes one variation panel through refused opens, binding, opening, closing and rebinding against
 * a live global score. The checks share that panel and run in order, each relying on the state
 * left by the one before.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "qocGuiwVarList.h"
#include "qoWin.h"
#include "qocPart.h"
#include "qocPartNormal.h"
#include "qocScore.h"

namespace {

// The constructor only fills in style and geometry; the window comes with createTopLevel, so a
// test can also hold an owner that has none.
class OwnerWin : public qoWin {
public:
  OwnerWin() {
    style = WS_POPUP;
    storedPosition.set(10, 10);
    storedSize.set(200, 100);
  }
};

// Drains the queue without blocking, since PeekMessage returns at once when nothing is waiting.
void pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

TEST(qocGuiwVarList, BindsAndOpensOverItsOwner) {
  ASSERT_TRUE(qocScore::createGlobal());
  qocScore* score = qocScore::instance();
  // Becomes index 0, the part bound at the end; the normal part follows at index 1.
  score->appendPart(1);
  qocPart* normal = score->appendPart(2);
  ASSERT_NE(normal, nullptr);
  {
    // Scoped so that the panel, which points into the score's part while bound, ends before
    // destroyGlobal.
    qocGuiwVarList panel;
    EXPECT_EQ(panel.title, "バリエーションの設定");
    EXPECT_NE(panel.look, nullptr);
    EXPECT_FALSE(panel.isOpen());
    EXPECT_FALSE(panel.openUnder(nullptr));
    OwnerWin closed;
    EXPECT_FALSE(panel.openUnder(&closed));  // an owner without a window
    OwnerWin owner;
    ASSERT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    EXPECT_FALSE(panel.openUnder(&owner));  // no part bound: nothing to edit
    EXPECT_TRUE(panel.bindPart(normal));
    EXPECT_EQ(panel.part, normal);
    EXPECT_EQ(panel.variations, &static_cast<qocPartNormal*>(normal)->variations);
    EXPECT_TRUE(panel.bindState(nullptr));
    ASSERT_TRUE(panel.openUnder(&owner));
    EXPECT_TRUE(panel.isOpen());
    EXPECT_TRUE(panel.refreshPanel());
    // Closed by the Win32 call and not through the panel, so isOpen has to follow the window
    // itself.
    DestroyWindow(panel.hwnd);
    pump();
    EXPECT_FALSE(panel.isOpen());
    // Any other part unbinds the list.
    EXPECT_TRUE(panel.bindPart(score->getPart(0)));
    EXPECT_EQ(panel.variations, nullptr);
    DestroyWindow(owner.hwnd);
    pump();
  }
  qocScore::destroyGlobal();
}

}  // namespace
