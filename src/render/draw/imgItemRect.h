#pragma once
// A rectangle of a recorded drawing: filled, or framed (a selection
// handle that is not filled).

#include "imgItem.h"

class imgItemRect : public imgItem {
 public:
  imgItemRect();
  ~imgItemRect() override;
  // Filled in the plain fill mode, or its frame in black.
  bool draw(qoDraw* target, int x, int y, qocDrawFontBmp* glyphs, imgData& owner) override;

  int x, y, width, height;
  unsigned char filled;
};
