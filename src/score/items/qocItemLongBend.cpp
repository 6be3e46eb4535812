/*
 * Keeps the settings of a gradual pitch bend and moves them between property rows, numbered
 * parameters, a binary record and text keys. A row is built with the item and a parameter number,
 * and the same numbers select the field in the setters and getters. The label, curve, curve switch
 * and addLen are inherited, while range and reset belong to this class. A new field therefore has
 * to be added to copying, writing and reading alike.
 */
#include "qocItemLongBend.h"

#include <new>

#include "imgData.h"
#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "qocDrawFontBase.h"
#include "qocDrawParams.h"
#include "qocGradualDraw.h"
#include "qocItemParamList.h"
#include "qocPropCheck.h"
#include "qocPropCurve.h"
#include "qocPropSlider.h"
#include "qocPropText.h"

// Ours: the item text gives the change no numbered checks.
static const int kLongBendCloneFailed = 1;
static const int kLongBendRecordPastEnd = 2;
static const int kLongBendFieldAllocFailed = 3;

qocItemLongBend::qocItemLongBend() : qocItemGradual("BEND"), reset(0), rangeOn(0), range(2) {
  typeCode = 64;
}

qocItemLongBend::~qocItemLongBend() {}

bool qocItemLongBend::copyFrom(const qocItem& source) {
  // This calls qocItem's copy directly, so the inherited gradual fields are copied by hand below,
  // along with this class's own. A source of another type makes the cast null: only the base part
  // is taken, and the result is still true.
  qocItem::copyFrom(source);
  const qocItemLongBend* from = dynamic_cast<const qocItemLongBend*>(&source);
  if (!from) return true;
  text = from->text;
  addLen = from->addLen;
  reset = from->reset;
  curveOn = from->curveOn;
  curve.copyFrom(from->curve);
  rangeOn = from->rangeOn;
  range = from->range;
  return true;
}

