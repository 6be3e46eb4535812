/*
 * Holds a gradual change whose meaning depends on a chosen performance kind, and ties the curve to
 * that kind. setParameterKind is the central step: it stores the kind and puts both curve values
 * at the kind's initial value, so curve values have to be set after the kind. The constructor,
 * setParam and the "prm" key go through it. Copying and reading assign the kind directly and call
 * it only when the kind is 0.
 */
#include "qocItemLongOut.h"

#include <new>

#include "imgData.h"
#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "qocDrawFontBase.h"
#include "qocDrawParams.h"
#include "qocGradualDraw.h"
#include "qocItemParamList.h"
#include "qocOutputItemFields.h"
#include "qocPerfParamTable.h"
#include "qocPropCheck.h"
#include "qocPropCurve.h"
#include "qofCodec.h"

// Ours: the item text gives the change no numbered checks.
static const int kLongOutCloneFailed = 1;
static const int kLongOutRecordPastEnd = 2;
static const int kLongOutFieldAllocFailed = 3;

static const int kLongOutVolume = 17;

// setParameterKind is virtual, but during construction the call reaches this class's version, even
// when a derived object is being built.
qocItemLongOut::qocItemLongOut() : qocItemGradual("text"), parameter(0) {
  typeCode = 63;
  // A change of no kind is what copying, reading and "prm" turn into a
  // volume change; a new item starts as one, so its record reads back as
  // itself.
  setParameterKind(kLongOutVolume);
}

qocItemLongOut::~qocItemLongOut() {}

bool qocItemLongOut::copyFrom(const qocItem& source) {
  qocItem::copyFrom(source);
  const qocItemLongOut* from = dynamic_cast<const qocItemLongOut*>(&source);
  if (!from) return true;
  text = from->text;
  addLen = from->addLen;
  curveOn = from->curveOn;
  curve.copyFrom(from->curve);
  // Assigned directly, because setParameterKind would overwrite the curve just copied. Only kind 0
  // takes that route, and then the source's start and end values are given up.
  parameter = from->parameter;
  if (parameter == 0) setParameterKind(kLongOutVolume);
  return true;
}

