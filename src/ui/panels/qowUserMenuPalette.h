#pragma once
// The user-menu palette: the main window's pane "ﾒﾆｭｰ" showing the user
// menu's groups and symbols. Interface thread only.

#include "qoWin.h"

class qowUserMenuPalette : public qoWin {
public:
  static constexpr int kRowHeight = 30;  // one row of group tabs, in pixels

  qowUserMenuPalette();
  ~qowUserMenuPalette() override;
  // The height the palette wants: its tab row.
  virtual int preferredHeight();
};
