#pragma once
// A rectangle of a recorded drawing: filled, or a frame that may be wide
// and may be dashed.

#include "imgItem.h"

class imgItemRect : public imgItem {
 public:
  imgItemRect();
  ~imgItemRect() override;
  imgItem* clone() override;
  bool move(int dx, int dy) override;
  bool scale(double sx, double sy) override;
  // Filled: one plain fill. A frame: the wide frame when frameWidth is
  // above 1, then the one-pixel frame, or with a gap four dashed edges
  // clockwise from the top-left corner.
  bool draw(qoDraw* target, int x, int y, qocDrawFontBase* glyphs, int colour,
            imgData& owner) override;
  virtual bool copyFrom(const imgItemRect& other);

  int x, y, width, height;
  int frameWidth;  // 1 unless set
  int dashLength, gapLength;
  bool filled;
};
