/*
 * Sends mouse and touch input to a real child window and checks the pointer events that come out,
 * each written down as one line of text. Touch data comes from a test service that is installed
 * for the length of a test and hands out queued contacts. The service has to be installed before
 * the window is created, because the window registers with it at that point. A registered window
 * reports touch contacts and ignores the mouse, while one without a service reports the mouse and
 * leaves touch messages to the normal route. The last test reads painted pixels to check the
 * notice shown when there is no service.
 */
#include "guiWinTouch.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "qoBitmap.h"
#include "qoTouchService.h"
#include "qoWinTestUtil.h"

namespace {

// A borderless popup at screen (100, 50) that hosts the window under test.
class WinTouchHostWin : public qoWin {
public:
  WinTouchHostWin() {
    style = WS_POPUP;
    storedPosition.set(100, 50);
    storedSize.set(320, 240);
  }
};

// Records every pointer event as "down 10 20 b1 m16777216 d0 p-100".
class RecTouch : public guiWinTouch {
public:
  RecTouch() { storedSize.set(200, 150); }

  std::vector<std::string> seen;

  bool record(const char* name, qoCtrlEvent* e) {
    // Large enough for a name and seven numbers. snprintf would cut a longer line short and not
    // write past the end.
    char line[128];
    snprintf(line, sizeof(line), "%s %d %d b%d m%d d%d p%d", name, e->x, e->y, e->button,
             e->modifiers, e->doubleClick ? 1 : 0, e->pointerId);
    seen.push_back(line);
    // Each event has to name the window it was delivered to, whether it came from the mouse or
    // from a contact.
    EXPECT_EQ(e->window, this);
    return true;
  }
  bool onPointerDown(qoCtrlEvent* e) override { return record("down", e); }
  bool onPointerMove(qoCtrlEvent* e) override { return record("move", e); }
  bool onPointerUp(qoCtrlEvent* e) override { return record("up", e); }
};

// A touch service that accepts every window and hands out the records the
// test queued.
class FakeTouchService : public qoTouchService {
public:
  std::vector<std::string> calls;
  std::vector<TOUCHINPUT> queued;

  bool registerWindow(HWND hwnd, ULONG flags) override {
    // A null window or nonzero flags give a different text, so the comparison of the whole call
    // list fails.
    calls.push_back(hwnd && flags == 0 ? "register" : "register?");
    return true;
  }
  bool unregisterWindow(HWND) override {
    calls.push_back("unregister");
    return true;
  }
  int readInputs(WPARAM wParam, LPARAM) override {
    // The low word of wParam is the number of contacts in the message. That many are reported if
    // the queue holds them, otherwise 0, so a count of 1 with an empty queue reads as a message
    // without records.
    return (int)LOWORD(wParam) <= (int)queued.size() ? (int)LOWORD(wParam) : 0;
  }
  const TOUCHINPUT* input(int i) const override {
    // The pointer leads into the queue and is valid only until the test queues other records.
    return i >= 0 && i < (int)queued.size() ? &queued[i] : nullptr;
  }
  bool closeInputs(LPARAM lParam) override {
    // Logs the input handle, so the tests pass a different number with each message and can see
    // that each one was closed.
    calls.push_back("close " + std::to_string((long long)lParam));
    return true;
  }
};

// Installs a service for the lifetime of the object.
class InstalledService {
public:
  explicit InstalledService(qoTouchService* service) {
    // Keeps the service that was active and puts it back in the destructor. The tests declare the
    // service before this object, so it is uninstalled before it is destroyed.
    previous = qoTouchService::install(service);
  }
  ~InstalledService() { qoTouchService::install(previous); }

private:
  qoTouchService* previous;
};

TOUCHINPUT touch(DWORD id, DWORD flags, LONG screenX, LONG screenY) {
  TOUCHINPUT input = {};
  input.dwID = id;
  input.dwFlags = flags;
  // Touch records carry screen positions in hundredths of a pixel, so a contact at 110 is stored
  // as 11000.
  input.x = screenX * 100;
  input.y = screenY * 100;
  return input;
}

class guiWinTouchTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(host.createTopLevel(testInstance(), SW_SHOWNOACTIVATE));
  }
  void TearDown() override {
    if (win.hwnd && IsWindow(win.hwnd)) DestroyWindow(win.hwnd);
    if (host.hwnd && IsWindow(host.hwnd)) DestroyWindow(host.hwnd);
    pumpAllMessages();
  }
  bool createPanel() {
    win.storedPosition.set(0, 0);
    return win.createChild(testInstance(), host.hwnd, 7);
  }
  void send(UINT msg, WPARAM keys, int x, int y) {
    SendMessageA(win.hwnd, msg, keys, MAKELPARAM(x, y));
  }

  WinTouchHostWin host;
  RecTouch win;
};

