/*
 * Keeps the number of bars per line and converts it between the panel's text row, the keys, the
 * record and the marker's label. Parameter and key changes end in setParam, which limits the
 * count, while readBinary and copyFrom assign it directly. Typed text has a narrower range than
 * the other routes, because 0 means automatic.
 */
#include "qocItemPrUnits.h"

#include <new>

#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "qocItemParamList.h"
#include "qocPropText.h"

// Ours: the control's checks have no numbers of their own.
static const int kPrUnitsCloneFailed = 1;
static const int kPrUnitsRecordPastEnd = 2;
static const int kPrUnitsFieldAllocFailed = 3;

// The row's range; the record's 16 bits hold every count in it.
static const int kPrUnitsMost = 99;

// Both limits are included, and least must not exceed most.
static int prUnitsWithin(int value, int least, int most) {
  if (value < least) return least;
  if (value > most) return most;
  return value;
}

qocItemPrUnits::qocItemPrUnits() : barCount(0) {
  typeCode = 3;
}

qocItemPrUnits::~qocItemPrUnits() {}

bool qocItemPrUnits::copyFrom(const qocItem& source) {
  qocItem::copyFrom(source);
  const qocItemPrUnits* from = dynamic_cast<const qocItemPrUnits*>(&source);
  if (from) barCount = from->barCount;
  return true;
}

qocItem* qocItemPrUnits::clone() const {
  qocItemPrUnits* copy = new (std::nothrow) qocItemPrUnits();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemPrUnits", kPrUnitsCloneFailed);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

qocPropField* qocItemPrUnits::makePropertyField(qocItemParamList& panel, int& nextId, int number) {
  if (number != 1) return nullptr;
  qocPropText* field = new (std::nothrow) qocPropText(&panel, nextId, this, 1, qoStr("小節数"));
  if (!field) {
    traceLog("E:%s:%d\n", "qocItemPrUnits", kPrUnitsFieldAllocFailed);
    return nullptr;
  }
  field->setCellWidth(40);
  return field;
}

bool qocItemPrUnits::setParam(int number, int value) {
  // A value of 150 is kept as 99 and -3 as 0, which turns the count back to automatic.
  if (number == 1) barCount = prUnitsWithin(value, 0, kPrUnitsMost);
  return true;
}

int qocItemPrUnits::param(int number) const {
  return number == 1 ? barCount : 0;
}

bool qocItemPrUnits::setParamText(int number, qoStr text) {
  if (number != 1) return true;
  // The lower limit is 1, so typing "0" gives 1 and "250" gives 99. Automatic is therefore not
  // reached by typing; the "auto" key and setParam with 0 do that.
  return setParam(1, prUnitsWithin(text.toInt(), 1, kPrUnitsMost));
}

qoStr qocItemPrUnits::paramText(int number) const {
  if (number == 1) return strFormat("%d", barCount);
  return qoStr("");
}

bool qocItemPrUnits::writeBinary(qoByteBuffer& out) const {
  out.appendUInt8(0);
  // A count from setParam is 0..99, so the cast to unsigned loses nothing.
  out.appendUInt16((unsigned int)barCount);
  return !out.failure();
}

bool qocItemPrUnits::readBinary(qoMemReader& in) {
  in.readUInt8();  // the version: every version has the same record
  int storedCount = in.readUInt16();
  if (in.failed) {
    traceLog("E:%s:%d\n", "qocItemPrUnits", kPrUnitsRecordPastEnd);
    return false;
  }
  // Assigned without the 0..99 limit, so a stored 500 stays 500 and is written back the same.
  barCount = storedCount;
  return true;
}

bool qocItemPrUnits::setProperty(qoStr key, qoStr value) {
  // Any value given with the key is ignored.
  if (key == "auto") return setParam(1, 0);
  if (key == "cnt") return setParam(1, value.toInt());
  return qocItem::setProperty(key, value);
}

qoStr qocItemPrUnits::getProperty(qoStr key) const {
  if (key == "cnt") return strFormat("%d", barCount);
  return qocItem::getProperty(key);
}

int qocItemPrUnits::markerGlyph() const {
  return 345;
}

qoStr qocItemPrUnits::markerLabel() const {
  // The empty text makes the base's draw leave out the label.
  return barCount != 0 ? strFormat("%d", barCount) : qoStr("");
}
