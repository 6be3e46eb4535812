/*
 * Ties a score item to its measured placement and answers small questions about it, treating a
 * reference without an item as a normal case: it measures nothing, reports 0 and matches no other
 * reference.
 */
#include "qocLayoutItemRef.h"

#include <new>

#include "qoTrace.h"
#include "qocItem.h"

qocLayoutItemRef::qocLayoutItemRef()
    : flag1(0), flag2(0), flag3(0), value(0), follower(nullptr) {}

qocLayoutItemRef::~qocLayoutItemRef() {}

bool qocLayoutItemRef::copyFrom(const qocLayoutItemRef& other) {
  flag1 = other.flag1;
  flag2 = other.flag2;
  flag3 = other.flag3;
  value = other.value;
  // Only the pointer is copied, so copy and original share one follower, which neither deletes.
  follower = other.follower;
  return placement.copyFrom(other.placement);
}

qocLayoutItemRef* qocLayoutItemRef::clone() const {
  qocLayoutItemRef* copy = new (std::nothrow) qocLayoutItemRef;
  if (!copy) {
    traceLog("E:%s:%d\n", "qocLayoutItemRef", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

bool qocLayoutItemRef::resolveLayout(qocDrawFontBase* font) {
  qocItem* item = placement.item;
  if (!item) return false;
  item->fillPrintLayout(placement.layout, item->side(), font);
  return true;
}

int qocLayoutItemRef::itemLane() const {
  return placement.item ? placement.item->placementGroup() : 0;
}

int qocLayoutItemRef::itemValue() const {
  return placement.item ? placement.item->spareValue1() : 0;
}

bool qocLayoutItemRef::sameTarget(const qocLayoutItemRef& other) const {
  const qocItem* a = placement.item;
  const qocItem* b = other.placement.item;
  // The test has a direction: an item ending in bar 4 at 96 matches one starting there, not the
  // reverse.
  return a && b && a->endBar == b->startBar && a->endPos == b->startPos;
}
