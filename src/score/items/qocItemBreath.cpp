/*
 * Draws a breath mark on the side of the staff given by its start row, with optional brackets
 * around it. The bracket flag is the one value this class adds: the check row sets it through
 * setParam, draw reads it, and copying and the record carry it along. The side is not stored here
 * but worked out from startRow at each call, so moving the item can change its glyph.
 */
#include "qocItemBreath.h"

#include <new>

#include "imgData.h"
#include "qoByteBuffer.h"
#include "qoGlyphMetrics.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "qocDrawFontBase.h"
#include "qocPropCheck.h"

// Error numbers of this class (ours).
static const int kBreathCloneFailed = 1;
static const int kBreathFieldFailed = 2;
static const int kBreathRecordShort = 3;
static const int kBreathAbove = 329;
static const int kBreathBelow = 331;
static const int kBreathOpenBracket = 338;
static const int kBreathCloseBracket = 339;

qocItemBreath::qocItemBreath() : bracket(0) {
  typeCode = 48;
}

qocItemBreath::~qocItemBreath() {}

bool qocItemBreath::copyFrom(const qocItem& source) {
  qocItem::copyFrom(source);
  const qocItemBreath* other = dynamic_cast<const qocItemBreath*>(&source);
  if (other) bracket = other->bracket;
  return true;
}

qocItem* qocItemBreath::clone() const {
  qocItemBreath* copy = new (std::nothrow) qocItemBreath();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemBreath", kBreathCloneFailed);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

int qocItemBreath::placementGroup() const {
  return 13;
}

int qocItemBreath::side() const {
  return startRow <= 0 ? -1 : 1;
}

bool qocItemBreath::isFreeIncompatible() const {
  return true;
}

int qocItemBreath::draw(imgData& drawing, int x, int y, qocDrawFontBase* font) {
  drawing.clear();
  bool below = side() == 1;
  int mark = below ? kBreathBelow : kBreathAbove;
  // The vertical code goes with the side and is shared by the mark and both brackets, so that all
  // three are placed by the same rule.
  int vertical = below ? 5 : 6;
  drawing.addGlyph(x, y, font, mark, 4, vertical, 0);
  if (!bracket) return 0;
  // The brackets are spaced from the measured extents of the glyph actually drawn. Without a font
  // or glyph these count as 0, and both brackets fall on x.
  qoGlyphMetrics* glyph = font ? font->glyph(mark) : nullptr;
  int left = glyph ? glyph->leftExtent : 0;
  int right = glyph ? glyph->rightExtent : 0;
  int gap = font ? font->unitWidth() / 3 : 0;
  // With a left extent of 10, a right extent of 8 and a unit width of 9, the gap is 3: the opening
  // bracket goes to x - 13 and the closing one to x + 11.
  drawing.addGlyph(x - left - gap, y, font, kBreathOpenBracket, 2, vertical, 0);
  drawing.addGlyph(x + right + gap, y, font, kBreathCloseBracket, 1, vertical, 0);
  return 0;
}

int qocItemBreath::adjustY2(int x, int y, int c, int d) {
  // Both adjustments must agree for this item, so a change to adjustY takes effect here too.
  return adjustY(x, y, c, d);
}

qocPropField* qocItemBreath::makePropertyField(qocItemParamList& panel, int& nextId, int number) {
  if (number != 1) return nullptr;
  qocPropField* field =
      new (std::nothrow) qocPropCheck(&panel, nextId, this, 1, qoStr("括弧を表示"), false);
  if (!field) traceLog("E:%s:%d\n", "qocItemBreath", kBreathFieldFailed);
  return field;
}

int qocItemBreath::propertyGroup(int number) const {
  return number == 1 ? 1 : 0;
}

bool qocItemBreath::listGroupedProperties(qoPtrList<int>& numbers) const {
  numbers.append(1);
  return true;
}

bool qocItemBreath::listProperties(qoPtrList<int>& numbers) const {
  numbers.append(1);
  return true;
}

unsigned char qocItemBreath::paramSwitch(int number) const {
  (void)number;
  return 0;
}

bool qocItemBreath::setParam(int number, int value) {
  if (number == 1) bracket = (unsigned char)(value & 0xFF);
  return true;
}

int qocItemBreath::param(int number) const {
  return number == 1 ? bracket : 0;
}

bool qocItemBreath::writeBinary(qoByteBuffer& out) const {
  out.appendUInt8(1);
  out.appendUInt8(bracket);
  return !out.failure();
}

bool qocItemBreath::readBinary(qoMemReader& in) {
  int version = in.readUInt8();
  // A version 0 record ends after its version byte, so the current flag stands in for the missing
  // one; reading on would take a byte that belongs to whatever follows.
  unsigned char stored = version != 0 ? in.readUInt8() : bracket;
  if (in.failed) {
    traceLog("E:%s:%d\n", "qocItemBreath", kBreathRecordShort);
    return false;
  }
  bracket = stored;
  return true;
}

bool qocItemBreath::setProperty(qoStr key, qoStr value) {
  (void)key;
  (void)value;
  // Keys are accepted without effect and do not reach the base class, so the bracket is set
  // through setParam or a record, not by a key.
  return true;
}
