/*
 * Runs real modal dialogs and compares what the window system shows with what the dialog object
 * recorded. The early tests need no window: they fill in a size and item records, then read back
 * layout results or the bytes of the built template. The later ones call doModal, which blocks, so
 * each gives its dialog a callback that runs during initialisation and copies out what it sees,
 * because the handle and the records are gone once the run returns. Something must also end every
 * run: a posted command, a posted key or an installed answerer. doModal answers true after IDOK
 * and false after IDCANCEL, and that result is part of what is compared.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "../core/qoTraceCapture.h"
#include "qoStr.h"
#include "qoWinDialog.h"
#include "qoWinEdit.h"

namespace {

// A dialog whose run is driven from its own initialisation: the check runs
// inside the live dialog, then a posted command ends it the way a button
// press would.
class ScriptedDialog : public qoWinDialog {
public:
  // Runs on the dialog's own thread inside doModal. An ASSERT in it leaves just this callback and
  // the run goes on, so tests check what was collected again afterwards.
  std::function<void(ScriptedDialog&)> check;
  WPARAM endCommand = IDOK;
  // Set to false when the test itself supplies the message that ends the run. With neither,
  // doModal would not return.
  bool postEnd = true;
  int inits = 0;

  bool onInitDialog(HWND dialog) override {
    // The base goes first so that the check finds the controls placed, captioned and adopted by
    // their bound objects. Its answer is kept and returned unchanged.
    bool answer = qoWinDialog::onInitDialog(dialog);
    ++inits;
    if (check) check(*this);
    // Posted, not sent: the command waits in the queue until initialisation has returned and the
    // modal loop runs. The high word of endCommand is 0 and there is no control handle.
    if (postEnd) PostMessageA(dialog, WM_COMMAND, endCommand, 0);
    return answer;
  }
};

HINSTANCE module() { return GetModuleHandleA(nullptr); }

int frameX() { return GetSystemMetrics(SM_CXDLGFRAME); }
int frameY() { return GetSystemMetrics(SM_CYDLGFRAME); }

// The control's rectangle in the dialog's client pixels.
RECT clientRectOf(HWND control, HWND dialog) {
  RECT r;
  GetWindowRect(control, &r);
  // A null source window means screen coordinates. The RECT is passed as two points, top left and
  // bottom right, hence the count of 2.
  MapWindowPoints(nullptr, dialog, (POINT*)&r, 2);
  return r;
}

std::string windowTextWinDialog(HWND window) {
  // Zero-filled, so a window without text or a failed call gives an empty string. Longer texts are
  // cut to 255 bytes.
  char buffer[256] = {0};
  GetWindowTextA(window, buffer, sizeof buffer);
  return buffer;
}

// Builds the value from single bytes, low byte first, so it works at any offset. The bytes 80 00
// C8 80 read as the words 0x0080 and 0x80C8, and dwordAt joins them to 0x80C80080.
WORD wordAt(const BYTE* p) { return (WORD)(p[0] | (p[1] << 8)); }
DWORD dwordAt(const BYTE* p) { return (DWORD)wordAt(p) | ((DWORD)wordAt(p + 2) << 16); }

// A dialog unit is a quarter of the base width and an eighth of the base height. The division
// drops the remainder: with a base width of 8, 100 pixels give 50 units, but 17 give 8, which is
// only 16 pixels again. The cast matches the signed 16-bit fields of the template.
int unitsX(int pixels) { return (short)(pixels * 4 / LOWORD(GetDialogBaseUnits())); }
int unitsY(int pixels) { return (short)(pixels * 8 / HIWORD(GetDialogBaseUnits())); }

}  // namespace

TEST(qoWinDialog, ConstructorDefaults) {
  qoWinDialog dialog;
  EXPECT_TRUE(dialog.className == "qoWinDialog");
  EXPECT_TRUE(dialog.title == "dialog");
  EXPECT_EQ(0x80C80080u, dialog.style);
  EXPECT_EQ(0, dialog.items.count());
  EXPECT_EQ(nullptr, dialog.dialogTemplate);
  EXPECT_FALSE(dialog.initialised);
  EXPECT_EQ(&qoWinDialog::dialogProc, dialog.dialogProcAddress());
}

// The helpers return the next coordinate and may enlarge the stored height as they go, so calling
// one has an effect beyond its result. The expectations therefore depend on the order of the
// calls.
TEST(qoWinDialog, LayoutHelpersGrowTheHeight) {
  qoWinDialog dialog;
  dialog.setGeometry(0, 0, 300, 100);
  int x = 0, y = 0;
  EXPECT_EQ(28, dialog.margins(&x, &y));
  EXPECT_EQ(10, x);
  EXPECT_EQ(10, y);
  EXPECT_EQ(22, dialog.itemHeight());
  EXPECT_EQ(25, dialog.afterMargin(15));
  // 10 plus a row step of 28. The four helper calls up to here have together added 28 to the
  // height of 100.
  EXPECT_EQ(38, dialog.nextRow(10));
  EXPECT_EQ(128, dialog.storedSize.height);
  // Answers the position moved by the amount, 38 + 7, and adds the same 7 to the stored height,
  // 128 to 135. The width is not touched.
  EXPECT_EQ(45, dialog.growHeight(38, 7));
  EXPECT_EQ(135, dialog.storedSize.height);
  EXPECT_EQ(300, dialog.storedSize.width);

  int w = 0, h = 0;
  // The reverse of deriving the client area: the outer size is the client size plus a frame on
  // both sides, and the caption once in the height.
  dialog.frameSizeForClient(&w, &h, 200, 100);
  EXPECT_EQ(200 + 2 * frameX(), w);
  EXPECT_EQ(100 + 2 * frameY() + GetSystemMetrics(SM_CYCAPTION), h);
}

// The returned pointers are the records held in the list, and the first one stays usable after
// further items are added. A class is given either by number or by name; a named one has class
// number 0.
TEST(qoWinDialog, AddItemKeepsTheRecordAndTakesTheBoundExStyle) {
  qoWinDialog dialog;
  qoWinEdit edit;  // exStyle WS_EX_CLIENTEDGE
  qoDlgItem* plain = dialog.addItem(5, "abc", 1, 2, 3, 4, 0x0082, SS_LEFT, nullptr);
  qoDlgItem* bound = dialog.addItemNamed(6, "", 10, 20, 30, 40, "EDIT", ES_LEFT, &edit);
  ASSERT_NE(nullptr, plain);
  ASSERT_NE(nullptr, bound);
  EXPECT_EQ(2, dialog.items.count());
  EXPECT_EQ(plain, dialog.items.get(0));
  EXPECT_EQ(0x0082u, plain->classNumber);
  EXPECT_EQ(0u, plain->exStyle);
  EXPECT_EQ(1, plain->position.x);
  EXPECT_EQ(4, plain->size.height);
  EXPECT_EQ(1, plain->alignment);
  EXPECT_TRUE(bound->className == "EDIT");
  EXPECT_EQ(0u, bound->classNumber);
  EXPECT_EQ((uint32_t)WS_EX_CLIENTEDGE, bound->exStyle);
  EXPECT_EQ(&edit, bound->bound);

  // A bound control without an extended style leaves the record's alone.
  edit.setClientEdge(false);
  // The same edit bound a second time, now without its edge. The style is picked up while the
  // record is being added, so the edge has to be changed before this call.
  qoDlgItem* third = dialog.addItem(7, "", 0, 0, 1, 1, 0x0081, 0, &edit);
  EXPECT_EQ(0u, third->exStyle);

  dialog.clearItems();
  EXPECT_EQ(0, dialog.items.count());
}

TEST(qoWinDialog, ButtonsFormALeftAndARightGroup) {
  qoWinDialog dialog;
  // Client width 300.
  dialog.setGeometry(0, 0, 300 + 2 * frameX(), 150);
  // The arguments after the width are the group, 1 for left and 2 for right, and whether this is
  // the default button. Each button becomes an item record as well, which is why both lists count
  // 3.
  ASSERT_TRUE(dialog.addButton(IDOK, "OK", 80, 1, true));
  ASSERT_TRUE(dialog.addButton(IDCANCEL, "Cancel", 80, 1, false));
  ASSERT_TRUE(dialog.addButton(9, "Help", 80, 2, false));
  EXPECT_EQ(3, dialog.buttons.count());
  EXPECT_EQ(3, dialog.items.count());

  // A row takes the button height of 22 plus a gap of 10. The result is the position below the
  // row, and the dialog grows by the same 32.
  EXPECT_EQ(50 + 32, dialog.layoutButtons(50));
  EXPECT_EQ(150 + 32, dialog.storedSize.height);
  // The left group starts at the margin of 10, and the next button follows at 10 + 80 + 10 = 100.
  // The right group ends 10 before the client edge: 300 - 10 - 80 = 210.
  const int expectedX[] = {10, 100, 210};
  for (int i = 0; i < 3; ++i) {
    qoDlgItem* button = dialog.buttons.get(i);
    EXPECT_EQ(expectedX[i], button->position.x) << i;
    EXPECT_EQ(50, button->position.y) << i;
    EXPECT_EQ(22, button->size.height) << i;
    EXPECT_EQ(0x0080u, button->classNumber) << i;
  }
  EXPECT_EQ((uint32_t)(WS_TABSTOP | BS_DEFPUSHBUTTON), dialog.buttons.get(0)->style);
  EXPECT_EQ((uint32_t)(WS_TABSTOP | BS_PUSHBUTTON), dialog.buttons.get(1)->style);

  // Forgetting the row keeps the records as items.
  dialog.clearButtons();
  EXPECT_EQ(0, dialog.buttons.count());
  EXPECT_EQ(3, dialog.items.count());
}

// With an empty row the position comes back as given and no height is added, so callers need not
// test for buttons first.
TEST(qoWinDialog, LayoutButtonsWithoutButtonsChangesNothing) {
  qoWinDialog dialog;
  dialog.setGeometry(0, 0, 300, 150);
  EXPECT_EQ(77, dialog.layoutButtons(77));
  EXPECT_EQ(150, dialog.storedSize.height);
}

TEST(qoWinDialog, TemplateSizeCountsEveryItemRoundedToFourBytes) {
  qoWinDialog dialog;
  // The bare header: 18 fixed bytes and three 2-byte words for menu, class and title.
  EXPECT_EQ(24, dialog.templateSize());

  struct Case {
    const char* className;  // null: class number
    const char* text;
    int itemBytes;
  };
  // 18 + class part + 2 (m + 1) + 2, rounded up to a multiple of 4.
  const Case cases[] = {
      {nullptr, "", 28},                // 26
      {nullptr, "ab", 32},              // 30
      {nullptr, "abc", 32},             // 32
      {"EDIT", "", 32},                 // 32
      {"EDIT", "x", 36},                // 34
      {"SysTabControl32", "表", 60},    // 58: the character counts as 2 bytes
  };
  // A fresh dialog for each case, so the total is the header plus this one item. A class number
  // takes 4 bytes and a name 2 for each character and its terminator: "EDIT" with "x" gives 18 +
  // 10 + 4 + 2 = 34, padded to 36.
  for (const Case& c : cases) {
    qoWinDialog one;
    if (c.className) {
      one.addItemNamed(1, c.text, 0, 0, 1, 1, c.className, 0, nullptr);
    } else {
      one.addItem(1, c.text, 0, 0, 1, 1, 0x0080, 0, nullptr);
    }
    EXPECT_EQ(24 + c.itemBytes, one.templateSize()) << c.text;
  }
}

// Walks the template byte by byte. Offsets within an item are relative to its start, and each item
// must start on a 4-byte boundary because the dialog manager looks for it there.
TEST(qoWinDialog, TemplateHoldsHeaderAndItemsInDialogUnits) {
  qoWinDialog dialog;
  dialog.setGeometry(40, 60, 320, 200);
  dialog.addItem(0x12345, "Ab", 16, 24, 100, 22, 0x0080, BS_PUSHBUTTON, nullptr);
  dialog.addItemNamed(7, "表", 8, 50, 200, 20, "EDIT", ES_AUTOHSCROLL, nullptr);
  // Set on the record after adding but before building, since buildTemplate copies the records as
  // they are at that moment.
  dialog.items.get(1)->exStyle = WS_EX_CLIENTEDGE;
  ASSERT_TRUE(dialog.buildTemplate());
  ASSERT_NE(nullptr, dialog.dialogTemplate);
  // The handle is read directly as a pointer, which holds for fixed global memory.
  const BYTE* t = (const BYTE*)dialog.dialogTemplate;
  // The size is computed before the bytes are written, so the two walks over the items must agree.
  // A change to the layout of one needs the same change in the other.
  EXPECT_EQ((SIZE_T)dialog.templateSize(), GlobalSize(dialog.dialogTemplate));

  EXPECT_EQ(0x80C80080u, dwordAt(t + 0));
  EXPECT_EQ(0u, dwordAt(t + 4));
  EXPECT_EQ(2, wordAt(t + 8));
  EXPECT_EQ(unitsX(40), (short)wordAt(t + 10));
  EXPECT_EQ(unitsY(60), (short)wordAt(t + 12));
  EXPECT_EQ(unitsX(320), (short)wordAt(t + 14));
  EXPECT_EQ(unitsY(200), (short)wordAt(t + 16));
  // Menu, class and title are all empty words. The title "dialog" is not stored here, so the size
  // does not depend on it; the running window receives it separately.
  EXPECT_EQ(0, wordAt(t + 18));
  EXPECT_EQ(0, wordAt(t + 20));
  EXPECT_EQ(0, wordAt(t + 22));

  const BYTE* a = t + 24;
  // The record's style is combined with 0x50000000. BS_PUSHBUTTON is zero, so it is the second
  // item's ES_AUTOHSCROLL that shows the record's own bits arriving.
  EXPECT_EQ(0x50000000u | BS_PUSHBUTTON, dwordAt(a));
  EXPECT_EQ(0u, dwordAt(a + 4));
  EXPECT_EQ(unitsX(16), (short)wordAt(a + 8));
  EXPECT_EQ(unitsY(24), (short)wordAt(a + 10));
  EXPECT_EQ(unitsX(100), (short)wordAt(a + 12));
  EXPECT_EQ(unitsY(22), (short)wordAt(a + 14));
  EXPECT_EQ(0x2345, wordAt(a + 16));  // low 16 bits of the identifier
  // The word 0xFFFF announces that a class number follows. A named class has its characters in
  // this place instead, as the second item shows.
  EXPECT_EQ(0xFFFF, wordAt(a + 18));
  EXPECT_EQ(0x0080, wordAt(a + 20));
  EXPECT_EQ('A', wordAt(a + 22));
  EXPECT_EQ('b', wordAt(a + 24));
  EXPECT_EQ(0, wordAt(a + 26));
  EXPECT_EQ(0, wordAt(a + 28));  // no creation data
  // 30 bytes, padded to 32.

  const BYTE* b = a + 32;
  EXPECT_EQ(0x50000000u | ES_AUTOHSCROLL, dwordAt(b));
  EXPECT_EQ((DWORD)WS_EX_CLIENTEDGE, dwordAt(b + 4));
  EXPECT_EQ(7, wordAt(b + 16));
  const char* name = "EDIT";
  for (int i = 0; i < 4; ++i) EXPECT_EQ(name[i], wordAt(b + 18 + 2 * i));
  EXPECT_EQ(0, wordAt(b + 26));
  // The double-byte character is widened byte by byte: 0x95 0x5C.
  EXPECT_EQ(0x95, wordAt(b + 28));
  EXPECT_EQ(0x5C, wordAt(b + 30));
  EXPECT_EQ(0, wordAt(b + 32));
  EXPECT_EQ(0, wordAt(b + 34));
  // The second item needs 18 + 10 + 6 + 2 = 36 bytes, already a multiple of 4, so it gets no
  // padding.
  EXPECT_EQ(24 + 32 + 36, dialog.templateSize());

  EXPECT_TRUE(dialog.freeTemplate());
  EXPECT_EQ(nullptr, dialog.dialogTemplate);
}

TEST(qoWinDialog, TemplateErrors) {
  // Has to exist before the first failing call, since it collects the messages reported from then
  // on.
  qoTraceCapture log;
  qoWinDialog dialog;
  EXPECT_FALSE(dialog.freeTemplate());
  ASSERT_TRUE(dialog.buildTemplate());
  HGLOBAL first = dialog.dialogTemplate;
  // A second build is refused and leaves the first template in place, so the memory already held
  // is neither lost nor replaced.
  EXPECT_FALSE(dialog.buildTemplate());
  EXPECT_EQ(first, dialog.dialogTemplate);
  // doModal cannot build its template: no dialog is shown.
  EXPECT_FALSE(dialog.doModal(module(), nullptr));
  EXPECT_EQ(first, dialog.dialogTemplate);
  EXPECT_TRUE(dialog.freeTemplate());
  // There is no running dialog to detach from. This reports the fourth and last message.
  EXPECT_FALSE(dialog.detachDialog());
  // One message per refused call, in call order: freeing without a template, building twice,
  // building again from doModal, and detaching. The successful build and free in between add
  // nothing.
  std::vector<std::string> expected = {"E:qoWinDialog:379", "E:qoWinDialog:297",
                                       "E:qoWinDialog:297", "E:qoWinDialog:220"};
  std::vector<std::string> lines = log.messages();
  EXPECT_EQ(expected, lines);
}

TEST(qoWinDialog, EmptyDialogTakesItsPixelSizeAndEndsWithOk) {
  ScriptedDialog dialog;
  dialog.setGeometry(0, 0, 260, 140);
  dialog.title = "空の設定";
  // Still the bare header, although a title has been set.
  EXPECT_EQ(24, dialog.templateSize());
  RECT frame = {};
  std::string caption;
  bool initialisedInside = false;
  HWND seenWindow = nullptr;
  dialog.check = [&](ScriptedDialog& d) {
    seenWindow = d.hwnd;
    GetWindowRect(d.hwnd, &frame);
    caption = windowTextWinDialog(d.hwnd);
    initialisedInside = d.initialised;
    // While the dialog lives, its DWLP_USER slot holds the address of the object.
    EXPECT_EQ(&d, (ScriptedDialog*)GetWindowLongPtrA(d.hwnd, DWLP_USER));
    // The client size is known by the time the check runs: 260 less the frame on both sides, with
    // the caption also taken from the height.
    EXPECT_EQ(260 - 2 * frameX(), d.clientSize.width);
    EXPECT_EQ(140 - 2 * frameY() - GetSystemMetrics(SM_CYCAPTION), d.clientSize.height);
  };
  EXPECT_TRUE(dialog.doModal(module(), nullptr));
  EXPECT_EQ(1, dialog.inits);
  EXPECT_NE(nullptr, seenWindow);
  // The exact pixels, although the template holds rounded dialog units: the size is corrected once
  // the window exists.
  EXPECT_EQ(260, frame.right - frame.left);
  EXPECT_EQ(140, frame.bottom - frame.top);
  RECT desktop;
  GetClientRect(GetDesktopWindow(), &desktop);
  // The stored position of 0, 0 is not where the window appears: it is centred on the desktop. On
  // one 1920 wide, left would be (1920 - 260) / 2 = 830.
  EXPECT_EQ((desktop.right - 260) / 2, frame.left);
  EXPECT_EQ((desktop.bottom - 140) / 2, frame.top);
  // The expected text goes through qoStr as well, so that both sides are compared in the same
  // encoding.
  EXPECT_EQ(std::string(qoStr("空の設定").text()), caption);
  EXPECT_TRUE(initialisedInside);
  // Detached and cleaned up after the run.
  EXPECT_FALSE(dialog.initialised);
  // The object lets go of its handle, so the check above had to keep a copy to ask whether the
  // window is really gone.
  EXPECT_EQ(nullptr, dialog.hwnd);
  EXPECT_EQ(nullptr, dialog.dialogTemplate);
  EXPECT_FALSE(IsWindow(seenWindow));
}

TEST(qoWinDialog, ItemsArePlacedAtTheirPixelRectangles) {
  ScriptedDialog dialog;
  dialog.setGeometry(0, 0, 420, 260);
  struct Placed {
    int id;
    const char* text;
    int x, y, w, h;
  };
  // Odd sizes such as 151, 23 and 77 need not be whole dialog units, so a control left where the
  // template put it would miss these rectangles by a pixel or more.
  const Placed placed[] = {
      {101, "名前:", 10, 10, 60, 20},   // static
      {102, "初期値", 80, 10, 150, 22},  // edit by number
      {103, "Named", 80, 40, 151, 23},   // edit by name
      {104, "ボタン", 17, 93, 77, 29},   // button
  };
  dialog.addItem(101, placed[0].text, 10, 10, 60, 20, 0x0082, SS_LEFT, nullptr);
  dialog.addItem(102, placed[1].text, 80, 10, 150, 22, 0x0081, ES_AUTOHSCROLL, nullptr);
  dialog.addItemNamed(103, placed[2].text, 80, 40, 151, 23, "EDIT", ES_AUTOHSCROLL, nullptr);
  dialog.addItem(104, placed[3].text, 17, 93, 77, 29, 0x0080, BS_PUSHBUTTON, nullptr);

  std::vector<RECT> rects;
  std::vector<std::string> texts;
  std::vector<bool> hasFont;
  dialog.check = [&](ScriptedDialog& d) {
    for (const Placed& p : placed) {
      HWND control = GetDlgItem(d.hwnd, p.id);
      ASSERT_NE(nullptr, control) << p.id;
      rects.push_back(clientRectOf(control, d.hwnd));
      texts.push_back(windowTextWinDialog(control));
      // The first part guards against a false match: without a font the handle would be null, and
      // a control using the system font answers null too.
      hasFont.push_back(d.font && (HFONT)SendMessageA(control, WM_GETFONT, 0, 0) == d.font);
    }
  };
  dialog.endCommand = IDCANCEL;
  EXPECT_FALSE(dialog.doModal(module(), nullptr));
  // Guards the loop below: if a control was missing, the callback stopped early and the vectors
  // are short.
  ASSERT_EQ(4u, rects.size());
  for (size_t i = 0; i < 4; ++i) {
    const Placed& p = placed[i];
    EXPECT_EQ(p.x, rects[i].left) << p.id;
    EXPECT_EQ(p.y, rects[i].top) << p.id;
    EXPECT_EQ(p.w, rects[i].right - rects[i].left) << p.id;
    EXPECT_EQ(p.h, rects[i].bottom - rects[i].top) << p.id;
    // Double-byte captions arrive whole: they are set again as ANSI text.
    EXPECT_EQ(std::string(qoStr(p.text).text()), texts[i]) << p.id;
    EXPECT_TRUE(hasFont[i]) << p.id;
  }
  // The records live for one run only.
  EXPECT_EQ(0, dialog.items.count());
}

TEST(qoWinDialog, EnterAndEscapeEndTheDialogThroughTheDialogManager) {
  struct Case {
    WPARAM key;
    bool expected;
  };
  const Case cases[] = {{VK_RETURN, true}, {VK_ESCAPE, false}};
  for (const Case& c : cases) {
    ScriptedDialog dialog;
    dialog.setGeometry(0, 0, 200, 120);
    dialog.postEnd = false;
    // Posted so that the modal loop fetches it and the dialog manager turns Enter into IDOK and
    // Escape into IDCANCEL. A key sent straight to the window would bypass that translation.
    dialog.check = [&](ScriptedDialog& d) { PostMessageA(d.hwnd, WM_KEYDOWN, c.key, 0); };
    EXPECT_EQ(c.expected, dialog.doModal(module(), nullptr)) << c.key;
  }
}

TEST(qoWinDialog, ItemOperationsActOnTheRunningDialog) {
  ScriptedDialog dialog;
  dialog.setGeometry(0, 0, 400, 300);
  dialog.addItem(1001, "", 10, 10, 100, 22, 0x0081, ES_AUTOHSCROLL, nullptr);
  dialog.addItem(1002, "check", 10, 40, 100, 22, 0x0080, BS_AUTOCHECKBOX, nullptr);
  dialog.addItem(10, "ten", 10, 70, 50, 20, 0x0082, 0, nullptr);
  dialog.addItem(12, "twelve", 10, 100, 50, 20, 0x0082, 0, nullptr);

  dialog.check = [](ScriptedDialog& d) {
    struct TextCase {
      const char* text;
      int number;
      bool blank;
    };
    // The text comes back untrimmed, spaces included. Text that is no number counts as 0, so the
    // integer alone cannot tell "abc" from an empty field; the blank test tells them apart and
    // treats spaces as empty.
    const TextCase cases[] = {
        {"", 0, true},        {"   ", 0, true},   {" a ", 0, false},
        {"42", 42, false},    {"-17", -17, false}, {"abc", 0, false},
    };
    for (const TextCase& c : cases) {
      EXPECT_TRUE(d.setItemText(1001, c.text));
      EXPECT_TRUE(d.itemText(1001) == c.text) << c.text;
      EXPECT_EQ(c.number, d.itemInt(1001)) << c.text;
      EXPECT_EQ(c.blank, d.isItemBlank(1001)) << c.text;
    }
    // At most 1023 bytes come back.
    std::string longText(2000, 'x');
    d.setItemText(1001, longText.c_str());
    EXPECT_EQ(1023, d.itemText(1001).length());

    EXPECT_FALSE(d.isItemChecked(1002));
    EXPECT_TRUE(d.checkItem(1002, true));
    EXPECT_TRUE(d.isItemChecked(1002));
    EXPECT_TRUE(d.checkItem(1002, false));
    EXPECT_FALSE(d.isItemChecked(1002));

    EXPECT_TRUE(d.setItemDisabled(1002, true));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d.hwnd, 1002)));
    EXPECT_TRUE(d.setItemDisabled(1002, false));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d.hwnd, 1002)));
    // No control has this identifier, so the call fails and the caller learns of it.
    EXPECT_FALSE(d.setItemDisabled(4242, true));

    EXPECT_FALSE(d.showItem(11, false));
    // Both ends are included. Number 11 does not exist, which makes a single showItem fail, but a
    // range skips such gaps and still answers true.
    EXPECT_TRUE(d.showItemRange(10, 12, false));
    // The control's own style bit is read because IsWindowVisible would also depend on the dialog
    // being shown, which need not have happened during initialisation.
    EXPECT_FALSE(GetWindowLongA(GetDlgItem(d.hwnd, 10), GWL_STYLE) & WS_VISIBLE);
    EXPECT_FALSE(GetWindowLongA(GetDlgItem(d.hwnd, 12), GWL_STYLE) & WS_VISIBLE);
    EXPECT_TRUE(GetWindowLongA(GetDlgItem(d.hwnd, 1002), GWL_STYLE) & WS_VISIBLE);
    EXPECT_TRUE(d.showItem(12, true));
    EXPECT_TRUE(GetWindowLongA(GetDlgItem(d.hwnd, 12), GWL_STYLE) & WS_VISIBLE);
  };
  EXPECT_TRUE(dialog.doModal(module(), nullptr));
}

// Calls the handlers directly, without a window. False means not handled, so the default
// processing goes on; validate and the other hooks answer true unless a class derived from this
// one decides otherwise.
TEST(qoWinDialog, OtherCommandsAndNotificationsAreLeftToTheDialogManager) {
  qoWinDialog dialog;
  EXPECT_FALSE(dialog.onDialogCommand(MAKEWPARAM(1234, BN_CLICKED), 0));
  EXPECT_FALSE(dialog.onDialogNotify(0, 0));
  EXPECT_TRUE(dialog.validate());
  EXPECT_TRUE(dialog.spareDialogHook());
  EXPECT_TRUE(dialog.onEnterKey());
  // Without an object no message is handled.
  EXPECT_EQ(FALSE, qoWinDialog::dialogProc(nullptr, WM_INITDIALOG, 0, 0));
}

TEST(qoWinDialog, SecondRunWithoutNewItemsShowsAnEmptyDialog) {
  ScriptedDialog dialog;
  dialog.setGeometry(0, 0, 300, 200);
  dialog.addItem(77, "x", 10, 10, 50, 20, 0x0082, 0, nullptr);
  std::vector<bool> found;
  dialog.check = [&](ScriptedDialog& d) { found.push_back(GetDlgItem(d.hwnd, 77) != nullptr); };
  EXPECT_TRUE(dialog.doModal(module(), nullptr));
  // The object can run again because the first run freed its template, but its records were
  // dropped too. Items must be added anew before every run.
  EXPECT_TRUE(dialog.doModal(module(), nullptr));
  ASSERT_EQ(2u, found.size());
  EXPECT_TRUE(found[0]);
  EXPECT_FALSE(found[1]);
}

namespace {

// Counts key presses that reach the object: an adopted edit must not see any.
class CountingEdit : public qoWinEditDecimal {
public:
  int keys = 0;
  bool onKeyDown(uint8_t key) override {
    ++keys;
    return qoWinEditDecimal::onKeyDown(key);
  }
};

}  // namespace

TEST(qoWinDialog, BoundControlIsAdoptedByItsObject) {
  ScriptedDialog dialog;
  dialog.setGeometry(0, 0, 400, 200);
  CountingEdit edit;
  // The edit is handed over as an object without a window. It takes over the control that the
  // dialog creates from this record.
  dialog.addItem(301, "1.5", 20, 30, 120, 24, 0x0081, ES_AUTOHSCROLL, &edit);

  HWND control = nullptr;
  dialog.check = [&](ScriptedDialog& d) {
    control = GetDlgItem(d.hwnd, 301);
    ASSERT_NE(nullptr, control);
    EXPECT_EQ(control, edit.hwnd);
    EXPECT_EQ(d.hwnd, edit.parent);
    EXPECT_EQ(d.instance, edit.instance);
    EXPECT_EQ(301, edit.commandId);
    // The record's text becomes the object's title, and the style below is the combined one of the
    // live control, not the bare style passed to addItem.
    EXPECT_TRUE(edit.title == "1.5");
    EXPECT_EQ(0x50000000u | ES_AUTOHSCROLL, edit.style);
    EXPECT_EQ(&edit, (CountingEdit*)GetWindowLongPtrA(control, GWLP_USERDATA));
    // The control's former window procedure, kept so that it can be put back when the adoption
    // ends.
    EXPECT_NE(nullptr, edit.previousProc);
    // The edge comes from the edit object: addItem was given no extended style.
    EXPECT_TRUE(GetWindowLongA(control, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    RECT r = clientRectOf(control, d.hwnd);
    EXPECT_EQ(20, r.left);
    EXPECT_EQ(30, r.top);
    EXPECT_EQ(120, r.right - r.left);
    EXPECT_EQ(24, r.bottom - r.top);

    // Adopted edits do not report keys.
    SendMessageA(control, WM_KEYDOWN, VK_RETURN, 0);
    SendMessageA(control, WM_KEYDOWN, VK_TAB, 0);
    EXPECT_EQ(0, edit.keys);

    // Losing the focus shows the typed value in the decimal's own form.
    SetWindowTextA(control, "12.3");
    // The message alone starts the reformatting; the real focus need not move. The value is held
    // with two decimals, so 12.3 is shown as 12.30 and its mantissa is 1230.
    SendMessageA(control, WM_KILLFOCUS, 0, 0);
    EXPECT_EQ("12.30", windowTextWinDialog(control));
    EXPECT_EQ(1230, edit.value()->mantissa);
  };
  EXPECT_TRUE(dialog.doModal(module(), nullptr));
  // The window is gone and its procedure was handed back.
  EXPECT_FALSE(IsWindow(control));
  EXPECT_EQ(nullptr, edit.previousProc);
}

namespace {

// The scripted person: types into item 1001, then answers a command.
int answerWinDialogWith = 0;
int answerWinDialogCalls = 0;
bool answerWinDialogSawInit = false;

int answerWinDialogScript(qoWinDialog* dialog) {
  ++answerWinDialogCalls;
  answerWinDialogSawInit = dialog->initialised;
  dialog->setItemText(1001, "typed");
  // The return value is posted to the dialog as the wParam of a WM_COMMAND, and 0 posts nothing.
  return answerWinDialogWith;
}

// Records the commands, leaving out the edit's own notifications, and the
// text of item 1001 at the first one.
class AnsweredDialog : public qoWinDialog {
public:
  std::vector<WPARAM> commands;
  std::vector<bool> handleIsControl;
  std::string textAtCommand;

  bool onDialogCommand(WPARAM wParam, LPARAM lParam) override {
    // Setting the text of an edit makes it notify its parent with the edit's identifier. Without
    // this line those messages would be counted as answers.
    if (LOWORD(wParam) == 1001) return false;
    commands.push_back(wParam);
    // For IDOK and IDCANCEL the dialog has no such control, so both sides are null. For the
    // button, the posted message must carry its handle as a real click would.
    handleIsControl.push_back((HWND)lParam == GetDlgItem(hwnd, LOWORD(wParam)));
    if (textAtCommand.empty()) textAtCommand = itemText(1001).text();
    if (LOWORD(wParam) == 1002) {
      // An ordinary button does not end a dialog, so this one does it by hand, with IDOK to make
      // doModal answer true.
      EndDialog(hwnd, IDOK);
      return true;
    }
    return qoWinDialog::onDialogCommand(wParam, lParam);
  }
};

}  // namespace

TEST(qoWinDialog, AnInstalledAnswererPlaysThePersonInTheLiveDialog) {
  struct Case {
    int answer;
    bool expected;
  };
  // OK, cancel and a button's click notification, posted as WM_COMMAND.
  const Case cases[] = {{IDOK, true}, {IDCANCEL, false}, {MAKEWPARAM(1002, BN_CLICKED), true}};
  // The answerer stays installed until it is replaced, so the previous one is kept and put back
  // after the loop; otherwise later dialogs would be answered too.
  qoWinDialogAnswerFn before = qoWinDialogAnswerInstall(&answerWinDialogScript);
  for (const Case& c : cases) {
    answerWinDialogWith = c.answer;
    answerWinDialogCalls = 0;
    answerWinDialogSawInit = false;
    AnsweredDialog dialog;
    dialog.setGeometry(0, 0, 300, 160);
    dialog.addItem(1001, "", 10, 10, 100, 22, 0x0081, ES_AUTOHSCROLL, nullptr);
    dialog.addItem(1002, "go", 10, 40, 60, 22, 0x0080, BS_PUSHBUTTON, nullptr);
    EXPECT_EQ(c.expected, dialog.doModal(module(), nullptr)) << c.answer;
    EXPECT_EQ(1, answerWinDialogCalls) << c.answer;
    EXPECT_TRUE(answerWinDialogSawInit) << c.answer;
    ASSERT_EQ(1u, dialog.commands.size()) << c.answer;
    // Converted through unsigned so that the value is not sign-extended in a 64-bit WPARAM.
    EXPECT_EQ((WPARAM)(unsigned)c.answer, dialog.commands[0]);
    EXPECT_TRUE(dialog.handleIsControl[0]) << c.answer;
    EXPECT_EQ("typed", dialog.textAtCommand) << c.answer;
  }
  // Installing answers the one before; null leaves the dialog to the person.
  EXPECT_EQ(&answerWinDialogScript, qoWinDialogAnswerInstall(before));
}

TEST(qoWinDialog, AnAnswerOfZeroPostsNothing) {
  answerWinDialogWith = 0;
  answerWinDialogCalls = 0;
  qoWinDialogAnswerFn before = qoWinDialogAnswerInstall(&answerWinDialogScript);
  ScriptedDialog dialog;
  dialog.setGeometry(0, 0, 200, 120);
  dialog.addItem(1001, "", 10, 10, 100, 22, 0x0081, ES_AUTOHSCROLL, nullptr);
  // The dialog's own script ends it after the answerer left it alone.
  dialog.endCommand = IDCANCEL;
  std::string seen;
  dialog.check = [&](ScriptedDialog& d) { seen = d.itemText(1001).text(); };
  EXPECT_FALSE(dialog.doModal(module(), nullptr));
  qoWinDialogAnswerInstall(before);
  EXPECT_EQ(1, answerWinDialogCalls);
  // The answerer runs after the whole initialisation, derived steps included.
  EXPECT_EQ("", seen);
}
