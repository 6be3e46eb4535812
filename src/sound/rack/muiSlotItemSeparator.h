#pragma once
// A gap between sections of the slot bar: a sunken groove 4 pixels wide in
// the middle of its 16 pixels.

#include "muiSlotItem.h"

class muiSlotItemSeparator : public muiSlotItem {
public:
  muiSlotItemSeparator();
  ~muiSlotItemSeparator() override;

  // 16.
  int measureWidth(qoDraw* surface) override;
  // A sunken 3-D frame 4 wide at x + 8 over the full height.
  bool paint(qoDraw* target, int x, int y, int w, int h) override;
};
