/*
 * Drives a real child panel with window messages and checks how it shares them between its
 * elements, its in-place text editor and the window itself. The fixture creates a host window,
 * then the panel inside it, then adds two recording fields; their entries in one shared log prove
 * who was offered what, and in which order. Most tests open an edit, type into the editor's window
 * and end the edit, which sends the text back through the elements' onCommandText. Mouse capture
 * belongs to the panel while an edit or a tracked press lasts. The rest covers creation, painting,
 * layout and destruction.
 */
#include "guiWinChild.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "../core/qoTraceCapture.h"
#include "qoColorSet.h"
#include "qoCtrl.h"
#include "qoDraw.h"
#include "qoWinTestUtil.h"

namespace {

typedef std::vector<std::string> Log;

// A borderless popup that hosts the panel under test.
class HostWin : public qoWin {
public:
  HostWin() {
    style = WS_POPUP;
    storedPosition.set(40, 30);
    storedSize.set(400, 300);
  }
};

// A text field: keeps its text, takes the edited text for its own id and
// records what reaches it.
class FieldCtrl : public qoCtrl {
public:
  FieldCtrl(Log* log, const char* name) : log(log), name(name), value("") {}

  Log* log;
  std::string name;
  qoStr value;
  // Nonzero means the wheel step was taken, which keeps the window itself from scrolling.
  int scrollAnswer = 0;
  bool commandAnswer = false;

  bool setText(qoStr t) override {
    value = t;
    return true;
  }
  qoStr text() override { return value; }
  int onCommandText(int a, int b, qoStr t) override {
    // b is the identifier the edit was opened with, so a field refuses text meant for another. a
    // arrives as the panel's own id, which is why the log entries say 12.
    if (b != elementId) return 0;
    log->push_back(name + " text " + std::to_string(a) + " " + t.text());
    value = t;
    return 1;
  }
  int onMouseDown(qoCtrlEvent* e) override {
    log->push_back(name + " down " + std::to_string(e->x) + " " + std::to_string(e->y));
    return 1;
  }
  int onMouseMove(qoCtrlEvent* e) override {
    // Other kinds of move event go unlogged, which keeps the expected logs down to real pointer
    // moves.
    if (e->kind != qoCtrlEvent::kMove) return 0;
    log->push_back(name + " move " + std::to_string(e->x) + " " + std::to_string(e->y));
    return 0;  // moves go on to the drags
  }
  int onMouseUp(qoCtrlEvent* e) override {
    log->push_back(name + " up " + std::to_string(e->x) + " " + std::to_string(e->y));
    return 1;
  }
  int scrollTo(int v) override {
    // Logged before the answer, so a refused step still shows that it was offered.
    log->push_back(name + " scroll " + std::to_string(v));
    return scrollAnswer;
  }
  bool onCommand(int source, unsigned command, int code) override {
    // A refusal leaves no entry, unlike scrollTo, so the log names just the taker of a command.
    if (!commandAnswer) return false;
    log->push_back(name + " command " + std::to_string(source) + " " + std::to_string(command) +
                   " " + std::to_string(code));
    return true;
  }
};

// A panel whose presses go to its elements, as the program's panels do.
class TestPanel : public guiWinChild {
public:
  explicit TestPanel(Log* log) : log(log) {
    storedPosition.set(0, 0);
    storedSize.set(300, 200);
  }

  Log* log;
  int changed = 0;
  int drawn = 0;
  int laidOut = 0;

