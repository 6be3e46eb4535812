// The main window as the WAVE export's host: greyed while the score
// renders (the progress window's pump would otherwise let the user edit
// the score under the render), then enabled and redrawn.
#include <windows.h>

#include "qowMain.h"

bool qowMain::disableExportOwner() {
  if (hwnd) EnableWindow(hwnd, FALSE);
  return true;
}

bool qowMain::enableExportOwner() {
  if (hwnd) EnableWindow(hwnd, TRUE);
  return true;
}

bool qowMain::refreshExportOwner() {
  if (hwnd) InvalidateRect(hwnd, nullptr, TRUE);
  redrawScore();
  return true;
}

qoWin* qowMain::exportOwnerWindow() {
  return this;
}
