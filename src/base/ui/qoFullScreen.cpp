/*
 * Swaps a window's style, menu and rectangle on enter and puts them back on leave, with mode_
 * keeping a second enter from overwriting the saved state.
 */
#include "qoFullScreen.h"

#include "qoMenu.h"

qoFullScreen::qoFullScreen()
    : mode_(1), normalStyle_(WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN), normalRect_(),
      wasMaximized_(0) {}

qoFullScreen::~qoFullScreen() {}

bool qoFullScreen::enter(HWND window) {
  if (mode_ == 2) return true;
  // Must be read before SW_RESTORE, which ends the maximized state.
  wasMaximized_ = IsZoomed(window) ? 1 : 0;
  // Restored first, so that the saved rectangle is the normal frame.
  ShowWindow(window, SW_HIDE);
  ShowWindow(window, SW_RESTORE);
  GetWindowRect(window, &normalRect_);
  SetMenu(window, nullptr);
  SetWindowLongPtrA(window, GWL_STYLE, (LONG_PTR)(WS_POPUP | WS_VISIBLE));
  RECT desk = {};
  GetClientRect(GetDesktopWindow(), &desk);
  MoveWindow(window, desk.left, desk.top, desk.right - desk.left, desk.bottom - desk.top, TRUE);
  mode_ = 2;
  return true;
}

bool qoFullScreen::leave(HWND window, qoMenuBase* menu) {
  if (mode_ == 1) return true;
  ShowWindow(window, SW_HIDE);
  if (menu) SetMenu(window, menu->hmenu());
  SetWindowLongPtrA(window, GWL_STYLE, (LONG_PTR)normalStyle_);
  MoveWindow(window, normalRect_.left, normalRect_.top, normalRect_.right - normalRect_.left,
             normalRect_.bottom - normalRect_.top, FALSE);
  // The normal rectangle is already in place, so a window maximized here returns to it when the
  // user restores it.
  ShowWindow(window, wasMaximized_ ? SW_SHOWMAXIMIZED : SW_SHOW);
  mode_ = 1;
  return true;
}
