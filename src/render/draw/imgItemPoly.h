#pragma once
// A filled polygon of a drawing: pointCount points (x, y pairs) relative to
// (x, y). The item keeps its own copy of the points.

#include "imgItem.h"

class imgItemPoly : public imgItem {
 public:
  imgItemPoly();
  ~imgItemPoly() override;
  imgItem* clone() override;
  bool move(int dx, int dy) override;
  // x, y, the corners and every point.
  bool scale(double sx, double sy) override;
  // Filled whatever the flag; nothing without points.
  bool draw(qoDraw* target, int x, int y, qocDrawFontBase* glyphs, int colour,
            imgData& owner) override;
  // No points; true.
  virtual bool freePoints();
  // Copies count points (x, y pairs); false when they cannot be held
  // (logged), leaving none.
  virtual bool setPoints(const int* coords, int count);
  virtual bool copyFrom(const imgItemPoly& other);
  // The smallest and largest point coordinates; all 0 without points.
  virtual bool pointBounds(int& minX, int& minY, int& maxX, int& maxY);

  int x, y;
  unsigned char flag;  // kept and copied; the polygon is always filled
  int* points;         // owned, 2 x pointCount ints
  int pointCount;
};
