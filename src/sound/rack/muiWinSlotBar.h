#pragma once
// The mixer slot bar: the main window's pane "ｽﾛｯﾄ", one row of the rack's
// module slots. Interface thread only.

#include "qoWin.h"

class muiSlotItem;

class muiWinSlotBar : public qoWin {
public:
  static constexpr int kRowHeight = 32;  // one row of slots, in pixels

  muiWinSlotBar();
  ~muiWinSlotBar() override;
  // The height the bar wants for a client width: one row of slots.
  virtual int preferredHeight(int width);

  // ---- The item holding the mouse
  // WM_CAPTURECHANGED while an item holds the mouse: another window took
  // it, so the item hears onCaptureLost (a sound test must not sound on).
  bool preTranslate(UINT msg, WPARAM wParam, LPARAM lParam) override;
  // Set and cleared by the item's captureMouse and releaseMouse; not
  // owned; none.
  muiSlotItem* capturedItem = nullptr;
  // ---- end of the item holding the mouse
};