TEST_F(guiWinTouchTest, StartsAsAMouseUpRecordAndAVisibleChild) {
  EXPECT_EQ(win.mouse.pointerId, -100);
  // Kind 2 is the released state. Starting there lets the first press through and keeps a release
  // without a press silent.
  EXPECT_EQ(win.mouse.kind, 2);
  EXPECT_TRUE(win.mouse.primary);
  EXPECT_EQ(win.mouse.button, 0);
  EXPECT_EQ(win.mouse.window, nullptr);
  EXPECT_EQ(win.style, 0x52000000u);
  EXPECT_STREQ(win.className.text(), "qoWin");
  RecTouch fresh;
  EXPECT_EQ(fresh.storedPosition.x, -1);
  EXPECT_EQ(fresh.storedPosition.y, -1);
}

TEST_F(guiWinTouchTest, MouseMessagesBecomePointerEvents) {
  ASSERT_TRUE(createPanel());
  // Given a window without a touch service, when a click and a move arrive,
  // then each becomes one pointer event with the button code and keys.
  send(WM_MOUSEMOVE, 0, 5, 6);
  send(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, 10, 20);
  send(WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, 12, 22);
  // The control key is held here too, yet the line below ends in m0: a release reports no
  // modifiers. The move before it still shows b1, because the button stays in the record while it
  // is held.
  send(WM_LBUTTONUP, MK_CONTROL, 12, 22);
  EXPECT_EQ(win.seen, (std::vector<std::string>{
                          "move 5 6 b0 m0 d0 p-100",
                          "down 10 20 b1 m16777216 d0 p-100",
                          "move 12 22 b1 m33554432 d0 p-100",
                          "up 12 22 b1 m0 d0 p-100",
                      }));
}

TEST_F(guiWinTouchTest, EachButtonGetsItsCode) {
  ASSERT_TRUE(createPanel());
  struct Case {
    UINT down;
    UINT up;
    const char* expectDown;
  } cases[] = {
      {WM_LBUTTONDOWN, WM_LBUTTONUP, "down 1 2 b1 m0 d0 p-100"},
      {WM_RBUTTONDOWN, WM_RBUTTONUP, "down 1 2 b2 m0 d0 p-100"},
      {WM_MBUTTONDOWN, WM_MBUTTONUP, "down 1 2 b3 m0 d0 p-100"},
  };
  for (const Case& c : cases) {
    win.seen.clear();
    // No key flags are passed, so the reported button has to come from the message itself.
    send(c.down, 0, 1, 2);
    send(c.up, 0, 1, 2);
    ASSERT_EQ(win.seen.size(), 2u) << c.expectDown;
    EXPECT_EQ(win.seen[0], c.expectDown);
  }
  EXPECT_EQ(win.buttonCode(8), 0);
  EXPECT_EQ(win.buttonCode(0), 0);
  // The argument is not the code that appears in an event: 3 gives no button here, although the
  // middle button is reported as b3.
  EXPECT_EQ(win.buttonCode(3), 0);
}

TEST_F(guiWinTouchTest, TheMouseNeverReportsTwoDownsOrTwoUpsInARow) {
  ASSERT_TRUE(createPanel());
  EXPECT_TRUE(win.onButtonUp(1, 1, 1, 0));  // up while up: nothing
  EXPECT_TRUE(win.seen.empty());
  EXPECT_TRUE(win.onButtonDown(3, 4, 1, 0));
  // A press is refused while another is held, even for a different button, and so is a double
  // click. A repeated release is answered with true but makes no event.
  EXPECT_FALSE(win.onButtonDown(5, 6, 2, 0));  // second press refused
  EXPECT_FALSE(win.onDoubleClick(5, 6, 1, 0));
  EXPECT_TRUE(win.onButtonUp(7, 8, 1, 0));
  EXPECT_TRUE(win.onButtonUp(7, 8, 1, 0));
  EXPECT_EQ(win.seen, (std::vector<std::string>{"down 3 4 b1 m0 d0 p-100",
                                                "up 7 8 b1 m0 d0 p-100"}));
}

