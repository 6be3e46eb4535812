/*
 * Holds the settings of a pedal mark: a text, and four numbered parameters that each pair a switch
 * with a value. The panel asks for a slider by number, then reads and writes through the same
 * number in param, setParam, paramSwitch and setParamSwitch. The row table ties these together by
 * giving each number its label and range. The text is reached by key instead, and the record
 * carries the text and all four pairs.
 */
#include "qocItemPed.h"

#include <new>

#include "imgData.h"
#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "qocPropSlider.h"
#include "qocRowRange.h"

// Error numbers of this class (ours).
static const int kPedCloneFailed = 1;
static const int kPedFieldFailed = 2;
static const int kPedRecordShort = 3;

static const int kPedGlyph = 216;

namespace {

// The slider rows 1..4 and the ranges their values are held to.
struct PedRow {
  const char* label;
  int minimum, maximum;
};

// The order is the parameter numbering, entry 0 being parameter 1, so it must agree with the cases
// of the four parameter methods. Number 2, for example, takes the second entry and stores
// startOffset. Moving a row alone would put a label and range on the wrong field.
const PedRow kPedRows[4] = {
    {"ﾎｰﾙﾄﾞ", 0, 127},
    {"開始時刻", -256, 256},
    {"終了時刻", -256, 256},
    {"ゆらぎ(時刻)", 0, 100},
};

// Null doubles as the test for an unknown number, in makePropertyField and setParam.
const PedRow* pedRow(int number) {
  return number >= 1 && number <= 4 ? &kPedRows[number - 1] : nullptr;
}

}  // namespace

qocItemPed::qocItemPed()
    : holdSwitch(1),
      hold(127),
      timingJitterSwitch(0),
      timingJitter(0),
      startSwitch(0),
      startOffset(0),
      endSwitch(0),
      endOffset(0) {
  typeCode = 33;
}

qocItemPed::~qocItemPed() {}

bool qocItemPed::copyFrom(const qocItem& source) {
  qocItem::copyFrom(source);
  const qocItemPed* other = dynamic_cast<const qocItemPed*>(&source);
  // A source of another type passes on only its base fields; the pedal fields here stay as they
  // were.
  if (!other) return true;
  text = other->text;
  holdSwitch = other->holdSwitch;
  hold = other->hold;
  timingJitterSwitch = other->timingJitterSwitch;
  timingJitter = other->timingJitter;
  startSwitch = other->startSwitch;
  startOffset = other->startOffset;
  endSwitch = other->endSwitch;
  endOffset = other->endOffset;
  return true;
}

