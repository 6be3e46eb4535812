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
  imgItem* clone() override;
  bool move(int dx, int dy) override;
  // x, y, width, height and the corners.
  bool scale(double sx, double sy) override;
  // Codes 1 and 2 put the left or right edge at x, 5 and 6 the top or
  // bottom at y; other codes keep the centre there.
  bool align(int horizontal, int vertical) override;
  // In the colour, through the owner's current font; nothing without one.
  bool draw(qoDraw* target, int x, int y, qocDrawFontBase* glyphs, int colour,
            imgData& owner) override;
  virtual bool copyFrom(const imgItemText& other);

  int x, y;
  int width, height;
  qoStr text;
};
