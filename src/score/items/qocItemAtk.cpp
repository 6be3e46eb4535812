/*
 * Holds a grace note's written length and playback offsets as eight signed bytes, and gives the
 * editor panel, the text keys and the binary record access to them. Panel values and keys meet in
 * setParam, which clamps the ranged values before they are narrowed to a byte. The record reader
 * bypasses setParam and stores the bytes as they come. The length then decides both the glyph that
 * draw picks and the time that durationTicks returns. A new field has to be added to the
 * constructor, copyFrom, writeBinary and readBinary together.
 */
#include "qocItemAtk.h"

#include <new>

#include "imgData.h"
#include "qoByteBuffer.h"
#include "qoCellKinds.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "qocPropCheck.h"
#include "qocPropChoice.h"
#include "qocPropSlider.h"
#include "qocRowRange.h"

// Error numbers of this class (ours).
static const int kAtkCloneFailed = 1;
static const int kAtkFieldFailed = 2;
static const int kAtkRecordShort = 3;
static const int kAtkNoLength = 4;

static const int kAtkShortGlyph = 218;

// The ranges of the slider rows.
static const qocRowRange kAtkShiftRange(0, 100);
// The length is stored in a signed byte: set past it, its low byte would
// read back as another note value (200 as -56).
static const qocRowRange kAtkLengthRange(0, 127);
static const qocRowRange kAtkVelocityRange(-127, 127);

qocItemAtk::qocItemAtk()
    : length(32),
      isShort(0),
      shiftSwitch(0),
      shift(0),
      velocitySwitch(1),
      velocity(-25),
      offVelocitySwitch(0),
      offVelocity(0) {
  typeCode = 31;
}

qocItemAtk::~qocItemAtk() {}

bool qocItemAtk::copyFrom(const qocItem& source) {
  qocItem::copyFrom(source);
  const qocItemAtk* other = dynamic_cast<const qocItemAtk*>(&source);
  // The base part has been copied by now, so a source of another type gives a partial copy that
  // still counts as success.
  if (!other) return true;
  length = other->length;
  isShort = other->isShort;
  shiftSwitch = other->shiftSwitch;
  shift = other->shift;
  velocitySwitch = other->velocitySwitch;
  velocity = other->velocity;
  offVelocitySwitch = other->offVelocitySwitch;
  offVelocity = other->offVelocity;
  return true;
}

