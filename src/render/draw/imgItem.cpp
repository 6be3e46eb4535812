#include "imgItem.h"

imgItem::imgItem()
    : leftExtent(0),
      rightExtent(0),
      topExtent(0),
      bottomExtent(0),
      cellLeft(0),
      cellRight(0),
      cellTop(0),
      cellBottom(0),
      hittable(false),
      cornerX1(0),
      cornerY1(0),
      cornerX2(0),
      cornerY2(0) {}

imgItem::~imgItem() {}

bool imgItem::draw(qoDraw*, int, int, qocDrawFontBmp*, imgData&) {
  return true;
}
