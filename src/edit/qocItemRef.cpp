/*
 * Keeps a snapshot of where an item stands: set reads the item's values once, so moving the item
 * afterwards leaves the reference stale until set runs again.
 */
#include "qocItemRef.h"

#include <new>

#include "qoTrace.h"
#include "qocItem.h"

qocItemRef::qocItemRef() {
  reset();
}

qocItemRef::~qocItemRef() {}

qocItemRef* qocItemRef::clone() const {
  qocItemRef* copy = new (std::nothrow) qocItemRef();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemRef", 20);
    return nullptr;
  }
  *copy = *this;
  return copy;
}

bool qocItemRef::reset() {
  rowIndex = 0;
  partIndex = 0;
  barIndex = 0;
  position = 0;
  row = 0;
  spanLength = 0;
  spanRowOffset = 0;
  item = nullptr;
  startSelected = 0;
  endSelected = 0;
  startOnPage = 0;
  endOnPage = 0;
  firstBar = 0;
  lastBar = 0;
  return true;
}

bool qocItemRef::set(qocItem* target, int rowIndexValue, int partIndexValue, int barIndexValue,
                     int firstBarValue, int lastBarValue) {
  // Clears the flags and span values of an earlier target, since the code below writes span values
  // only for a span item. With a null target the indices are still stored.
  reset();
  item = target;
  rowIndex = rowIndexValue;
  partIndex = partIndexValue;
  barIndex = barIndexValue;
  firstBar = firstBarValue;
  lastBar = lastBarValue;
  if (target) {
    position = target->startPos;
    row = target->startRow;
    if (target->isSpan()) {
      spanLength = target->spanUnits;
      spanRowOffset = target->spanRows;
    }
  }
  return true;
}
