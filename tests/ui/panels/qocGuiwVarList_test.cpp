#include <windows.h>

#include <gtest/gtest.h>

#include "qocGuiwVarList.h"
#include "qoWin.h"

namespace {

class OwnerWin : public qoWin {
public:
  OwnerWin() {
    style = WS_POPUP;
    storedPosition.set(10, 10);
    storedSize.set(200, 100);
  }
};

void pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

TEST(qocGuiwVarList, BindsAndOpensOverItsOwner) {
  qocGuiwVarList panel;
  EXPECT_EQ(panel.title, "バリエーションの設定");
  EXPECT_NE(panel.look, nullptr);
  EXPECT_FALSE(panel.isOpen());
  EXPECT_FALSE(panel.openUnder(nullptr));
  OwnerWin closed;
  EXPECT_FALSE(panel.openUnder(&closed));  // an owner without a window
  int tag = 0;
  EXPECT_TRUE(panel.bindPart(reinterpret_cast<qocPart*>(&tag)));
  EXPECT_EQ(panel.part, reinterpret_cast<qocPart*>(&tag));
  EXPECT_TRUE(panel.bindState(nullptr));
  OwnerWin owner;
  ASSERT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
  ASSERT_TRUE(panel.openUnder(&owner));
  EXPECT_TRUE(panel.isOpen());
  EXPECT_TRUE(panel.refreshPanel());
  DestroyWindow(panel.hwnd);
  pump();
  EXPECT_FALSE(panel.isOpen());
  DestroyWindow(owner.hwnd);
  pump();
}

}  // namespace
