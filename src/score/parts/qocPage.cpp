/*
 * Creates zeroed page records and duplicates them; a copy takes over only the bar range, extent
 * and layoutValue, so in a clone the offsets and other layout values are 0 until they are filled.
 */
#include "qocPage.h"

#include <new>

#include "qoTrace.h"

qocPage::qocPage()
    : firstBar(0),
      lastBar(0),
      startOffset(0),
      reserved(0),
      extent(0),
      layoutValue(0),
      headerExtent(0),
      contentEnd(0),
      layoutValue2(0),
      layoutValue3(0),
      layoutValue4(0) {}

qocPage::~qocPage() {}

bool qocPage::copyFrom(const qocPage& other) {
  firstBar = other.firstBar;
  lastBar = other.lastBar;
  extent = other.extent;
  layoutValue = other.layoutValue;
  return true;
}

qocPage* qocPage::clone() const {
  qocPage* copy = new (std::nothrow) qocPage();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocPage", 45);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
