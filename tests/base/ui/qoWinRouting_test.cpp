// How the shared window procedures bind windows to their objects and route
// each message to its operation with decoded parameters.
#include <gtest/gtest.h>
#include <windows.h>

#include <mmsystem.h>
#include <shellapi.h>
#include <shlobj.h>

#include <string>
#include <vector>

#include "qoWinDeleteQueue.h"
#include "qoWinTestUtil.h"

namespace {

// Recorded operations in call order, each written as its name and decoded parameters. Comparing
// two of these lists therefore checks order, count and decoding at once.
typedef std::vector<std::string> Calls;

// Gives each test a hidden top-level window of its own, bound to a recording object. The tests
// send it raw messages and read back which operations ran.
class WinRouting : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(w->createTopLevel(testInstance(), SW_HIDE));
    // Creation records calls of its own, such as beforeCreate and onCreate. Without this clear
    // they would stand in front of the calls a test compares.
    w->calls.clear();
  }
  WinHolder<RecWin> w;
};

// One message and the complete list of operations it must cause. An empty list means the message
// must reach no recorded operation.
struct Route {
  const char* what;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
  Calls expected;
};

TEST_F(WinRouting, EachMessageReachesItsOperationDecoded) {
  // The low word becomes 0xFFFB, so lParam is 0x0007FFFB. Expecting -5 back proves that
  // coordinates are read as signed 16-bit values; an unsigned read would give 65531. Negative
  // coordinates are real, for instance on a monitor left of the primary one or while the mouse is
  // captured.
  const LPARAM xy = MAKELPARAM((WORD)(short)-5, 7);
  // In the mouse rows the last number holds the modifiers: 16777216 (0x01000000) for Ctrl,
  // 33554432 (0x02000000) for Shift, 50331648 for both. The number before it is the button: 1
  // left, 2 right, 4 middle. A double click runs onDoubleClick and then onButtonDown. In the
  // command rows onCommand gets the whole wParam, while onCommandId loses a notification code of
  // 1: 65636 is 65536 + 100 and becomes 100, but 5 * 65536 + 100 = 327780 stays as it is.
  const Route routes[] = {
      {"notify", WM_NOTIFY, 5, 0x1234, {"onNotify 5 4660"}},
      {"key down keeps the low byte", WM_KEYDOWN, 0x141, 0, {"onKeyDown 65"}},
      {"key up", WM_KEYUP, 0x0D, 0, {"onKeyUp 13"}},
      {"timer id ignored", WM_TIMER, 7, 0, {"onTimerMessage", "onTimer"}},
      {"hscroll", WM_HSCROLL, SB_ENDSCROLL, 0, {"onHScroll 8"}},
      {"vscroll", WM_VSCROLL, SB_ENDSCROLL, 0, {"onVScroll 8"}},
      {"exit size move", WM_EXITSIZEMOVE, 0, 0, {"onExitSizeMove"}},
      {"device change", WM_DEVICECHANGE, 0x8000, 3, {"onDeviceChange 32768 3"}},
      {"wave close", MM_WOM_CLOSE, 1, 2, {"onWaveOutMessage 0x3BC 1 2"}},
      {"wave done", MM_WOM_DONE, 3, 4, {"onWaveOutMessage 0x3BD 3 4"}},
      {"tray left", WM_APP, 9, WM_LBUTTONDOWN, {"onTrayClick 1"}},
      {"tray right", WM_APP, 9, WM_RBUTTONDOWN, {"onTrayClick 2"}},
      {"tray double", WM_APP, 9, WM_LBUTTONDBLCLK, {"onTrayDoubleClick"}},
      {"tray other", WM_APP, 9, WM_MOUSEMOVE, {}},
      {"enter from edit", WM_APP + 2, 0, 0, {"onEnterKey"}},
      {"tab from edit", WM_APP + 3, 0, 0, {"onTabKey"}},
      {"app code 1", WM_APP + 6, 11, 1, {"onAppCode1 11"}},
      {"app code 8", WM_APP + 6, 12, 8, {"onAppCode8 12"}},
      {"app code 32", WM_APP + 6, 13, 0x20, {"onAppCode32 13"}},
      {"app code other", WM_APP + 6, 14, 2, {}},
      {"app 7", WM_APP + 7, 15, 16, {"onAppMessage7 15 16"}},
      {"app 100", WM_APP + 100, 17, 18, {"onAppMessage100 17 18"}},
      {"app 101", WM_APP + 101, 19, 20, {"onAppMessage101 19 20"}},
      {"app 102", WM_APP + 102, 21, 22, {"onAppMessage102 21 22"}},
      {"not routed", WM_USER + 5, 1, 2, {}},
      {"move with ctrl", WM_MOUSEMOVE, MK_CONTROL, xy,
       {"onMouse 0x200", "onMouseMove -5 7 16777216"}},
      {"left down with shift", WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, xy,
       {"onMouse 0x201", "onButtonDown -5 7 1 33554432"}},
      {"left up", WM_LBUTTONUP, 0, xy, {"onMouse 0x202", "onButtonUp -5 7 1 0"}},
      {"left double", WM_LBUTTONDBLCLK, 0, xy,
       {"onMouse 0x203", "onDoubleClick -5 7 1 0", "onButtonDown -5 7 1 0"}},
      {"right down both keys", WM_RBUTTONDOWN, MK_CONTROL | MK_SHIFT | MK_RBUTTON, xy,
       {"onMouse 0x204", "onButtonDown -5 7 2 50331648"}},
      {"right up", WM_RBUTTONUP, 0, xy, {"onMouse 0x205", "onButtonUp -5 7 2 0"}},
      {"right double", WM_RBUTTONDBLCLK, 0, xy,
       {"onMouse 0x206", "onDoubleClick -5 7 2 0", "onButtonDown -5 7 2 0"}},
      {"middle down", WM_MBUTTONDOWN, 0, xy, {"onMouse 0x207", "onButtonDown -5 7 4 0"}},
      {"middle up", WM_MBUTTONUP, 0, xy, {"onMouse 0x208", "onButtonUp -5 7 4 0"}},
      {"middle double", WM_MBUTTONDBLCLK, 0, xy,
       {"onMouse 0x209", "onDoubleClick -5 7 4 0", "onButtonDown -5 7 4 0"}},
      {"non-client move calls nothing more", WM_NCMOUSEMOVE, HTCAPTION, xy, {"onMouse 0xA0"}},
      {"command, code 1: bare id", WM_COMMAND, MAKEWPARAM(100, 1), 7,
       {"onCommand 65636 7", "onCommandId 100 7"}},
      {"command, code 0", WM_COMMAND, MAKEWPARAM(100, 0), 1,
       {"onCommand 100 1", "onCommandId 100 1"}},
      {"command, other code kept", WM_COMMAND, MAKEWPARAM(100, 5), 2,
       {"onCommand 327780 2", "onCommandId 327780 2"}},
      {"drop-down list choice", WM_COMMAND, 42 + 201 * 65536, 3,
       {"onCommand 13172778 3", "onCommandId 13172778 3"}},
  };
  // The rows share one window, so a row must not leave it destroyed, minimised or otherwise
  // changed for the rows after it.
  for (const Route& r : routes) {
    SCOPED_TRACE(r.what);
    w->calls.clear();
    // SendMessage runs the window procedure before it returns, so the list is complete here
    // without pumping messages.
    LRESULT result = SendMessageA(w->hwnd, r.msg, r.wParam, r.lParam);
    EXPECT_EQ(r.expected, w->calls);
    // The answer to WM_DEVICECHANGE is left open; the other rows must answer 0, including those
    // that reach no operation.
    if (r.msg != WM_DEVICECHANGE) {
      EXPECT_EQ(0, result);
    }
  }
}

