#include "qowChord.h"

#include <windows.h>

qowChord::qowChord() {
  className = "qowChord";
  title = "コードネームの書き込み";
  style = WS_SYSMENU;
  exStyle = WS_EX_TOOLWINDOW;
  storedPosition.set(-1, -1);
  keyboard.model.setMode(0);
}

qowChord::~qowChord() {}

bool qowChord::onCreate() {
  qoWin::onCreate();
  if (storedPosition.x == -1 && storedPosition.y == -1)
    centerOnDesktop();
  else
    moveTo(storedPosition.x, storedPosition.y);
  return true;
}

bool qowChord::onDestroy() {
  if (parent) SetFocus(parent);
  qoPoint at = position();
  storedPosition.set(at.x, at.y);
  return qoWin::onDestroy();
}

bool qowChord::closeKeyboard() {
  return keyboard.model.clearTarget();
}

bool qowChord::redrawChordView() {
  return redrawIfVisible() || true;
}

bool qowChord::close() {
  if (hwnd) destroyWindow();
  return true;
}

bool qowChord::open(qoWin* owner) {
  // Editing a chord of the score comes with the dialog's chord item; until
  // then the dialog only writes.
  setTitle("コードネームの書き込み");
  if (hwnd) return redrawChordView();
  if (!owner || !owner->hwnd) return false;
  return createOwned(owner->instance ? owner->instance : GetModuleHandleA(nullptr), owner->hwnd,
                     SW_SHOWNOACTIVATE);
}
