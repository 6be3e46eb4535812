/*
 * Holds a direction, a spread counted in 256th notes and a set of play curves with their switches.
 * Parameters 1 and 2 are handled directly, while 3 to 6 go through the kArpCurves table, which
 * finds the curve and switch belonging to a number and also copies, writes and applies them.
 * readBinary collects a whole record before changing the item, and durationTicks turns the spread
 * into ticks.
 */
#include "qocItemArp.h"

#include <new>

#include "imgData.h"
#include "qoByteBuffer.h"
#include "qoCellKinds.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "qocPropChoice.h"
#include "qocPlayCurves.h"
#include "qocPropCurve.h"
#include "qofCodec.h"

// Error numbers of this class (ours).
static const int kArpCloneFailed = 1;
static const int kArpFieldFailed = 2;
static const int kArpRecordShort = 3;
static const int kArpNoSpreadUnit = 4;  // never logged: the unit is fixed

// The spread counts 256th notes.
static const int kArpSpreadUnit = 256;

namespace {

// The play curves, parameters 3..6.
const qocPlayCurves<qocItemArp> kArpCurves(3);

}  // namespace

// Starts upward with a spread of 8, a 32nd note. Only the velocity curve is switched on;
// timingJitter gets its points here too, but its switch starts at 0.
qocItemArp::qocItemArp()
    : direction(-1),
      spread(8),
      velocitySwitch(1),
      offVelocitySwitch(0),
      velocityJitterSwitch(0),
      timingJitterSwitch(0) {
  typeCode = 30;
  velocity.set(4, -10);
  velocity.set(5, -20);
  timingJitter.set(4, 40);
  timingJitter.set(5, -20);
}

qocItemArp::~qocItemArp() {}

bool qocItemArp::copyFrom(const qocItem& source) {
  qocItem::copyFrom(source);
  const qocItemArp* other = dynamic_cast<const qocItemArp*>(&source);
  // With a source of another class there is nothing more to copy than the base fields, and that
  // still counts as success.
  if (!other) return true;
  direction = other->direction;
  spread = other->spread;
  kArpCurves.copy(*this, *other);
  return true;
}

