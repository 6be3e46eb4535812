#pragma once
// Drives a real modal drawn-control dialog under the test display: a script
// runs inside the live dialog once it is up, and a hook follows every
// command the controls handled, so the next click can wait for the effect
// of the last one. Clicks are real button messages to the content window.
#include <windows.h>

#include <functional>
#include <vector>

#include "qoRect.h"
#include "qoWin.h"

namespace dlgscript {

template <class Dialog>
class Scripted : public Dialog {
public:
  bool onInitDialog(HWND dialog) override {
    const bool answer = Dialog::onInitDialog(dialog);
    if (script) script(*this);
    return answer;
  }
  bool controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) override {
    const bool handled = Dialog::controlsCommand(window, wParam, lParam);
    if (handled) commands.push_back(LOWORD(wParam));
    if (afterCommand) afterCommand(*this, LOWORD(wParam));
    return handled;
  }
  std::function<void(Scripted&)> script;
  std::function<void(Scripted&, int)> afterCommand;
  std::vector<int> commands;
};

// Queued behind whatever the dialog still has to handle.
inline void postClick(HWND window, const qoRect& r) {
  const LPARAM at = MAKELPARAM(r.x + r.width / 2, r.y + r.height / 2);
  PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageA(window, WM_LBUTTONUP, 0, at);
}

// Handled before it returns; the commands it causes are still posted.
inline void sendClick(HWND window, const qoRect& r) {
  const LPARAM at = MAKELPARAM(r.x + r.width / 2, r.y + r.height / 2);
  SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageA(window, WM_LBUTTONUP, 0, at);
}

struct Owner : qoWin {
  Owner() { instance = GetModuleHandleA(nullptr); }
};

}  // namespace dlgscript