qocItem* qocItemLongOut::clone() const {
  qocItemLongOut* copy = new (std::nothrow) qocItemLongOut();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemLongOut", kLongOutCloneFailed);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

qocPropField* qocItemLongOut::makePropertyField(qocItemParamList& panel, int& nextId, int number) {
  qocPerfParamTable table;
  qocPropField* field = nullptr;
  switch (number) {
    case 1:
    case 2:
      field = qocOutputItemFields::makeTextOrKind(panel, nextId, this, number);
      break;
    case 3: {
      // Name, limits and initial value are looked up for the kind held at this moment, so the row
      // describes that kind. A kind without a name gets an empty row label.
      const char* name = table.name(parameter);
      field = new (std::nothrow) qocPropCurve(&panel, nextId, this, 3, qoStr(name ? name : ""),
                                              table.minimum(parameter), table.maximum(parameter),
                                              table.initial(parameter));
      break;
    }
    case 4:
      field = new (std::nothrow) qocPropCheck(&panel, nextId, this, 4, qoStr("最後の音符の長さを含めて演奏"), false);
      break;
    default:
      return nullptr;
  }
  if (!field) traceLog("E:%s:%d\n", "qocItemLongOut", kLongOutFieldAllocFailed);
  return field;
}

int qocItemLongOut::propertyGroup(int number) const {
  if (number == 1 || number == 2) return 1;
  if (number == 3 || number == 4) return 14;
  return 0;
}

bool qocItemLongOut::listGroupedProperties(qoPtrList<int>& numbers) const {
  for (int number = 1; number <= 4; ++number) numbers.append(number);
  return true;
}

bool qocItemLongOut::listProperties(qoPtrList<int>& numbers) const {
  numbers.append(1);
  numbers.append(2);
  return true;
}

bool qocItemLongOut::setParamSwitch(int number, unsigned char on) {
  if (number == 3) curveOn = on;
  return true;
}

unsigned char qocItemLongOut::paramSwitch(int number) const {
  return number == 3 ? curveOn : 0;
}

bool qocItemLongOut::setParam(int number, int value) {
  // Choosing a kind discards the start and end values, even when the same kind is chosen again: a
  // curve from 20 to 90 becomes flat at the kind's initial value.
  if (number == 2) setParameterKind(value);
  else if (number == 4) addLen = (unsigned char)value;
  return true;
}

int qocItemLongOut::param(int number) const {
  if (number == 2) return parameter;
  if (number == 4) return addLen;
  return 0;
}

bool qocItemLongOut::setParamPoint(int number, int index, int value) {
  if (number == 3) curve.set(index, value);
  return true;
}

int qocItemLongOut::paramPoint(int number, int index) const {
  return number == 3 ? curve.get(index) : 0;
}

bool qocItemLongOut::setParamText(int number, qoStr value) {
  if (number != 1) return true;
  text = value;
  if (text.length() == 0) text = "text";
  return true;
}

bool qocItemLongOut::writeBinary(qoByteBuffer& out) const {
  qofCodec codec;
  out.appendUInt8(1);
  out.appendShortString(text);
  // The record holds the codec's 16-bit code, not the kind number used in memory, so readBinary
  // has to decode it. The part after the label is 9 bytes: kind 2, curveOn 1, start 2, end 2, rate
  // 1 and addLen 1.
  out.appendUInt16((unsigned int)codec.encode49(parameter));
  out.appendInt8((signed char)curveOn);
  out.appendInt16(curve.start);
  out.appendInt16(curve.end);
  out.appendInt8(curve.rate);
  out.appendInt8((signed char)addLen);
  return !out.failure();
}

bool qocItemLongOut::readBinary(qoMemReader& in) {
  qofCodec codec;
  int version = in.readUInt8();
  qoStr storedText = in.readShortString();
  int storedKind = codec.decode49(in.readUInt16());
  unsigned char storedCurveOn = in.readUInt8();
  int16_t storedStart = in.readInt16();
  int16_t storedEnd = in.readInt16();
  int8_t storedRate = (int8_t)in.readUInt8();
  // Version 0 records stop at the rate, so addLen keeps the value the item already has.
  unsigned char storedAddLen = version >= 1 ? in.readUInt8() : addLen;
  if (in.failed) {
    traceLog("E:%s:%d\n", "qocItemLongOut", kLongOutRecordPastEnd);
    return false;
  }
  text = storedText;
  parameter = storedKind;
  curveOn = storedCurveOn;
  curve.start = storedStart;
  curve.end = storedEnd;
  curve.rate = storedRate;
  addLen = storedAddLen;
  // A kind the codec does not know reads as 0: the change becomes volume.
  if (parameter == 0) setParameterKind(kLongOutVolume);
  return true;
}

bool qocItemLongOut::setProperty(qoStr key, qoStr value) {
  if (key == "prm") {
    // This key resets both curve values, so it has to come before "num.s" and "num.e"; given after
    // them, it wipes out what they set.
    setParameterKind(qocOutputItemFields::kindByName(value, parameter, true));
  } else if (key == "num.s") {
    curve.set(3, value.toInt());
  } else if (key == "num.e") {
    curve.set(4, value.toInt());
  } else if (key == "num.c") {
    curve.set(5, value.toInt());
  } else if (key == "text") {
    text = value.length() > 0 ? value : qoStr("text");
  } else if (key == "add.len") {
    addLen = (unsigned char)value.toInt();
  } else {
    qocItem::setProperty(key, value);
  }
  return true;
}

bool qocItemLongOut::setParameterKind(int kind) {
  parameter = kind;
  // Start and end get the same number, so a newly chosen kind begins with a level curve until its
  // points are set.
  curve.setBoth((int16_t)qocPerfParamTable().initial(kind));
  return true;
}
