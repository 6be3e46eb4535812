/*
 * Collects drawing items around an origin, tracks a bounding box and replays the items at an
 * aligned point. Adding an item does not grow the box, so extendBox has to be called for what the
 * item covers before the drawing is aligned.
 */
#include "imgData.h"

#include "imgItem.h"

imgData::imgData() {
  imgData::clear();
}

bool imgData::extendBox(int x, int y) {
  if (x < minX) minX = x;
  if (y < minY) minY = y;
  if (x > maxX) maxX = x;
  if (y > maxY) maxY = y;
  // The box starts at 0, so no extent goes negative: (-3, 5) on a cleared drawing gives left 3,
  // bottom 5, width 3 and height 5.
  leftExtent = -minX;
  rightExtent = maxX;
  topExtent = -minY;
  bottomExtent = maxY;
  width = rightExtent + leftExtent;
  height = bottomExtent + topExtent;
  return true;
}

imgData::~imgData() {
  ::deleteOwnedItems(items);
}

bool imgData::clear() {
  ::deleteOwnedItems(items);
  minX = minY = maxX = maxY = 0;
  width = height = 0;
  leftExtent = rightExtent = topExtent = bottomExtent = 0;
  return true;
}

// Code 12 takes off the extent that drawAligned adds back, which puts the origin itself on the
// point.
qoPoint imgData::alignOffset(int, int, int boxWidth, int boxHeight, int horizontal, int vertical) {
  int dx = 0;
  if (horizontal == 2) dx = boxWidth - width;
  else if (horizontal == 4) dx = (boxWidth - width) / 2;
  else if (horizontal == 12) dx = -leftExtent;
  int dy = 0;
  if (vertical == 6) dy = boxHeight - height;
  else if (vertical == 4) dy = (boxHeight - height) / 2;
  else if (vertical == 12) dy = -topExtent;
  return qoPoint(dx, dy);
}

bool imgData::drawAligned(qocDrawFontBmp* layout, qoDraw* target, int x, int y, int horizontal,
                          int vertical) {
  qoPoint offset = alignOffset(x, y, 0, 0, horizontal, vertical);
  // The offset places the box's top-left corner; the items are relative to
  // the origin, which lies its extents further in.
  int ox = x + offset.x + leftExtent;
  int oy = y + offset.y + topExtent;
  for (int i = 0; i < items.count(); ++i) {
    imgItem* item = items.get(i);
    if (item) item->draw(target, ox, oy, layout, *this);
  }
  return true;
}
