#pragma once
// Another drawing placed in a drawing as one image: the items of a symbol
// part built on its own (a chord name's tension stack) and then set beside
// the rest at an aligned point.

#include "imgItem.h"

class imgItemDrawing : public imgItem {
 public:
  imgItemDrawing();
  ~imgItemDrawing() override;
  // Draws the content's items with its origin at (x + this->x, y + this->y).
  bool draw(qoDraw* target, int x, int y, qocDrawFontBmp* glyphs, imgData& owner) override;

  int x, y;           // where the content's origin lies in the owner
  imgData* content;   // owned
};