  // The base class offers presses to nobody, so without this override no element would see a
  // button go down.
  int controlsPointerDown(qoCtrlEvent* event) override { return controls.onMouseDown(event); }
  // Counts how often the panel is told that an element took something; the tests compare exact
  // totals.
  bool onChanged() override {
    ++changed;
    return true;
  }
  bool drawContent(qoDraw& draw) override {
    ++drawn;
    return controls.drawAll(&draw);
  }
  bool onLayout() override {
    ++laidOut;
    return true;
  }
  bool onCommandId(WPARAM wParam, LPARAM lParam) override {
    // The editor's own notifications (lParam its window) are not looked at.
    if (IsWindow((HWND)lParam)) return true;
    log->push_back("panel command " + std::to_string((unsigned long long)wParam) + " " +
                   std::to_string((long long)lParam));
    return true;
  }
};

// Public: the commit table acts on the fixture from outside.
class guiWinChildTest : public ::testing::Test {
public:
  guiWinChildTest() : panel(&log), name(&log, "name"), other(&log, "other") {}

  void SetUp() override {
    // The host comes first because the panel's create needs a parent that already has a window.
    ASSERT_TRUE(host.createTopLevel(testInstance(), SW_SHOWNOACTIVATE));
    ASSERT_TRUE(panel.create(host, 12, 300, 200, nullptr));
    name.setBounds(20, 30, 120, 22);
    name.value = "旧名";
    other.setBounds(20, 100, 120, 22);
    other.value = "other";
    // 501 and 502 become the elements' ids, and an editor opened over one takes that id as its
    // command id.
    panel.controls.addWithId(&name, 501);
    panel.controls.addWithId(&other, 502);
  }
  void TearDown() override {
    // Destroying the host's window takes the panel's child window with it. The queue is then
    // emptied so that no leftover message reaches the next test.
    if (host.hwnd && IsWindow(host.hwnd)) DestroyWindow(host.hwnd);
    pumpAllMessages();
  }

  void send(UINT msg, WPARAM keys, int x, int y) {
    SendMessageA(panel.hwnd, msg, keys, MAKELPARAM(x, y));
  }
  void click(int x, int y) {
    send(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
    send(WM_LBUTTONUP, 0, x, y);
  }
  void wheel(int notches) {
    // A positive count turns the wheel towards the user, which Windows reports as a negative delta
    // of 120 per notch: wheel(2) sends -240 and the elements see a step of 2.
    SendMessageA(panel.hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)(-120 * notches)), 0);
  }
  void typeIntoEditor(const char* text) { SetWindowTextA(panel.editor.hwnd, text); }
  bool editorOpen() { return panel.editor.hwnd != nullptr; }

  // Declared first, so it outlives the panel and fields that hold its address.
  Log log;
  HostWin host;
  TestPanel panel;
  FieldCtrl name;
  FieldCtrl other;
};

TEST_F(guiWinChildTest, OpeningAnEditPutsTheEditorOverTheElement) {
  ASSERT_TRUE(panel.editElement(0, &name));
  ASSERT_TRUE(editorOpen());
  HWND edit = panel.editor.hwnd;
  EXPECT_EQ(GetParent(edit), panel.hwnd);
  RECT r;
  GetWindowRect(edit, &r);
  // The editor's rectangle comes in screen coordinates. Treating the RECT as two points maps it
  // into the panel, where it must equal the element's bounds.
  MapWindowPoints(nullptr, panel.hwnd, (POINT*)&r, 2);
  EXPECT_EQ(r.left, 20);
  EXPECT_EQ(r.top, 30);
  EXPECT_EQ(r.right - r.left, 120);
  EXPECT_EQ(r.bottom - r.top, 22);
  char text[64] = "";
  GetWindowTextA(edit, text, sizeof(text));
  EXPECT_STREQ(text, "旧名");
  EXPECT_EQ(GetCapture(), panel.hwnd);
  EXPECT_EQ(panel.editor.commandId, 501);
  EXPECT_EQ(GetWindowLongA(edit, GWL_STYLE) & ES_MULTILINE, 0);
  EXPECT_TRUE(log.empty());  // nothing committed yet
}

// Each way of ending an edit commits the text exactly once, closes the
// editor and gives the mouse back.
struct CommitCase {
  const char* how;
  // A plain function pointer is enough, since the lambdas below capture nothing and get the
  // fixture as their argument.
  void (*act)(guiWinChildTest* t);
};

