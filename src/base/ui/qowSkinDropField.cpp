/*
 * Draws a caption with an optional arrow and decides whether a point hits the arrow's zone.
 * Drawing, getRect and dropZoneHit all derive from arrowSize and zoneMargin, so they must change
 * together.
 */
#include "qowSkinDropField.h"

#include "qoColorSet.h"
#include "qoDraw.h"

qowSkinDropField::qowSkinDropField() : dropZone(false), arrowSize(4), zoneMargin(4) {
  kind = 36;
}

qowSkinDropField2::qowSkinDropField2() { kind = 37; }

// With the defaults the zone is 17 pixels wide and the arrow's tip stands in its middle column, x
// + w - 9. The rows grow upwards from 1 to 9 pixels.
bool qowSkinDropField::drawAt(qoDraw* draw, int x, int y, int w, int h) {
  if (!draw || !owner) return false;
  owner->drawLabel(draw, x, y, w, h, caption, 1, disabled ? 1 : 0);
  if (!dropZone) return true;
  // A downward triangle, one row per pixel up, widening by one each side.
  int px = x + w - arrowSize - zoneMargin - 1;
  int py = y + h / 2 + arrowSize / 2 - 1;
  COLORREF c = owner->fieldColour(6);
  for (int row = 0; row <= arrowSize; ++row) {
    draw->fillBox(px - row, py - row, 2 * row + 1, 1, c, 0);
  }
  return true;
}

bool qowSkinDropField::getRect(qoRect* out) {
  *out = rect;
  // Subtracted whether or not dropZone is set: a width of 100 gives 83.
  out->width = rect.width - zoneWidth();
  return true;
}

bool qowSkinDropField::copyFrom(const qoCtrl* other) {
  qoCtrl::copyFrom(other);
  const qowSkinDropField* o = dynamic_cast<const qowSkinDropField*>(other);
  if (o) {
    caption = o->caption;
    dropZone = o->dropZone;
    arrowSize = o->arrowSize;
    zoneMargin = o->zoneMargin;
  }
  return true;
}

bool qowSkinDropField::setCaption(qoStr text, bool zone) {
  caption = text;
  dropZone = zone;
  return true;
}

bool qowSkinDropField::dropZoneHit(int x, int y) {
  if (!dropZone) return false;
  if (x < rect.x || y < rect.y || x >= rect.x + rect.width || y >= rect.y + rect.height) {
    return false;
  }
  // With rect.x = 10 and width 100, x from 93 to 109 hits.
  return x >= rect.x + rect.width - zoneWidth();
}
