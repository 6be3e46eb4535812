#include "muiWinSlotBar.h"

#include <windows.h>

#include "muiSlotItem.h"

muiWinSlotBar::muiWinSlotBar() {
  className = "muiWinSlotBar";
  style = WS_CHILD | WS_CLIPSIBLINGS;
}

muiWinSlotBar::~muiWinSlotBar() {}

int muiWinSlotBar::preferredHeight(int /*width*/) {
  return kRowHeight;
}

bool muiWinSlotBar::preTranslate(UINT msg, WPARAM wParam, LPARAM lParam) {
  // lParam is the window gaining the mouse; the bar taking it again is no
  // loss.
  if (msg == WM_CAPTURECHANGED && capturedItem && (HWND)lParam != hwnd) {
    muiSlotItem* item = capturedItem;
    capturedItem = nullptr;
    item->onCaptureLost();
    return false;
  }
  return qoWin::preTranslate(msg, wParam, lParam);
}
