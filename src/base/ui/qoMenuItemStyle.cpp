#include "qoMenuItemStyle.h"

qoMenuItemStyle::qoMenuItemStyle()
    : selectedBackground(GetSysColor(COLOR_HIGHLIGHT)),
      selectedText(GetSysColor(COLOR_HIGHLIGHTTEXT)),
      normalBackground(GetSysColor(COLOR_MENU)),
      normalText(GetSysColor(COLOR_MENUTEXT)),
      menuBrush(CreateSolidBrush(GetSysColor(COLOR_MENU))) {}

qoMenuItemStyle::~qoMenuItemStyle() {
  if (menuBrush) DeleteObject(menuBrush);
}
