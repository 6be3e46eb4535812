#pragma once
// A text of a recorded drawing, in the font of the nearest font item before
// it. Its anchor (x, y) is the text's centre; the size is measured when the
// text is added.

#include "imgItem.h"
#include "qoStr.h"

class imgItemText : public imgItem {
 public:
  imgItemText();
  ~imgItemText() override;
  // In its colour, through the owner's current font; nothing without one.
  bool draw(qoDraw* target, int x, int y, qocDrawFontBmp* glyphs, imgData& owner) override;

  int x, y;
  int width, height;
  qoStr text;
  int colour;  // a COLORREF; black unless the maker sets another
};
