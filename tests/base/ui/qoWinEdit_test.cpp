#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "../core/qoTraceCapture.h"
#include "qoStr.h"
#include "qoWinEdit.h"
#include "qoWinTestUtil.h"

namespace {

struct Received {
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const Received& o) const {
    return msg == o.msg && wParam == o.wParam && lParam == o.lParam;
  }
};

std::ostream& operator<<(std::ostream& out, const Received& r) {
  return out << "{0x" << std::hex << r.msg << ", 0x" << r.wParam << ", " << std::dec << r.lParam
             << "}";
}

std::vector<Received> g_received;

// The parent window: records what an edit control reports to it. The
// control's own notifications (EN_CHANGE and the like, lParam its window)
// are not reports.
LRESULT CALLBACK recordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  bool notification = msg == WM_COMMAND && IsWindow((HWND)lParam);
  if ((msg == WM_APP + 2 || msg == WM_APP + 3 || msg == WM_COMMAND) && !notification) {
    g_received.push_back({msg, wParam, lParam});
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

HINSTANCE moduleWinEdit() { return GetModuleHandleA(nullptr); }

class qoWinEditTest : public ::testing::Test {
protected:
  void SetUp() override {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = recordingProc;
    wc.hInstance = moduleWinEdit();
    wc.lpszClassName = "qoWinEditTestParent";
    RegisterClassA(&wc);
    parent = CreateWindowExA(0, "qoWinEditTestParent", "parent", WS_OVERLAPPEDWINDOW, 0, 0, 400,
                             300, nullptr, nullptr, moduleWinEdit(), nullptr);
    ASSERT_NE(nullptr, parent);
    g_received.clear();
  }
  void TearDown() override {
    if (parent) DestroyWindow(parent);
  }

  static std::string textOf(HWND window) {
    char buffer[256] = {0};
    GetWindowTextA(window, buffer, sizeof buffer);
    return buffer;
  }

  // A key press at the end of the text, as the message loop delivers it:
  // the key, then its character.
  static void press(HWND window, WPARAM key, char ch) {
    int end = GetWindowTextLengthA(window);
    SendMessageA(window, EM_SETSEL, end, end);
    SendMessageA(window, WM_KEYDOWN, key, 1);
    SendMessageA(window, WM_CHAR, (WPARAM)(unsigned char)ch, 1);
  }

  HWND parent = nullptr;
};

}  // namespace

TEST(qoWinEditDefaults, SingleLineWithClientEdge) {
  qoWinEdit edit;
  EXPECT_EQ(0x50000080u, edit.style);
  EXPECT_EQ(0x200u, edit.exStyle);
  EXPECT_EQ(3, edit.keyFlags);
  EXPECT_EQ(200, edit.storedSize.width);
  EXPECT_EQ(22, edit.storedSize.height);
  EXPECT_EQ(0, edit.title.length());
  EXPECT_TRUE(edit.registerClass(moduleWinEdit()));
  EXPECT_TRUE(edit.selfCheckPassed());
  EXPECT_EQ((WNDPROC)&qoWinEdit::subclassProc, edit.subclassProcAddress());

  EXPECT_TRUE(edit.setMultiLine(false));
  EXPECT_EQ(0x50201044u, edit.style);
  EXPECT_EQ(0, edit.keyFlags);
  EXPECT_TRUE(edit.setMultiLine(true));
  EXPECT_EQ(0x50201844u, edit.style);
  EXPECT_TRUE(edit.setSingleLine());
  EXPECT_EQ(0x50000080u, edit.style);
  EXPECT_EQ(3, edit.keyFlags);
  EXPECT_TRUE(edit.setClientEdge(false));
  EXPECT_EQ(0u, edit.exStyle);
  EXPECT_TRUE(edit.setClientEdge(true));
  EXPECT_EQ(0x200u, edit.exStyle);
}

