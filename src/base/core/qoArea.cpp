/*
 * Gives a rectangle its enabled starting state, its bounds and its hit test.
 */
#include "qoArea.h"

qoArea::qoArea() : id(0), enabled(1) {}

qoArea::~qoArea() {}

bool qoArea::get(int* x, int* y, int* width, int* height) const {
  *x = position.x;
  *y = position.y;
  *width = size.width;
  *height = size.height;
  return true;
}

bool qoArea::hitTest(int x, int y) const {
  if (!enabled) return false;
  // At x 10 with width 5, 10 to 14 hit and 15 misses.
  return position.x <= x && x < position.x + size.width &&
         position.y <= y && y < position.y + size.height;
}
