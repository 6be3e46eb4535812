/*
 * Holds settings and sample data behind virtual calls, some of which just answer true. The
 * constructor and reset share the same defaults; reset leaves items and samples alone, which
 * clearItems and setSamples handle.
 */
#include "suWsInstMember.h"

#include "qoStr.h"

suWsInstMember::suWsInstMember() : number(10), flag2(false), ints{0, 0, 0, 0} {
  // Called during construction, this runs this class's reset, not a derived override.
  reset();
}

suWsInstMember::~suWsInstMember() {}

bool suWsInstMember::refresh(intptr_t) {
  return true;
}

bool suWsInstMember::notify(intptr_t, intptr_t, intptr_t, intptr_t) {
  return true;
}

bool suWsInstMember::setFlag2(bool value) {
  flag2 = value;
  return true;
}

bool suWsInstMember::takeText(const qoStr&) {
  return clearItems();
}

bool suWsInstMember::clearItems() {
  return items.clear();
}

bool suWsInstMember::reset() {
  rightsText.clear();
  contactText.clear();
  number = 10;
  waveDisplay = true;
  flag2 = false;
  for (int32_t& value : ints) value = 0;
  return true;
}

bool suWsInstMember::setFormat(double, int, int) {
  return true;
}

bool suWsInstMember::setSamples(const double* values, int32_t count) {
  return samples.assignFrom(values, count);
}
