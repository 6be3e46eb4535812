/*
 * Carries a single value of one performance kind, with a switch, and moves them to and from a
 * stored record. setOutputValue limits the value by the paramKind held at that moment, so the kind
 * has to be set first; a later change of kind leaves the value as it was. copyFrom and readBinary
 * take the value over without limiting it.
 */
#include "qocItemOutValue.h"

#include <new>

#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "qocOutputValueLimit.h"
#include "qofCodec.h"

// Log numbers of this class (ours).
static const int kOutValueCloneFailed = 1;
static const int kOutValueRecordShort = 2;

qocItemOutValue::qocItemOutValue() : paramKind(0), valueSwitch(1), value(0) {
  typeCode = 25;
}

qocItemOutValue::~qocItemOutValue() {}

bool qocItemOutValue::copyFrom(const qocItem& source) {
  qocItem::copyFrom(source);
  const qocItemOutValue* from = dynamic_cast<const qocItemOutValue*>(&source);
  if (!from) return true;
  paramKind = from->paramKind;
  valueSwitch = from->valueSwitch;
  value = from->value;
  return true;
}

qocItem* qocItemOutValue::clone() const {
  qocItemOutValue* copy = new (std::nothrow) qocItemOutValue();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemOutValue", kOutValueCloneFailed);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

int qocItemOutValue::placementGroup() const {
  return 9;
}

bool qocItemOutValue::writeBinary(qoByteBuffer& out) const {
  qofCodec codec;
  out.appendUInt8(0);
  out.appendUInt16((unsigned int)codec.encode49(paramKind));
  out.appendUInt8(valueSwitch);
  out.appendInt16(value);
  return !out.failure();
}

bool qocItemOutValue::readBinary(qoMemReader& in) {
  qofCodec codec;
  in.readUInt8();  // every version has the same record
  int storedKind = in.readUInt16();
  unsigned char storedSwitch = in.readUInt8();
  // The fields are read in the order writeBinary appends them, into locals, so that a short record
  // can be refused below before the item has changed.
  int16_t storedValue = in.readInt16();
  if (in.failed) {
    traceLog("E:%s:%d\n", "qocItemOutValue", kOutValueRecordShort);
    return false;
  }
  paramKind = codec.decode49(storedKind);
  valueSwitch = storedSwitch;
  value = storedValue;
  return true;
}

int qocItemOutValue::paramKindOf() const {
  return paramKind;
}

bool qocItemOutValue::setValueSwitch(unsigned char on) {
  valueSwitch = on;
  return true;
}

unsigned char qocItemOutValue::valueSwitchOf() const {
  return valueSwitch;
}

bool qocItemOutValue::setOutputValue(int newValue) {
  value = qocOutputValueLimit::keep(paramKind, newValue);
  return true;
}

int qocItemOutValue::outputValue() const {
  return value;
}

// With one value to hold, each part number reaches the same field: setting part 3 and then part 4
// leaves the second value, and outputPart answers it for both.
bool qocItemOutValue::setOutputPart(int, int newValue) {
  return setOutputValue(newValue);
}

int qocItemOutValue::outputPart(int) const {
  return value;
}
