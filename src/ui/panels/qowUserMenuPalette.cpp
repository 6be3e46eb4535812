#include "qowUserMenuPalette.h"

#include <windows.h>

qowUserMenuPalette::qowUserMenuPalette() {
  className = "qowUserMenuPalette";
  style = WS_CHILD | WS_CLIPSIBLINGS;
}

qowUserMenuPalette::~qowUserMenuPalette() {}

int qowUserMenuPalette::preferredHeight() {
  return kRowHeight;
}
