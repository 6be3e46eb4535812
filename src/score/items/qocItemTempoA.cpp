/*
 * Keeps a text, a switch and a relative tempo change, and offers them through panel rows, numbered
 * parameters, text keys and a binary record. Parameter 1 carries the text, while parameter 2
 * carries both the switch and the change, each through its own pair of accessors. Changes arriving
 * by parameter or key are limited to the row's range, whereas a record's value is taken unaltered.
 * Drawing uses the text alone.
 */
#include "qocItemTempoA.h"

#include <new>

#include "imgData.h"
#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "qocItemParamList.h"
#include "qocPropSlider.h"
#include "qocPropText.h"

// Ours: the mark's checks have no numbers of their own.
static const int kTempoACloneFailed = 1;
static const int kTempoARecordPastEnd = 2;
static const int kTempoAFieldAllocFailed = 3;

static const int kTempoAFirstLetter = 94;
static const int kTempoAFirstDigit = 150;

// The row's range; the record's 16 bits hold every change in it.
static const int kTempoALeast = -100;
static const int kTempoAMost = 100;

// Clamps to the nearest limit: 250 becomes 100, -130 becomes -100, and 40 stays 40.
static int tempoAWithin(int value) {
  if (value < kTempoALeast) return kTempoALeast;
  if (value > kTempoAMost) return kTempoAMost;
  return value;
}

qocItemTempoA::qocItemTempoA() : enabled(1), tempoChange(0) {
  typeCode = 9;
}

qocItemTempoA::~qocItemTempoA() {}

bool qocItemTempoA::copyFrom(const qocItem& source) {
  qocItem::copyFrom(source);
  // For a source of another kind the cast gives null, and only the base fields are taken over.
  const qocItemTempoA* from = dynamic_cast<const qocItemTempoA*>(&source);
  if (!from) return true;
  text = from->text;
  enabled = from->enabled;
  tempoChange = from->tempoChange;
  return true;
}

qocItem* qocItemTempoA::clone() const {
  qocItemTempoA* copy = new (std::nothrow) qocItemTempoA();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemTempoA", kTempoACloneFailed);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

int qocItemTempoA::placementGroup() const {
  return 9;
}

bool qocItemTempoA::isFreeIncompatible() const {
  return true;
}

bool qocItemTempoA::onConductorPart() const {
  return true;
}

bool qocItemTempoA::isTempoMark() const {
  return true;
}

int qocItemTempoA::draw(imgData& drawing, int x, int y, qocDrawFontBase* font) {
  drawing.clear();
  drawing.addLetters(x, y, text, font, kTempoAFirstLetter, kTempoAFirstDigit, 1, 11);
  return 0;
}

qocPropField* qocItemTempoA::makePropertyField(qocItemParamList& panel, int& nextId, int number) {
  qocPropField* field = nullptr;
  if (number == 1) {
    field = new (std::nothrow) qocPropText(&panel, nextId, this, 1, qoStr("ﾃｷｽﾄ"));
  } else if (number == 2) {
    // The slider gets the same limits that setParam clamps to, so a position chosen on it is
    // stored unchanged.
    field = new (std::nothrow) qocPropSlider(&panel, nextId, this, 2, qoStr("ﾃﾝﾎﾟ変化"), kTempoALeast, kTempoAMost);
  } else {
    return nullptr;
  }
  // Unknown numbers have already returned above, so a null here means a failed allocation and only
  // that is logged.
  if (!field) traceLog("E:%s:%d\n", "qocItemTempoA", kTempoAFieldAllocFailed);
  return field;
}

int qocItemTempoA::propertyGroup(int number) const {
  if (number == 1) return 1;
  if (number == 2) return 14;
  return 0;
}

bool qocItemTempoA::listGroupedProperties(qoPtrList<int>& numbers) const {
  numbers.append(1);
  numbers.append(2);
  return true;
}

bool qocItemTempoA::listProperties(qoPtrList<int>& numbers) const {
  // Row 2 is left out here, although listGroupedProperties gives both rows.
  numbers.append(1);
  return true;
}

bool qocItemTempoA::setParamSwitch(int number, unsigned char on) {
  // The switch is stored apart from the change, so turning it off keeps tempoChange for when it is
  // turned on again.
  if (number == 2) enabled = on;
  return true;
}

unsigned char qocItemTempoA::paramSwitch(int number) const {
  return number == 2 ? enabled : 0;
}

bool qocItemTempoA::setParam(int number, int value) {
  if (number == 2) tempoChange = tempoAWithin(value);
  return true;
}

int qocItemTempoA::param(int number) const {
  return number == 2 ? tempoChange : 0;
}

bool qocItemTempoA::setParamText(int number, qoStr value) {
  if (number == 1) text = value;
  return true;
}

qoStr qocItemTempoA::paramText(int number) const {
  return number == 1 ? text : qoStr("");
}

bool qocItemTempoA::writeBinary(qoByteBuffer& out) const {
  out.appendUInt8(0);
  // At most 255 bytes of the text: the length is one byte.
  out.appendShortString(text);
  out.appendInt8((signed char)enabled);
  // Two bytes are enough, since setParam limits the change to -100..100 and readBinary takes it
  // from a 16-bit value.
  out.appendInt16(tempoChange);
  return !out.failure();
}

bool qocItemTempoA::readBinary(qoMemReader& in) {
  in.readUInt8();  // the version: every version has the same record
  // The fields are read into locals in the order writeBinary stores them. The failure flag is
  // tested once after the last read, and the members are assigned only then, so a short record
  // cannot leave the mark half changed.
  qoStr storedText = in.readShortString();
  unsigned char storedEnabled = in.readUInt8();
  int storedChange = in.readInt16();
  if (in.failed) {
    traceLog("E:%s:%d\n", "qocItemTempoA", kTempoARecordPastEnd);
    return false;
  }
  text = storedText;
  enabled = storedEnabled;
  // Not clamped: a stored 300 stays 300 until setParam next sets the change.
  tempoChange = storedChange;
  return true;
}

bool qocItemTempoA::setProperty(qoStr key, qoStr value) {
  // Goes through setParam to get its clamping, so "150" is stored as 100.
  if (key == "tempo") return setParam(2, value.toInt());
  if (key == "text") {
    // Only this key replaces an empty value; setParamText stores an empty text as given.
    text = value.length() > 0 ? value : qoStr("tempo");
    return true;
  }
  return qocItem::setProperty(key, value);
}

qoStr qocItemTempoA::getProperty(qoStr key) const {
  if (key == "text") return text;
  return qocItem::getProperty(key);
}
