/*
 * Draws the hairpin in several forms, gives access to its dynamics curve and stores it. Every form
 * starts from a full half-opening of one and a half unit heights and turns it round when decresc
 * is set: drawSpan works from a length in units, the two context forms from a piece's fractions of
 * the span, and the two line legs from a page record. Start and end of the curve pass through
 * setParamPoint when set by key or parameter, and are clamped there. writeBinary and readBinary
 * have to keep the same fields in the same order.
 */
#include "qocItemCresc.h"

#include <new>

#include "imgData.h"
#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "qocDrawArgs.h"
#include "qocDrawFontBase.h"
#include "qocDrawParams.h"
#include "qocItemParamList.h"
#include "qocPropCheck.h"
#include "qocPropCurve.h"

// Ours: the hairpin's clone, record and row checks have no numbers of their own.
static const int kCrescCloneFailed = 1;
static const int kCrescRecordPastEnd = 2;
static const int kCrescFieldAllocFailed = 3;

// The curve row's range; the record holds start and end in one signed byte.
static const int kCrescValueMin = -127;
static const int kCrescValueMax = 127;

// Out-of-range input is pulled to the nearer bound, not refused: 200 becomes 127 and -128 becomes
// -127.
static int crescClampValue(int value) {
  if (value < kCrescValueMin) return kCrescValueMin;
  if (value > kCrescValueMax) return kCrescValueMax;
  return value;
}

// Without a font the unit is 0, so the lines shrink to nothing and no null pointer is read.
static int crescUnitX(qocDrawFontBase* font) {
  return font ? font->unitWidth() : 0;
}

static int crescUnitY(qocDrawFontBase* font) {
  return font ? font->unitHeight() : 0;
}

// The half-opening at a point that lies at fraction of the whole span, of a
// hairpin whose full half-opening is full (truncated).
static int crescOpening(int full, double fraction, bool closing) {
  // With full 15 and fraction 0.25, an opening hairpin gives 3 (from 3.75) and a closing one 11
  // (from 11.25).
  return (int)(full * (closing ? 1.0 - fraction : fraction));
}

qocItemCresc::qocItemCresc() : decresc(0), addLen(1), lastReset(0), curveOn(1) {
  // qocItemFactory::createByCode makes this class under the same number; the two have to agree.
  typeCode = 51;
}

qocItemCresc::~qocItemCresc() {}

// A source of another class gives its base part alone and still counts as success. clone relies on
// this method, so a new member has to be added here or clones lose it.
bool qocItemCresc::copyFrom(const qocItem& source) {
  qocItem::copyFrom(source);
  const qocItemCresc* from = dynamic_cast<const qocItemCresc*>(&source);
  if (!from) return true;
  decresc = from->decresc;
  addLen = from->addLen;
  lastReset = from->lastReset;
  curveOn = from->curveOn;
  curve.copyFrom(from->curve);
  return true;
}

