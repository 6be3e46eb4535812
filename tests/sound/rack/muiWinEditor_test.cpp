// The module editor window under Xvfb, hosting a least page that records
// what reaches it: placement on opening, titles, the in-place edit and the
// wheel, the controller's commands and the slot's flags.
#include "muiWinEditor.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "../../base/ui/qoWinTestUtil.h"
#include "muiEditorItem.h"
#include "muiMain.h"
#include "suRack.h"
#include "muiSlotMidi.h"

namespace muiWinEditorTest {

typedef std::vector<std::string> Log;

// A module slot with a page of a fixed size that logs every call.
class LeastPage : public muiEditorItem {
public:
  explicit LeastPage(Log* log) : log(log) {}
  Log* log;
  int width = 300, height = 200;
  int takeCommand = -1;  // the one command the page handles
  int chainEdit = -1;    // the edit after which the page opens the next one
  muiSlotMidi* slot = nullptr;
  muiWinEditor* window = nullptr;

  muiSlotMidi* rackSlot() override { return slot; }
  bool closeEditor() override { return note("closeEditor"); }
  bool pageSize(int& w, int& h) override {
    w = width;
    h = height;
    return true;
  }
  bool pageAttach() override { return note("attach"); }
  bool pageLayout(int x, int y, int w, int h) override {
    return note("layout " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(w) + " " +
                std::to_string(h));
  }
  bool pageUpdate() override { return note("update"); }
  int pageWheel(int steps) override {
    note("wheel " + std::to_string(steps) + (window && window->editor.hwnd ? " editing" : ""));
    return 1;
  }
  int pagePress(qoCtrlEvent* e) override {
    note("press " + std::to_string(e->x) + " " + std::to_string(e->y));
    return 1;
  }
  bool pageTextEdited(muiWinEditor* w, int id, qoStr text) override {
    note("text " + std::to_string(id) + " " + text.text());
    if (id == chainEdit) w->beginTextEdit(id + 1, 10, 40, 80, 20, "next", "ＭＳ Ｐゴシック", 10);
    return true;
  }
  bool pageCommand(muiWinEditor*, int command, intptr_t parameter) override {
    note("command " + std::to_string(command) + " " + std::to_string((long long)parameter));
    return command == takeCommand;
  }

private:
  bool note(const std::string& s) {
    log->push_back(s);
    return true;
  }
};

// The sound-source controller: its editor commands and the closing notice.
class EditorHost : public muiMain {
public:
  explicit EditorHost(Log* log) : log(log) { m_before = muiMain::install(this); }
  ~EditorHost() override { muiMain::install(m_before); }
  Log* log;
  bool editorCommandA() override { return note("host A"); }
  bool editorCommandB(intptr_t p) override { return note("host B " + std::to_string((long long)p)); }
  bool editorCommandC(intptr_t p) override { return note("host C " + std::to_string((long long)p)); }
  bool onModuleWindowClosed() override { return note("host closed"); }

private:
  bool note(const std::string& s) {
    log->push_back(s);
    return true;
  }
  muiMain* m_before;
};

class OwnerWin : public qoWin {
public:
  OwnerWin() {
    style = WS_POPUP;
    storedPosition.set(10, 10);
    storedSize.set(200, 100);
  }
};

int frameWidth() { return 2 * GetSystemMetrics(SM_CXDLGFRAME); }
int frameHeight() { return 2 * GetSystemMetrics(SM_CYDLGFRAME) + GetSystemMetrics(SM_CYCAPTION); }

RECT windowRect(HWND window) {
  RECT r = {0, 0, 0, 0};
  GetWindowRect(window, &r);
  return r;
}

std::string windowText(HWND window) {
  char text[256] = {0};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

class muiWinEditorTest : public ::testing::Test {
public:
  muiWinEditorTest() : page(&log), host(&log) { page.window = &editor; }
  void SetUp() override {
    ASSERT_TRUE(owner.createTopLevel(testInstance(), SW_SHOWNOACTIVATE));
    page.sourceKind = 1;
    page.label.text = "SC";
  }
  void TearDown() override {
    if (editor.hwnd && IsWindow(editor.hwnd)) DestroyWindow(editor.hwnd);
    if (owner.hwnd && IsWindow(owner.hwnd)) DestroyWindow(owner.hwnd);
    pumpAllMessages();
  }
  bool has(const std::string& entry) {
    for (const std::string& s : log)
      if (s == entry) return true;
    return false;
  }

  Log log;
  OwnerWin owner;
  LeastPage page;
  EditorHost host;
  muiWinEditor editor;
};

TEST_F(muiWinEditorTest, ConstructedEmpty) {
  EXPECT_STREQ(editor.className.text(), "muiWinEditor");
  EXPECT_EQ(editor.style, 0x02080000u);
  EXPECT_EQ(editor.exStyle, 0u);
  EXPECT_EQ(editor.storedPosition.x, -1);
  EXPECT_EQ(editor.storedPosition.y, -1);
  EXPECT_EQ(editor.storedSize.width, 640);
  EXPECT_EQ(editor.storedSize.height, 320);
  EXPECT_EQ(editor.item, nullptr);
  EXPECT_EQ(editor.pageMetrics[0], 8);
  EXPECT_EQ(editor.pageMetrics[4], 21);
  EXPECT_FALSE(editor.computeSize());
  EXPECT_FALSE(editor.fitToPage());
  EXPECT_FALSE(editor.open(owner));  // no page to show
  EXPECT_FALSE(editor.preTranslate(WM_KEYDOWN, VK_RETURN, 0));
}

// Attaching copies the label, attaches and lays out the page and sizes the
// window to it plus the frame and caption.
TEST_F(muiWinEditorTest, AttachSizesTheWindowFromThePage) {
  EXPECT_TRUE(editor.attach(&page));
  EXPECT_EQ(editor.item, &page);
  EXPECT_STREQ(editor.label.text(), "SC");
  EXPECT_EQ(log, (Log{"attach", "layout 0 0 300 200"}));
  EXPECT_EQ(editor.storedSize.width, 300 + frameWidth());
  EXPECT_EQ(editor.storedSize.height, 200 + frameHeight());
  log.clear();
  page.width = 400;
  EXPECT_TRUE(editor.fitToPage());
  EXPECT_EQ(log, (Log{"layout 0 0 400 200", "update"}));
  EXPECT_EQ(editor.storedSize.width, 400 + frameWidth());
  EXPECT_TRUE(editor.detach());
  EXPECT_EQ(editor.item, nullptr);
}

// The first opening is centred; the window reopens where it was moved to.
// The slot's editor-open flag follows the window; closing clears the
// slot's mark, closes its system editor and tells the controller.
TEST_F(muiWinEditorTest, OpensCentredThenWhereItWasLeft) {
  editor.attach(&page);
  page.mark = true;
  ASSERT_TRUE(editor.open(owner));
  const int w = 300 + frameWidth();
  const int h = 200 + frameHeight();
  RECT desktop;
  GetClientRect(GetDesktopWindow(), &desktop);
  RECT r = windowRect(editor.hwnd);
  EXPECT_EQ(r.left, (desktop.right - w) / 2);
  EXPECT_EQ(r.top, (desktop.bottom - h) / 2);
  EXPECT_EQ(r.right - r.left, w);
  EXPECT_EQ(r.bottom - r.top, h);
  EXPECT_EQ(GetWindow(editor.hwnd, GW_OWNER), owner.hwnd);
  EXPECT_EQ(page.label.flagC, 1);

  MoveWindow(editor.hwnd, 70, 90, w, h, TRUE);
  log.clear();
  SendMessageA(editor.hwnd, WM_CLOSE, 0, 0);
  EXPECT_EQ(editor.hwnd, nullptr);
  EXPECT_EQ(page.label.flagC, 0);
  EXPECT_FALSE(page.mark);
  EXPECT_EQ(log, (Log{"closeEditor", "host closed"}));

  ASSERT_TRUE(editor.open(owner));
  r = windowRect(editor.hwnd);
  EXPECT_EQ(r.left, 70);
  EXPECT_EQ(r.top, 90);
  EXPECT_EQ(page.label.flagC, 1);
}

// "MIDI 音源エディタ" for an external module, nothing for another kind;
// " - " and the label only when there is a label.
TEST_F(muiWinEditorTest, TitlesWithAndWithoutLabel) {
  struct Case {
    int kind;
    const char* label;
    const char* title;
  } cases[] = {{1, "SC", "MIDI 音源エディタ - SC"},
               {1, "", "MIDI 音源エディタ"},
               {0, "SC", " - SC"},
               {0, "", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    page.sourceKind = c.kind;
    page.label.text = c.label;
    editor.attach(&page);
    ASSERT_TRUE(editor.open(owner));
    EXPECT_EQ(windowText(editor.hwnd), c.title);
    editor.destroyWindow();
  }
  // The label is the one the slot had when it was attached.
  page.sourceKind = 1;
  page.label.text = "GS";
  editor.attach(&page);
  page.label.text = "XG";
  ASSERT_TRUE(editor.open(owner));
  EXPECT_EQ(windowText(editor.hwnd), "MIDI 音源エディタ - GS");
}

// An open text entry is committed, once, before the page sees the wheel;
// Enter and a press outside the field commit too, a press inside does not.
TEST_F(muiWinEditorTest, AWheelStepCommitsAnOpenTextEntryFirst) {
  editor.attach(&page);
  ASSERT_TRUE(editor.open(owner));
  log.clear();
  ASSERT_TRUE(editor.beginTextEdit(7, 10, 10, 80, 20, "abc", "ＭＳ Ｐゴシック", 10));
  ASSERT_NE(editor.editor.hwnd, nullptr);
  EXPECT_EQ(GetCapture(), editor.hwnd);
  SetWindowTextA(editor.editor.hwnd, "typed");
  SendMessageA(editor.hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-120), MAKELPARAM(20, 20));
  EXPECT_EQ(log, (Log{"text 7 typed", "wheel 1"}));
  EXPECT_EQ(editor.editor.hwnd, nullptr);
  EXPECT_NE(GetCapture(), editor.hwnd);

  // Without an edit the wheel goes straight to the page.
  log.clear();
  SendMessageA(editor.hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), MAKELPARAM(20, 20));
  EXPECT_EQ(log, (Log{"wheel -1"}));

  log.clear();
  editor.beginTextEdit(8, 10, 10, 80, 20, "one", "ＭＳ Ｐゴシック", 10);
  SendMessageA(editor.hwnd, WM_APP + 2, 13, 0);  // the field's Enter
  SendMessageA(editor.hwnd, WM_APP + 2, 13, 0);
  EXPECT_EQ(log, (Log{"text 8 one"}));

  log.clear();
  editor.beginTextEdit(9, 10, 10, 80, 20, "two", "ＭＳ Ｐゴシック", 10);
  SendMessageA(editor.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 15));  // inside the field
  SendMessageA(editor.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(20, 15));
  EXPECT_NE(editor.editor.hwnd, nullptr);
  EXPECT_EQ(editor.editText(), qoStr("two"));
  EXPECT_EQ(editor.editor.hwnd, nullptr);
  EXPECT_EQ(log, (Log{"text 9 two"}));

