/*
 * Keeps the gripped item and the state of its drag in one shared object. Item and drag are reset
 * apart: clearItem leaves row and dragging alone, and endDrag leaves the item.
 */
#include "qocItemGrip.h"

#include <new>

static qocItemGrip* g_itemGrip = nullptr;
// Half the side of the square around the grip point that counts as on it.
static const int kNearDistance = 3;

qocItemGrip::qocItemGrip()
    : context(0), item(nullptr), row(0), gripPoint(0, 0), dragX(0), dragY(0), dragging(false) {}

qocItemGrip::~qocItemGrip() {}

bool qocItemGrip::setItem(int context_, qocItem* item_) {
  context = context_;
  item = item_;
  return true;
}

bool qocItemGrip::clearItem() {
  context = 0;
  item = nullptr;
  return true;
}

bool qocItemGrip::endDrag() {
  row = 0;
  dragging = false;
  return true;
}

bool qocItemGrip::setGrip(int row_, const qoPoint& point) {
  row = row_;
  gripPoint.x = point.x;
  gripPoint.y = point.y;
  return true;
}

bool qocItemGrip::copyGrip(const qocItemGrip& other) {
  // The item and its context are not taken over.
  return setGrip(other.row, other.gripPoint);
}

bool qocItemGrip::isNear(const qoPoint& point, int x, int y) const {
  // The square lies around the point handed in, not around gripPoint.
  if (!item) return false;
  return x >= point.x - kNearDistance && x <= point.x + kNearDistance &&
         y >= point.y - kNearDistance && y <= point.y + kNearDistance;
}

qocItemGrip* qocItemGrip::instance() {
  return g_itemGrip;
}

bool qocItemGrip::createGlobal() {
  // The old instance goes first, so pointers from instance() end here, and a failed allocation
  // leaves none.
  destroyGlobal();
  g_itemGrip = new (std::nothrow) qocItemGrip();
  return g_itemGrip != nullptr;
}

bool qocItemGrip::destroyGlobal() {
  delete g_itemGrip;
  g_itemGrip = nullptr;
  return true;
}