qocItem* qocItemCresc::clone() const {
  qocItemCresc* copy = new (std::nothrow) qocItemCresc();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemCresc", kCrescCloneFailed);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

bool qocItemCresc::isSpan() const {
  return true;
}

bool qocItemCresc::isFreeIncompatible() const {
  return true;
}

int qocItemCresc::draw(imgData& drawing, int x, int y, qocDrawFontBase* font) {
  return drawSpan(drawing, x, y, spanUnits, spanRows, font);
}

int qocItemCresc::drawSpan(imgData& drawing, int x, int y, int length, int rows,
                           qocDrawFontBase* font) {
  drawing.clear();
  // With a unit width of 10 the default of 14 units puts the end 140 to the right of x.
  if (length == 0) length = defaultSpan(font);
  int uy = crescUnitY(font);
  // With a unit height of 10, h is 15. At y 0 over 2 rows, ye is 20: a crescendo runs from 0 to 5
  // and 35, a decrescendo from -15 and 15 to 20.
  int h = uy + uy / 2;
  int xe = x + length * crescUnitX(font);
  int ye = y + rows * uy;
  if (decresc) {
    drawing.addLine(x, y - h, xe, ye, 0, 0);
    drawing.addLine(x, y + h, xe, ye, 0, 0);
  } else {
    drawing.addLine(x, y, xe, ye - h, 0, 0);
    drawing.addLine(x, y, xe, ye + h, 0, 0);
  }
  return 0;
}

// Adds to the drawing as it stands, so the caller has to clear before this call, not after it.
void qocItemCresc::drawHandles(imgData& drawing, qocDrawParams& context, int y0, int width, int y1) {
  if (!context.overrideFlag) return;
  if (context.resultFlags[0]) drawing.addMarker(0, y0, context.overrideA != 0);
  if (context.resultFlags[1]) drawing.addMarker(width, y1, context.overrideB != 0);
}

bool qocItemCresc::drawInContextAlt(imgData& drawing, qocDrawParams& context) {
  drawing.clear();
  int uy = crescUnitY(context.font);
  int h = uy + uy / 2;
  // The piece has its own x axis, from 0 at its left end to w at its right end.
  int w = context.results[1];
  double fs = context.startFraction;
  double fe = context.endFraction;
  // Both ends are computed from the whole span. Two pieces that share the fraction 0.5 with h 15
  // both get 7 there, so the legs match across the line break.
  int a = crescOpening(h, fs, decresc != 0);
  int b = crescOpening(h, fe, decresc != 0);
  // The slant is divided in the same way: over 2 rows of 10, a piece from 0.5 to 1.0 has its
  // centre line go from 10 to 20.
  int y0 = (int)(fs * spanRows * uy);
  int y1 = (int)(fe * spanRows * uy);
  drawHandles(drawing, context, y0, w, y1);
  drawing.addLine(0, y0 - a, w, y1 - b, 0, 0);
  drawing.addLine(0, y0 + a, w, y1 + b, 0, 0);
  return true;
}

// The music font carries no pen of its own yet, so the lines keep the
// drawing's default pen.
bool qocItemCresc::drawInContextAlt2(imgData& drawing, qocDrawParams& context) {
  drawing.clear();
  int reach = 3 * crescUnitY(context.font) / 2;
  int w = context.results[1];
  // A piece no wider than the full half-opening stays empty: with a unit height of 10, a width of
  // 15 draws nothing and 16 draws both legs.
  if (reach >= w) return true;
  int a = crescOpening(reach, context.startFraction, decresc != 0);
  int b = crescOpening(reach, context.endFraction, decresc != 0);
  // The centre line stays at 0 here; spanRows is not used, so this form does not slant.
  drawing.addLine(0, -a, w, -b, 0, 0);
  drawing.addLine(0, a, w, b, 0, 0);
  return true;
}

// The line-layout record carries no share of the span, so its piece opens
// fully: from nothing to 3uy/2 (a decrescendo the other way). The end is the
// record's pulled-in end, as the other line items take it.
static bool crescAddLeg(imgData& drawing, qocDrawArgs* params, bool closing, int sign) {
  // A missing record means there is nothing to draw, which is no failure.
  if (!params) return true;
  int reach = 3 * crescUnitY(params->font) / 2;
  int x1 = params->startX;
  int x2 = params->pieceEndX();
  if (reach >= x2 - x1) return true;
  int a = crescOpening(reach, 0.0, closing);
  int b = crescOpening(reach, 1.0, closing);
  // The drawing is not cleared on this path, so both legs can be added to the same one. The sign
  // puts the leg above (-1) or below (1) the record's y.
  drawing.addLine(x1, params->y + sign * a, x2, params->y + sign * b, params->penA, params->penB);
  return true;
}

bool qocItemCresc::drawLineStart(imgData& drawing, qocDrawArgs* params, int) {
  return crescAddLeg(drawing, params, decresc != 0, -1);
}

bool qocItemCresc::drawLineEnd(imgData& drawing, qocDrawArgs* params, int) {
  return crescAddLeg(drawing, params, decresc != 0, 1);
}

// Null has two causes: a number this class does not have, which is not logged, and a failed
// allocation, which is.
qocPropField* qocItemCresc::makePropertyField(qocItemParamList& panel, int& nextId, int number) {
  qocPropField* field = nullptr;
  switch (number) {
    case 1:
      field = new (std::nothrow)
          qocPropCurve(&panel, nextId, this, 1, qoStr("強弱変化"), kCrescValueMin, kCrescValueMax, 0);
      break;
    case 2:
      field = new (std::nothrow)
          qocPropCheck(&panel, nextId, this, 2, qoStr("最後の音符の長さを含めて演奏"), false);
      break;
    case 3:
      field = new (std::nothrow) qocPropCheck(&panel, nextId, this, 3, qoStr("強弱変化のﾘｾｯﾄを有効"), false);
      break;
    default:
      return nullptr;
  }
  if (!field) traceLog("E:%s:%d\n", "qocItemCresc", kCrescFieldAllocFailed);
  return field;
}

int qocItemCresc::propertyGroup(int number) const {
  if (number == 1 || number == 2) return 14;
  if (number == 3) return 15;
  return 0;
}

bool qocItemCresc::listGroupedProperties(qoPtrList<int>& numbers) const {
  numbers.append(1);
  numbers.append(2);
  numbers.append(3);
  return true;
}

bool qocItemCresc::listProperties(qoPtrList<int>&) const {
  return true;
}

// Parameter 1 alone has a switch; any other number is ignored and still gives true.
bool qocItemCresc::setParamSwitch(int number, unsigned char on) {
  if (number == 1) curveOn = on;
  return true;
}

unsigned char qocItemCresc::paramSwitch(int number) const {
  return number == 1 ? curveOn : 0;
}

// Values are cut to their low byte, so 256 is stored as 0. The curve is not set here but through
// setParamPoint.
bool qocItemCresc::setParam(int number, int value) {
  if (number == 2) {
    addLen = (unsigned char)value;
  } else if (number == 3) {
    lastReset = (unsigned char)value;
  }
  return true;
}

int qocItemCresc::param(int number) const {
  if (number == 2) return addLen;
  if (number == 3) return lastReset;
  return 0;
}

bool qocItemCresc::setParamPoint(int number, int index, int value) {
  if (number != 1) return true;
  // Without the clamp a start of 200 would be written as one byte and read back as -56. Other
  // points go to the curve as given.
  if (index == 3 || index == 4) value = crescClampValue(value);
  return curve.set(index, value);
}

int qocItemCresc::paramPoint(int number, int index) const {
  return number == 1 ? curve.get(index) : 0;
}

bool qocItemCresc::lineFlag() const {
  return addLen != 0;
}

bool qocItemCresc::writeBinary(qoByteBuffer& out) const {
  // The version tells readBinary whether addLen follows. That field stands last because a
  // version-0 record ends before it; a further field would go behind it under a higher version.
  out.appendUInt8(1);
  out.appendInt8(decresc);
  out.appendInt8(curveOn);
  out.appendInt8(curve.start);
  out.appendInt8(curve.end);
  out.appendInt8(curve.rate);
  out.appendInt8(lastReset);
  out.appendInt8(addLen);
  return !out.failure();
}

// Start and end come back sign-extended as stored (-128 included): only the
// setters keep them within the row's range.
bool qocItemCresc::readBinary(qoMemReader& in) {
  // Everything is read into locals and copied to the members after the failure check, so a short
  // record cannot leave the item half changed.
  int version = in.readUInt8();
  unsigned char storedDecresc = in.readUInt8();
  unsigned char storedCurveOn = in.readUInt8();
  // The cast restores the sign: the byte 129 is -127.
  int storedStart = (int8_t)in.readUInt8();
  int storedEnd = (int8_t)in.readUInt8();
  int storedRate = (int8_t)in.readUInt8();
  unsigned char storedReset = in.readUInt8();
  // Reading this byte from a version-0 record would take one that is not part of it, so the
  // current addLen stays, which is 1 in a new item.
  unsigned char storedAddLen = version >= 1 ? in.readUInt8() : addLen;
  if (in.failed) {
    traceLog("E:%s:%d\n", "qocItemCresc", kCrescRecordPastEnd);
    return false;
  }
  decresc = storedDecresc;
  curveOn = storedCurveOn;
  curve.start = (int16_t)storedStart;
  curve.end = (int16_t)storedEnd;
  curve.rate = (int8_t)storedRate;
  lastReset = storedReset;
  addLen = storedAddLen;
  return true;
}

bool qocItemCresc::setProperty(qoStr key, qoStr value) {
  if (key == "decresc") {
    decresc = value.length() == 0 ? 1 : (unsigned char)value.toInt();
  } else if (key == "num.s") {
    // Going through setParamPoint gives text the same limits as other input: 300 is stored as 127.
    setParamPoint(1, 3, value.toInt());
  } else if (key == "num.e") {
    setParamPoint(1, 4, value.toInt());
  } else if (key == "num.c") {
    setParamPoint(1, 5, value.toInt());
  } else if (key == "add.len") {
    addLen = (unsigned char)value.toInt();
  } else if (key == "last.reset") {
    lastReset = value.length() == 0 ? 1 : (unsigned char)value.toInt();
  } else {
    return qocItem::setProperty(key, value);
  }
  return true;
}

qoStr qocItemCresc::getProperty(qoStr key) const {
  // Of the keys that setProperty takes here, this is the one that can be read back here; the
  // others go to the base.
  if (key == "decresc") return strFormat("%d", decresc);
  return qocItem::getProperty(key);
}

int qocItemCresc::minimumSpan(qocDrawFontBase*) const {
  return 4;
}

int qocItemCresc::defaultSpan(qocDrawFontBase*) const {
  return 14;
}

bool qocItemCresc::setEndPoint(int which, int bar, int position, int row, qocDrawFontBase* unit) {
  return moveEndPointKeepingMinimum(which, bar, position, row, unit, false);
}

int qocItemCresc::styleCode() const {
  return 11;
}
