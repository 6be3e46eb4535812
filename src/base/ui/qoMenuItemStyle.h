#pragma once

#include <windows.h>

#include "qoBitmap.h"

// How windows draw owner-drawn menu items: the icon sheet (16 x 16 cells,
// 16 cells per row) and the menu colours. The application makes one and
// hands it to setMenuStyle (qoWin.h); the windows do not own it.
class qoMenuItemStyle {
public:
  // Colours from the system colours; the brush of the menu colour and the
  // menu font are made here and deleted by the destructor. The icon sheet
  // starts empty.
  qoMenuItemStyle();
  qoMenuItemStyle(const qoMenuItemStyle&) = delete;
  qoMenuItemStyle& operator=(const qoMenuItemStyle&) = delete;
  virtual ~qoMenuItemStyle();

  qoBitmap iconSheet;
  COLORREF selectedBackground;  // COLOR_HIGHLIGHT
  COLORREF selectedText;        // COLOR_HIGHLIGHTTEXT
  COLORREF normalBackground;    // COLOR_MENU
  COLORREF normalText;          // COLOR_MENUTEXT
  HBRUSH menuBrush;             // solid, of COLOR_MENU
  // The system's menu font, which the plain items of a menu are drawn in;
  // owner-drawn items are measured and drawn in it too. Null when it could
  // not be made (the device context's font is used then).
  HFONT font;
};