class guiWinChildCommit : public guiWinChildTest,
                          public ::testing::WithParamInterface<CommitCase> {};

TEST_P(guiWinChildCommit, CommitsOnceAndCloses) {
  ASSERT_TRUE(panel.editElement(0, &name));
  // Kept because the panel clears its own handle on closing; the copy lets IsWindow show that the
  // window itself is gone.
  HWND edit = panel.editor.hwnd;
  typeIntoEditor("新しい名前");
  GetParam().act(this);
  // Anything still queued by the closing editor is handled before the count, so a late second
  // commit would be seen.
  pumpAllMessages();
  ASSERT_FALSE(log.empty());
  // Only the first entry and the count are compared, because a wheel step may log scroll offers
  // after the commit.
  EXPECT_EQ(log[0], "name text 12 新しい名前");
  EXPECT_EQ(std::count(log.begin(), log.end(), std::string("name text 12 新しい名前")), 1);
  EXPECT_STREQ(name.value.text(), "新しい名前");
  EXPECT_FALSE(editorOpen());
  EXPECT_FALSE(IsWindow(edit));
  EXPECT_NE(GetCapture(), panel.hwnd);
  EXPECT_EQ(panel.changed, 1);
}

// Each case's name becomes part of the test's name, so it has to be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Ways, guiWinChildCommit,
    ::testing::Values(
        CommitCase{"Enter",
                   [](guiWinChildTest* t) {
                     SendMessageA(t->panel.editor.hwnd, WM_KEYDOWN, VK_RETURN, 0);
                   }},
        CommitCase{"PressOutside",
                   [](guiWinChildTest* t) {
                     // On the empty area: the press reaches no element.
                     t->click(250, 180);
                   }},
        CommitCase{"WheelStep", [](guiWinChildTest* t) { t->wheel(1); }}),
    [](const ::testing::TestParamInfo<CommitCase>& info) { return info.param.how; });

TEST_F(guiWinChildTest, TheWholeTextIsSelected) {
  other.value = "abcdef";
  ASSERT_TRUE(panel.editElement(0, &other));
  // Start values differ from the expected ones, so a message that writes nothing fails. The end is
  // the position after the last character, hence 6 for abcdef.
  DWORD from = 1, to = 0;
  SendMessageA(panel.editor.hwnd, EM_GETSEL, (WPARAM)&from, (LPARAM)&to);
  EXPECT_EQ(from, 0u);
  EXPECT_EQ(to, 6u);
}

TEST_F(guiWinChildTest, ANewEditCommitsTheOpenOneFirst) {
  ASSERT_TRUE(panel.editElement(0, &name));
  typeIntoEditor("first");
  ASSERT_TRUE(panel.editElement(0, &other));
  // The old text is committed by the second editElement, before the editor is filled again;
  // otherwise first would be lost or land in the wrong field.
  EXPECT_EQ(log, (Log{"name text 12 first"}));
  ASSERT_TRUE(editorOpen());
  EXPECT_EQ(panel.editor.commandId, 502);
  EXPECT_EQ(GetCapture(), panel.hwnd);
  char text[32] = "";
  GetWindowTextA(panel.editor.hwnd, text, sizeof(text));
  EXPECT_STREQ(text, "other");
}

TEST_F(guiWinChildTest, AClickInsideTheEditorIsIgnoredByThePanel) {
  ASSERT_TRUE(panel.editElement(0, &name));
  // With the mouse captured, presses over the editor arrive at the panel in its own coordinates,
  // so the panel has to tell them apart by position.
  click(25, 35);  // inside the editor, over the element below it
  EXPECT_TRUE(editorOpen());
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(panel.changed, 0);
}

