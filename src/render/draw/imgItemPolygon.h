#pragma once
// A filled polygon of a drawing: pointCount points (x, y pairs) relative to
// (x, y). The item keeps its own copy of the points.

#include "imgItem.h"

class imgItemPolygon : public imgItem {
 public:
  imgItemPolygon();
  ~imgItemPolygon() override;
  // Copies pointCount points; false when they cannot be held (logged).
  bool setPoints(const int* coords, int pointCount);
  bool draw(qoDraw* target, int x, int y, qocDrawFontBmp* glyphs, imgData& owner) override;

  int x, y;
  int* points;  // owned, 2 x pointCount ints
  int pointCount;
  int mode;     // 1 filled
};