qocItem* qocItemArp::clone() const {
  qocItemArp* copy = new (std::nothrow) qocItemArp();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemArp", kArpCloneFailed);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

bool qocItemArp::isStandalone() const {
  return false;
}

bool qocItemArp::isFreeIncompatible() const {
  return true;
}

int qocItemArp::draw(imgData& drawing, int x, int y, qocDrawFontBase* font) {
  drawing.clear();
  // Only -1 and 1 have a glyph; with another direction the drawing stays empty.
  if (direction == -1) drawing.addGlyph(x, y, font, 235, 4, 4, 0);
  else if (direction == 1) drawing.addGlyph(x, y, font, 236, 4, 4, 0);
  return 0;
}

qocPropField* qocItemArp::makePropertyField(qocItemParamList& panel, int& nextId, int number) {
  qocPropField* field = nullptr;
  qoCellChoice* choice = nullptr;
  // The table is asked first: a number with a row gets a curve field with that row's label and
  // limits, and only numbers without one go on to the choices below.
  const qocPlayCurves<qocItemArp>::Row* row = kArpCurves.row(number);
  if (row) {
    field = new (std::nothrow)
        qocPropCurve(&panel, nextId, this, number, qoStr(row->label), row->minimum, row->maximum, 0);
  } else if (number == 1) {
    // The call returns the cell to fill and hands the field itself back through the last argument.
    // The cell is checked before use, and the field is checked once for all branches at the end.
    choice = addChoiceField(panel, nextId, 1, "演奏方法", &field);
    if (choice) {
      choice->addEntry("-1", "上向き");
      choice->addEntry("1", "下向き");
    }
  } else if (number == 2) {
    choice = addChoiceField(panel, nextId, 2, "ずらし間隔", &field);
    if (choice) {
      // The keys are spreads in 256th notes, so 64 is a quarter note, 8 a 32nd and 1 a single
      // 256th. They must stay in step with kArpSpreadUnit, which durationTicks divides by.
      choice->addEntry("64", "４分音符");
      choice->addEntry("32", "８分音符");
      choice->addEntry("16", "１６分音符");
      choice->addEntry("8", "３２分音符");
      choice->addEntry("4", "６４分音符");
      choice->addEntry("2", "１２８分音符");
      choice->addEntry("1", "２５６分音符");
    }
  } else {
    return nullptr;
  }
  if (!field) traceLog("E:%s:%d\n", "qocItemArp", kArpFieldFailed);
  return field;
}

int qocItemArp::propertyGroup(int number) const {
  if (number == 1 || number == 2) return 1;
  if (number == 3 || number == 4) return 2;
  if (number == 5 || number == 6) return 14;
  return 0;
}

bool qocItemArp::listGroupedProperties(qoPtrList<int>& numbers) const {
  for (int number = 1; number <= 6; ++number) numbers.append(number);
  return true;
}

bool qocItemArp::listProperties(qoPtrList<int>& numbers) const {
  numbers.append(1);
  numbers.append(2);
  return true;
}

bool qocItemArp::setParamSwitch(int number, unsigned char on) {
  const qocPlayCurves<qocItemArp>::Row* row = kArpCurves.row(number);
  // The row holds a pointer to member, so this writes the switch field of this item that belongs
  // to the number. Parameters 1 and 2 have no row and are left alone.
  if (row) this->*row->on = (signed char)on;
  return true;
}

unsigned char qocItemArp::paramSwitch(int number) const {
  const qocPlayCurves<qocItemArp>::Row* row = kArpCurves.row(number);
  return row ? (unsigned char)(this->*row->on) : 0;
}

bool qocItemArp::setParam(int number, int value) {
  // The curves are not reached from here, as they have no single value; their points go through
  // setParamPoint.
  if (number == 1) direction = (signed char)value;
  else if (number == 2) spread = value;
  return true;
}

int qocItemArp::param(int number) const {
  if (number == 1) return direction;
  if (number == 2) return spread;
  return 0;
}

bool qocItemArp::setParamPoint(int number, int index, int value) {
  return kArpCurves.setPoint(*this, number, index, value);
}

int qocItemArp::paramPoint(int number, int index) const {
  return kArpCurves.point(*this, number, index);
}

bool qocItemArp::writeBinary(qoByteBuffer& out) const {
  qofCodec codec;
  out.appendUInt8(0);
  // The direction is stored as a code that readBinary turns back with decode23, so the two calls
  // must stay a pair. The spread follows in two bytes, then the curves.
  out.appendInt8(codec.encode23(direction));
  out.appendInt16(spread);
  kArpCurves.write(*this, out);
  return !out.failure();
}

bool qocItemArp::readBinary(qoMemReader& in) {
  qofCodec codec;
  // Steps past the version byte; its value does not affect how the rest is read.
  in.readUInt8();
  int storedDirection = codec.decode23((signed char)in.readUInt8());
  int storedSpread = in.readInt16();
  // Everything is read into locals first. A record that ends early is then refused with the
  // direction, spread and curves of the item unchanged.
  qocPlayCurves<qocItemArp>::Stored storedCurves;
  qocPlayCurves<qocItemArp>::read(in, storedCurves);
  if (in.failed) {
    traceLog("E:%s:%d\n", "qocItemArp", kArpRecordShort);
    return false;
  }
  direction = (signed char)storedDirection;
  spread = storedSpread;
  kArpCurves.apply(*this, storedCurves);
  return true;
}

bool qocItemArp::setProperty(qoStr key, qoStr value) {
  if (key == "dir") {
    // A value other than "u" or "d" leaves the direction as it is.
    if (value == "u") direction = -1;
    else if (value == "d") direction = 1;
  } else if (key == "len") {
    spread = value.toInt();
  }
  // Every key reaches the base too; it ignores "dir" and "len".
  return qocItem::setProperty(key, value);
}

qoStr qocItemArp::getProperty(qoStr key) const {
  if (key == "dir") {
    // A direction that is neither -1 nor 1 has no letter here, and the question falls through to
    // the base.
    if (direction == -1) return qoStr("u");
    if (direction == 1) return qoStr("d");
  }
  if (key == "len") return qoStr(spread);
  return qocItem::getProperty(key);
}

int qocItemArp::durationTicks(int ticksPerQuarter) const {
  // ticksPerQuarter x 4 x spread / 256 is ticksPerQuarter x spread / 64.
  return wholeNoteTicks(ticksPerQuarter, spread, kArpSpreadUnit, "qocItemArp", kArpNoSpreadUnit);
}
