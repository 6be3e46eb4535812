#include "muiWinSlotBar.h"

#include <windows.h>

muiWinSlotBar::muiWinSlotBar() {
  className = "muiWinSlotBar";
  style = WS_CHILD | WS_CLIPSIBLINGS;
}

muiWinSlotBar::~muiWinSlotBar() {}

int muiWinSlotBar::preferredHeight(int /*width*/) {
  return kRowHeight;
}
