#pragma once
// The mixer slot bar: the main window's pane "ｽﾛｯﾄ", one row of the rack's
// module slots. Interface thread only.

#include "qoWin.h"

class muiWinSlotBar : public qoWin {
public:
  static constexpr int kRowHeight = 32;  // one row of slots, in pixels

  muiWinSlotBar();
  ~muiWinSlotBar() override;
  // The height the bar wants for a client width: one row of slots.
  virtual int preferredHeight(int width);
};
