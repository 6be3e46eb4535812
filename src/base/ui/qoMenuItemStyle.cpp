#include "qoMenuItemStyle.h"

qoMenuItemStyle::qoMenuItemStyle()
    : selectedBackground(GetSysColor(COLOR_HIGHLIGHT)),
      selectedText(GetSysColor(COLOR_HIGHLIGHTTEXT)),
      normalBackground(GetSysColor(COLOR_MENU)),
      normalText(GetSysColor(COLOR_MENUTEXT)),
      menuBrush(CreateSolidBrush(GetSysColor(COLOR_MENU))),
      font(nullptr) {
  NONCLIENTMETRICSA metrics = {};
  metrics.cbSize = sizeof(metrics);
  if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
    font = CreateFontIndirectA(&metrics.lfMenuFont);
}

qoMenuItemStyle::~qoMenuItemStyle() {
  if (menuBrush) DeleteObject(menuBrush);
  if (font) DeleteObject(font);
}