TEST_F(guiWinTouchTest, ADoubleClickIsADownWithItsFlagAndKeepsTheKeys) {
  ASSERT_TRUE(createPanel());
  send(WM_MOUSEMOVE, MK_SHIFT, 1, 1);
  send(WM_LBUTTONDBLCLK, MK_LBUTTON, 30, 40);
  send(WM_LBUTTONUP, 0, 30, 40);
  // A plain press afterwards reports m0 and d0, so neither the shift key nor the double click flag
  // is carried over.
  send(WM_LBUTTONDOWN, 0, 30, 40);
  ASSERT_EQ(win.seen.size(), 4u);
  // The double click keeps the modifiers of the event before it.
  EXPECT_EQ(win.seen[1], "down 30 40 b1 m33554432 d1 p-100");
  EXPECT_EQ(win.seen[2], "up 30 40 b1 m0 d0 p-100");
  EXPECT_EQ(win.seen[3], "down 30 40 b1 m0 d0 p-100");
}

TEST_F(guiWinTouchTest, DispatchGoesByKind) {
  qoCtrlEvent event;
  event.window = &win;
  event.x = 9;
  // These lie outside the kinds 1 to 3, so no handler is called and the answer is false.
  for (int kind : {0, 4, -1}) {
    event.kind = kind;
    EXPECT_FALSE(win.dispatchPointer(&event));
  }
  EXPECT_TRUE(win.seen.empty());
  event.kind = 3;
  EXPECT_TRUE(win.dispatchPointer(&event));
  EXPECT_EQ(win.seen, (std::vector<std::string>{"move 9 0 b0 m0 d0 p0"}));
  guiWinTouch plain;
  event.kind = 1;
  EXPECT_FALSE(plain.dispatchPointer(&event));  // the base handlers answer false
}

TEST_F(guiWinTouchTest, WithoutATouchServiceTouchMessagesTakeTheNormalRoute) {
  ASSERT_TRUE(createPanel());
  // False means that the message was not used up and goes on to the normal handling.
  EXPECT_FALSE(win.preTranslate(WM_TOUCH, 1, 0));
  EXPECT_FALSE(win.preTranslate(WM_MOUSEMOVE, 0, 0));
  EXPECT_EQ(win.touchPoints.registeredWindow(), nullptr);
}

TEST_F(guiWinTouchTest, WithATouchServiceContactsBecomePointerEvents) {
  FakeTouchService service;
  InstalledService installed(&service);
  ASSERT_TRUE(createPanel());
  EXPECT_EQ(service.calls, (std::vector<std::string>{"register"}));
  EXPECT_EQ(win.touchPoints.registeredWindow(), &win);

  // Given a registered window, the mouse reports nothing.
  EXPECT_FALSE(win.onButtonDown(1, 1, 1, 0));
  EXPECT_FALSE(win.onMouseMove(1, 1, 0));
  EXPECT_FALSE(win.onButtonUp(1, 1, 1, 0));
  EXPECT_TRUE(win.seen.empty());

  // When two contacts go down in one message, one moves and then both go up,
  // each reaches the window as a pointer of its own in client pixels.
  POINT origin = {0, 0};
  // The service gives screen positions and the window reports client pixels, so the contacts are
  // placed relative to this corner. A contact at origin.x + 10 has to come out as 10.
  ClientToScreen(win.hwnd, &origin);
  const DWORD primary = TOUCHEVENTF_PRIMARY;
  service.queued = {touch(7, TOUCHEVENTF_DOWN | primary, origin.x + 10, origin.y + 20),
                    touch(8, TOUCHEVENTF_DOWN, origin.x + 50, origin.y + 60)};
  EXPECT_EQ(SendMessageA(win.hwnd, WM_TOUCH, 2, 77), 0);
  // Both contacts stay on record between messages. The next message mentions only contact 7, and
  // contact 8 is still known when its release arrives.
  EXPECT_EQ(win.touchPoints.count(), 2);
  service.queued = {touch(7, TOUCHEVENTF_MOVE | primary, origin.x + 11, origin.y + 21)};
  SendMessageA(win.hwnd, WM_TOUCH, 1, 78);
  service.queued = {touch(7, TOUCHEVENTF_UP | primary, origin.x + 12, origin.y + 22),
                    touch(8, TOUCHEVENTF_UP, origin.x + 51, origin.y + 61)};
  SendMessageA(win.hwnd, WM_TOUCH, 2, 79);

  EXPECT_EQ(win.seen, (std::vector<std::string>{
                          "down 10 20 b0 m0 d0 p7",
                          "down 50 60 b0 m0 d0 p8",
                          "move 11 21 b0 m0 d0 p7",
                          "up 12 22 b0 m0 d0 p7",
                          "up 51 61 b0 m0 d0 p8",
                      }));
  // Then the released contacts are gone and every input handle was closed.
  EXPECT_EQ(win.touchPoints.count(), 0);
  EXPECT_EQ(service.calls, (std::vector<std::string>{"register", "close 77", "close 78",
                                                     "close 79"}));
  // A message with no records takes the normal route.
  service.queued.clear();
  EXPECT_FALSE(win.preTranslate(WM_TOUCH, 1, 80));

  // Destroyed while the test service is still installed, so the unregister call arrives there.
  DestroyWindow(win.hwnd);
  EXPECT_EQ(service.calls.back(), "unregister");
}

