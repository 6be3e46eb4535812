/*
 * Wraps one status window and keeps its handle and a shown flag. create must succeed first: until
 * it does, show and hide answer false. After that they call ShowWindow only when the flag says the
 * state really changes.
 */
#include "qoStatusBar.h"

#include <commctrl.h>

#include "qoStr.h"
#include "qoTrace.h"

qoStatusBar::qoStatusBar() : hwnd_(nullptr), visible_(0) {}

qoStatusBar::~qoStatusBar() {}

bool qoStatusBar::create(HWND parent, int id, const int* rightEdges, int partCount) {
  hwnd_ = CreateStatusWindowA(WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP | CCS_BOTTOM, "", parent,
                              (UINT)id);
  if (!hwnd_) {
    traceLog("E:%s:%d\n", "qoStatusBar", 55);
    return false;
  }
  // The control reads partCount edges from the pointer.
  if (rightEdges && partCount > 0)
    SendMessageA(hwnd_, SB_SETPARTS, (WPARAM)partCount, (LPARAM)rightEdges);
  // Matches the WS_VISIBLE style above, so a first show does nothing and a first hide takes
  // effect.
  visible_ = 1;
  return true;
}

bool qoStatusBar::show() {
  if (!hwnd_) return false;
  if (!visible_) {
    ShowWindow(hwnd_, SW_SHOW);
    visible_ = 1;
  }
  return true;
}

bool qoStatusBar::hide() {
  if (!hwnd_) return false;
  if (visible_) {
    ShowWindow(hwnd_, SW_HIDE);
    visible_ = 0;
  }
  return true;
}

// Parts count from 0, the leftmost.
bool qoStatusBar::setText(qoStr text, int part) {
  SendMessageA(hwnd_, SB_SETTEXTA, (WPARAM)part, (LPARAM)text.text());
  return true;
}
