#pragma once
// The print dialog driven as a user drives it, for the tests that run it
// modally and act from its answerer: each action is followed by the
// messages it queued. In a namespace of its own: the tests bring the names
// in with using-declarations, so a unity batch's other pump() stays apart.
#include <windows.h>

#include "qowPrint.h"

namespace printinput {

inline void pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// A command from the item id with the notification code.
inline void press(qowPrint& dialog, int id, int code = 0) {
  SendMessageA(dialog.hwnd, WM_COMMAND, MAKEWPARAM(id, code), (LPARAM)GetDlgItem(dialog.hwnd, id));
  pump();
}

// A choice in a drop-down list as the user makes it (-1 clears it).
inline void choose(qowPrint& dialog, int id, int entry) {
  HWND list = GetDlgItem(dialog.hwnd, id);
  SendMessageA(list, CB_SETCURSEL, entry, 0);
  SendMessageA(dialog.hwnd, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), (LPARAM)list);
  pump();
}

inline bool enabled(qowPrint& dialog, int id) {
  return IsWindowEnabled(GetDlgItem(dialog.hwnd, id)) != 0;
}

}  // namespace printinput