qocItem* qocItemLongBend::clone() const {
  qocItemLongBend* copy = new (std::nothrow) qocItemLongBend();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemLongBend", kLongBendCloneFailed);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

qocPropField* qocItemLongBend::makePropertyField(qocItemParamList& panel, int& nextId, int number) {
  // Null comes back for two reasons: an unknown number, which returns early without a log line,
  // and a failed allocation, which is logged after the switch.
  qocPropField* field = nullptr;
  switch (number) {
    case 1:
      field = new (std::nothrow) qocPropText(&panel, nextId, this, 1, qoStr("ﾃｷｽﾄ"));
      break;
    case 2:
      field = new (std::nothrow) qocPropSlider(&panel, nextId, this, 2, qoStr("ﾍﾞﾝﾄﾞﾚﾝｼﾞ"), 0, 64);
      break;
    case 3:
      field = new (std::nothrow) qocPropCurve(&panel, nextId, this, 3, qoStr("ﾋﾟｯﾁﾍﾞﾝﾄﾞ"), -8191, 8191, 0);
      break;
    case 4:
      field = new (std::nothrow) qocPropCheck(&panel, nextId, this, 4, qoStr("最後の音符の長さを含めて演奏"), false);
      break;
    case 5:
      field = new (std::nothrow) qocPropCheck(&panel, nextId, this, 5, qoStr("ﾋﾟｯﾁﾍﾞﾝﾄﾞのﾘｾｯﾄを有効"), false);
      break;
    default:
      return nullptr;
  }
  if (!field) traceLog("E:%s:%d\n", "qocItemLongBend", kLongBendFieldAllocFailed);
  return field;
}

int qocItemLongBend::propertyGroup(int number) const {
  if (number == 1) return 1;
  if (number >= 2 && number <= 4) return 14;
  if (number == 5) return 15;
  return 0;
}

bool qocItemLongBend::listGroupedProperties(qoPtrList<int>& numbers) const {
  for (int number = 1; number <= 5; ++number) numbers.append(number);
  return true;
}

bool qocItemLongBend::listProperties(qoPtrList<int>& numbers) const {
  numbers.append(1);
  return true;
}

// Only the range and the curve have a switch beside their value. Rows 4 and 5 are check boxes
// whose state is the value itself, so they go through setParam and param.
bool qocItemLongBend::setParamSwitch(int number, unsigned char on) {
  if (number == 2) rangeOn = on;
  else if (number == 3) curveOn = on;
  return true;
}

unsigned char qocItemLongBend::paramSwitch(int number) const {
  if (number == 2) return rangeOn;
  if (number == 3) return curveOn;
  return 0;
}

bool qocItemLongBend::setParam(int number, int value) {
  if (number == 2) range = (unsigned char)value;
  else if (number == 4) addLen = (unsigned char)value;
  else if (number == 5) reset = (unsigned char)value;
  return true;
}

int qocItemLongBend::param(int number) const {
  if (number == 2) return range;
  if (number == 4) return addLen;
  if (number == 5) return reset;
  return 0;
}

bool qocItemLongBend::setParamPoint(int number, int index, int value) {
  if (number == 3) curve.set(index, value);
  return true;
}

int qocItemLongBend::paramPoint(int number, int index) const {
  return number == 3 ? curve.get(index) : 0;
}

bool qocItemLongBend::setParamText(int number, qoStr value) {
  if (number != 1) return true;
  text = value;
  if (text.length() == 0) text = "BEND";
  return true;
}

bool qocItemLongBend::writeBinary(qoByteBuffer& out) const {
  // Order and widths must match readBinary. After the label come 10 bytes: reset 1, curveOn 1,
  // start 2, end 2, rate 1, rangeOn 1, range 1 and addLen 1.
  out.appendUInt8(1);
  out.appendShortString(text);
  out.appendInt8((signed char)reset);
  out.appendInt8((signed char)curveOn);
  out.appendInt16(curve.start);
  out.appendInt16(curve.end);
  out.appendInt8(curve.rate);
  out.appendInt8((signed char)rangeOn);
  out.appendInt8((signed char)range);
  out.appendInt8((signed char)addLen);
  return !out.failure();
}

bool qocItemLongBend::readBinary(qoMemReader& in) {
  int version = in.readUInt8();
  qoStr storedText = in.readShortString();
  unsigned char storedReset = in.readUInt8();
  unsigned char storedCurveOn = in.readUInt8();
  int16_t storedStart = in.readInt16();
  int16_t storedEnd = in.readInt16();
  int8_t storedRate = (int8_t)in.readUInt8();
  unsigned char storedRangeOn = in.readUInt8();
  unsigned char storedRange = in.readUInt8();
  // A version 0 record ends before this byte, with 9 bytes after the label, so addLen keeps its
  // current value. Reading the byte regardless would run into whatever follows.
  unsigned char storedAddLen = version >= 1 ? in.readUInt8() : addLen;
  // One test covers all the reads, and it stands before the first member is assigned, so a short
  // record cannot leave the item half changed.
  if (in.failed) {
    traceLog("E:%s:%d\n", "qocItemLongBend", kLongBendRecordPastEnd);
    return false;
  }
  text = storedText;
  reset = storedReset;
  curveOn = storedCurveOn;
  curve.start = storedStart;
  curve.end = storedEnd;
  curve.rate = storedRate;
  rangeOn = storedRangeOn;
  range = storedRange;
  addLen = storedAddLen;
  return true;
}

bool qocItemLongBend::setProperty(qoStr key, qoStr value) {
  // The indices 3, 4 and 5 are the curve's point numbers for start, end and rate, as in
  // setParamPoint. They are unrelated to the parameter numbers 3 to 5.
  if (key == "num.s") curve.set(3, value.toInt());
  else if (key == "num.e") curve.set(4, value.toInt());
  else if (key == "num.c") curve.set(5, value.toInt());
  // "text", as the controller change has it, not the bend's own "BEND".
  else if (key == "text") text = value.length() > 0 ? value : qoStr("text");
  else if (key == "add.len") addLen = (unsigned char)value.toInt();
  else qocItem::setProperty(key, value);
  return true;
}