TEST_F(qoWinEditTest, CreateChildMakesAnEditControlWrappedByTheObject) {
  qoWinEdit edit;
  edit.setGeometry(12, 34, 150, 24);
  edit.title = "入力";
  ASSERT_TRUE(edit.createChild(moduleWinEdit(), parent, 55));
  ASSERT_NE(nullptr, edit.hwnd);
  char cls[32] = {0};
  GetClassNameA(edit.hwnd, cls, sizeof cls);
  EXPECT_STRCASEEQ("Edit", cls);
  EXPECT_EQ(parent, GetParent(edit.hwnd));
  EXPECT_EQ(parent, edit.parent);
  EXPECT_EQ(moduleWinEdit(), edit.instance);
  EXPECT_EQ(55, GetDlgCtrlID(edit.hwnd));
  EXPECT_EQ(0, edit.commandId);  // not stored by this operation
  EXPECT_EQ(std::string(qoStr("入力").text()), textOf(edit.hwnd));
  EXPECT_EQ(&edit, (qoWinEdit*)GetWindowLongPtrA(edit.hwnd, GWLP_USERDATA));
  EXPECT_EQ((LONG_PTR)&qoWinEdit::editProc, GetWindowLongPtrA(edit.hwnd, GWLP_WNDPROC));
  EXPECT_NE(nullptr, edit.previousProc);
  EXPECT_TRUE(GetWindowLongA(edit.hwnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
  RECT r;
  GetWindowRect(edit.hwnd, &r);
  MapWindowPoints(nullptr, parent, (POINT*)&r, 2);
  EXPECT_EQ(12, r.left);
  EXPECT_EQ(34, r.top);
  EXPECT_EQ(150, r.right - r.left);
  EXPECT_EQ(24, r.bottom - r.top);

  // Typing still reaches the control.
  press(edit.hwnd, 'A', 'a');
  EXPECT_EQ(std::string(qoStr("入力a").text()), textOf(edit.hwnd));

  // Destroying gives the control its own procedure back.
  HWND window = edit.hwnd;
  DestroyWindow(window);
  EXPECT_EQ(nullptr, edit.previousProc);
}

TEST_F(qoWinEditTest, SingleLineReportsEnterAndTabInsteadOfTypingThem) {
  qoWinEdit edit;
  edit.title = "abc";
  ASSERT_TRUE(edit.createChild(moduleWinEdit(), parent, 1));

  SendMessageA(edit.hwnd, WM_KEYDOWN, VK_RETURN, 1);
  ASSERT_EQ(1u, g_received.size());
  EXPECT_EQ((Received{WM_APP + 2, 13, 0}), g_received[0]);

  SendMessageA(edit.hwnd, WM_KEYDOWN, VK_TAB, 1);
  ASSERT_EQ(2u, g_received.size());
  EXPECT_EQ((Received{WM_APP + 3, 9, 0}), g_received[1]);

  // Other keys go to the control and report nothing.
  press(edit.hwnd, 'X', 'x');
  EXPECT_EQ(2u, g_received.size());
  EXPECT_EQ("abcx", textOf(edit.hwnd));
  DestroyWindow(edit.hwnd);
}

TEST_F(qoWinEditTest, KeyFlagsChooseHowEnterAndTabAreReported) {
  const UINT none = 0;
  struct Case {
    int flags;
    WPARAM key;
    UINT msg;  // none: nothing reported
    WPARAM wParam;
    LPARAM lParam;
  };
  const WPARAM command = MAKEWPARAM(7, 1);  // commandId 7, notification code 1
  const Case cases[] = {
      {1, VK_RETURN, WM_APP + 2, 13, 0},
      {1, VK_TAB, none, 0, 0},
      {2, VK_TAB, WM_APP + 3, 9, 0},
      {2, VK_RETURN, none, 0, 0},
      {3, VK_RETURN, WM_APP + 2, 13, 0},
      {0x8000, VK_TAB, WM_COMMAND, command, 9},
      {0x8000, VK_RETURN, WM_COMMAND, command, 13},
      {0x8001, VK_RETURN, WM_APP + 2, 13, 0},  // the WM_APP form comes first
      {0x8001, VK_TAB, WM_COMMAND, command, 9},
      {0x8003, VK_ESCAPE, none, 0, 0},
      {0, VK_RETURN, none, 0, 0},
      {0, VK_TAB, none, 0, 0},
  };
  for (const Case& c : cases) {
    qoWinEdit edit;
    edit.keyFlags = c.flags;
    edit.commandId = 7;
    ASSERT_TRUE(edit.createChild(moduleWinEdit(), parent, 3));
    g_received.clear();
    SendMessageA(edit.hwnd, WM_KEYDOWN, c.key, 1);
    if (c.msg == none) {
      EXPECT_TRUE(g_received.empty()) << "flags " << c.flags << " key " << c.key;
    } else {
      ASSERT_EQ(1u, g_received.size()) << "flags " << c.flags << " key " << c.key;
      EXPECT_EQ((Received{c.msg, c.wParam, c.lParam}), g_received[0])
          << "flags " << c.flags << " key " << c.key;
    }
    DestroyWindow(edit.hwnd);
  }
}

TEST_F(qoWinEditTest, MultiLineKeepsEnterAndTab) {
  qoWinEdit edit;
  edit.setMultiLine(false);
  edit.setGeometry(0, 0, 200, 100);
  ASSERT_TRUE(edit.createChild(moduleWinEdit(), parent, 4));
  press(edit.hwnd, 'A', 'a');
  press(edit.hwnd, VK_RETURN, '\r');
  press(edit.hwnd, 'B', 'b');
  EXPECT_TRUE(g_received.empty());
  EXPECT_EQ("a\r\nb", textOf(edit.hwnd));
  DestroyWindow(edit.hwnd);
}

TEST_F(qoWinEditTest, StyleSettersTakeEffectAtTheNextCreation) {
  qoWinEdit edit;
  edit.setMultiLine(true);
  edit.setGeometry(0, 0, 200, 100);
  ASSERT_TRUE(edit.createChild(moduleWinEdit(), parent, 5));
  LONG made = GetWindowLongA(edit.hwnd, GWL_STYLE);
  EXPECT_TRUE(made & ES_READONLY);
  EXPECT_TRUE(made & ES_MULTILINE);
  // A read-only control does not take typed text.
  press(edit.hwnd, 'A', 'a');
  EXPECT_EQ("", textOf(edit.hwnd));

  edit.setMultiLine(false);
  EXPECT_EQ(made, GetWindowLongA(edit.hwnd, GWL_STYLE));
  DestroyWindow(edit.hwnd);
}

TEST_F(qoWinEditTest, CreateChildErrors) {
  qoTraceCapture log;
  qoWinEdit edit;
  ASSERT_TRUE(edit.createChild(moduleWinEdit(), parent, 6));
  HWND first = edit.hwnd;
  EXPECT_FALSE(edit.createChild(moduleWinEdit(), parent, 6));
  EXPECT_EQ(first, edit.hwnd);
  DestroyWindow(first);

  // A child window needs a parent: the system refuses to make it.
  qoWinEdit orphan;
  EXPECT_FALSE(orphan.createChild(moduleWinEdit(), nullptr, 6));
  EXPECT_EQ(nullptr, orphan.hwnd);
  std::vector<std::string> expected = {"E:qoWinEdit:152", "E:qoWinEdit:170"};
  EXPECT_EQ(expected, log.messages());
}

TEST_F(qoWinEditTest, DecimalShowsItsValueInItsOwnFormat) {
  qoWinEditDecimal edit;
  EXPECT_EQ(0, edit.value()->mantissa);
  EXPECT_EQ(2, edit.value()->decimals);

  // Before creation the text becomes the title, used at creation.
  EXPECT_TRUE(edit.setText("3.14159"));
  EXPECT_EQ(314, edit.value()->mantissa);
  EXPECT_TRUE(edit.title == "3.14");
  ASSERT_TRUE(edit.createChild(moduleWinEdit(), parent, 8));
  EXPECT_EQ("3.14", textOf(edit.hwnd));

  qoDecimal other;
  other.parse("-7.5");
  EXPECT_TRUE(edit.setValue(other));
  EXPECT_EQ(-750, edit.value()->mantissa);
  EXPECT_EQ("-7.50", textOf(edit.hwnd));
  EXPECT_NE(&other, edit.value());

  // Changed in place through the pointer; normalize reads the typed text.
  SetWindowTextA(edit.hwnd, "12");
  EXPECT_TRUE(edit.normalize());
  EXPECT_EQ(1200, edit.value()->mantissa);
  EXPECT_EQ("12.00", textOf(edit.hwnd));
  DestroyWindow(edit.hwnd);
}

TEST_F(qoWinEditTest, CreatedDecimalEditKeepsItsTextWhenLosingTheFocus) {
  // Only an adopted control (dialog item) normalises on focus loss; the
  // procedure of a created one passes the message on unchanged.
  qoWinEditDecimal edit;
  ASSERT_TRUE(edit.createChild(moduleWinEdit(), parent, 9));
  SetWindowTextA(edit.hwnd, "5");
  SendMessageA(edit.hwnd, WM_KILLFOCUS, 0, 0);
  EXPECT_EQ("5", textOf(edit.hwnd));
  DestroyWindow(edit.hwnd);
}

// ---- The font of an editor ----

namespace {

// A borderless host window for in-place editors, as the panels use them.
struct EditHost : public qoWin {
  EditHost() {
    style = WS_POPUP;
    storedSize.set(300, 200);
  }
};

// The three ways an edit control lives and dies, each with a font: made by
// createChild and destroyed; opened over a host and closed (the in-place
// editor of the panels and tool windows); adopted with attach (a dialog's
// control, wrapped by subclassProc) and destroyed.
void editorsWithAFont(HWND parent, std::vector<HFONT>& made) {
  {
    qoWinEdit edit;
    EXPECT_TRUE(edit.createChild(moduleWinEdit(), parent, 11));
    EXPECT_TRUE(edit.setFont("MS UI Gothic", 10, 0, 0));
    made.push_back(edit.font);
    DestroyWindow(edit.hwnd);
    EXPECT_EQ(nullptr, edit.font);
    EXPECT_EQ(nullptr, edit.hwnd);  // forgotten with the window
  }
  {
    WinHolder<EditHost> host;
    EXPECT_TRUE(host->createTopLevel(moduleWinEdit(), SW_HIDE));
    qoWinEdit edit;
    EXPECT_TRUE(edit.openOver(*host.win, 12, 5, 5, 100, 22, "text", "MS UI Gothic", 10));
    made.push_back(edit.font);
    qoStr text;
    int id = 0;
    EXPECT_TRUE(edit.closeOver(*host.win, &text, &id));
    EXPECT_EQ(nullptr, edit.font);
  }
  {
    qoWinEdit edit;
    edit.hwnd = CreateWindowExA(0, "EDIT", "", WS_CHILD, 0, 0, 100, 22, parent, (HMENU)13,
                                moduleWinEdit(), nullptr);
    EXPECT_NE(nullptr, edit.hwnd);
    EXPECT_TRUE(edit.attach());
    EXPECT_TRUE(edit.setFont("MS UI Gothic", 10, 0, 0));
    made.push_back(edit.font);
    DestroyWindow(edit.hwnd);
    EXPECT_EQ(nullptr, edit.font);
  }
}

}  // namespace

TEST_F(qoWinEditTest, DestroyingTheControlFreesItsFont) {
  // Once before counting: whatever the system makes on first use stays.
  std::vector<HFONT> fonts;
  editorsWithAFont(parent, fonts);
  DWORD start = gdiObjectCount();
  for (int i = 0; i < 4; ++i) editorsWithAFont(parent, fonts);
  pumpAllMessages();
  if (start != 0) {  // 0: not counted here
    EXPECT_EQ(start, gdiObjectCount());
  }
  for (size_t i = 0; i < fonts.size(); ++i) {
    EXPECT_EQ(0, GetObjectType(fonts[i])) << "font " << i % 3 << " of round " << i / 3;
  }
}
