/*
 * Takes the system's menu colours and font once, at construction, so an existing object keeps its
 * values when the settings change. It owns the brush and the font.
 */
#include "qoMenuItemStyle.h"

#include "qoGdiCount.h"

qoMenuItemStyle::qoMenuItemStyle()
    : selectedBackground(GetSysColor(COLOR_HIGHLIGHT)),
      selectedText(GetSysColor(COLOR_HIGHLIGHTTEXT)),
      normalBackground(GetSysColor(COLOR_MENU)),
      normalText(GetSysColor(COLOR_MENUTEXT)),
      menuBrush(qoGdiCount::made(CreateSolidBrush(GetSysColor(COLOR_MENU)))),
      font(nullptr) {
  NONCLIENTMETRICSA metrics = {};
  metrics.cbSize = sizeof(metrics);
  // If the query fails, font stays null, which the destructor allows for.
  if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
    font = qoGdiCount::made(CreateFontIndirectA(&metrics.lfMenuFont));
}

qoMenuItemStyle::~qoMenuItemStyle() {
  if (menuBrush) qoGdiCount::deleteObject(menuBrush);
  if (font) qoGdiCount::deleteObject(font);
}