TEST_F(guiWinChildTest, ADoubleClickElsewhereKeepsTheEditOpen) {
  ASSERT_TRUE(panel.editElement(0, &name));
  // Same spot as the press that commits in the table above, but a double click and the release
  // after it leave the edit alone.
  send(WM_LBUTTONDBLCLK, MK_LBUTTON, 250, 180);
  send(WM_LBUTTONUP, 0, 250, 180);
  EXPECT_TRUE(editorOpen());
  EXPECT_TRUE(log.empty());
}

TEST_F(guiWinChildTest, APressOnAnotherElementCommitsFirstThenReachesTheElement) {
  ASSERT_TRUE(panel.editElement(0, &name));
  typeIntoEditor("abc");
  send(WM_LBUTTONDOWN, MK_LBUTTON, 30, 110);
  send(WM_LBUTTONUP, 0, 31, 111);
  EXPECT_EQ(log, (Log{"name text 12 abc", "other down 30 110", "other up 31 111"}));
  // The commit and the taken press each tell the panel.
  EXPECT_EQ(panel.changed, 3);
}

TEST_F(guiWinChildTest, WhileEditingMovesAreNotOfferedToTheElements) {
  ASSERT_TRUE(panel.editElement(0, &name));
  send(WM_MOUSEMOVE, 0, 30, 110);
  EXPECT_TRUE(log.empty());
  panel.endTextEdit();
  // Ending the edit has just logged its commit; only the move is of interest now.
  log.clear();
  send(WM_MOUSEMOVE, 0, 30, 110);
  // Both fields log the move although the point lies over one of them: moves are offered without a
  // hit test.
  EXPECT_EQ(log, (Log{"name move 30 110", "other move 30 110"}));
}

TEST_F(guiWinChildTest, MouseMessagesReachTheElementThatTookThePress) {
  // Given two elements, when the pointer presses one, drags over the other
  // and is released there, then the pressed element alone gets the release.
  send(WM_LBUTTONDOWN, MK_LBUTTON, 25, 35);
  // The taken press is remembered as a drag, and that is what leads the release back to this
  // element even when the pointer is elsewhere.
  EXPECT_EQ(panel.controls.drags.count(), 1);
  send(WM_MOUSEMOVE, MK_LBUTTON, 26, 105);
  send(WM_LBUTTONUP, 0, 26, 106);
  // The move is offered to both elements, then to the press's drag.
  EXPECT_EQ(log, (Log{"name down 25 35", "name move 26 105", "other move 26 105",
                      "name move 26 105", "name up 26 106"}));
  EXPECT_EQ(panel.controls.drags.count(), 0);
  EXPECT_EQ(panel.changed, 2);  // the press and the release were taken
}