  log.clear();
  editor.beginTextEdit(10, 10, 10, 80, 20, "three", "ＭＳ Ｐゴシック", 10);
  SendMessageA(editor.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 150));
  EXPECT_EQ(log, (Log{"text 10 three", "press 150 150"}));
}

// A page that opens the next edit while it takes the text of the last
// (moving from field to field) gets that text once, and the new field
// stays open.
TEST_F(muiWinEditorTest, APageMayOpenTheNextEditFromTheCommittedText) {
  editor.attach(&page);
  ASSERT_TRUE(editor.open(owner));
  page.chainEdit = 20;
  ASSERT_TRUE(editor.beginTextEdit(20, 10, 10, 80, 20, "first", "ＭＳ Ｐゴシック", 10));
  log.clear();
  SendMessageA(editor.hwnd, WM_APP + 2, 13, 0);
  EXPECT_EQ(log, (Log{"text 20 first"}));
  ASSERT_NE(editor.editor.hwnd, nullptr);
  EXPECT_EQ(editor.editId, 21);
  EXPECT_EQ(GetCapture(), editor.hwnd);
  EXPECT_EQ(editor.editText(), qoStr("next"));
  EXPECT_EQ(log, (Log{"text 20 first", "text 21 next"}));
}

// A value edit takes digits only, selects nothing and leaves the mouse.
TEST_F(muiWinEditorTest, AValueEditIsNumericWithoutCapture) {
  editor.attach(&page);
  ASSERT_TRUE(editor.open(owner));
  ASSERT_TRUE(editor.beginValueEdit(12, 10, 10, 60, 20, "64", "ＭＳ Ｐゴシック", 10, true));
  HWND field = editor.editor.hwnd;
  ASSERT_NE(field, nullptr);
  EXPECT_NE(GetWindowLongA(field, GWL_STYLE) & ES_NUMBER, 0);
  DWORD start = 1, end = 1;
  SendMessageA(field, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 0u);
  EXPECT_NE(GetCapture(), editor.hwnd);
  log.clear();
  // A text edit after it is no longer numeric.
  ASSERT_TRUE(editor.beginTextEdit(13, 10, 10, 60, 20, "x", "ＭＳ Ｐゴシック", 10));
  EXPECT_EQ(log, (Log{"text 12 64"}));
  EXPECT_EQ(GetWindowLongA(editor.editor.hwnd, GWL_STYLE) & ES_NUMBER, 0);
}

