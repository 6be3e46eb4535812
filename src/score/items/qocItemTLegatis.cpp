#include "qocItemTLegatis.h"

#include <new>

#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qoNumeric.h"
#include "qoTrace.h"
#include "qocPropSlider.h"

// Error numbers of this class (ours).
static const int kTLegatisCloneFailed = 1;
static const int kTLegatisFieldFailed = 2;
static const int kTLegatisRecordShort = 3;
static const int kTLegatisMax = 256;

qocItemTLegatis::qocItemTLegatis() : overlapSwitch(1), overlap(128) {
  typeCode = 38;
}

qocItemTLegatis::~qocItemTLegatis() {}

bool qocItemTLegatis::copyFrom(const qocItem& source) {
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

qocPropField* qocItemTLegatis::makePropertyField(qocItemParamList& panel, int& nextId, int number) {
  if (number != 3) return makeTextField(panel, nextId, number, "qocItemTLegatis");
  qocPropField* field =
      new (std::nothrow) qocPropSlider(&panel, nextId, this, 3, qoStr("次に重なる長さ"), 0, kTLegatisMax);
  if (!field) traceLog("E:%s:%d\n", "qocItemTLegatis", kTLegatisFieldFailed);
  return field;
}

int qocItemTLegatis::propertyGroup(int number) const {
  if (number == 3) return 3;
  return qocItemText::propertyGroup(number);
}

bool qocItemTLegatis::listGroupedProperties(qoPtrList<int>& numbers) const {
  for (int number = 1; number <= 3; ++number) numbers.append(number);
  return true;
}

bool qocItemTLegatis::setParamSwitch(int number, unsigned char on) {
  if (number == 3) overlapSwitch = (signed char)on;
  return true;
}

unsigned char qocItemTLegatis::paramSwitch(int number) const {
  return number == 3 ? (unsigned char)overlapSwitch : 0;
}

bool qocItemTLegatis::setParam(int number, int value) {
  if (number == 3) overlap = (short)clampTo(value, 0, kTLegatisMax);
  else if (number == 2) return qocItemText::setParam(number, value);
  return true;
}

int qocItemTLegatis::param(int number) const {
  if (number == 3) return overlap;
  return qocItemText::param(number);
}

bool qocItemTLegatis::writeBinary(qoByteBuffer& out) const {
  out.appendUInt8(0);
  writeTextFields(out);
  out.appendInt8(overlapSwitch);
  out.appendInt16(overlap);
  return !out.failure();
}

bool qocItemTLegatis::readBinary(qoMemReader& in) {
  in.readUInt8();
  qoStr words;
  int letterStyle = 0;
  readTextFields(in, words, letterStyle);
  signed char storedSwitch = (signed char)in.readUInt8();
  short storedValue = in.readInt16();
  if (in.failed) {
    traceLog("E:%s:%d\n", "qocItemTLegatis", kTLegatisRecordShort);
    return false;
  }
  text = words;
  style = letterStyle;
  overlapSwitch = storedSwitch;
  overlap = storedValue;
  return true;
}

int qocItemTLegatis::levelB() const {
  return overlap;
}

bool qocItemTLegatis::flagB() const {
  return overlapSwitch != 0;
}