qocItem* qocItemPed::clone() const {
  // The plain new would throw; this form gives null, which is logged and returned to the caller.
  qocItemPed* copy = new (std::nothrow) qocItemPed();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemPed", kPedCloneFailed);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

int qocItemPed::placementGroup() const {
  return 9;
}

int qocItemPed::side() const {
  return startRow <= 0 ? -1 : 1;
}

bool qocItemPed::isFreeIncompatible() const {
  return true;
}

int qocItemPed::draw(imgData& drawing, int x, int y, qocDrawFontBase* font) {
  // Cleared first, so that the drawing holds this mark alone.
  drawing.clear();
  drawing.addGlyph(x, y, font, kPedGlyph, 1, 4, 0);
  return 0;
}

qocPropField* qocItemPed::makePropertyField(qocItemParamList& panel, int& nextId, int number) {
  const PedRow* row = pedRow(number);
  if (!row) return nullptr;
  qocPropField* field = new (std::nothrow)
      qocPropSlider(&panel, nextId, this, number, qoStr(row->label), row->minimum, row->maximum);
  if (!field) traceLog("E:%s:%d\n", "qocItemPed", kPedFieldFailed);
  return field;
}

int qocItemPed::propertyGroup(int number) const {
  switch (number) {
    case 1: return 13;
    case 2:
    case 3: return 3;
    case 4: return 14;
  }
  return 0;
}

bool qocItemPed::listGroupedProperties(qoPtrList<int>& numbers) const {
  for (int number = 1; number <= 4; ++number) numbers.append(number);
  return true;
}

// Sets only the switch. The value beside it is untouched, so switching off and on again brings
// back the same number.
bool qocItemPed::setParamSwitch(int number, unsigned char on) {
  switch (number) {
    case 1: holdSwitch = (signed char)on; break;
    case 2: startSwitch = (signed char)on; break;
    case 3: endSwitch = (signed char)on; break;
    case 4: timingJitterSwitch = (signed char)on; break;
  }
  return true;
}

unsigned char qocItemPed::paramSwitch(int number) const {
  switch (number) {
    case 1: return (unsigned char)holdSwitch;
    case 2: return (unsigned char)startSwitch;
    case 3: return (unsigned char)endSwitch;
    case 4: return (unsigned char)timingJitterSwitch;
  }
  return 0;
}

bool qocItemPed::setParam(int number, int value) {
  const PedRow* row = pedRow(number);
  if (!row) return true;
  // The range is applied before the narrowing casts below. A jitter of 300 becomes 100 here; cast
  // directly to a signed byte it would wrap to 44. It also keeps hold at 127 or less, which fits
  // its single signed byte in the record.
  int held = qocRowRange(row->minimum, row->maximum).clamp(value);
  switch (number) {
    case 1: hold = held; break;
    case 2: startOffset = (short)held; break;
    case 3: endOffset = (short)held; break;
    case 4: timingJitter = (signed char)held; break;
  }
  return true;
}

int qocItemPed::param(int number) const {
  switch (number) {
    case 1: return hold;
    case 2: return startOffset;
    case 3: return endOffset;
    case 4: return timingJitter;
  }
  return 0;
}

// The order and widths must match readBinary step for step, since the record carries no field
// names.
bool qocItemPed::writeBinary(qoByteBuffer& out) const {
  out.appendUInt8(0);
  out.appendShortString(text);
  out.appendInt8(holdSwitch);
  out.appendInt8(hold);
  out.appendInt8(timingJitterSwitch);
  out.appendInt8(timingJitter);
  out.appendInt8(startSwitch);
  out.appendInt16(startOffset);
  out.appendInt8(endSwitch);
  out.appendInt16(endOffset);
  return !out.failure();
}

bool qocItemPed::readBinary(qoMemReader& in) {
  // The version is not examined: every record has this one form.
  in.readUInt8();
  // Everything goes into locals first, so a record that breaks off halfway cannot leave the item
  // with a mix of old and new fields.
  qoStr storedText = in.readShortString();
  signed char storedHoldSwitch = (signed char)in.readUInt8();
  signed char storedHold = (signed char)in.readUInt8();
  signed char storedJitterSwitch = (signed char)in.readUInt8();
  signed char storedJitter = (signed char)in.readUInt8();
  signed char storedStartSwitch = (signed char)in.readUInt8();
  short storedStart = in.readInt16();
  signed char storedEndSwitch = (signed char)in.readUInt8();
  short storedEnd = in.readInt16();
  // One check after the last read covers the whole record; only past it are the fields assigned.
  if (in.failed) {
    traceLog("E:%s:%d\n", "qocItemPed", kPedRecordShort);
    return false;
  }
  text = storedText;
  holdSwitch = storedHoldSwitch;
  hold = storedHold;
  timingJitterSwitch = storedJitterSwitch;
  timingJitter = storedJitter;
  startSwitch = storedStartSwitch;
  startOffset = storedStart;
  endSwitch = storedEndSwitch;
  endOffset = storedEnd;
  return true;
}

bool qocItemPed::setProperty(qoStr key, qoStr value) {
  if (key == "text") {
    text = value;
    return true;
  }
  return qocItem::setProperty(key, value);
}

qoStr qocItemPed::getProperty(qoStr key) const {
  if (key == "text") return text;
  return qocItem::getProperty(key);
}
