/*
 * Keeps a number and its name together; clone fills a default-built object through copyFrom, so a
 * field added to copyFrom reaches clones as well.
 */
#include "suNamedValue.h"

#include <new>

#include "qoTrace.h"

suNamedValue::suNamedValue() : value(0) {}

suNamedValue::suNamedValue(int32_t value, qoStr name) : value(value), name(name) {}

suNamedValue::~suNamedValue() {}

bool suNamedValue::copyFrom(const suNamedValue& other) {
  value = other.value;
  name = other.name;
  return true;
}

suNamedValue* suNamedValue::clone() const {
  suNamedValue* copy = new (std::nothrow) suNamedValue();
  if (!copy) {
    traceLog("E:%s:%d\n", "suNamedValue", __LINE__);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
