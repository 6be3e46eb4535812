/*
 * Checks an on/off switch whose value lies between an off value and an on value. Clicks only post
 * commands to the event's window; the element does not change its own value, so the window must
 * answer with setValue. Inbox is a real window from which those commands are read, and FaceProbe
 * notes the arguments of each face before the normal drawing runs. The last tests paint into
 * bitmaps and compare pixels.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "qoBitmap.h"
#include "qoBitmapTestUtil.h"
#include "qoColorSet.h"
#include "qoCtrlType26.h"
#include "qoWin.h"

namespace {

// Each pair is the element id in wParam and the notification code in lParam.
typedef std::vector<std::pair<WPARAM, LPARAM>> Posts;

// A message-only window whose posted commands the test reads back.
class Inbox : public qoWin {
public:
  Inbox() {
    // HWND_MESSAGE as parent makes a window that is never shown but still receives posted
    // messages. The system class STATIC saves registering a class for the test.
    hwnd = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
  }
  ~Inbox() override {
    if (hwnd) DestroyWindow(hwnd);
    // Cleared because the qoWin destructor runs after this one and must not find the handle of a
    // destroyed window.
    hwnd = nullptr;
  }
  Posts commands() {
    Posts found;
    MSG msg;
    // The filter takes WM_COMMAND alone and leaves other messages queued. PM_REMOVE empties the
    // queue, so each call returns just the commands posted since the last one.
    while (PeekMessageA(&msg, hwnd, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
      found.push_back({msg.wParam, msg.lParam});
    }
    return found;
  }
};

// Records the face it is asked to draw.
class FaceProbe : public qoCtrlType26 {
public:
  bool drawSwitch(qoDraw* draw, int x, int y, int height, int width, bool on,
                  bool pressed) override {
    // Stored in parameter order, height before width; index 4 is the on flag and index 5 the
    // pressed flag, both as 0 or 1.
    face = {x, y, height, width, on, pressed};
    return qoCtrlType26::drawSwitch(draw, x, y, height, width, on, pressed);
  }
  std::vector<int> face;
};

TEST(qoCtrlType26, StartsOffWithRangeZeroToOne) {
  qoCtrlType26 t;
  EXPECT_EQ(t.kind, 26);
  EXPECT_EQ(t.offValue, 0);
  EXPECT_EQ(t.onValue, 1);
  EXPECT_EQ(t.value(), 0);
  EXPECT_FALSE(t.pressed);
  EXPECT_FALSE(t.notifyPress);
}

TEST(qoCtrlType26, TextSetsOnForAnyNonZeroNumber) {
  struct Case {
    const char* in;
    int value;
    const char* out;
  } cases[] = {{"0", 0, "0"}, {"1", 1, "1"}, {"7", 1, "1"}, {"-3", 1, "1"}, {"", 0, "0"}};
  for (const Case& k : cases) {
    qoCtrlType26 t;
    // Switched on first, so the cases "0" and "" prove that setText turns the switch off.
    t.setValue(1);
    EXPECT_TRUE(t.setText(k.in));
    EXPECT_EQ(t.value(), k.value) << k.in;
    EXPECT_STREQ(t.text().text(), k.out) << k.in;
  }
}

TEST(qoCtrlType26, ValueIsHeldInsideTheRange) {
  struct Case {
    int in, value;
    // With the range 5 to 10, an input of 0 is raised to 5 and 20 is lowered to 10. The face is
    // off only at the off value 5; a value in between, such as 7, is kept and shown as on.
    bool on;
  } cases[] = {{0, 5, false}, {5, 5, false}, {7, 7, true}, {20, 10, true}, {10, 10, true}};
  FaceProbe t;
  EXPECT_TRUE(t.setRange(5, 10));
  t.setBounds(0, 0, 60, 20);
  for (const Case& k : cases) {
    EXPECT_TRUE(t.setValue(k.in));
    EXPECT_EQ(t.value(), k.value) << k.in;
    // Every value here is non-zero, so the text always names the on value.
    EXPECT_STREQ(t.text().text(), "10") << k.in;
    // Called only so that the probe records the on flag; no surface is needed for that.
    t.drawAt(nullptr, 0, 0, 60, 20);
    EXPECT_EQ(t.face[4], k.on) << k.in;
  }
  t.setText("");
  // Empty text selects the off value, which is 5 in this range and not 0.
  EXPECT_EQ(t.value(), 5);
}

TEST(qoCtrlType26, FaceIsAlways24PixelsWideAtTheVisibleRect) {
  FaceProbe t;
  t.setBounds(30, 40, 100, 18);
  EXPECT_TRUE(t.draw(nullptr, 10, 15));
  // The offset is subtracted from the bounds: 30 - 10 = 20 and 40 - 15 = 25. The height 18 follows
  // the bounds, while the width 100 is ignored in favour of 24.
  EXPECT_EQ(t.face, (std::vector<int>{20, 25, 18, 24, 0, 0}));
  t.setValue(1);
  t.pressed = true;
  EXPECT_TRUE(t.drawInRect(nullptr, 0, 0, qoRect(1, 2, 3, 4)));
  // The given rectangle replaces the element's own bounds, and the face keeps its 24 pixels even
  // where the rectangle is only 3 wide.
  EXPECT_EQ(t.face, (std::vector<int>{1, 2, 4, 24, 1, 1}));
}

// An element under a message-only window with id 77.
class qoCtrlType26Clicks : public ::testing::Test {
protected:
  void SetUp() override {
    // The event's window is where the element posts its commands. Neither bounds nor pointer
    // coordinates are set, so these tests do not depend on a position.
    event.window = &inbox;
    event.pointerId = qoCtrlEvent::kMousePointer;
    t.setId(77);
  }
  Inbox inbox;
  qoCtrlEvent event;
  qoCtrlType26 t;
};

TEST_F(qoCtrlType26Clicks, ClickReportsButLeavesTheValueToTheWindow) {
  EXPECT_EQ(t.onMouseDown(&event), 1);
  EXPECT_TRUE(t.pressed);
  EXPECT_TRUE(inbox.commands().empty());
  EXPECT_EQ(t.onMouseUp(&event), 1);
  EXPECT_FALSE(t.pressed);
  EXPECT_EQ(inbox.commands(), (Posts{{77, 1}}));
  // The click has been reported, yet the value is unchanged: code that expects the element to
  // toggle itself would see no effect.
  EXPECT_EQ(t.value(), 0);
}

TEST_F(qoCtrlType26Clicks, NotifyPressAlsoReportsPressAndRelease) {
  EXPECT_TRUE(t.setNotifyPress(true));
  t.onMouseDown(&event);
  // This read removes the press code, so the next list holds only what the release adds.
  EXPECT_EQ(inbox.commands(), (Posts{{77, 10}}));
  t.onMouseUp(&event);
  EXPECT_EQ(inbox.commands(), (Posts{{77, 12}, {77, 1}}));
}

TEST_F(qoCtrlType26Clicks, DisabledElementIgnoresThePressButReportsARelease) {
  t.setNotifyPress(true);
  t.setDisabled(true);
  EXPECT_EQ(t.onMouseDown(&event), 0);
  EXPECT_FALSE(t.pressed);
  EXPECT_TRUE(inbox.commands().empty());
  EXPECT_EQ(t.onMouseUp(&event), 1);
  EXPECT_EQ(inbox.commands(), (Posts{{77, 12}, {77, 1}}));
}

TEST(qoCtrlType26, TogglingThroughTheReportedClicks) {
  // The window's answer to each click: the other state.
  Inbox inbox;
  qoCtrlEvent event;
  event.window = &inbox;
  qoCtrlType26 t;
  t.setId(3);
  std::vector<int> seen;
  for (int click = 0; click < 3; ++click) {
    t.onMouseDown(&event);
    t.onMouseUp(&event);
    for (auto& post : inbox.commands()) {
      // Starting from 0, the three answers give 1, 0 and 1. Had the element toggled too, each
      // answer would undo its change.
      if (post.first == 3 && post.second == 1) t.setValue(t.value() == t.onValue ? t.offValue : t.onValue);
    }
    seen.push_back(t.value());
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 0, 1}));
}

TEST(qoCtrlType26, SwitchFaceStaysInsideItsBox) {
  qoColorSet look;
  qoBitmap surface;
  ASSERT_TRUE(surface.create(60, 30));
  const Rgb white{255, 255, 255};
  for (int on = 0; on < 2; ++on) {
    fillAll(surface, white);
    qoCtrlType26 t;
    t.setOwner(&look);
    t.setBounds(10, 5, 50, 20);
    t.setValue(on);
    EXPECT_TRUE(t.draw(&surface, 0, 0));
    // Without this flag a face that painted nothing at all would pass the outside check.
    bool drawn = false;
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 60; ++x) {
        // The face covers x 10 to 33 and y 5 to 24, although the bounds reach to x 59. Pixels
        // inside may stay white; one changed pixel is enough.
        bool inside = x >= 10 && x < 34 && y >= 5 && y < 25;
        if (!inside) {
          // ASSERT ends the test at the first stray pixel, instead of reporting up to 1320 of
          // them.
          ASSERT_EQ(pixelAt(surface, x, y), white) << x << "," << y;
        } else if (!(pixelAt(surface, x, y) == white)) {
          drawn = true;
        }
      }
    }
    EXPECT_TRUE(drawn);
  }
}

TEST(qoCtrlType26, OnAndOffFacesDiffer) {
  qoColorSet look;
  qoBitmap off, on;
  // Exactly the size of one face, so the comparison below covers all of it.
  ASSERT_TRUE(off.create(24, 20));
  ASSERT_TRUE(on.create(24, 20));
  qoCtrlType26 t;
  t.setOwner(&look);
  t.setBounds(0, 0, 24, 20);
  t.draw(&off, 0, 0);
  t.setValue(1);
  t.draw(&on, 0, 0);
  bool differ = false;
  for (int y = 0; y < 20 && !differ; ++y)
    for (int x = 0; x < 24 && !differ; ++x) differ = !(pixelAt(off, x, y) == pixelAt(on, x, y));
  EXPECT_TRUE(differ);
}

TEST(qoCtrlType26, WithoutOwnerNothingIsDrawn) {
  qoBitmap surface;
  ASSERT_TRUE(surface.create(30, 20));
  const Rgb white{255, 255, 255};
  fillAll(surface, white);
  qoCtrlType26 t;
  t.setBounds(0, 0, 30, 20);
  // Drawing without an owner still answers true here, so the pixels have to be checked to see that
  // nothing was painted.
  EXPECT_TRUE(t.draw(&surface, 0, 0));
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 30; ++x) ASSERT_EQ(pixelAt(surface, x, y), white);
}

}  // namespace
