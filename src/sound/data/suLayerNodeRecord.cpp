/*
 * Holds the plain values of one layer node, with defaults that make a usable 440.0 Hz entry (440.0
 * x 1.0), and copies them.
 */
#include "suLayerNodeRecord.h"

#include <new>

#include "qoTrace.h"

suLayerNodeRecord::suLayerNodeRecord()
    : flag(1), baseFrequency(440.0), ratio(1.0), level(1.0), width(10.0), offset(0), kind(2) {}

suLayerNodeRecord::~suLayerNodeRecord() {}

// Fields are copied one by one and clone relies on this, so a new field must be added here too.
bool suLayerNodeRecord::copyFrom(const suLayerNodeRecord& other) {
  flag = other.flag;
  baseFrequency = other.baseFrequency;
  ratio = other.ratio;
  level = other.level;
  width = other.width;
  offset = other.offset;
  name = other.name;
  kind = other.kind;
  return true;
}

suLayerNodeRecord* suLayerNodeRecord::clone() const {
  suLayerNodeRecord* copy = new (std::nothrow) suLayerNodeRecord();
  if (!copy) {
    traceLog("E:%s:%d\n", "suLayerNodeRecord", __LINE__);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

double suLayerNodeRecord::frequency() const { return baseFrequency * ratio; }