TEST_F(guiWinTouchTest, AContactWithoutDownMoveOrUpIsNotKept) {
  FakeTouchService service;
  InstalledService installed(&service);
  ASSERT_TRUE(createPanel());
  service.queued = {touch(3, TOUCHEVENTF_INRANGE, 0, 0)};
  // The message counts as handled although its only contact led to no event and left no record.
  EXPECT_TRUE(win.preTranslate(WM_TOUCH, 1, 5));
  EXPECT_TRUE(win.seen.empty());
  EXPECT_EQ(win.touchPoints.count(), 0);
}

// A window that cannot make a record for a new contact.
class NoMemoryTouch : public RecTouch {
public:
  // Behaves as if no memory were left for the record of a contact.
  qoCtrlEvent* newTouchEvent() override { return nullptr; }
};

TEST_F(guiWinTouchTest, AContactWithoutARecordIsSkipped) {
  FakeTouchService service;
  InstalledService installed(&service);
  WinTouchHostWin otherHost;
  ASSERT_TRUE(otherHost.createTopLevel(testInstance(), SW_SHOWNOACTIVATE));
  NoMemoryTouch starved;
  starved.storedPosition.set(0, 0);
  ASSERT_TRUE(starved.createChild(testInstance(), otherHost.hwnd, 3));
  // Screen positions: the host stands at (100, 50) and the window at its corner, so the first
  // contact lies at (10, 10) inside it.
  service.queued = {touch(3, TOUCHEVENTF_DOWN, 110, 60), touch(4, TOUCHEVENTF_DOWN, 111, 61)};
  // The message is still used up, but both contacts are dropped without an event.
  EXPECT_TRUE(starved.preTranslate(WM_TOUCH, 2, 5));
  EXPECT_TRUE(starved.seen.empty());
  EXPECT_EQ(starved.touchPoints.count(), 0);
  // Destroying the host takes its child window with it. TearDown knows nothing of these two, so
  // the test does it here.
  DestroyWindow(otherHost.hwnd);
  pumpAllMessages();
}

// Counts the pixels not of one colour in a rectangle of the window's surface.
int countOther(qoBitmap& surface, int x0, int y0, int w, int h, COLORREF colour) {
  int n = 0;
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) {
      if ((surface.getPixel(x, y) & 0xFFFFFF) != colour) ++n;
    }
  }
  return n;
}

class PlainTouch : public guiWinTouch {
public:
  // Overrides no handler and paints nothing itself, so the pixels come from the base class alone.
  PlainTouch() {
    storedPosition.set(0, 0);
    storedSize.set(200, 60);
  }
};

TEST_F(guiWinTouchTest, APlainWindowSaysTouchIsNotSupported) {
  PlainTouch plain;
  ASSERT_TRUE(plain.createChild(testInstance(), host.hwnd, 4));
  COLORREF face = GetSysColor(COLOR_BTNFACE) & 0xFFFFFF;
  EXPECT_GT(countOther(plain.offscreen, 0, 0, 150, 16, face), 20);  // the letters
  // Counts the pixels that are not black. Fewer than 150 * 16 = 2400 means that at least one is.
  EXPECT_LT(countOther(plain.offscreen, 0, 0, 150, 16, 0), 150 * 16);  // some are black
  // Rows 20 to 59 are the rest of the 60 pixel high window, so the notice stays within the top
  // rows.
  EXPECT_EQ(countOther(plain.offscreen, 0, 20, 200, 40, face), 0);
  DestroyWindow(plain.hwnd);

  // With a service the same window paints only the face.
  FakeTouchService service;
  // Installed before the second window is created, since the first one was created without a
  // service and painted the notice.
  InstalledService installed(&service);
  PlainTouch served;
  ASSERT_TRUE(served.createChild(testInstance(), host.hwnd, 5));
  EXPECT_EQ(countOther(served.offscreen, 0, 0, 200, 60, face), 0);
  DestroyWindow(served.hwnd);
  pumpAllMessages();
}

}  // namespace
