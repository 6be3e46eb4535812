#pragma once
// A rectangle of a recorded drawing; only the filled form is drawn so far.

#include "imgItem.h"

class imgItemRect : public imgItem {
 public:
  imgItemRect();
  ~imgItemRect() override;
  // A filled rectangle in the plain fill mode.
  bool draw(qoDraw* target, int x, int y, qocDrawFontBmp* glyphs, imgData& owner) override;

  int x, y, width, height;
  unsigned char filled;
};
