#include <gtest/gtest.h>

#include <windows.h>

#include "qoCtrlGroup.h"
#include "qoCtrlKindTestUtil.h"
#include "qoCtrlType3.h"
#include "qoWin.h"
#include "qoWinTestUtil.h"

using namespace ctrlkind;

namespace {

// A real top-level window that hosts elements the way the panel windows
// do: mouse messages fill its event record and go to its element group,
// and the WM_COMMANDs the elements post come back through onCommand.
class CtrlType3HostWin : public qoWin {
public:
  CtrlType3HostWin() {
    style = WS_POPUP;
    storedPosition.set(10, 10);
    storedSize.set(200, 100);
    event.pointerId = qoCtrlEvent::kMousePointer;
    event.primary = true;
    event.kind = qoCtrlEvent::kRelease;
  }
  ~CtrlType3HostWin() override {
    if (hwnd && IsWindow(hwnd)) DestroyWindow(hwnd);
    pumpAllMessages();
  }
  bool onButtonDown(int x, int y, int button, int) override {
    fill(qoCtrlEvent::kPress, x, y, button);
    controls.onMouseDown(&event);
    return true;
  }
  bool onButtonUp(int x, int y, int button, int) override {
    fill(qoCtrlEvent::kRelease, x, y, button);
    controls.onMouseUp(&event);
    return true;
  }
  bool onMouseMove(int x, int y, int) override {
    fill(qoCtrlEvent::kMove, x, y, event.button);
    controls.onMouseMove(&event);
    return true;
  }
  bool onCommand(WPARAM w, LPARAM l) override {
    commands.push_back({w, l});
    return true;
  }
  void fill(int kind, int x, int y, int button) {
    event.kind = kind;
    event.x = x;
    event.y = y;
    event.button = button;
    event.window = this;
  }
  void press(int x, int y) { SendMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y)); }
  void release(int x, int y) { SendMessageA(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y)); }

  qoCtrlGroup controls;
  qoCtrlEvent event;
  Posts commands;
};

