/*
 * Carries a start value, an end value and a curve rate for one performance kind, with a switch,
 * and moves them to and from a stored record. The setters limit start and end by the paramKind
 * held at that moment, so the kind has to be in place before values are set, and changing it later
 * does not limit them again. readBinary fills the ramp without going through the setters.
 */
#include "qocItemOutRamp.h"

#include <new>

#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "qocOutputValueLimit.h"
#include "qofCodec.h"

// Log numbers of this class (ours).
static const int kOutRampCloneFailed = 1;
static const int kOutRampRecordShort = 2;

// The curve field's range; the rate is stored in one signed byte.
static const int kOutRampRateLimit = 100;

qocItemOutRamp::qocItemOutRamp() : paramKind(0), valueSwitch(1) {
  typeCode = 26;
}

qocItemOutRamp::~qocItemOutRamp() {}

bool qocItemOutRamp::copyFrom(const qocItem& source) {
  qocItem::copyFrom(source);
  // Another class of source gives only its base fields; kind, switch and ramp then stay as they
  // are.
  const qocItemOutRamp* from = dynamic_cast<const qocItemOutRamp*>(&source);
  if (!from) return true;
  paramKind = from->paramKind;
  valueSwitch = from->valueSwitch;
  ramp.copyFrom(from->ramp);
  return true;
}

qocItem* qocItemOutRamp::clone() const {
  qocItemOutRamp* copy = new (std::nothrow) qocItemOutRamp();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemOutRamp", kOutRampCloneFailed);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

int qocItemOutRamp::placementGroup() const {
  return 9;
}

bool qocItemOutRamp::writeBinary(qoByteBuffer& out) const {
  qofCodec codec;
  out.appendUInt8(0);
  out.appendUInt16((unsigned int)codec.encode49(paramKind));
  out.appendUInt8(valueSwitch);
  out.appendInt16(ramp.start);
  out.appendInt16(ramp.end);
  out.appendInt8(ramp.rate);
  return !out.failure();
}

bool qocItemOutRamp::readBinary(qoMemReader& in) {
  qofCodec codec;
  in.readUInt8();  // every version has the same record
  int storedKind = in.readUInt16();
  unsigned char storedSwitch = in.readUInt8();
  int16_t storedStart = in.readInt16();
  int16_t storedEnd = in.readInt16();
  // The rate is written as a signed byte and read as an unsigned one; the cast restores the sign,
  // so -50, stored as 206, comes back as -50.
  int8_t storedRate = (int8_t)in.readUInt8();
  if (in.failed) {
    traceLog("E:%s:%d\n", "qocItemOutRamp", kOutRampRecordShort);
    return false;
  }
  paramKind = codec.decode49(storedKind);
  valueSwitch = storedSwitch;
  ramp.start = storedStart;
  ramp.end = storedEnd;
  ramp.rate = storedRate;
  return true;
}

int qocItemOutRamp::paramKindOf() const {
  return paramKind;
}

bool qocItemOutRamp::setValueSwitch(unsigned char on) {
  valueSwitch = on;
  return true;
}

unsigned char qocItemOutRamp::valueSwitchOf() const {
  return valueSwitch;
}

bool qocItemOutRamp::setOutputValue(int value) {
  // Limiting has to come before the cast: for a kind without a range, 40000 cast directly would
  // wrap to -25536.
  return ramp.setBoth((int16_t)qocOutputValueLimit::keep(paramKind, value));
}

int qocItemOutRamp::outputValue() const {
  return ramp.endValue();
}

bool qocItemOutRamp::setOutputPart(int part, int value) {
  if (part == 3 || part == 4) {
    ramp.set(part, qocOutputValueLimit::keep(paramKind, value));
  } else if (part == 5) {
    // The rate's limits do not depend on the kind: 150 becomes 100 and -130 becomes -100. Both
    // ends fit the signed byte that writeBinary gives the rate.
    if (value < -kOutRampRateLimit) value = -kOutRampRateLimit;
    if (value > kOutRampRateLimit) value = kOutRampRateLimit;
    ramp.set(5, value);
  }
  return true;
}

int qocItemOutRamp::outputPart(int part) const {
  return ramp.get(part);
}
