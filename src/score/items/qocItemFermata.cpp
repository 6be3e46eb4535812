/*
 * Implements a note mark that draws one of two glyphs and carries a switch and a value curve for
 * playback. Parameter 1 is the way to edit both, and the numbers reported by the list, group and
 * field methods have to agree on it. Copying and the record take the same switch and curve along
 * with them.
 */
#include "qocItemFermata.h"

#include <new>

#include "imgData.h"
#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "qocPropCurve.h"
#include "qocRowRange.h"

// Error numbers of this class (ours).
static const int kFermataCloneFailed = 1;
static const int kFermataFieldFailed = 2;
static const int kFermataRecordShort = 3;

static const int kFermataAbove = 311;
static const int kFermataBelow = 316;

// Shared by the property row and setParamPoint, so that what the row offers and what the setter
// accepts cannot drift apart.
static const qocRowRange kFermataRange(0, 100);

qocItemFermata::qocItemFermata() : fermataSwitch(1) {
  typeCode = 49;
  // Only points 3 and 4 are set; the rate stays as qocRampValues constructs it.
  fermataCurve.set(3, 100);
  fermataCurve.set(4, 50);
}

qocItemFermata::~qocItemFermata() {}

bool qocItemFermata::copyFrom(const qocItem& source) {
  qocItem::copyFrom(source);
  const qocItemFermata* other = dynamic_cast<const qocItemFermata*>(&source);
  if (!other) return true;
  fermataSwitch = other->fermataSwitch;
  fermataCurve.copyFrom(other->fermataCurve);
  return true;
}

qocItem* qocItemFermata::clone() const {
  qocItemFermata* copy = new (std::nothrow) qocItemFermata();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemFermata", kFermataCloneFailed);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

bool qocItemFermata::isNoteMark() const {
  return true;
}

bool qocItemFermata::isFreeIncompatible() const {
  return true;
}

int qocItemFermata::draw(imgData& drawing, int x, int y, qocDrawFontBase* font) {
  drawing.clear();
  // Row 0 and the rows below it take glyph 311, row 1 and up take 316. The choice is made at each
  // draw, so a mark moved across the staff changes its glyph without further work.
  int code = startRow < 1 ? kFermataAbove : kFermataBelow;
  return drawing.addGlyph(x, y, font, code, align, 4, 0) ? 0 : 1;
}

qocPropField* qocItemFermata::makePropertyField(qocItemParamList& panel, int& nextId, int number) {
  if (number != 1) return nullptr;
  qocPropField* field = new (std::nothrow) qocPropCurve(
      &panel, nextId, this, 1, qoStr("ﾌｪﾙﾏｰﾀ"), kFermataRange.minimum, kFermataRange.maximum, 0);
  if (!field) traceLog("E:%s:%d\n", "qocItemFermata", kFermataFieldFailed);
  return field;
}

int qocItemFermata::propertyGroup(int number) const {
  return number == 1 ? 14 : 0;
}

bool qocItemFermata::listGroupedProperties(qoPtrList<int>& numbers) const {
  numbers.append(1);
  return true;
}

bool qocItemFermata::setParamSwitch(int number, unsigned char on) {
  if (number == 1) fermataSwitch = (signed char)on;
  return true;
}

unsigned char qocItemFermata::paramSwitch(int number) const {
  return number == 1 ? (unsigned char)fermataSwitch : 0;
}

bool qocItemFermata::setParamPoint(int number, int index, int value) {
  if (number == 1) return kFermataRange.setPoint(fermataCurve, index, value);
  return true;
}

int qocItemFermata::paramPoint(int number, int index) const {
  return number == 1 ? fermataCurve.get(index) : 0;
}

bool qocItemFermata::writeBinary(qoByteBuffer& out) const {
  out.appendUInt8(0);
  out.appendInt8(fermataSwitch);
  out.appendInt8(fermataCurve.start);
  out.appendInt8(fermataCurve.end);
  out.appendInt8(fermataCurve.rate);
  return !out.failure();
}

// The bytes go into a local switch and curve first, in the order writeBinary puts them out, and
// reach the item only once the reader reports no failure. The row's range is not applied here,
// unlike in setParamPoint.
bool qocItemFermata::readBinary(qoMemReader& in) {
  in.readUInt8();
  signed char storedSwitch = (signed char)in.readUInt8();
  qocRampValues stored;
  stored.set(3, (signed char)in.readUInt8());
  stored.set(4, (signed char)in.readUInt8());
  stored.set(5, (signed char)in.readUInt8());
  if (in.failed) {
    traceLog("E:%s:%d\n", "qocItemFermata", kFermataRecordShort);
    return false;
  }
  fermataSwitch = storedSwitch;
  fermataCurve.copyFrom(stored);
  return true;
}
