/*
 * Keeps an overlap amount and its switch, handing both out by reference so that code working
 * through switchField and valueField changes the item's own fields, while levelB and flagB only
 * report them.
 */
#include "qocItemTLegatis.h"

#include <new>

#include "qoTrace.h"

// Error numbers of this class (ours); 2 and 3 are logged by the shared part.
static const int kTLegatisCloneFailed = 1;

qocItemTLegatis::qocItemTLegatis()
    : qocItemTextSetting("qocItemTLegatis", "次に重なる長さ"), overlapSwitch(1), overlap(128) {
  typeCode = 38;
}

qocItemTLegatis::~qocItemTLegatis() {}

bool qocItemTLegatis::copyFrom(const qocItem& source) {
  // A source of another class leaves the overlap and its switch as they are, and the result is
  // still true.
  qocItemText::copyFrom(source);
  const qocItemTLegatis* other = dynamic_cast<const qocItemTLegatis*>(&source);
  if (other) {
    overlapSwitch = other->overlapSwitch;
    overlap = other->overlap;
  }
  return true;
}

qocItem* qocItemTLegatis::clone() const {
  qocItemTLegatis* copy = new (std::nothrow) qocItemTLegatis();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemTLegatis", kTLegatisCloneFailed);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

bool qocItemTLegatis::isFreeIncompatible() const {
  return true;
}

int qocItemTLegatis::levelB() const {
  return overlap;
}

bool qocItemTLegatis::flagB() const {
  return overlapSwitch != 0;
}

signed char& qocItemTLegatis::switchField() {
  return overlapSwitch;
}

short& qocItemTLegatis::valueField() {
  return overlap;
}
