#pragma once
// Plays the person at a modal element dialog (qoWinDialogStd) while its own
// modal loop runs: clicks posted to its content window as the mouse makes
// them, keys typed into its in-place editor, and a script of steps.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "qoCtrl.h"
#include "qoCtrlGroup.h"
#include "qoStr.h"
#include "qoWinDialog.h"
#include "qoWinDialogStd.h"

namespace sudialog {

inline std::string textOf(qoStr text) { return text.text() ? text.text() : ""; }

// A click at the control's centre: press and release posted to the content.
inline void clickOn(qoWinDialogStd& d, const qoCtrl& control) {
  const int x = control.rect.x + control.rect.width / 2;
  const int y = control.rect.y + control.rect.height / 2;
  PostMessageA(d.content.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  PostMessageA(d.content.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

// Keys typed into the open in-place editor (its text is all selected, so
// they replace it; "\b" alone empties it), then Enter. False when no editor
// is open.
inline bool typeIntoEditor(qoWinDialogStd& d, const char* keys) {
  HWND editor = d.content.editor.hwnd;
  if (!editor) return false;
  for (const char* k = keys; *k; ++k) PostMessageA(editor, WM_CHAR, (WPARAM)(unsigned char)*k, 1);
  PostMessageA(editor, WM_KEYDOWN, VK_RETURN, 1);
  return true;
}

// Every control of the list lies inside the w x h content less the margin
// m on every side, and no two overlap.
inline void expectInsideAndApart(qoCtrlGroup& controls, int w, int h, int m) {
  for (int i = 0; i < controls.count(); ++i) {
    const qoRect& a = controls.at(i)->rect;
    EXPECT_GE(a.x, m) << i;
    EXPECT_GE(a.y, m) << i;
    EXPECT_LE(a.x + a.width, w - m) << i;
    EXPECT_LE(a.y + a.height, h - m) << i;
    for (int j = i + 1; j < controls.count(); ++j) {
      const qoRect& b = controls.at(j)->rect;
      const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x ||
                         a.y + a.height <= b.y || b.y + b.height <= a.y;
      EXPECT_TRUE(apart) << i << " " << j;
    }
  }
}

// The steps run one per tick of a thread timer started when the dialog has
// opened; a timer fires only when no posted message waits, so whatever a
// step posts (and whatever the controls post in turn) has been handled when
// the next step looks. A dialog still open after the last step is
// cancelled and the script marked overrun. One script at a time.
template <class Dialog>
class DialogScript {
public:
  typedef std::function<void(Dialog&)> Step;

  explicit DialogScript(std::vector<Step> script) : steps(std::move(script)) {
    current() = this;
    before = qoWinDialogAnswerInstall(&DialogScript::answer);
  }
  ~DialogScript() {
    stopTimer();
    qoWinDialogAnswerInstall(before);
    current() = nullptr;
  }
  DialogScript(const DialogScript&) = delete;
  DialogScript& operator=(const DialogScript&) = delete;

  std::vector<Step> steps;
  size_t next = 0;
  int shown = 0;
  bool overran = false;
  std::string caption;  // the window's title when it opened
  RECT client = {0, 0, 0, 0};  // the dialog window's client area then
  Dialog* dialog = nullptr;

private:
  static DialogScript*& current() {
    static DialogScript* script = nullptr;
    return script;
  }
  static int answer(qoWinDialog* live) {
    DialogScript* s = current();
    ++s->shown;
    s->dialog = dynamic_cast<Dialog*>(live);
    char text[128] = {0};
    GetWindowTextA(live->hwnd, text, sizeof text);
    s->caption = text;
    GetClientRect(live->hwnd, &s->client);
    s->next = 0;
    s->stopTimer();
    s->window = live->hwnd;
    s->timer = SetTimer(nullptr, 0, 1, &DialogScript::tick);
    return 0;
  }
  // A tick of an earlier script's timer, or one after the dialog's window
  // went (its object may be gone with it), stops that timer: it must not
  // drive the current script or touch a freed dialog.
  static void CALLBACK tick(HWND, UINT, UINT_PTR id, DWORD) {
    DialogScript* s = current();
    if (!s || s->timer != id) {
      KillTimer(nullptr, id);
      return;
    }
    if (!s->dialog || !IsWindow(s->window)) {
      s->stopTimer();
      return;
    }
    if (s->next < s->steps.size()) {
      s->steps[s->next++](*s->dialog);
      return;
    }
    s->overran = true;
    s->stopTimer();
    PostMessageA(s->dialog->hwnd, WM_COMMAND, IDCANCEL, 0);
  }
  void stopTimer() {
    if (timer) KillTimer(nullptr, timer);
    timer = 0;
  }

  qoWinDialogAnswerFn before = nullptr;
  UINT_PTR timer = 0;
  HWND window = nullptr;  // the dialog's window while it is open
};

}  // namespace sudialog