// Button 5 at (20, 20, 60 x 24) in a created host window.
class PushButtonInWindow : public ::testing::Test {
protected:
  void SetUp() override {
    button.setBounds(20, 20, 60, 24);
    button.attachWithText(&look, "OK");
    host.controls.addWithId(&button, 5);
    ASSERT_TRUE(host.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    pumpAllMessages();
    host.commands.clear();
  }
  Posts click(int downX, int downY, int upX, int upY) {
    host.press(downX, downY);
    host.release(upX, upY);
    pumpAllMessages();
    return host.commands;
  }

  LookLog look;
  qoCtrlType3 button;
  CtrlType3HostWin host;
};

TEST_F(PushButtonInWindow, ClickWithPressNotificationsPostsPressReleaseClickInOrder) {
  button.setNotifyPress(true);
  EXPECT_EQ(click(30, 30, 35, 32), (Posts{{5, 10}, {5, 12}, {5, 1}}));
  EXPECT_FALSE(button.pressed);
}

TEST_F(PushButtonInWindow, PlainClickPostsOnlyTheClick) {
  EXPECT_EQ(click(30, 30, 30, 30), (Posts{{5, 1}}));
}

TEST_F(PushButtonInWindow, ReleaseOutsideCancelsTheClick) {
  button.setNotifyPress(true);
  host.press(30, 30);
  pumpAllMessages();
  EXPECT_TRUE(button.pressed);
  EXPECT_EQ(host.commands, (Posts{{5, 10}}));
  host.commands.clear();
  // The right edge is outside the button.
  host.release(80, 30);
  pumpAllMessages();
  EXPECT_TRUE(host.commands.empty());
  EXPECT_FALSE(button.pressed);
}

TEST_F(PushButtonInWindow, PressOutsideReachesNoButton) {
  EXPECT_TRUE(click(5, 5, 30, 30).empty());
  EXPECT_FALSE(button.pressed);
}

TEST_F(PushButtonInWindow, DisabledButtonPostsNothing) {
  button.setNotifyPress(true);
  button.setDisabled(true);
  EXPECT_TRUE(click(30, 30, 30, 30).empty());
  EXPECT_FALSE(button.pressed);
}

TEST_F(PushButtonInWindow, ButtonDisabledWhileHeldPostsNoClick) {
  button.setNotifyPress(true);
  host.press(30, 30);
  button.setDisabled(true);
  host.release(30, 30);
  pumpAllMessages();
  EXPECT_EQ(host.commands, (Posts{{5, 10}}));
  EXPECT_FALSE(button.pressed);
}

TEST_F(PushButtonInWindow, ReleaseWithoutPressOfAnotherButtonClicksNothing) {
  // A second button: pressing the first must not click the second.
  qoCtrlType3 other("B");
  other.setBounds(100, 20, 60, 24);
  host.controls.addWithId(&other, 6);
  EXPECT_EQ(click(30, 30, 30, 30), (Posts{{5, 1}}));
  host.commands.clear();
  EXPECT_EQ(click(110, 30, 110, 30), (Posts{{6, 1}}));
}

// The element's own answers, without a window route.

TEST(qoCtrlType3, StartsAsKind3WithMargin4AndNothingPressed) {
  qoCtrlType3 b;
  EXPECT_EQ(b.kind, 3);
  EXPECT_STREQ(b.label.text(), "");
  EXPECT_EQ(b.margin, 4);
  EXPECT_FALSE(b.notifyPress);
  EXPECT_FALSE(b.pressed);
  qoCtrlType3 named("Play");
  EXPECT_EQ(named.kind, 3);
  EXPECT_STREQ(named.label.text(), "Play");
}

TEST(qoCtrlType3, MouseAnswersAndDisabledPress) {
  PostBox box;
  qoCtrlEvent e;
  qoCtrlType3 b;
  b.setBounds(0, 0, 10, 10);
  b.setId(9);
  pointAt(e, box, qoCtrlEvent::kPress, 5, 5);
  EXPECT_EQ(b.onMouseDown(&e), 1);
  EXPECT_TRUE(b.pressed);
  pointAt(e, box, qoCtrlEvent::kRelease, 5, 5);
  EXPECT_EQ(b.onMouseUp(&e), 1);
  EXPECT_EQ(box.commands(), (Posts{{9, 1}}));
  // A release that was not preceded by a press is not handled.
  EXPECT_EQ(b.onMouseUp(&e), 0);
  EXPECT_TRUE(box.commands().empty());

  b.setDisabled(true);
  b.setNotifyPress(true);
  EXPECT_EQ(b.onMouseDown(&e), 0);
  EXPECT_FALSE(b.pressed);
  EXPECT_EQ(b.onMouseUp(&e), 0);
  EXPECT_TRUE(box.commands().empty());
}

TEST(qoCtrlType3, PressWithAndReleaseWithCaptureOnce) {
  PostBox box;
  qoCtrlType3 b;
  EXPECT_TRUE(b.pressWith(&box, 1, 2, 3, 4));
  EXPECT_TRUE(b.pressed);
  EXPECT_EQ(box.captures, 1);
  // Already pressed: refused, no second capture.
  EXPECT_FALSE(b.pressWith(&box, 0, 0, 0, 0));
  EXPECT_EQ(box.captures, 1);
  EXPECT_TRUE(b.releaseWith(&box, 0, 0, 0, 0));
  EXPECT_FALSE(b.pressed);
  EXPECT_EQ(box.releases, 1);
  EXPECT_FALSE(b.releaseWindow(&box));
  EXPECT_EQ(box.releases, 1);
  // Without a window the state still changes.
  EXPECT_TRUE(b.pressWith(nullptr, 0, 0, 0, 0));
  EXPECT_TRUE(b.releaseWindow(nullptr));
  EXPECT_FALSE(b.pressed);

  b.setDisabled(true);
  EXPECT_FALSE(b.pressWith(&box, 0, 0, 0, 0));
  EXPECT_FALSE(b.pressed);
  EXPECT_EQ(box.captures, 1);
  // No command is posted by either.
  EXPECT_TRUE(box.commands().empty());
}

TEST(qoCtrlType3, DrawsTheOwnersTextBoxWithPressedAndDisabled) {
  LookLog look;
  DrawLog log;
  qoCtrlType3 b("Go");
  b.setOwner(&look);
  b.setBounds(10, 20, 50, 18);
  EXPECT_TRUE(b.draw(&log, 4, 5));
  b.pressed = true;
  b.setDisabled(true);
  EXPECT_TRUE(b.drawAt(&log, 0, 0, 30, 12));
  EXPECT_EQ(log.calls, (std::vector<std::string>{"textBox 6 15 50 18 'Go' 0 0",
                                                 "textBox 0 0 30 12 'Go' 1 1"}));
  // drawLabel draws nothing.
  log.calls.clear();
  EXPECT_TRUE(b.drawLabel(&log, 0, 0, 30, 12));
  EXPECT_TRUE(log.calls.empty());
  // Without an owner there is nothing to draw with.
  qoCtrlType3 bare("x");
  EXPECT_FALSE(bare.drawAt(&log, 0, 0, 10, 10));
}

TEST(qoCtrlType3, PreferredWidthIsTextWidthPlus20) {
  DrawLog log;
  qoCtrlType3 b("Stop");
  EXPECT_EQ(b.preferredWidth(&log), 4 * 6 + 20);
  b.setText("");
  EXPECT_EQ(b.preferredWidth(&log), 20);
}

TEST(qoCtrlType3, AttachWithTextAndCopyFrom) {
  LookLog look;
  qoCtrlType3 a;
  EXPECT_TRUE(a.attachWithText(&look, "Apply"));
  EXPECT_EQ(a.owner, &look);
  EXPECT_STREQ(a.label.text(), "Apply");
  // The base text stays the empty text: the caption is the label.
  EXPECT_STREQ(a.text().text(), "");

  a.setNotifyPress(true);
  a.margin = 7;
  a.pressed = true;
  a.setId(3);
  a.setBounds(1, 2, 3, 4);
  qoCtrlType3 b;
  EXPECT_TRUE(b.copyFrom(&a));
  EXPECT_TRUE(b.notifyPress);
  EXPECT_STREQ(b.label.text(), "Apply");
  EXPECT_EQ(b.margin, 7);
  // Neither the pressed state nor the base fields.
  EXPECT_FALSE(b.pressed);
  EXPECT_EQ(b.id(), 0);
  EXPECT_TRUE(b.rect.equalsValues(0, 0, 0, 0));
  EXPECT_EQ(b.owner, nullptr);
  // Another kind has none of these fields.
  qoCtrl plain;
  EXPECT_FALSE(b.copyFrom(&plain));
  EXPECT_STREQ(b.label.text(), "Apply");
}

}  // namespace
