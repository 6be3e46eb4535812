/*
 * Runs a modal dialog with a content window inside it and checks sizes, results, mouse input and
 * the text edits opened over its elements. Where a dialog is shown, a DialogRig holds it and the
 * checks sit in script, which onInitDialog calls while both windows live; run() returns only when
 * the dialog has ended. Dialog and element write to one shared Log, so scripts clear it just
 * before the action they check. A posted cancel ends the run with 0 unless postEnd is off, and
 * then the script must bring about the end. Cases that need no window call the dialog's methods
 * directly.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "guiRelayTarget.h"
#include "guiWinDialogScr.h"
#include "qoColorSet.h"
#include "qoCtrl.h"
#include "qoDraw.h"
#include "qoRect.h"
#include "qoWinDialogStd.h"

namespace {

typedef std::vector<std::string> Log;

const int kElementId = 42;
const COLORREF kBackground = RGB(1, 2, 3);

class DlgElem;

// An element dialog whose run is driven from its own initialisation: the
// script runs inside the live dialog, then a posted command ends it.
class TestDialog : public qoWinDialogStd {
public:
  explicit TestDialog(Log* log) : log(log) {}

  // With a false answer w and h stay unset and run() stops before onPrepare.
  bool preferredSize(int& w, int& h) override {
    log->push_back("preferredSize");
    if (!sized) return false;
    w = width;
    h = height;
    return true;
  }
  bool onPrepare() override {
    log->push_back("onPrepare");
    return true;
  }
  bool onBuildContent() override;
  bool onPrepared() override {
    log->push_back("onPrepared");
    return false;
  }
  bool drawContent(qoDraw&) override {
    ++draws;
    return true;
  }
  // Deriving dialogs hand presses to their elements.
  int controlsPointerDown(qoCtrlEvent* event) override { return controls.onMouseDown(event); }
  // The script comes after the base call, when content.hwnd exists and the content has been
  // painted once.
  bool onInitDialog(HWND dialog) override {
    bool answer = qoWinDialogStd::onInitDialog(dialog);
    ++inits;
    if (script) script(*this);
    // Posted, so it is handled only once the dialog's message loop runs, after anything the script
    // posted earlier.
    if (postEnd) PostMessageA(dialog, WM_COMMAND, endCommand, 0);
    return answer;
  }

  Log* log;
  DlgElem* element = nullptr;
  bool sized = true;
  int width = 200;
  int height = 120;
  int draws = 0;
  int inits = 0;
  std::function<void(TestDialog&)> script;
  bool postEnd = true;
  WPARAM endCommand = IDCANCEL;
};

// Sits at (30, 40, 60, 20); its own command ends the dialog with OK.
class DlgElem : public qoCtrl {
public:
  DlgElem(Log* log, TestDialog* dialog) : log(log), dialog(dialog) {
    setBounds(30, 40, 60, 20);
    setId(kElementId);
  }
  int onMouseDown(qoCtrlEvent* e) override {
    log->push_back("down " + std::to_string(e->x) + "," + std::to_string(e->y) +
                   (e->doubleClick ? " double" : ""));
    return 1;
  }
  int onMouseMove(qoCtrlEvent*) override { return 0; }
  int onMouseUp(qoCtrlEvent* e) override {
    log->push_back("up " + std::to_string(e->x) + "," + std::to_string(e->y));
    return 1;
  }
  // a is the content's command id, b the id given to the edit. That id need not be this element's:
  // commits for ids 5 and 6 are logged here too.
  int onCommandText(int a, int b, qoStr text) override {
    log->push_back("text " + std::to_string(a) + " " + std::to_string(b) + " " + text.text());
    return 1;
  }
  // The editor's own notifications (EN_CHANGE and the like) pass by.
  bool onCommand(int source, unsigned command, int code) override {
    // A WM_COMMAND posted to the content with wParam 42 and lParam 1 arrives as command 42, code
    // 1, with the content's id 1001 as source.
    if ((int)command != kElementId) return false;
    log->push_back("command " + std::to_string(source) + " " + std::to_string(command) + " " +
                   std::to_string(code));
    dialog->endOk();
    return true;
  }
  int scrollTo(int v) override {
    log->push_back("scroll " + std::to_string(v));
    return 1;
  }

  Log* log;
  TestDialog* dialog;
};

// Each build replaces the element. The list is cleared first so that it does not hold a deleted
// pointer; on the first run element is null and delete does nothing.
bool TestDialog::onBuildContent() {
  log->push_back("onBuildContent");
  controls.clear();
  delete element;
  element = new DlgElem(log, this);
  controls.add(element);
  return true;
}

// Owns the dialog and its element, with a look and an owner to run over.
struct DialogRig {
  // log and look stand before dialog, so they are built before it and destroyed after it; the
  // dialog keeps pointers to both.
  Log log;
  qoColorSet look;
  qoWin owner;
  TestDialog dialog;
  DialogRig() : dialog(&log) {
    look.colours[1] = kBackground;
    owner.instance = GetModuleHandleA(nullptr);
    dialog.setLook(&look);
  }
  ~DialogRig() { delete dialog.element; }
  int run() { return dialog.run(owner); }
};

// SendMessage returns only after the window has handled the message, so the log can be checked on
// the next line.
void send(HWND window, UINT msg, int x, int y, WPARAM keys = MK_LBUTTON) {
  SendMessageA(window, msg, keys, MAKELPARAM(x, y));
}

void click(HWND window, int x, int y) {
  send(window, WM_LBUTTONDOWN, x, y);
  send(window, WM_LBUTTONUP, x, y, 0);
}

std::string windowText(HWND window) {
  char buffer[256] = {0};
  GetWindowTextA(window, buffer, sizeof buffer);
  return buffer;
}

const char* const kFace = "ＭＳ Ｐゴシック";

}  // namespace

TEST(qoWinDialogStd, ConstructorDefaults) {
  qoWinDialogStd dialog;
  EXPECT_TRUE(dialog.className == "qoWinDialog");
  EXPECT_TRUE(dialog.title == "dialog");
  EXPECT_EQ(0x80C80080u | WS_CLIPCHILDREN, dialog.style);
  EXPECT_EQ(nullptr, dialog.look);
  EXPECT_TRUE(dialog.contentRect.equalsValues(0, 0, 0, 0));
  EXPECT_EQ(0, dialog.controls.count());
  EXPECT_GT(dialog.metrics.textWidth("abc"), 0);
  int w = 0, h = 0;
  EXPECT_FALSE(dialog.preferredSize(w, h));
  // These defaults match what run() answers below: 0 after a cancel, 1 after an OK.
  EXPECT_EQ(0, dialog.onRejected());
  EXPECT_EQ(1, dialog.onAccepted());

  guiWinDialogScr& content = dialog.content;
  EXPECT_TRUE(content.className == "guiWinDialogScr");
  EXPECT_EQ(0x52000000u, content.style);
  EXPECT_EQ(0u, content.exStyle);
  EXPECT_EQ(nullptr, content.dialog);
  EXPECT_EQ(nullptr, content.look);
  EXPECT_EQ(nullptr, content.editor.hwnd);
}

TEST(qoWinDialogStd, DialogThatCannotSizeItselfShowsNothing) {
  DialogRig rig;
  rig.dialog.sized = false;
  // A cancelled run answers 0 as well, so the log and inits are what show that no dialog appeared.
  EXPECT_EQ(0, rig.run());
  EXPECT_EQ(Log{"preferredSize"}, rig.log);
  EXPECT_EQ(0, rig.dialog.inits);
  EXPECT_EQ(0, rig.dialog.items.count());
  EXPECT_EQ(nullptr, rig.dialog.content.dialog);
}

TEST(qoWinDialogStd, ElementCommandEndsTheDialogWithOk) {
  DialogRig rig;
  // Without the posted cancel, only the element's command can end this run.
  rig.dialog.postEnd = false;
  RECT contentClient = {}, dialogClient = {};
  HWND contentWindow = nullptr;
  rig.dialog.script = [&](TestDialog& d) {
    contentWindow = d.content.hwnd;
    GetClientRect(d.content.hwnd, &contentClient);
    GetClientRect(d.hwnd, &dialogClient);
    EXPECT_EQ(&d, d.content.dialog);
    EXPECT_EQ(&rig.look, d.content.look);
    EXPECT_EQ(1001, d.content.commandId);
    EXPECT_GT(d.draws, 0);
    // The content painted the look's background.
    EXPECT_EQ(kBackground, d.content.offscreen.getPixel(150, 100));
    // What an element's notification does: the dialog ends from it.
    PostMessageA(d.content.hwnd, WM_COMMAND, kElementId, 1);
  };
  EXPECT_EQ(1, rig.run());
  EXPECT_EQ((Log{"preferredSize", "onPrepare", "onBuildContent", "onPrepared",
                 "command 1001 42 1"}),
            rig.log);
  ASSERT_NE(nullptr, contentWindow);
  EXPECT_EQ(200, contentClient.right);
  EXPECT_EQ(120, contentClient.bottom);
  EXPECT_EQ(200, dialogClient.right);
  EXPECT_EQ(120, dialogClient.bottom);
  EXPECT_TRUE(rig.dialog.contentRect.equalsValues(0, 0, 200, 120));
  // The stored size is the outer one: with a frame of 3 and a caption of 22, a 200 by 120 client
  // needs 206 by 148.
  EXPECT_EQ(200 + 2 * GetSystemMetrics(SM_CXDLGFRAME), rig.dialog.storedSize.width);
  EXPECT_EQ(120 + 2 * GetSystemMetrics(SM_CYDLGFRAME) + GetSystemMetrics(SM_CYCAPTION),
            rig.dialog.storedSize.height);
  // The content window went with the dialog; the item list is cleared.
  EXPECT_EQ(nullptr, rig.dialog.content.hwnd);
  EXPECT_EQ(0, rig.dialog.items.count());
}

TEST(qoWinDialogStd, CancelEndsTheDialogWithZero) {
  // The first two ways are posted and wait for the message loop; endCancel ends the dialog from
  // inside its initialisation. Its own answer of 1 is not the dialog's result.
  struct Case {
    const char* name;
    std::function<void(TestDialog&)> end;
  } cases[] = {
      {"IDCANCEL", [](TestDialog& d) { PostMessageA(d.hwnd, WM_COMMAND, IDCANCEL, 0); }},
      {"Escape", [](TestDialog& d) { PostMessageA(d.hwnd, WM_KEYDOWN, VK_ESCAPE, 0); }},
      {"endCancel", [](TestDialog& d) { EXPECT_EQ(1, d.endCancel()); }},
  };
  for (const Case& c : cases) {
    DialogRig rig;
    rig.dialog.postEnd = false;
    rig.dialog.script = c.end;
    EXPECT_EQ(0, rig.run()) << c.name;
    // One initialisation tells a cancelled dialog from one that was not shown, which answers 0
    // too.
    EXPECT_EQ(1, rig.dialog.inits) << c.name;
  }
}

TEST(qoWinDialogStd, RunsAgainWithItsItemRebuilt) {
  DialogRig rig;
  EXPECT_EQ(0, rig.run());
  // The size is asked for again on the second run, so the new width reaches the new content
  // window.
  rig.dialog.width = 150;
  RECT client = {};
  rig.dialog.script = [&](TestDialog& d) { GetClientRect(d.content.hwnd, &client); };
  qoColorSet other;
  EXPECT_EQ(0, rig.dialog.runWithLook(rig.owner, &other));
  EXPECT_EQ(2, rig.dialog.inits);
  EXPECT_EQ(&other, rig.dialog.look);
  EXPECT_EQ(150, client.right);
}

TEST(qoWinDialogStd, EnterCommitsAnOpenEditAndTheDialogStays) {
  DialogRig rig;
  bool open = false;
  bool alive = false;
  rig.dialog.script = [&](TestDialog& d) {
    rig.log.clear();
    EXPECT_TRUE(d.editElement(&d.content, d.element));
    ASSERT_NE(nullptr, d.content.editor.hwnd);
    SetWindowTextA(d.content.editor.hwnd, "typed");
    // The dialog manager turns Enter into an IDOK command, so this stands for the key. It is sent,
    // not posted, so the commit is complete before open and alive are read.
    SendMessageA(d.hwnd, WM_COMMAND, IDOK, 0);
    open = d.content.editor.hwnd != nullptr;
    alive = IsWindow(d.hwnd) && IsWindow(d.content.hwnd);
  };
  // An Enter that ended the dialog would answer 1; the cancel posted after
  // the script answers 0.
  EXPECT_EQ(0, rig.run());
  // The text comes from the edit window at commit time, not from the text the edit was opened
  // with; the ids are the content's 1001 and the element's 42.
  EXPECT_EQ(Log{"text 1001 42 typed"}, rig.log);
  EXPECT_FALSE(open);
  EXPECT_TRUE(alive);
}

TEST(qoWinDialogStd, EnterWithoutAnOpenEditCommitsNothing) {
  DialogRig rig;
  rig.dialog.script = [&](TestDialog& d) {
    // An edit is opened and closed so that its text stays behind in editor.title. A commit that
    // went by the text and not by the window would log "text 1001 7 stale".
    d.content.beginTextEdit(7, 10, 10, 80, 20, "stale", kFace, 10);
    d.content.endTextEdit();
    EXPECT_TRUE(d.content.editor.title == "stale");  // the editor still holds it
    rig.log.clear();
    SendMessageA(d.hwnd, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(d.content.endTextEditFlagged());
    EXPECT_TRUE(d.content.onEnterKey());
  };
  EXPECT_EQ(0, rig.run());
  EXPECT_TRUE(rig.log.empty());
}

TEST(qoWinDialogStd, EditorOpensOverTheElementWithItsText) {
  DialogRig rig;
  rig.dialog.script = [&](TestDialog& d) {
    d.element->rect.set(30, 40, 60, 20);
    EXPECT_TRUE(d.editElementWithText(&d.content, d.element, "hello"));
    HWND edit = d.content.editor.hwnd;
    ASSERT_NE(nullptr, edit);
    EXPECT_EQ(d.content.hwnd, GetParent(edit));
    RECT r;
    GetWindowRect(edit, &r);
    // GetWindowRect answers in screen coordinates; the RECT is mapped as two points into the
    // content's client area. The element's 30 + 60 gives right 90 and 40 + 20 gives bottom 60.
    MapWindowPoints(nullptr, d.content.hwnd, (POINT*)&r, 2);
    EXPECT_EQ(30, r.left);
    EXPECT_EQ(40, r.top);
    EXPECT_EQ(90, r.right);
    EXPECT_EQ(60, r.bottom);
    EXPECT_EQ("hello", windowText(edit));
    EXPECT_EQ(kElementId, d.content.editor.commandId);
    EXPECT_EQ(0, GetWindowLongA(edit, GWL_STYLE) & ES_MULTILINE);
    // These start values differ from the expected 0 and 5, so a message that filled in nothing
    // would fail. All five letters of hello are selected.
    DWORD start = 1, end = 0;
    SendMessageA(edit, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
    EXPECT_EQ(0u, start);
    EXPECT_EQ(5u, end);
    // The content holds the mouse while an edit is open, so presses outside the editor reach it;
    // closing the edit must release the capture, as checked below.
    EXPECT_EQ(d.content.hwnd, GetCapture());
    rig.log.clear();
    // A new edit commits the open one first.
    d.content.beginTextEdit(9, 0, 0, 50, 20, "next", kFace, 10);
    // The commit carries the old edit's id 42 and text, not those of the edit being opened.
    EXPECT_EQ(Log{"text 1001 42 hello"}, rig.log);
    d.content.endTextEdit();
    EXPECT_EQ(nullptr, GetCapture());
  };
  EXPECT_EQ(0, rig.run());
}

TEST(qoWinDialogStd, MultiLineEditIsReadOnlyForAReadOnlyElement) {
  DialogRig rig;
  rig.dialog.script = [&](TestDialog& d) {
    d.element->readOnly = true;
    EXPECT_TRUE(d.editElementMultiLine(&d.content, 6, d.element));
    LONG style = GetWindowLongA(d.content.editor.hwnd, GWL_STYLE);
    EXPECT_NE(0, style & ES_MULTILINE);
    EXPECT_NE(0, style & ES_READONLY);
    // ES_READONLY stops typing, not SetWindowText, so the test can still change the text and see
    // it committed.
    SetWindowTextA(d.content.editor.hwnd, "two\r\nlines");
    rig.log.clear();
    SendMessageA(d.hwnd, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(nullptr, d.content.editor.hwnd);
  };
  EXPECT_EQ(0, rig.run());
  EXPECT_EQ(Log{"text 1001 6 two\r\nlines"}, rig.log);
}

TEST(qoWinDialogStd, EditedTextAnswersTheTextAndCommitsIt) {
  DialogRig rig;
  std::string answered;
  rig.dialog.script = [&](TestDialog& d) {
    d.content.beginTextEdit(5, 10, 10, 80, 20, "abc", kFace, 10);
    SetWindowTextA(d.content.editor.hwnd, "xyz");
    rig.log.clear();
    // editedText commits and closes the edit as well as answering, so no editor is left
    // afterwards.
    answered = d.content.editedText().text();
    EXPECT_EQ(nullptr, d.content.editor.hwnd);
  };
  EXPECT_EQ(0, rig.run());
  EXPECT_EQ("xyz", answered);
  EXPECT_EQ(Log{"text 1001 5 xyz"}, rig.log);
}

TEST(qoWinDialogStd, PressesReachTheElementsAndCommitAnOpenEdit) {
  DialogRig rig;
  rig.dialog.script = [&](TestDialog& d) {
    HWND content = d.content.hwnd;
    rig.log.clear();
    // The point lies inside 30 to 90 by 40 to 60; the element is told content coordinates, 35,45,
    // not the offset 5,5 within itself.
    click(content, 35, 45);
    EXPECT_EQ((Log{"down 35,45", "up 35,45"}), rig.log);

    // This editor covers x 100 to 180 and y 10 to 30, so 120,15 falls inside it and 35,45 outside.
    d.content.beginTextEdit(5, 100, 10, 80, 20, "abc", kFace, 10);
    rig.log.clear();
    click(content, 120, 15);  // inside the editor: the panel leaves it alone
    EXPECT_NE(nullptr, d.content.editor.hwnd);
    EXPECT_TRUE(rig.log.empty());
    send(content, WM_LBUTTONDBLCLK, 35, 45);  // a double click keeps the edit
    send(content, WM_LBUTTONUP, 35, 45, 0);
    EXPECT_NE(nullptr, d.content.editor.hwnd);
    EXPECT_EQ((Log{"down 35,45 double", "up 35,45"}), rig.log);
    rig.log.clear();
    click(content, 35, 45);  // anywhere else commits first
    EXPECT_EQ(nullptr, d.content.editor.hwnd);
    EXPECT_EQ((Log{"text 1001 5 abc", "down 35,45", "up 35,45"}), rig.log);
  };
  EXPECT_EQ(0, rig.run());
}

TEST(qoWinDialogStd, MovesWaitWhileAnEditIsOpen) {
  struct MoveElem : public DlgElem {
    using DlgElem::DlgElem;
    int onMouseMove(qoCtrlEvent*) override {
      log->push_back("move");
      return 1;
    }
  };
  DialogRig rig;
  rig.dialog.script = [&](TestDialog& d) {
    // mover lives only as long as the script, so it must leave the list again before the script
    // returns.
    MoveElem mover(&rig.log, &d);
    d.controls.add(&mover);
    rig.log.clear();
    // 5,5 lies outside mover's 30,40,60,20, yet it is told: a move is handed on without a hit
    // test.
    send(d.content.hwnd, WM_MOUSEMOVE, 5, 5, 0);
    EXPECT_EQ((Log{"move"}), rig.log);
    d.content.beginTextEdit(5, 100, 10, 80, 20, "abc", kFace, 10);
    rig.log.clear();
    send(d.content.hwnd, WM_MOUSEMOVE, 6, 6, 0);
    EXPECT_TRUE(rig.log.empty());
    d.content.endTextEdit();
    d.controls.removeAt(d.controls.indexOf(&mover));
  };
  EXPECT_EQ(0, rig.run());
}

TEST(qoWinDialogStd, WheelCommitsAnOpenEditAndScrollsTheElements) {
  DialogRig rig;
  rig.dialog.script = [&](TestDialog& d) {
    d.content.beginTextEdit(5, 100, 10, 80, 20, "abc", kFace, 10);
    rig.log.clear();
    // A wheel message carries the signed distance in the high word: -120, one notch towards the
    // user, becomes scroll 1.
    SendMessageA(d.content.hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(-WHEEL_DELTA)), 0);
    EXPECT_EQ(nullptr, d.content.editor.hwnd);
  };
  EXPECT_EQ(0, rig.run());
  EXPECT_EQ((Log{"text 1001 5 abc", "scroll 1"}), rig.log);
}

TEST(qoWinDialogStd, ContentCanBeDisabledAndEnabledAgain) {
  DialogRig rig;
  // Both start with the opposite of the expected value, so they pass only if the script ran.
  bool whileDisabled = true, afterwards = false;
  rig.dialog.script = [&](TestDialog& d) {
    EXPECT_TRUE(d.setContentDisabled(true));
    whileDisabled = IsWindowEnabled(d.content.hwnd) != 0;
    EXPECT_TRUE(d.setContentDisabled(false));
    afterwards = IsWindowEnabled(d.content.hwnd) != 0;
  };
  EXPECT_EQ(0, rig.run());
  EXPECT_FALSE(whileDisabled);
  EXPECT_TRUE(afterwards);
}

TEST(qoWinDialogStd, TrackPointerFollowsOnePointerUntilItGoesUp) {
  Log log;
  TestDialog dialog(&log);
  DlgElem element(&log, &dialog);
  qoCtrlEvent event;
  event.x = 31;
  event.y = 41;
  // No window is needed: the press goes straight to the element and one drag is recorded, which
  // leads the later release to the same element and is then dropped.
  EXPECT_TRUE(dialog.trackPointer(&event, &element));
  EXPECT_EQ(1, dialog.controls.drags.count());
  EXPECT_EQ(1, dialog.controlsPointerUp(&event));
  EXPECT_EQ((Log{"down 31,41", "up 31,41"}), log);
  EXPECT_EQ(0, dialog.controls.drags.count());
}

// ---- Edits and relays on a given target ----

namespace {

class EditTarget : public qoWin {
public:
  bool beginTextEdit(int id, int x, int y, int w, int h, qoStr text, qoStr face,
                     int points) override {
    calls.push_back(describe("single", id, x, y, w, h, text, face, points));
    return true;
  }
  bool beginTextEditFlagged(int id, int x, int y, int w, int h, qoStr text, bool flag,
                            qoStr face, int points) override {
    calls.push_back(describe(flag ? "multi ro" : "multi", id, x, y, w, h, text, face, points));
    return true;
  }
  static std::string describe(const char* kind, int id, int x, int y, int w, int h, qoStr text,
                              qoStr face, int points) {
    return std::string(kind) + " " + std::to_string(id) + " " + std::to_string(x) + "," +
           std::to_string(y) + "," + std::to_string(w) + "," + std::to_string(h) + " " +
           text.text() + " " + face.text() + " " + std::to_string(points);
  }
  Log calls;
};

// Its fixed text sets the element's own text apart from the text handed in by the caller.
class TextElem : public qoCtrl {
public:
  qoStr text() override { return "own"; }
};

class RecRelay : public guiRelayTarget {
public:
  bool relayText(int a, int id, qoStr text) override {
    calls.push_back("text " + std::to_string(a) + " " + std::to_string(id) + " " + text.text());
    return textAnswer;
  }
  bool relayRect(int a, int id, const qoRect& r) override {
    calls.push_back("rect " + std::to_string(a) + " " + std::to_string(id) + " " +
                    std::to_string(r.x) + "," + std::to_string(r.y) + "," +
                    std::to_string(r.width) + "," + std::to_string(r.height));
    return true;
  }
  Log calls;
  // Set to false to show that relayElementText answers what relayText answered.
  bool textAnswer = true;
};

}  // namespace

TEST(qoWinDialogStd, ElementEditsOpenTheTargetsEditor) {
  qoWinDialogStd dialog;
  EditTarget target;
  TextElem element;
  element.setId(3);
  element.setBounds(4, 5, 6, 7);
  // The cases differ in two choices: id 8 from the caller or 3 from the element, and the text
  // given or the element's own. Bounds, face and size 10 are the same throughout.
  struct Case {
    std::function<bool()> edit;
    std::string call;
  } cases[] = {
      {[&] { return dialog.editElementAs(&target, 8, &element, "given"); },
       "single 8 4,5,6,7 given ＭＳ Ｐゴシック 10"},
      {[&] { return dialog.editElementAsOwnText(&target, 8, &element); },
       "single 8 4,5,6,7 own ＭＳ Ｐゴシック 10"},
      {[&] { return dialog.editElementWithText(&target, &element, "given"); },
       "single 3 4,5,6,7 given ＭＳ Ｐゴシック 10"},
      {[&] { return dialog.editElement(&target, &element); },
       "single 3 4,5,6,7 own ＭＳ Ｐゴシック 10"},
      {[&] { return dialog.editElementMultiLine(&target, 8, &element); },
       "multi 8 4,5,6,7 own ＭＳ Ｐゴシック 10"},
  };
  for (const Case& c : cases) {
    target.calls.clear();
    EXPECT_TRUE(c.edit());
    EXPECT_EQ(Log{c.call}, target.calls);
  }
  // Only the flag changes in the call that follows, because the element's state is read when the
  // edit is opened.
  element.setReadOnly(true);
  target.calls.clear();
  dialog.editElementMultiLine(&target, 8, &element);
  EXPECT_EQ(Log{"multi ro 8 4,5,6,7 own ＭＳ Ｐゴシック 10"}, target.calls);

  EXPECT_FALSE(dialog.editElement(nullptr, &element));
  EXPECT_FALSE(dialog.editElement(&target, nullptr));
  EXPECT_FALSE(dialog.editElementMultiLine(nullptr, 8, &element));
}

TEST(qoWinDialogStd, RelayElementTextHandsRectAndText) {
  qoWinDialogStd dialog;
  RecRelay relay;
  TextElem element;
  element.setId(3);
  element.setBounds(4, 5, 6, 7);
  EXPECT_TRUE(dialog.relayElementText(9, &relay, &element, "abc"));
  // The rectangle goes first, so the receiver knows where the element is before its text arrives.
  EXPECT_EQ((Log{"rect 9 3 4,5,6,7", "text 9 3 abc"}), relay.calls);
  relay.textAnswer = false;
  // A null text is relayed as an empty one, so the note ends right after the space.
  EXPECT_FALSE(dialog.relayElementText(9, &relay, &element, nullptr));
  EXPECT_EQ("text 9 3 ", relay.calls.back());
  EXPECT_FALSE(dialog.relayElementText(9, nullptr, &element, "abc"));
  EXPECT_FALSE(dialog.relayElementText(9, &relay, nullptr, "abc"));
}
