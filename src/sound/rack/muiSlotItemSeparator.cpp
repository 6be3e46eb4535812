/*
 * Measures a fixed gap for the slot bar and draws a groove in it, answering false without a
 * target.
 */
#include "muiSlotItemSeparator.h"

#include "qoDraw.h"

muiSlotItemSeparator::muiSlotItemSeparator() : muiSlotItem(0) {}

muiSlotItemSeparator::~muiSlotItemSeparator() {}

int muiSlotItemSeparator::measureWidth(qoDraw*) {
  return 16;
}

bool muiSlotItemSeparator::paint(qoDraw* target, int x, int y, int, int h) {
  if (!target) return false;
  return target->frame3d(x + 8, y, 4, h, 1);
}