qocItem* qocItemAtk::clone() const {
  qocItemAtk* copy = new (std::nothrow) qocItemAtk();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemAtk", kAtkCloneFailed);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

bool qocItemAtk::isStandalone() const {
  return false;
}

bool qocItemAtk::isFreeIncompatible() const {
  return true;
}

int qocItemAtk::draw(imgData& drawing, int, int, qocDrawFontBase* font) {
  drawing.clear();
  int code = 0;
  // The short form wins over the length: a short item of length 8 draws glyph 218, not 220. Its
  // length is kept and still sets the duration.
  if (isShort) {
    code = kAtkShortGlyph;
  } else {
    switch (length) {
      case 4: code = 219; break;
      case 8: code = 220; break;
      case 16: code = 221; break;
      case 32: code = 222; break;
      case 64: code = 223; break;
    }
  }
  // Code 0 means a length without a glyph, such as 2 or 12; the drawing then stays empty after the
  // clear above.
  if (code) drawing.addGlyph(0, 0, font, code, 4, 4, 0);
  return 0;
}

qocPropField* qocItemAtk::makePropertyField(qocItemParamList& panel, int& nextId, int number) {
  qocPropField* field = nullptr;
  qoCellChoice* choice = nullptr;
  switch (number) {
    case 1:
      // The choice row comes back in two forms: the field through the last argument, and the cell
      // that takes the entries as the result. The cell can be null, so the entries are added only
      // when it exists, and the field is checked below with the others.
      choice = addChoiceField(panel, nextId, 1, "前打音の長さ", &field);
      if (choice) {
        // The first text of each entry is the length as a decimal number, the same values that
        // draw has glyphs for.
        choice->addEntry("4", "４分音符");
        choice->addEntry("8", "８分音符");
        choice->addEntry("16", "１６分音符");
        choice->addEntry("32", "３２分音符");
        choice->addEntry("64", "６４分音符");
      }
      break;
    case 2:
      field = new (std::nothrow) qocPropCheck(&panel, nextId, this, 2, qoStr("短前打音の表記"), false);
      break;
    case 3:
      field = new (std::nothrow) qocPropSlider(&panel, nextId, this, 3, qoStr("主音めり込み"),
                                               kAtkShiftRange.minimum, kAtkShiftRange.maximum);
      break;
    case 4:
      field = new (std::nothrow) qocPropSlider(&panel, nextId, this, 4, qoStr("ﾍﾞﾛｼﾃｨ"),
                                               kAtkVelocityRange.minimum, kAtkVelocityRange.maximum);
      break;
    case 5:
      field = new (std::nothrow) qocPropSlider(&panel, nextId, this, 5, qoStr("ｵﾌﾍﾞﾛｼﾃｨ"),
                                               kAtkVelocityRange.minimum, kAtkVelocityRange.maximum);
      break;
    // An unknown number returns at once, so that the log below reports only rows that should exist
    // but could not be made.
    default: return nullptr;
  }
  if (!field) traceLog("E:%s:%d\n", "qocItemAtk", kAtkFieldFailed);
  return field;
}

int qocItemAtk::propertyGroup(int number) const {
  if (number >= 1 && number <= 3) return 1;
  if (number == 4 || number == 5) return 2;
  return 0;
}

bool qocItemAtk::listGroupedProperties(qoPtrList<int>& numbers) const {
  for (int number = 1; number <= 5; ++number) numbers.append(number);
  return true;
}

bool qocItemAtk::listProperties(qoPtrList<int>& numbers) const {
  numbers.append(1);
  numbers.append(2);
  return true;
}

// Only the three playback values have a switch. Other numbers change nothing and still give true.
bool qocItemAtk::setParamSwitch(int number, unsigned char on) {
  switch (number) {
    case 3: shiftSwitch = (signed char)on; break;
    case 4: velocitySwitch = (signed char)on; break;
    case 5: offVelocitySwitch = (signed char)on; break;
  }
  return true;
}

unsigned char qocItemAtk::paramSwitch(int number) const {
  switch (number) {
    case 3: return (unsigned char)shiftSwitch;
    case 4: return (unsigned char)velocitySwitch;
    case 5: return (unsigned char)offVelocitySwitch;
  }
  return 0;
}

bool qocItemAtk::setParam(int number, int value) {
  switch (number) {
    // Clamping has to come before the cast: 200 is held to 127 here, and a shift of 150 becomes
    // 100 in the same way.
    case 1: length = (signed char)kAtkLengthRange.clamp(value); break;
    case 2: isShort = (signed char)value; break;
    case 3: shift = (signed char)kAtkShiftRange.clamp(value); break;
    case 4: velocity = (signed char)kAtkVelocityRange.clamp(value); break;
    case 5: offVelocity = (signed char)kAtkVelocityRange.clamp(value); break;
  }
  return true;
}

int qocItemAtk::param(int number) const {
  switch (number) {
    case 1: return length;
    case 2: return isShort;
    case 3: return shift;
    case 4: return velocity;
    case 5: return offVelocity;
  }
  return 0;
}

bool qocItemAtk::writeBinary(qoByteBuffer& out) const {
  // The version byte and the order of the eight fields below must match readBinary, which assigns
  // them by position.
  out.appendUInt8(0);
  out.appendInt8(length);
  out.appendInt8(isShort);
  out.appendInt8(shiftSwitch);
  out.appendInt8(shift);
  out.appendInt8(velocitySwitch);
  out.appendInt8(velocity);
  out.appendInt8(offVelocitySwitch);
  out.appendInt8(offVelocity);
  return !out.failure();
}

bool qocItemAtk::readBinary(qoMemReader& in) {
  // The version is not used, but its byte must be consumed or each field would take the value of
  // the one before it.
  in.readUInt8();
  signed char fields[8];
  for (signed char& field : fields) field = (signed char)in.readUInt8();
  // The fields are assigned only after all eight bytes have arrived, which keeps the old values
  // intact when the record is short.
  if (in.failed) {
    traceLog("E:%s:%d\n", "qocItemAtk", kAtkRecordShort);
    return false;
  }
  length = fields[0];
  isShort = fields[1];
  shiftSwitch = fields[2];
  shift = fields[3];
  velocitySwitch = fields[4];
  velocity = fields[5];
  offVelocitySwitch = fields[6];
  offVelocity = fields[7];
  return true;
}

bool qocItemAtk::setProperty(qoStr key, qoStr value) {
  if (key == "len") {
    setParam(1, value.toInt());
  } else if (key == "short") {
    // A bare "short" has an empty value and means 1, while "short=0" clears the flag.
    setParam(2, value.length() == 0 ? 1 : value.toInt());
  } else if (key == "shift") {
    setParam(3, value.toInt());
    // Giving a shift also turns it on: "shift=30" stores 30 and sets the switch, whereas setParam
    // alone leaves the switch as it is.
    shiftSwitch = 1;
  } else if (key == "base") {
    // These words are the two ends of the shift range. Another value leaves the shift and its
    // switch alone but still counts as handled.
    if (value == "atk") {
      shift = 0;
      shiftSwitch = 1;
    } else if (value == "note") {
      shift = 100;
      shiftSwitch = 1;
    }
  } else if (key == "velo") {
    // The velocity switch is not touched here: it is on from construction, and an item switched
    // off stays off.
    setParam(4, value.toInt());
  } else {
    return qocItem::setProperty(key, value);
  }
  return true;
}

qoStr qocItemAtk::getProperty(qoStr key) const {
  if (key == "len") return qoStr((int)length);
  if (key == "short") return qoStr((int)isShort);
  return qocItem::getProperty(key);
}

int qocItemAtk::durationTicks(int ticksPerQuarter) const {
  // At 480 ticks a quarter, the default length 32 gives 480 x 4 / 32 = 60 ticks.
  return wholeNoteTicks(ticksPerQuarter, 1, length, "qocItemAtk", kAtkNoLength);
}