// The step count is the negated delta divided by 120 and truncated toward zero. A delta of -359
// gives 359 / 120 = 2 steps, and 60 gives 0. The second number holds the modifiers, coded as for
// the mouse buttons.
TEST_F(WinRouting, WheelNotchesBecomeSteps) {
  const struct {
    short delta;
    WPARAM keys;
    const char* expected;
  } cases[] = {
      {-120, 0, "onWheel 1 0"},    // toward the user: scroll down
      {120, 0, "onWheel -1 0"},    // away from the user
      {240, 0, "onWheel -2 0"},
      {60, 0, "onWheel 0 0"},      // part of a notch truncates to 0
      {-359, MK_CONTROL, "onWheel 2 16777216"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    w->calls.clear();
    // The delta travels in the high word of wParam. The cast to WORD keeps its 16 bits, so that
    // the sign survives the packing and does not spill into other bits.
    SendMessageA(w->hwnd, WM_MOUSEWHEEL, MAKEWPARAM(c.keys, (WORD)c.delta), MAKELPARAM(300, 400));
    // Just the first two calls are fixed: the general onMouse comes before onWheel. Further calls
    // after them do not fail the test.
    ASSERT_GE(w->calls.size(), 2u);
    EXPECT_EQ("onMouse 0x20A", w->calls[0]);
    EXPECT_EQ(c.expected, w->calls[1]);
  }
}

TEST_F(WinRouting, SizeStoresTheHandleAndLaysOut) {
  HWND real = w->hwnd;
  // The member is emptied so that the check below can succeed only if handling WM_SIZE writes the
  // handle back from the message.
  w->hwnd = nullptr;
  SendMessageA(real, WM_SIZE, SIZE_RESTORED, MAKELPARAM(120, 90));
  EXPECT_EQ(real, w->hwnd);
  ASSERT_FALSE(w->calls.empty());
  // The size arrives undecoded as lParam: 90 * 65536 + 120 = 5898360.
  EXPECT_EQ("onSize 0 5898360", w->calls[0]);
}

TEST_F(WinRouting, FocusMessagesSetTheFlagFirst) {
  SendMessageA(w->hwnd, WM_SETFOCUS, 0, 0);
  EXPECT_TRUE(w->hasFocus);
  SendMessageA(w->hwnd, WM_KILLFOCUS, 0, 0);
  EXPECT_FALSE(w->hasFocus);
  // The flag is set and cleared by the routing, and each message also runs its own operation once.
  EXPECT_EQ(Calls({"onSetFocus", "onKillFocus"}), w->calls);
}

TEST_F(WinRouting, ItemMessagesPassTheirStructuresAndFallBackWhenRefused) {
  MEASUREITEMSTRUCT measure = {};
  // A menu item is announced by the control type in the structure together with a wParam of 0,
  // which is why the sends below pass 0.
  measure.CtlType = ODT_MENU;
  // An entry in answers decides what the recording operation returns; true here means the item was
  // handled, and the message then answers 0.
  w->answers["onMeasureItem"] = true;
  EXPECT_EQ(0, SendMessageA(w->hwnd, WM_MEASUREITEM, 0, (LPARAM)&measure));
  // The pointer must arrive unchanged, because the operation returns the item's size by writing
  // into this very structure.
  EXPECT_EQ(Calls({fmt("onMeasureItem %p %p", (void*)w->hwnd, (void*)&measure)}), w->calls);

  DRAWITEMSTRUCT draw = {};
  draw.CtlType = ODT_MENU;
  w->calls.clear();
  w->answers["onDrawItem"] = true;
  EXPECT_EQ(0, SendMessageA(w->hwnd, WM_DRAWITEM, 0, (LPARAM)&draw));
  EXPECT_EQ(Calls({fmt("onDrawItem %p", (void*)&draw)}), w->calls);

  // Refused: the default procedure answers (FALSE for an item it cannot draw).
  w->calls.clear();
  w->answers["onDrawItem"] = false;
  EXPECT_EQ(FALSE, SendMessageA(w->hwnd, WM_DRAWITEM, 0, (LPARAM)&draw));
  // A refusal must not make the routing ask the operation a second time.
  EXPECT_EQ(1u, w->calls.size());
}

TEST_F(WinRouting, CommandPostedByADrawnElementReachesOnCommand) {
  // Drawn elements post their identifier as wParam and a code as lParam.
  PostMessageA(w->hwnd, WM_COMMAND, 42, 1);
  // The high word of 43 is 0, so there is no notification code to remove and both operations see
  // the same identifier.
  PostMessageA(w->hwnd, WM_COMMAND, 43, 18);
  // Posted messages wait in the queue. Nothing is recorded until they are dispatched here, in the
  // order they were posted.
  pumpAllMessages();
  EXPECT_EQ(Calls({"onCommand 42 1", "onCommandId 42 1", "onCommand 43 18", "onCommandId 43 18"}),
            w->calls);
}

TEST_F(WinRouting, CommandTargetIsOfferedFirst) {
  // The target has no window of its own. It is called directly as an object, so a command target
  // need not be created first.
  RecWin target;
  w->setCommandTarget(&target);
  target.answers["onCommandId"] = true;
  SendMessageA(w->hwnd, WM_COMMAND, MAKEWPARAM(7, 1), 0);
  // The target receives the whole wParam, 65536 + 7 = 65543, notification code included. The
  // window's own onCommandId further down gets the bare 7. Code that serves as a target must
  // therefore expect the unreduced value.
  EXPECT_EQ(Calls({"onCommandId 65543 0"}), target.calls);
  // The window's onCommand still runs, but its onCommandId does not, because the target answered
  // true.
  EXPECT_EQ(Calls({"onCommand 65543 0"}), w->calls);

  // A target that declines leaves the command to the window itself.
  target.calls.clear();
  w->calls.clear();
  target.answers["onCommandId"] = false;
  SendMessageA(w->hwnd, WM_COMMAND, MAKEWPARAM(7, 1), 0);
  EXPECT_EQ(Calls({"onCommandId 65543 0"}), target.calls);
  EXPECT_EQ(Calls({"onCommand 65543 0", "onCommandId 7 0"}), w->calls);
}

TEST_F(WinRouting, PostingOperationsBuildTheirWords) {
  // A negative identifier shows how each operation widens it. Packed into a word it becomes
  // 0xFFFE, so code 10 gives 10 * 65536 + 65534 = 720894. Passed whole it becomes the unsigned
  // 32-bit value 4294967294 and is not sign-extended to 64 bits.
  w->commandId = -2;
  EXPECT_TRUE(w->postCommandParts(1, 2, 3, 4));
  EXPECT_TRUE(w->postCommandSplit(9, 3, 4));
  EXPECT_TRUE(w->postCommand(5, 6));
  EXPECT_TRUE(w->postCommandId(8));
  EXPECT_TRUE(w->postOwnCommand(10, 11));
  EXPECT_TRUE(w->postOwnId(12));
  // The six posts are dispatched only now, so the expected list also proves that they keep their
  // order.
  pumpAllMessages();
  EXPECT_EQ(Calls({
                "onCommand 131073 196612",           // MAKELONG(1, 2), MAKELONG(4, 3)
                "onCommandId 131073 196612",
                "onCommand 9 196612", "onCommandId 9 196612",
                "onCommand 5 6", "onCommandId 5 6",
                "onCommand 8 0", "onCommandId 8 0",
                "onCommand 720894 11", "onCommandId 720894 11",  // MAKELONG(0xFFFE, 10)
                "onCommand 4294967294 12",                    // -2 as 32 bits
                "onCommandId 4294967294 12",
            }),
            w->calls);
  w->calls.clear();
  EXPECT_TRUE(w->sendOwnCommand(1, 13));  // sent: handled before it returns
  // The wParam is 1 * 65536 + 65534 = 131070. Its code of 1 is removed for onCommandId, which
  // leaves 65534 rather than -2.
  EXPECT_EQ(Calls({"onCommand 131070 13", "onCommandId 65534 13"}), w->calls);
}

// An object without a window must report failure from each posting operation. PostMessage with a
// null handle would instead put the message into the thread's own queue and report success.
TEST(WinPosting, WithoutAWindowNothingIsPosted) {
  RecWin w;
  EXPECT_FALSE(w.postCommandParts(1, 2, 3, 4));
  EXPECT_FALSE(w.postCommandSplit(1, 2, 3));
  EXPECT_FALSE(w.postCommand(1, 2));
  EXPECT_FALSE(w.postCommandId(1));
  EXPECT_FALSE(w.postOwnCommand(1, 2));
  EXPECT_FALSE(w.postOwnId(1));
  EXPECT_FALSE(w.sendOwnCommand(1, 2));
}

TEST_F(WinRouting, SysCommandMinimiseAsksOnMinimize) {
  w->answers["onMinimize"] = true;
  // 61472 is SC_MINIMIZE (0xF020). The two halves of lParam arrive as unsigned words here, so
  // 65535 stays 65535; the same bits in a client mouse message would be read as -1.
  EXPECT_EQ(0, SendMessageA(w->hwnd, WM_SYSCOMMAND, SC_MINIMIZE, MAKELPARAM(10, 65535)));
  EXPECT_EQ(Calls({"onSysCommand 61472 10 65535", "onMinimize 10 65535"}), w->calls);
  EXPECT_FALSE(IsIconic(w->hwnd));

  // Declined: the default procedure minimises.
  w->calls.clear();
  w->answers["onMinimize"] = false;
  SendMessageA(w->hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  // Minimising by the default procedure sends further messages, such as WM_SIZE, which are
  // recorded as well. For that reason the size is a lower bound and just the first two calls are
  // compared.
  ASSERT_GE(w->calls.size(), 2u);
  EXPECT_EQ("onSysCommand 61472 0 0", w->calls[0]);
  EXPECT_EQ("onMinimize 0 0", w->calls[1]);
  EXPECT_TRUE(IsIconic(w->hwnd));
}

TEST_F(WinRouting, SysCommandOtherThanExactlyMinimiseGoesToTheDefault) {
  w->answers["onMinimize"] = true;
  // 0xF021 is a minimise for Windows (low bits ignored), not for the base.
  SendMessageA(w->hwnd, WM_SYSCOMMAND, SC_MINIMIZE | 1, 0);
  ASSERT_FALSE(w->calls.empty());
  EXPECT_EQ("onSysCommand 61473 0 0", w->calls[0]);
  // The default procedure's own work adds more calls, so the whole list is searched. With an
  // lParam of 0, a call to onMinimize would have been recorded as exactly this text.
  for (const std::string& call : w->calls) EXPECT_NE("onMinimize 0 0", call);
  EXPECT_TRUE(IsIconic(w->hwnd));
}

TEST_F(WinRouting, CloseWithTheBaseDestroysTheWindow) {
  // The handle is copied first because destruction empties the member, and IsWindow needs the old
  // value.
  HWND real = w->hwnd;
  EXPECT_EQ(0, SendMessageA(real, WM_CLOSE, 0, 0));
  EXPECT_FALSE(IsWindow(real));
  EXPECT_EQ(nullptr, w->hwnd);
  // The state is 0 after a successful creation and -1 once the window has been destroyed.
  EXPECT_EQ(-1, w->state);
  // Both calls happen inside the one send: onClose agrees, the window is destroyed, and that runs
  // onDestroy.
  EXPECT_EQ(Calls({"onClose", "onDestroy"}), w->calls);
}

TEST_F(WinRouting, CloseDeclinedKeepsTheWindow) {
  w->answers["onClose"] = false;
  // A declined close must still answer 0 itself. Passing it on to the default procedure would
  // destroy the window.
  EXPECT_EQ(0, SendMessageA(w->hwnd, WM_CLOSE, 0, 0));
  EXPECT_TRUE(IsWindow(w->hwnd));
}

TEST_F(WinRouting, DestroyUnbindsAndRunsOnDestroy) {
  HWND real = w->hwnd;
  DestroyWindow(real);
  EXPECT_EQ(Calls({"onDestroy"}), w->calls);
  EXPECT_EQ(nullptr, w->hwnd);
  EXPECT_EQ(-1, w->state);
}

TEST_F(WinRouting, PreTranslateSuppressesEveryMessageDestroyIncluded) {
  // With this flag the recording object claims each message before it is routed. WM_DESTROY is
  // claimed too, so the usual clean-up of handle and state does not happen.
  w->swallowAll = true;
  EXPECT_EQ(0, SendMessageA(w->hwnd, WM_APP + 2, 0, 0));
  EXPECT_EQ(0, SendMessageA(w->hwnd, WM_COMMAND, 1, 0));
  HWND real = w->hwnd;
  DestroyWindow(real);
  EXPECT_TRUE(w->calls.empty());
  EXPECT_EQ(0, w->state);      // onDestroy never ran
  EXPECT_EQ(real, w->hwnd);    // the object still names the dead window
  // The clean-up at the end of the test must not act on a handle whose window is gone, since
  // Windows may give the same value to a new window.
  w->hwnd = nullptr;
}

// A file drop as the shell builds it: DROPFILES, then ANSI paths, each
// NUL-terminated, and one more NUL.
static HDROP makeDrop(const std::vector<std::string>& paths) {
  // The extra byte is the final NUL that ends the list; each path adds its length and its own NUL.
  // With the 20-byte header, the single path "C:\\one.qmv" (10 characters) needs 20 + 1 + 11 = 32
  // bytes.
  size_t size = sizeof(DROPFILES) + 1;
  for (const std::string& p : paths) size += p.size() + 1;
  // GHND gives movable, zeroed memory. A drop handle is such a global memory handle, and the
  // header fields not set below must be zero.
  HGLOBAL memory = GlobalAlloc(GHND, size);
  DROPFILES* header = static_cast<DROPFILES*>(GlobalLock(memory));
  // An offset in bytes from the start of the header, not a pointer; the paths follow directly.
  header->pFiles = sizeof(DROPFILES);
  // Marks the paths as ANSI. With TRUE the bytes would be read as UTF-16 and the list would be
  // misread.
  header->fWide = FALSE;
  char* out = reinterpret_cast<char*>(header) + sizeof(DROPFILES);
  for (const std::string& p : paths) {
    // The extra byte copies the terminating NUL, which separates this path from the next one.
    memcpy(out, p.c_str(), p.size() + 1);
    out += p.size() + 1;
  }
  *out = '\0';
  GlobalUnlock(memory);
  return static_cast<HDROP>(memory);
}

TEST_F(WinRouting, DroppedFilesArriveAsAListCutTo511Bytes) {
  // 3 + 600 = 603 bytes, long enough to be cut. The first 511 bytes that must arrive are the drive
  // prefix and 508 letters.
  std::string longPath = "C:\\" + std::string(600, 'a');
  HDROP drop = makeDrop({"C:\\one.qmv", "D:\\表\\two.txt", longPath});
  EXPECT_EQ(0, SendMessageA(w->hwnd, WM_DROPFILES, (WPARAM)drop, 0));
  ASSERT_EQ(2u, w->calls.size());
  EXPECT_EQ("onDropFiles", w->calls[0]);
  // The recorded text joins the paths with a bar, so it shows their order and their number.
  // Cutting the long path must not affect the others, and the non-ASCII character has to arrive
  // with its bytes unchanged.
  EXPECT_EQ("onFilesDropped C:\\one.qmv|D:\\表\\two.txt|" + longPath.substr(0, 511), w->calls[1]);
  EXPECT_EQ(3, w->droppedCount);
}

TEST(WinBinding, CreatingBindsTheObjectAndCallsOnCreate) {
  WinHolder<RecWin> w;
  // This static member names an object only while its window is being made. It is null before and
  // after, or a later unrelated window could be bound to the wrong object.
  EXPECT_EQ(nullptr, qoWin::creatingWindow());
  ASSERT_TRUE(w->createTopLevel(testInstance(), SW_HIDE));
  // The binding is the object's address in the window's user data, which is how the shared
  // procedure finds the object for a message.
  EXPECT_EQ((LONG_PTR)w.win, GetWindowLongPtrA(w->hwnd, GWLP_USERDATA));
  EXPECT_EQ(nullptr, qoWin::creatingWindow());
  ASSERT_FALSE(w->calls.empty());
  EXPECT_EQ("beforeCreate", w->calls[0]);
  EXPECT_EQ("onCreate", w->calls[1]);
  EXPECT_EQ(0, w->state);
  char name[64] = "";
  GetClassNameA(w->hwnd, name, sizeof(name));
  EXPECT_STREQ("qoWin", name);
}

// Using the shared class is not enough to be bound. The procedure must cope with user data of 0,
// from the first creation messages to the last ones at destruction.
TEST(WinBinding, AWindowOfTheClassMadeElsewhereStaysUnbound) {
  RecWin w;
  // A separate class name keeps this registration apart from the default class "qoWin" that other
  // tests use.
  w.className = "qoWinUnboundTest";
  ASSERT_TRUE(w.registerClass(testInstance()));
  HWND other = CreateWindowExA(0, "qoWinUnboundTest", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr,
                               testInstance(), nullptr);
  ASSERT_NE(nullptr, other);
  EXPECT_EQ(0, GetWindowLongPtrA(other, GWLP_USERDATA));
  SendMessageA(other, WM_APP + 2, 0, 0);
  SendMessageA(other, WM_COMMAND, 1, 0);
  DestroyWindow(other);
  EXPECT_TRUE(w.calls.empty());
  EXPECT_EQ(nullptr, w.hwnd);
}

TEST(WinBinding, AWindowMadeInsideOnCreateDoesNotTakeTheObject) {
  // Its onCreate makes a window of the same class directly.
  struct Nesting : RecWin {
    HWND inner = nullptr;
    bool onCreate() override {
      // At this moment the outer window is still inside its own creation. If the pending object
      // were still on offer, the inner window would claim it, so the outer window has to take it
      // before onCreate runs.
      inner = CreateWindowExA(0, "qoWin", "", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr,
                              testInstance(), nullptr);
      return RecWin::onCreate();
    }
  };
  WinHolder<Nesting> w;
  ASSERT_TRUE(w->createTopLevel(testInstance(), SW_HIDE));
  ASSERT_NE(nullptr, w->inner);
  EXPECT_EQ(0, GetWindowLongPtrA(w->inner, GWLP_USERDATA));
  EXPECT_EQ((LONG_PTR)w.win, GetWindowLongPtrA(w->hwnd, GWLP_USERDATA));
  EXPECT_NE(w->inner, w->hwnd);
  DestroyWindow(w->inner);
  // Destroying the inner window must not run the outer object's onDestroy, which would have set
  // the state to -1.
  EXPECT_EQ(0, w->state);
}

TEST(WinBinding, RegisteringTwiceIsNoError) {
  RecWin w;
  EXPECT_TRUE(w.registerClass(testInstance()));
  // Windows refuses a class name that is already registered. That refusal has to count as success,
  // because many objects share one class and each creation registers it.
  EXPECT_TRUE(w.registerClass(testInstance()));
  WNDCLASSA wc = {};
  ASSERT_TRUE(GetClassInfoA(testInstance(), "qoWin", &wc));
  EXPECT_EQ((WNDPROC)&qoWin::windowProc, wc.lpfnWndProc);
  // CS_DBLCLKS is what makes Windows send double-click messages; without it onDoubleClick would
  // get none from real clicks. The two redraw styles repaint the whole client area when its size
  // changes.
  EXPECT_EQ((UINT)(CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS), wc.style);
  // Without a brush the system does not erase the background, so painting has to cover the whole
  // client area.
  EXPECT_EQ(nullptr, wc.hbrBackground);
  EXPECT_EQ(&qoWin::windowProc, w.windowProcAddress());
  EXPECT_EQ(&qoWin::subclassProc, w.subclassProcAddress());
}

TEST(WinBinding, DeletingAnObjectWithALiveWindowUnbindsIt) {
  RecWin* w = new RecWin();
  ASSERT_TRUE(w->createTopLevel(testInstance(), SW_HIDE));
  // Saved before the delete, because the window outlives its object and still has to be destroyed
  // below.
  HWND real = w->hwnd;
  delete w;
  // The destructor must clear the user data; otherwise the next message would be routed through a
  // dangling pointer.
  EXPECT_EQ(0, GetWindowLongPtrA(real, GWLP_USERDATA));
  SendMessageA(real, WM_APP + 2, 0, 0);  // reaches no freed object
  DestroyWindow(real);
}

// ---- Creating operations and their errors ----

TEST(WinCreate, SecondCreationOfTopLevelAndChildIsAnError) {
  TraceFile log;
  WinHolder<RecWin> w;
  ASSERT_TRUE(w->createTopLevel(testInstance(), SW_HIDE));
  EXPECT_FALSE(w->createTopLevel(testInstance(), SW_HIDE));
  // The refusal comes from the window that already exists, as the logged number shows, and not
  // from the null parent.
  EXPECT_FALSE(w->createChild(testInstance(), nullptr, 5));
  // Each refused call logs one entry, and the number tells which operation refused. The numbers
  // are fixed text in this test and have to be kept in step with the code that logs them.
  EXPECT_EQ(std::vector<std::string>({"E:qoWin:1386", "E:qoWin:1568"}), log.lines());
}

TEST(WinCreate, SecondOwnedCreationRaisesWithoutError) {
  TraceFile log;
  WinHolder<RecWin> owner;
  ASSERT_TRUE(owner->createTopLevel(testInstance(), SW_HIDE));
  // Declared after the owner and therefore destroyed before it. Windows destroys owned windows
  // together with their owner, so the opposite order would take this window away first.
  WinHolder<RecWin> w;
  ASSERT_TRUE(w->createOwned(testInstance(), owner->hwnd, SW_HIDE));
  EXPECT_EQ(owner->hwnd, GetWindow(w->hwnd, GW_OWNER));
  EXPECT_EQ(owner->hwnd, w->parent);
  HWND first = w->hwnd;
  // Unlike the top-level and child operations, asking again for an owned window succeeds, keeps
  // the first window and logs nothing.
  EXPECT_TRUE(w->createOwned(testInstance(), owner->hwnd, SW_HIDE));
  EXPECT_TRUE(w->createOwnedWithId(testInstance(), owner->hwnd, 9, SW_HIDE));
  EXPECT_EQ(first, w->hwnd);
  EXPECT_TRUE(log.lines().empty());
}

TEST(WinCreate, OwnedWithIdStoresTheId) {
  WinHolder<RecWin> owner;
  ASSERT_TRUE(owner->createTopLevel(testInstance(), SW_HIDE));
  WinHolder<RecWin> w;
  ASSERT_TRUE(w->createOwnedWithId(testInstance(), owner->hwnd, 321, SW_HIDE));
  // A window that is not a child has no control identifier in Windows, so the object has to keep
  // the number itself.
  EXPECT_EQ(321, w->commandId);
  EXPECT_EQ(owner->hwnd, GetWindow(w->hwnd, GW_OWNER));
}

TEST(WinCreate, ChildGetsItsIdAndParent) {
  WinHolder<RecWin> parent;
  ASSERT_TRUE(parent->createTopLevel(testInstance(), SW_HIDE));
  WinHolder<RecWin> child;
  // Windows takes the menu argument of CreateWindowEx as a control identifier only for a window
  // with WS_CHILD.
  child->style = WS_CHILD | WS_VISIBLE;
  ASSERT_TRUE(child->createChild(testInstance(), parent->hwnd, 77));
  EXPECT_EQ(77, GetDlgCtrlID(child->hwnd));
  EXPECT_EQ(parent->hwnd, GetParent(child->hwnd));
  EXPECT_EQ(77, child->commandId);
  // The child does not ask beforeCreate.
  EXPECT_EQ("onCreate", child->calls[0]);
}

// One creating operation with one step made to fail. The flags are used one at a time, so the
// logged number can be tied to that step.
struct CreateCase {
  const char* what;
  int which;  // 0 top level, 1 owned, 2 owned with id, 3 child
  bool registerFails;
  bool beforeFails;
  bool windowFails;
  int error;
};

TEST(WinCreate, EachFailingStepLogsItsNumber) {
  // The child has no row for beforeCreate because createChild does not ask it.
  const CreateCase cases[] = {
      {"top level: class", 0, true, false, false, 1400},
      {"top level: before", 0, false, true, false, 1404},
      {"top level: window", 0, false, false, true, 1427},
      {"owned: class", 1, true, false, false, 1465},
      {"owned: before", 1, false, true, false, 1469},
      {"owned: window", 1, false, false, true, 1492},
      {"owned id: class", 2, true, false, false, 1522},
      {"owned id: before", 2, false, true, false, 1526},
      {"owned id: window", 2, false, false, true, 1551},
      {"child: class", 3, true, false, false, 1577},
      {"child: window", 3, false, false, true, 1594},
  };
  for (const CreateCase& c : cases) {
    SCOPED_TRACE(c.what);
    TraceFile log;
    // A fresh object for each row, so that no earlier answer or class name carries over.
    RecWin w;
    if (c.registerFails) w.answers["registerClass"] = false;
    if (c.beforeFails) w.answers["beforeCreate"] = false;
    if (c.windowFails) {
      // A class that was never registered: CreateWindowEx fails.
      w.answers["registerClass"] = true;
      w.className = "qoWinNeverRegistered";
    }
    bool made = false;
    switch (c.which) {
      case 0: made = w.createTopLevel(testInstance(), SW_HIDE); break;
      case 1: made = w.createOwned(testInstance(), nullptr, SW_HIDE); break;
      case 2: made = w.createOwnedWithId(testInstance(), nullptr, 3, SW_HIDE); break;
      case 3: made = w.createChild(testInstance(), nullptr, 3); break;
    }
    EXPECT_FALSE(made);
    EXPECT_EQ(nullptr, w.hwnd);
    // A failed creation must also withdraw the pending object. It is a local here, and the next
    // window made would otherwise be bound to an object that no longer exists.
    EXPECT_EQ(nullptr, qoWin::creatingWindow());
    // Exactly one entry is expected: the failing step ends the operation, and later steps neither
    // run nor log.
    EXPECT_EQ(std::vector<std::string>({fmt("E:qoWin:%d", c.error)}), log.lines());
  }
}

// ---- Adopting a window made elsewhere ----

static std::vector<UINT>& plainSeen() {
  // This list lives as long as the program and is shared by the tests, so it has to be cleared
  // before a check that looks for a message.
  static std::vector<UINT> seen;
  return seen;
}

static LRESULT CALLBACK plainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Records before calling the default procedure, so a message that is sent from inside the
  // default one appears after its cause.
  plainSeen().push_back(msg);
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Tells whether the plain procedure received the message at least once since the list was last
// cleared.
static bool saw(UINT msg) {
  for (UINT m : plainSeen())
    if (m == msg) return true;
  return false;
}

// Starts from a window whose class knows nothing of the object and lets attach put subclassProc in
// front of plainProc. The tests then watch both ends: the operations on the object and the
// messages that reach plainProc.
class WinAttach : public ::testing::Test {
protected:
  void SetUp() override {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = &plainProc;
    wc.hInstance = testInstance();
    wc.lpszClassName = "qoWinPlainTest";
    // From the second test on the class already exists and this call fails. The result is ignored
    // because the window below can use the earlier registration.
    RegisterClassA(&wc);
    made = CreateWindowExA(0, "qoWinPlainTest", "plain", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                           testInstance(), nullptr);
    ASSERT_NE(nullptr, made);
    // The handle has to be in place before attach, which adopts the window named there and fails
    // without one.
    w.win->hwnd = made;
    w.win->storedPosition.set(40, 50);
    w.win->storedSize.set(70, 60);
    ASSERT_TRUE(w.win->attach());
    // Creation and attaching send messages and record calls themselves. Both lists start empty so
    // that a test sees only what it sends.
    plainSeen().clear();
    w.win->calls.clear();
  }
  HWND made = nullptr;
  WinHolder<RecWin> w;
};

TEST_F(WinAttach, AttachBindsAndSubclasses) {
  EXPECT_EQ((LONG_PTR)&qoWin::subclassProc, GetWindowLongPtrA(made, GWLP_WNDPROC));
  EXPECT_EQ((LONG_PTR)w.win, GetWindowLongPtrA(made, GWLP_USERDATA));
  EXPECT_EQ(&plainProc, w->previousProc);
  // Moved to the stored position. The size is the one the window had: the
  // layout of onCreate has read it into the stored size before the move (a
  // dialog sizes its controls before it adopts them).
  RECT frame;
  GetWindowRect(made, &frame);
  EXPECT_EQ(40, frame.left);
  EXPECT_EQ(50, frame.top);
  EXPECT_EQ(10, frame.right - frame.left);
  // SetUp stored a width of 70; the window's own 10 has replaced it.
  EXPECT_EQ(10, w->storedSize.width);
}

TEST(WinAttachSteps, AttachCallsCreateLayoutAndRecalc) {
  HWND made = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 30, 20, nullptr, nullptr,
                              testInstance(), nullptr);
  WinHolder<RecWin> w;
  w->recordDraw = true;
  w->hwnd = made;
  ASSERT_TRUE(w->attach());
  // onCreate lays out once, attach once more after moving.
  ASSERT_GE(w->calls.size(), 3u);
  EXPECT_EQ("onCreate", w->calls.front());
  EXPECT_EQ("recalcContent 1", w->calls.back());
}

TEST(WinAttachSteps, AttachWithoutAWindowFails) {
  RecWin w;
  // The failure comes before onCreate, so an object without a window is not set up halfway.
  EXPECT_FALSE(w.attach());
  EXPECT_TRUE(w.calls.empty());
}

// An adopted window has fewer routes than one of the shared class. A routed message ends at the
// object. The tray, device-change, exit-size-move and remaining application messages, which
// windowProc would route, go on to the earlier procedure with no recorded call.
TEST_F(WinAttach, RoutedMessagesStopUnroutedOnesReachThePreviousProcedure) {
  const struct {
    const char* what;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    Calls expected;
    bool previousSees;
  } cases[] = {
      {"enter", WM_APP + 2, 0, 0, {"onEnterKey"}, false},
      {"tab", WM_APP + 3, 0, 0, {"onTabKey"}, false},
      {"key", WM_KEYDOWN, 'A', 0, {"onKeyDown 65"}, false},
      {"notify", WM_NOTIFY, 1, 2, {"onNotify 1 2"}, false},
      {"wave", MM_WOM_DONE, 1, 2, {"onWaveOutMessage 0x3BD 1 2"}, false},
      {"mouse", WM_LBUTTONDOWN, 0, MAKELPARAM(3, 4), {"onMouse 0x201", "onButtonDown 3 4 1 0"},
       false},
      {"app 7 not routed", WM_APP + 7, 1, 2, {}, true},
      {"app 100 not routed", WM_APP + 100, 1, 2, {}, true},
      {"app 6 not routed", WM_APP + 6, 1, 1, {}, true},
      {"tray not routed", WM_APP, 0, WM_LBUTTONDOWN, {}, true},
      {"device change not routed", WM_DEVICECHANGE, 7, 0, {}, true},
      {"exit size move not routed", WM_EXITSIZEMOVE, 0, 0, {}, true},
      {"other", WM_USER + 9, 0, 0, {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Both lists are cleared for each row, since a message seen in an earlier row would make the
    // check on the previous procedure meaningless.
    plainSeen().clear();
    w->calls.clear();
    SendMessageA(made, c.msg, c.wParam, c.lParam);
    EXPECT_EQ(c.expected, w->calls);
    EXPECT_EQ(c.previousSees, saw(c.msg));
  }
}

TEST_F(WinAttach, MeasureItemGoesToThePreviousProcedure) {
  MEASUREITEMSTRUCT measure = {};
  // In a window of the shared class this message would reach onMeasureItem; here the window's
  // original procedure keeps the measuring.
  SendMessageA(made, WM_MEASUREITEM, 0, (LPARAM)&measure);
  EXPECT_TRUE(w->calls.empty());
  EXPECT_TRUE(saw(WM_MEASUREITEM));
}

TEST_F(WinAttach, DrawItemCallsOnSubclassDrawItem) {
  // The zeroed structure is enough, because the recording operation notes just the identifier 4
  // from wParam and the pointer.
  DRAWITEMSTRUCT draw = {};
  w->answers["onSubclassDrawItem"] = false;  // answered 0 whatever it says
  EXPECT_EQ(0, SendMessageA(made, WM_DRAWITEM, 4, (LPARAM)&draw));
  EXPECT_EQ(Calls({fmt("onSubclassDrawItem 4 %p", (void*)&draw)}), w->calls);
  EXPECT_FALSE(saw(WM_DRAWITEM));
}

TEST_F(WinAttach, DeclinedCommandsReachThePreviousProcedure) {
  // The answer decides the path: true ends the command at the object, false hands it to the
  // window's original procedure.
  w->answers["onCommand"] = true;
  SendMessageA(made, WM_COMMAND, 5, 0);
  EXPECT_FALSE(saw(WM_COMMAND));
  w->answers["onCommand"] = false;
  SendMessageA(made, WM_COMMAND, 5, 0);
  EXPECT_TRUE(saw(WM_COMMAND));

  w->answers["onMinimize"] = true;
  SendMessageA(made, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_FALSE(saw(WM_SYSCOMMAND));
  // onMinimize would still answer true, but this is a different system command, so it is passed
  // on.
  SendMessageA(made, WM_SYSCOMMAND, SC_ARRANGE, 0);
  EXPECT_TRUE(saw(WM_SYSCOMMAND));
}

TEST_F(WinAttach, CloseAnswersZeroAndStaysHere) {
  // In a window of the shared class this answer leads to destruction. An adopted window answers 0
  // and stays, and plainProc must not see the message, because its default handling would destroy
  // the window.
  w->answers["onClose"] = true;
  EXPECT_EQ(0, SendMessageA(made, WM_CLOSE, 0, 0));
  EXPECT_TRUE(IsWindow(made));
  EXPECT_FALSE(saw(WM_CLOSE));
}

TEST_F(WinAttach, DestroyGivesTheProcedureBackAndQueuesNothing) {
  // The queue has to exist, or the count below could not show that nothing was added.
  ASSERT_TRUE(qoWinDeleteQueue::create());
  // The fixture's holder keeps the object, so a queued deletion would compete with it for the same
  // object.
  w->deleteOnDestroy = true;
  HWND real = made;
  DestroyWindow(real);
  EXPECT_EQ(Calls({"onDestroy"}), w->calls);
  EXPECT_EQ(nullptr, w->previousProc);
  EXPECT_FALSE(saw(WM_DESTROY));     // the old procedure never sees it
  EXPECT_TRUE(saw(WM_NCDESTROY));    // but gets the window back for the rest
  EXPECT_EQ(0, qoWinDeleteQueue::instance()->count());
  // The queue is shared through instance(), so it is removed here and later tests do not find it.
  qoWinDeleteQueue::destroy();
}

}  // namespace
