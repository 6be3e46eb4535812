/*
 * Identifies one channel of a module as a value that can be copied and compared. The name alone
 * decides whether a reference is set, because port 0 and channel 0 are real choices.
 */
#include "qocModuleInstRef.h"

#include <new>

qocModuleInstRef::qocModuleInstRef() : port(0), channel(0) {
  reset();
}

qocModuleInstRef::~qocModuleInstRef() {}

bool qocModuleInstRef::reset() {
  name.clear();
  port = 0;
  channel = 0;
  return true;
}

bool qocModuleInstRef::assign(const qocModuleInstRef& other) {
  name = other.name;
  port = other.port;
  channel = other.channel;
  return true;
}

qocModuleInstRef* qocModuleInstRef::clone() const {
  qocModuleInstRef* copy = new (std::nothrow) qocModuleInstRef();
  if (copy) copy->assign(*this);
  return copy;
}

bool qocModuleInstRef::equals(const qocModuleInstRef& other) const {
  if (name != other.name) return false;
  return port == other.port && channel == other.channel;
}

bool qocModuleInstRef::isSet() const {
  return name.length() > 0;
}
