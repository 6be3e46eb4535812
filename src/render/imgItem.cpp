/*
 * Supplies a base draw that does nothing and reports success.
 */
#include "imgItem.h"

imgItem::imgItem() {}

imgItem::~imgItem() {}

bool imgItem::draw(qoDraw*, int, int, qocDrawFontBmp*, imgData&) {
  return true;
}
