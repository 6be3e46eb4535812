/*
 * Default behaviour for the items of a recorded drawing: the base draws, measures and moves
 * nothing and reports success, so a subclass overrides just what its geometry needs. The corners
 * are the shared state. Subclasses shift them through moveCorners and scaleCorners beside their
 * own coordinates, and hitTest reads them, so both must change together or an item is hit where it
 * is not drawn.
 */
#include "imgItem.h"

#include <new>

#include "qoNumeric.h"
#include "qoStr.h"
#include "qoTrace.h"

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

bool imgItem::copyBase(const imgItem& other) {
  leftExtent = other.leftExtent;
  rightExtent = other.rightExtent;
  topExtent = other.topExtent;
  bottomExtent = other.bottomExtent;
  cellLeft = other.cellLeft;
  cellRight = other.cellRight;
  cellTop = other.cellTop;
  cellBottom = other.cellBottom;
  hittable = other.hittable;
  cornerX1 = other.cornerX1;
  cornerY1 = other.cornerY1;
  cornerX2 = other.cornerX2;
  cornerY2 = other.cornerY2;
  return true;
}

// Makes a plain base item, so a subclass that adds fields needs its own clone or they are lost.
imgItem* imgItem::clone() {
  imgItem* item = new (std::nothrow) imgItem();
  if (!item) {
    traceLog("E:%s:%d\n", "imgItem", 51);
    return nullptr;
  }
  item->copyBase(*this);
  return item;
}

bool imgItem::move(int, int) { return true; }

bool imgItem::scale(double, double) { return true; }

bool imgItem::align(int, int) { return true; }

// The corners are sorted first, because a line may run right to left and a negative scale swaps
// them. Corners at x 10 and 4 with tolerance 2 and ox 0 accept px from 2 to 12, both ends
// included. The hittable flag is not consulted here.
bool imgItem::hitTest(int ox, int oy, int px, int py, int tolerance) {
  int l = cornerX1 < cornerX2 ? cornerX1 : cornerX2;
  int r = cornerX1 < cornerX2 ? cornerX2 : cornerX1;
  int t = cornerY1 < cornerY2 ? cornerY1 : cornerY2;
  int b = cornerY1 < cornerY2 ? cornerY2 : cornerY1;
  return ox + l - tolerance <= px && px <= ox + r + tolerance && oy + t - tolerance <= py &&
         py <= oy + b + tolerance;
}

bool imgItem::draw(qoDraw*, int, int, qocDrawFontBase*, int, imgData&) { return true; }

bool imgItem::drawText(qoDraw*, int, int, qoStr, int) { return true; }

qoSize imgItem::measureText(qoDraw*, qoStr) { return qoSize(); }

void imgItem::moveCorners(int dx, int dy) {
  cornerX1 += dx;
  cornerY1 += dy;
  cornerX2 += dx;
  cornerY2 += dy;
}

void imgItem::scaleCorners(double sx, double sy) {
  cornerX1 = roundScaled(cornerX1, sx);
  cornerY1 = roundScaled(cornerY1, sy);
  cornerX2 = roundScaled(cornerX2, sx);
  cornerY2 = roundScaled(cornerY2, sy);
}
