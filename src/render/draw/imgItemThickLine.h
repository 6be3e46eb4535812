#pragma once
// A band of a drawing: the segment (x1, y1)-(x2, y2) widened by halfWidth
// to each side along its normal.

#include "imgItem.h"

class imgItemThickLine : public imgItem {
 public:
  imgItemThickLine();
  ~imgItemThickLine() override;
  imgItem* clone() override;
  bool move(int dx, int dy) override;
  // The ends and corners; the half width by the larger factor.
  bool scale(double sx, double sy) override;
  // Within tolerance of the segment (the same band as a line).
  bool hitTest(int ox, int oy, int px, int py, int tolerance) override;
  bool draw(qoDraw* target, int x, int y, qocDrawFontBase* glyphs, int colour,
            imgData& owner) override;
  virtual bool copyFrom(const imgItemThickLine& other);

  int x1, y1, x2, y2;
  int halfWidth;
};
