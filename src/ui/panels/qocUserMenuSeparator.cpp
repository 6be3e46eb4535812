/*
 * Reserves a constant width in the tab row and draws a frame inset by 2 pixels on each side, so a
 * rect 8 wide holds a frame 4 wide.
 */
#include "qocUserMenuSeparator.h"

#include "qoDraw.h"

static const int kSeparatorWidth = 8;
static const int kShadeAmount = 80;

qocUserMenuSeparator::qocUserMenuSeparator() : qocUserMenuEntry(kSeparator) {}

qocUserMenuSeparator::~qocUserMenuSeparator() {}

int qocUserMenuSeparator::preferredWidth(qoDraw*, int) {
  return kSeparatorWidth;
}

bool qocUserMenuSeparator::draw(qoDraw* d, COLORREF) {
  if (!d) return true;
  COLORREF light, dark;
  shades(kShadeAmount, light, dark);
  d->frame3dColours(rect.x + 2, rect.y + 2, rect.width - 4, rect.height - 4, 1, light, dark);
  return true;
}