TEST_F(guiWinChildTest, TheBasePanelOffersNoPress) {
  Log baseLog;
  guiWinChild plain;
  plain.storedPosition.set(0, 0);
  ASSERT_TRUE(plain.create(host, 3, 100, 100, nullptr));
  FieldCtrl field(&baseLog, "f");
  field.setBounds(0, 0, 50, 50);
  plain.controls.add(&field);
  SendMessageA(plain.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessageA(plain.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_TRUE(baseLog.empty());
  // The direct call answers 0 too, so the silence above comes from the base method and not from a
  // missed position.
  EXPECT_EQ(plain.controlsPointerDown(&plain.mouse), 0);
}

TEST_F(guiWinChildTest, TrackingAPointerFeedsTheElementUntilRelease) {
  qoCtrlEvent* event = &panel.mouse;
  event->window = &panel;
  event->kind = qoCtrlEvent::kPress;
  event->x = 50;
  event->y = 40;
  // The point lies over the first field, yet the given element gets the press: trackPointer goes
  // by its argument, not by position. It delivers the press at once and holds the capture until
  // the button is released.
  ASSERT_TRUE(panel.trackPointer(event, &other));
  EXPECT_EQ(GetCapture(), panel.hwnd);
  EXPECT_EQ(log, (Log{"other down 50 40"}));
  send(WM_LBUTTONUP, 0, 60, 45);
  EXPECT_EQ(log.back(), "other up 60 45");
  EXPECT_NE(GetCapture(), panel.hwnd);
}

TEST_F(guiWinChildTest, WheelStepsGoToTheElementsElseScrollTheWindow) {
  other.scrollAnswer = 1;
  wheel(2);
  // The first field refuses and the second takes the step, so the offer goes on until someone
  // accepts.
  EXPECT_EQ(log, (Log{"name scroll 2", "other scroll 2"}));
  log.clear();
  other.scrollAnswer = 0;
  panel.setScrollRange(0, 1000);
  panel.setScrollPage(0, 100);
  wheel(1);
  // One notch moves the window by 40 units.
  EXPECT_EQ(panel.vScroll.nPos, 40);  // no element took it: the window scrolled
}

TEST_F(guiWinChildTest, CommandsTakenByAnElementTellThePanel) {
  SendMessageA(panel.hwnd, WM_COMMAND, MAKEWPARAM(77, 1), 5);
  // The panel's handler gets just the low word, 77. The element below sees the whole value: 1 *
  // 65536 + 77 = 65613.
  EXPECT_EQ(log, (Log{"panel command 77 5"}));  // not taken: the window's own handler
  EXPECT_EQ(panel.changed, 0);
  log.clear();
  other.commandAnswer = true;
  SendMessageA(panel.hwnd, WM_COMMAND, MAKEWPARAM(77, 1), 5);
  EXPECT_EQ(log, (Log{"other command 12 65613 5"}));
  EXPECT_EQ(panel.changed, 1);
}

TEST_F(guiWinChildTest, CreatingAgainChangesNothing) {
  qoColorSet look;
  // Success is reported because the window exists, but the new look, id and size are all ignored.
  EXPECT_TRUE(panel.create(host, 99, 10, 10, &look));
  EXPECT_EQ(panel.look, nullptr);
  EXPECT_EQ(panel.commandId, 12);
  EXPECT_EQ(panel.clientRect.width, 300);
}

TEST_F(guiWinChildTest, CreateTakesTheStoredSizeAndTheLook) {
  qoColorSet look;
  TestPanel second(&log);
  // The stored 150 x 80 wins over the 400 x 500 passed to create, which therefore serves only as a
  // fallback.
  second.setGeometry(5, 6, 150, 80);
  ASSERT_TRUE(second.create(host, 13, 400, 500, &look));
  EXPECT_EQ(second.look, &look);
  RECT r;
  GetClientRect(second.hwnd, &r);
  EXPECT_EQ(r.right, 150);
  EXPECT_EQ(r.bottom, 80);
  // layout ran at creation, so the client rectangle is the real one.
  EXPECT_EQ(second.clientRect.width, 150);
  EXPECT_EQ(second.clientRect.height, 80);
  EXPECT_GT(second.laidOut, 0);
  EXPECT_EQ(second.storedSize.width, 150);
  // A null look keeps the stored one.
  TestPanel third(&log);
  third.look = &look;
  ASSERT_TRUE(third.create(host, 14, 10, 10, nullptr));
  EXPECT_EQ(third.look, &look);
  EXPECT_EQ(GetDlgCtrlID(third.hwnd), 14);
  third.destroy();
  EXPECT_EQ(third.hwnd, nullptr);
  // A second destroy finds no window and still succeeds.
  EXPECT_TRUE(third.destroy());
  second.destroy();
  pumpAllMessages();
}

TEST_F(guiWinChildTest, CreateWithoutAParentWindowFails) {
  qoTraceCapture trace;
  HostWin none;
  TestPanel orphan(&log);
  // This host was constructed but given no window, so there is nothing to attach the panel to.
  EXPECT_FALSE(orphan.create(none, 1, 10, 10, nullptr));
  EXPECT_EQ(orphan.hwnd, nullptr);
}

TEST_F(guiWinChildTest, PaintsTheLookBackgroundBehindTheContent) {
  qoColorSet look;
  TestPanel lookPanel(&log);
  lookPanel.storedSize.set(60, 40);
  ASSERT_TRUE(lookPanel.create(host, 20, 60, 40, &look));
  // Masked to the three colour bytes, as are the pixels, so the top byte cannot upset the
  // comparison.
  COLORREF background = look.colour(1) & 0xFFFFFF;
  EXPECT_EQ(lookPanel.offscreen.getPixel(30, 20) & 0xFFFFFF, background);
  // The last pixel of a 60 x 40 surface; the background has to reach the far corner.
  EXPECT_EQ(lookPanel.offscreen.getPixel(59, 39) & 0xFFFFFF, background);
  EXPECT_GT(lookPanel.drawn, 0);
  lookPanel.destroy();

  // Without a look only the content paints: the surface keeps what was there.
  TestPanel bare(&log);
  bare.storedSize.set(60, 40);
  ASSERT_TRUE(bare.create(host, 21, 60, 40, nullptr));
  bare.offscreen.lock();
  // A marker colour that should survive the redraw, since neither the panel nor its empty element
  // list paints over it.
  bare.offscreen.fillBox(0, 0, 60, 40, RGB(1, 2, 3), 0);
  bare.offscreen.unlock();
  int before = bare.drawn;
  bare.redraw();
  EXPECT_GT(bare.drawn, before);
  EXPECT_EQ(bare.offscreen.getPixel(30, 20) & 0xFFFFFF, (COLORREF)RGB(1, 2, 3));
  bare.destroy();
  pumpAllMessages();
}

TEST_F(guiWinChildTest, LayoutRefreshesTheClientRectangle) {
  int before = panel.laidOut;
  // Moving the window must run layout by itself; the test does not call it.
  panel.moveResize(0, 0, 180, 90, true);
  EXPECT_EQ(panel.clientRect.x, 0);
  EXPECT_EQ(panel.clientRect.width, 180);
  EXPECT_EQ(panel.clientRect.height, 90);
  EXPECT_GT(panel.laidOut, before);
}

// A panel that offers a size, as the settings panel does.
class SizedPanel : public guiWinChild {
public:
  bool preferredSize(int& first, int& second) override {
    first = 266;
    second = 0;
    return true;
  }
};

TEST_F(guiWinChildTest, PreferredSizeIsZeroUnlessTheClassOffersOne) {
  EXPECT_EQ(panel.preferredWidth(), 0);
  EXPECT_EQ(panel.preferredHeight(), 0);
  // Values other than 0 show that a refusing preferredSize leaves its arguments untouched, while
  // the width and height calls turn that refusal into 0.
  int a = 5, b = 6;
  EXPECT_FALSE(panel.preferredSize(a, b));
  EXPECT_EQ(a, 5);
  EXPECT_EQ(b, 6);
  SizedPanel sized;
  // The width is the first value and the height the second, where 0 stands just as it does without
  // an offer.
  EXPECT_EQ(sized.preferredWidth(), 266);
  EXPECT_EQ(sized.preferredHeight(), 0);
}

TEST_F(guiWinChildTest, ConstructedAsAVisibleChildPanel) {
  guiWinChild fresh;
  EXPECT_STREQ(fresh.className.text(), "guiWinChild");
  EXPECT_EQ(fresh.style, 0x52000000u);
  EXPECT_EQ(fresh.exStyle, 0u);
  EXPECT_TRUE(fresh.visibleOnly);
  EXPECT_EQ(fresh.look, nullptr);
  EXPECT_EQ(fresh.clientRect.width, 0);
  EXPECT_EQ(fresh.editor.hwnd, nullptr);
  EXPECT_TRUE(fresh.spareHook(1, 2, 3));
  EXPECT_TRUE(fresh.endTextEdit());  // nothing open
}

TEST_F(guiWinChildTest, AnEditNeedsTheWindow) {
  qoTraceCapture trace;
  TestPanel unmade(&log);
  // The element is valid here; it is the panel's missing window that makes the edit fail.
  EXPECT_FALSE(unmade.editElement(0, &name));
  EXPECT_EQ(unmade.editor.hwnd, nullptr);
  EXPECT_FALSE(panel.editElement(0, nullptr));
  EXPECT_FALSE(panel.beginElementEdit(0, 1, nullptr));
}

TEST_F(guiWinChildTest, AnEditTakesTheGivenIdentifierAndFont) {
  ASSERT_TRUE(panel.beginElementEdit(0, 0x12345, &other));
  // Only the low 16 bits of the identifier are kept, the width a command message has for it:
  // 0x12345 becomes 0x2345.
  EXPECT_EQ(panel.editor.commandId, 0x2345);
  EXPECT_NE(panel.editor.font, nullptr);
  LOGFONTA font = {};
  GetObjectA(panel.editor.font, sizeof(font), &font);
  EXPECT_STREQ(font.lfFaceName, "ＭＳ Ｐゴシック");
  // The field takes text only for its own id, so it must match the shortened identifier or the
  // commit below would go unanswered.
  other.elementId = 0x2345;
  typeIntoEditor("x");
  panel.endTextEdit();
  EXPECT_EQ(log, (Log{"other text 12 x"}));
}

TEST_F(guiWinChildTest, DestroyingThePanelDropsAnOpenEditWithoutCommitting) {
  ASSERT_TRUE(panel.editElement(0, &name));
  typeIntoEditor("lost");
  panel.destroy();
  // Cleared along with the window, because a stale handle would make the next edit look already
  // open.
  EXPECT_EQ(panel.editor.hwnd, nullptr);
  EXPECT_TRUE(log.empty());
  // The panel can be made again and edits anew.
  ASSERT_TRUE(panel.create(host, 12, 300, 200, nullptr));
  ASSERT_TRUE(panel.editElement(0, &name));
  typeIntoEditor("kept");
  panel.endTextEdit();
  EXPECT_EQ(log, (Log{"name text 12 kept"}));
}

// An element that moves the edit on to the next field when its text is
// committed, as a table of fields does.
class ChainField : public FieldCtrl {
public:
  ChainField(Log* log, guiWinChild* panel, qoCtrl* next) : FieldCtrl(log, "chain"), panel(panel),
                                                           next(next) {}
  guiWinChild* panel;
  qoCtrl* next;
  int onCommandText(int a, int b, qoStr t) override {
    // The base class stores and logs the text first, so the finished field is complete before the
    // next editor opens.
    int taken = FieldCtrl::onCommandText(a, b, t);
    // Opens the next edit in the middle of the panel's commit, and only for text this field
    // accepted.
    if (taken) panel->editElement(0, next);
    return taken;
  }
};

TEST_F(guiWinChildTest, AnEditOpenedWhileCommittingStaysOpen) {
  ChainField chain(&log, &panel, &other);
  chain.setBounds(200, 30, 60, 22);
  panel.controls.addWithId(&chain, 503);
  ASSERT_TRUE(panel.editElement(0, &chain));
  typeIntoEditor("1");
  SendMessageA(panel.editor.hwnd, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(log, (Log{"chain text 12 1"}));
  ASSERT_TRUE(editorOpen());
  // The close that follows the commit must spare the new editor and its capture; 502 shows that
  // the open one belongs to the next field.
  EXPECT_EQ(panel.editor.commandId, 502);
  EXPECT_EQ(GetCapture(), panel.hwnd);
  typeIntoEditor("2");
  SendMessageA(panel.editor.hwnd, WM_KEYDOWN, VK_RETURN, 0);
  // The second Enter commits to the second field alone, so the chain entry is not repeated.
  EXPECT_EQ(log, (Log{"chain text 12 1", "other text 12 2"}));
  EXPECT_FALSE(editorOpen());
}

}  // namespace
