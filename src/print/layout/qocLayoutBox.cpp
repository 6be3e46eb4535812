/*
 * Gives a collision box its page position and tests which heights it covers. Its x is the level
 * plus the anchor's x, and its range is measured from the staff's origin. Anchor and staff are
 * borrowed, so both have to outlive every call that reads them.
 */
#include "qocLayoutBox.h"

#include <new>

#include "qoTrace.h"
#include "qocLayoutBoxAnchor.h"

qocLayoutBox::qocLayoutBox()
    : anchor(nullptr), side(0), value(0), level(0), staff(nullptr), low(0), high(0) {}

qocLayoutBox::~qocLayoutBox() {}

bool qocLayoutBox::copyFrom(const qocLayoutBox& other) {
  anchor = other.anchor;
  side = other.side;
  value = other.value;
  level = other.level;
  staff = other.staff;
  low = other.low;
  high = other.high;
  return true;
}

qocLayoutBox* qocLayoutBox::clone() const {
  qocLayoutBox* box = new (std::nothrow) qocLayoutBox;
  if (!box) {
    traceLog("E:%s:%d\n", "qocLayoutBox", 1);
    return nullptr;
  }
  // The copy points to the same anchor and staff; the caller owns the new box.
  box->copyFrom(*this);
  return box;
}

int qocLayoutBox::anchorId() const {
  return anchor ? anchor->anchorId() : 0;
}

int qocLayoutBox::anchorKey() const {
  return anchor ? anchor->anchorKey() : 0;
}

int qocLayoutBox::anchorX() const {
  return anchor ? anchor->anchorX() : 0;
}

int qocLayoutBox::absoluteX() const {
  return anchorX() + level;
}

bool qocLayoutBox::pageBox(int& x, int& top, int& bottom, int baseX) const {
  if (!staff) {
    x = 0;
    top = low;
    bottom = high;
    return false;
  }
  top = staff->originY() + low;
  bottom = staff->originY() + high;
  x = baseX + level + anchorX();
  return anchor != nullptr;
}

bool qocLayoutBox::isUnbounded() const {
  return low == 0 && high == 0;
}

bool qocLayoutBox::coversBand(int a, int b) const {
  // Touching ends count as shared: a box from 0 to 5 covers the band 5 to 9, but not 6 to 9.
  return isUnbounded() || !(high < a || b < low);
}

void qocLayoutBox::setRange(int a, int b) {
  low = a < b ? a : b;
  high = a < b ? b : a;
}