// 404 to 406 reach the controller (405 and 406 with the parameter) and
// never the page; other commands go to the page.
TEST_F(muiWinEditorTest, Commands404To406ReachTheControllerOnly) {
  editor.attach(&page);
  ASSERT_TRUE(editor.open(owner));
  log.clear();
  SendMessageA(editor.hwnd, WM_COMMAND, 404, 11);
  SendMessageA(editor.hwnd, WM_COMMAND, 405, 22);
  SendMessageA(editor.hwnd, WM_COMMAND, 406, 33);
  EXPECT_EQ(log, (Log{"host A", "host B 22", "host C 33"}));
  log.clear();
  page.takeCommand = 500;
  SendMessageA(editor.hwnd, WM_COMMAND, 500, 44);
  SendMessageA(editor.hwnd, WM_COMMAND, 403, 55);
  SendMessageA(editor.hwnd, WM_COMMAND, 407, 66);
  EXPECT_EQ(log, (Log{"command 500 44", "command 403 55", "command 407 66"}));
}

// Gaining the focus makes the hosted slot the rack's current module slot.
TEST_F(muiWinEditorTest, FocusMakesTheSlotCurrent) {
  ASSERT_TRUE(suRack::createGlobal());
  muiSlotMidi* slot = suRack::instance()->addModule(new muiSlotMidi(1, "SC"));
  page.slot = slot;
  editor.attach(&page);
  ASSERT_TRUE(editor.open(owner));
  suRack::instance()->setCurrentModuleSlot(nullptr);
  SendMessageA(editor.hwnd, WM_SETFOCUS, 0, 0);
  EXPECT_EQ(suRack::instance()->currentModuleSlot, slot);
  EXPECT_STREQ(suRack::instance()->currentModuleLabel.text(), "SC");
  editor.destroyWindow();
  suRack::destroyGlobal();
}

}  // namespace muiWinEditorTest
