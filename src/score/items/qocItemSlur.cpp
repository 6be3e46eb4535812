/*
 * Implements a slur as a span whose curve is shaped by two control points, one measured from its
 * start and one from its end, in font units. The points are doubles kept as raw bits in integer
 * quads, and drawing, dragging and the stored record reach them through one getter and one setter.
 * The pixel ends of a piece come from a shared helper, so the contextual curve, the handle hit
 * test and the conversion of a dragged handle start from the same ends. Two corrections, at the
 * start and at the end, have a switch and typed values of their own and do not affect the shape.
 */
#include "qocItemSlur.h"

#include <cmath>
#include <cstring>
#include <new>

#include "imgData.h"
#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qoPoint.h"
#include "qoRect.h"
#include "qoTrace.h"
#include "qocDrawFontBase.h"
#include "qocDrawParams.h"
#include "qocItemGrip.h"
#include "qocItemParamList.h"
#include "qocPropCurve.h"
#include "qocScore.h"

// Error numbers of this class (ours: the item text gives none).
static const int kSlurCloneFailed = 1;
static const int kSlurRecordPastEnd = 2;
static const int kSlurFieldAllocFailed = 3;
static const int kSlurNoUnits = 4;

// Offsets in font units: point 1 counts from the slur's start, point 2 from its end, so the
// negative x of point 2 leads back towards the start.
static const double kSlurDefault1X = 2.0, kSlurDefault1Y = -2.0;
static const double kSlurDefault2X = -2.0, kSlurDefault2Y = -2.0;
// The correction rows edit -127..127 and the record keeps one signed byte.
static const int kSlurCorrectionMin = -127, kSlurCorrectionMax = 127;

// Reassembles the bit pattern, not a numeric value: 2.0 is stored as low 0 and high 0x40000000.
// The casts to uint32_t matter, because a negative low word widened directly would fill the upper
// half with ones.
static double slurQuadDouble(int low, int high) {
  uint32_t words[2] = {static_cast<uint32_t>(low), static_cast<uint32_t>(high)};
  uint64_t bits = static_cast<uint64_t>(words[0]) | (static_cast<uint64_t>(words[1]) << 32);
  double value;
  memcpy(&value, &bits, sizeof value);
  return value;
}

// The exact inverse of slurQuadDouble. Both go through memcpy, since reading a double through an
// integer pointer would be undefined behaviour.
static void slurDoubleToQuad(double value, int& low, int& high) {
  uint64_t bits;
  memcpy(&bits, &value, sizeof bits);
  low = static_cast<int>(static_cast<uint32_t>(bits));
  high = static_cast<int>(static_cast<uint32_t>(bits >> 32));
}

// Cuts towards zero (-3.7 gives -3). NaN, the one value unequal to itself, gives 0, and the limits
// come before the cast because converting a double outside the range of int is undefined.
static int slurTrunc(double value) {
  if (!(value == value)) return 0;
  if (value > 1e9) return 1000000000;
  if (value < -1e9) return -1000000000;
  return static_cast<int>(value);
}

// The start correction begins switched off but already holds time 64 and value -40, so switching
// it on later needs no further setup.
qocItemSlur::qocItemSlur() : startCorrectionOn(0), endCorrectionOn(1) {
  typeCode = 56;
  setControlPoint(1, kSlurDefault1X, kSlurDefault1Y);
  setControlPoint(2, kSlurDefault2X, kSlurDefault2Y);
  startCorrection.set(1, 64);
  startCorrection.set(2, -40);
  endCorrection.set(1, 256);
  endCorrection.set(2, -40);
}

qocItemSlur::~qocItemSlur() {}

// Whatever number is not 2 means point 1, here and in setControlPoint. The quad holds x in a and
// b, y in c and d, low word first.
void qocItemSlur::controlPoint(int which, double& x, double& y) const {
  const qocIntQuad& q = which == 2 ? control2 : control1;
  x = slurQuadDouble(q.a, q.b);
  y = slurQuadDouble(q.c, q.d);
}

void qocItemSlur::setControlPoint(int which, double x, double y) {
  qocIntQuad& q = which == 2 ? control2 : control1;
  slurDoubleToQuad(x, q.a, q.b);
  slurDoubleToQuad(y, q.c, q.d);
}

// A source of another class supplies the base fields alone and still answers true; the slur's own
// fields then stay as they were.
bool qocItemSlur::copyFrom(const qocItem& source) {
  qocItem::copyFrom(source);
  const qocItemSlur* other = dynamic_cast<const qocItemSlur*>(&source);
  if (!other) return true;
  control1.copyFrom(other->control1);
  control2.copyFrom(other->control2);
  startCorrectionOn = other->startCorrectionOn;
  startCorrection.copyFrom(other->startCorrection);
  endCorrectionOn = other->endCorrectionOn;
  endCorrection.copyFrom(other->endCorrection);
  return true;
}

qocItem* qocItemSlur::clone() const {
  qocItemSlur* copy = new (std::nothrow) qocItemSlur();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemSlur", kSlurCloneFailed);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

// A spanUnits of 0 means "no length yet": drawSpan replaces it with 14. The row difference is held
// within -8..8, so 11 becomes 8.
bool qocItemSlur::resetSpanCache() {
  spanUnits = 0;
  if (spanRows < -8) spanRows = -8;
  if (spanRows > 8) spanRows = 8;
  return true;
}

bool qocItemSlur::isSpan() const {
  return true;
}

bool qocItemSlur::isFreeIncompatible() const {
  return true;
}

int qocItemSlur::draw(imgData& drawing, int x, int y, qocDrawFontBase* font) {
  return drawSpan(drawing, x, y, spanUnits, spanRows, font);
}

// length and rows count font units: with a unit width of 5, length 14 ends 70 to the right of x.
// Without a font both units are 0 and the two ends fall on the same point.
int qocItemSlur::drawSpan(imgData& drawing, int x, int y, int length, int rows,
                          qocDrawFontBase* font) {
  drawing.clear();
  if (length == 0) length = 14;
  int ux = font ? font->unitWidth() : 0;
  int uy = font ? font->unitHeight() : 0;
  double a[2], b[2];
  controlPoint(1, a[0], a[1]);
  controlPoint(2, b[0], b[1]);
  drawing.addSlurCurve(x, y, x + length * ux, y + rows * uy, a, b, 1, 1, 1, font);
  return 1;
}

// Gives the ends of one piece relative to its own left edge and the start row. The total rise is
// shared out by the fractions: 4 rows of 5 make 20, so a piece covering 0 to 0.5 runs from y 0 to
// 10, and the next one, starting at 0.5, continues at 10.
bool qocItemSlur::endPoints(qoPoint& start, qoPoint& end, qocDrawParams& params) {
  int uy = params.font ? params.font->unitHeight() : 0;
  double r = static_cast<double>(spanRows) * uy;
  start = qoPoint(0, slurTrunc(r * params.startFraction));
  end = qoPoint(params.results[1], slurTrunc(r * params.endFraction));
  return true;
}

bool qocItemSlur::drawInContextAlt(imgData& drawing, qocDrawParams& params) {
  qoPoint start, end;
  endPoints(start, end, params);
  // Each marker also needs the result flag of its end, the same flags that are passed on to the
  // curve below.
  if (params.overrideFlag) {
    if (params.resultFlags[0]) drawing.addMarker(start.x, start.y, params.overrideA != 0);
    if (params.resultFlags[1]) drawing.addMarker(end.x, end.y, params.overrideB != 0);
  }
  // The curve is highlighted while the grip holds this very item; the comparison is by address, so
  // an equal copy does not count.
  qocItemGrip* grip = qocItemGrip::instance();
  unsigned char highlight = grip && grip->item == this ? 1 : 0;
  double a[2], b[2];
  controlPoint(1, a[0], a[1]);
  controlPoint(2, b[0], b[1]);
  drawing.addSlurCurve(start.x, start.y, end.x, end.y, a, b, highlight, params.resultFlags[0],
                       params.resultFlags[1], params.font);
  return true;
}

bool qocItemSlur::drawInContextAlt2(imgData& drawing, qocDrawParams& context) {
  qocDrawFontBase* font = context.font;
  if (!font) return false;
  // Here the whole rise and the fractions go to the font, which works out the piece itself, so
  // endPoints is not used.
  int uy = font->unitHeight();
  double a[2], b[2];
  controlPoint(1, a[0], a[1]);
  controlPoint(2, b[0], b[1]);
  int count = 0;
  // The width is the piece's (placeInLine's), as the curve of the piece.
  int* outline = font->slurPolygon(count, 0, context.results[1], startRow * uy, spanRows * uy, a,
                                   b, context.startFraction, context.endFraction,
                                   context.resultFlags[0], context.resultFlags[1], 20);
  if (!outline) return false;
  // count is in coordinates, two to a point: 42 numbers make 21 points.
  drawing.addPolygon(0, 0, outline, count / 2, 1);
  // The outline array belongs to this method, which must release it with the array form of delete.
  delete[] outline;
  return true;
}

qocPropField* qocItemSlur::makePropertyField(qocItemParamList& panel, int& nextId, int number) {
  qocPropField* field = nullptr;
  switch (number) {
    case 1:
      field = new (std::nothrow) qocPropCurveStart(&panel, nextId, this, 1,
                                                   qoStr("強弱補正(開始)"), kSlurCorrectionMin,
                                                   kSlurCorrectionMax, 0);
      break;
    case 2:
      field = new (std::nothrow) qocPropCurveEnd(&panel, nextId, this, 2,
                                                 qoStr("強弱補正(終了)"), kSlurCorrectionMin,
                                                 kSlurCorrectionMax, 0);
      break;
    default:
      return nullptr;
  }
  // Reached for numbers 1 and 2 alone, so a null here is a failed allocation; an unknown number
  // has already returned without a log line.
  if (!field) traceLog("E:%s:%d\n", "qocItemSlur", kSlurFieldAllocFailed);
  return field;
}

int qocItemSlur::propertyGroup(int number) const {
  return number == 1 || number == 2 ? 14 : 0;
}

bool qocItemSlur::listGroupedProperties(qoPtrList<int>& numbers) const {
  numbers.append(1);
  numbers.append(2);
  return true;
}

// A number other than 1 or 2 changes nothing and still answers true.
bool qocItemSlur::setParamSwitch(int number, unsigned char on) {
  if (number == 1) startCorrectionOn = on;
  if (number == 2) endCorrectionOn = on;
  return true;
}

unsigned char qocItemSlur::paramSwitch(int number) const {
  if (number == 1) return startCorrectionOn;
  if (number == 2) return endCorrectionOn;
  return 0;
}

// Index 1 is the time and index 2 the value. The value is limited because the record stores it in
// one signed byte: 200 becomes 127 and -300 becomes -127. An unknown number is ignored and answers
// true.
bool qocItemSlur::setParamPoint(int number, int index, int value) {
  qocTypedValues* target = number == 1 ? &startCorrection : number == 2 ? &endCorrection : nullptr;
  if (!target) return true;
  if (index == 2) {
    if (value < kSlurCorrectionMin) value = kSlurCorrectionMin;
    if (value > kSlurCorrectionMax) value = kSlurCorrectionMax;
  }
  return target->set(index, value);
}

int qocItemSlur::paramPoint(int number, int index) const {
  if (number == 1) return startCorrection.get(index);
  if (number == 2) return endCorrection.get(index);
  return 0;
}

bool qocItemSlur::lineFlag() const {
  return false;
}

// The order and widths must match readBinary: a format byte, four doubles, then for each
// correction its switch, a 16-bit time, the value and the entry at index 5. That makes 1 + 32 + 5
// + 5 = 43 bytes.
bool qocItemSlur::writeBinary(qoByteBuffer& out) const {
  double c1x, c1y, c2x, c2y;
  controlPoint(1, c1x, c1y);
  controlPoint(2, c2x, c2y);
  out.appendUInt8(0);
  out.appendDouble(c1x);
  out.appendDouble(c1y);
  out.appendDouble(c2x);
  out.appendDouble(c2y);
  out.appendInt8(static_cast<signed char>(startCorrectionOn));
  out.appendInt16(startCorrection.time());
  out.appendInt8(startCorrection.value());
  out.appendInt8(startCorrection.get(5));
  out.appendInt8(static_cast<signed char>(endCorrectionOn));
  out.appendInt16(endCorrection.time());
  out.appendInt8(endCorrection.value());
  out.appendInt8(endCorrection.get(5));
  return !out.failure();
}

// Everything is read into locals first and stored after the failure check, so a record that ends
// too early leaves the slur unchanged.
bool qocItemSlur::readBinary(qoMemReader& in) {
  in.readUInt8();  // the format byte: every version has the same record
  // Declarators separated by commas are evaluated from left to right, so x is read before y, as it
  // was written.
  double c1x = in.readDouble(), c1y = in.readDouble();
  double c2x = in.readDouble(), c2y = in.readDouble();
  unsigned char startOn = in.readUInt8();
  int startTime = in.readInt16();
  // The cast restores the sign: a stored byte of 216 is -40.
  signed char startValue = static_cast<signed char>(in.readUInt8());
  signed char startRate = static_cast<signed char>(in.readUInt8());
  unsigned char endOn = in.readUInt8();
  int endTime = in.readInt16();
  signed char endValue = static_cast<signed char>(in.readUInt8());
  signed char endRate = static_cast<signed char>(in.readUInt8());
  if (in.failed) {
    traceLog("E:%s:%d\n", "qocItemSlur", kSlurRecordPastEnd);
    return false;
  }
  // The drawing turns the control points into integers: a point that is
  // not a finite number reads as its default.
  if (std::isfinite(c1x) && std::isfinite(c1y))
    setControlPoint(1, c1x, c1y);
  else
    setControlPoint(1, kSlurDefault1X, kSlurDefault1Y);
  // A point is judged as a pair: one bad coordinate resets both of its coordinates, while the
  // other point keeps what was read.
  if (std::isfinite(c2x) && std::isfinite(c2y))
    setControlPoint(2, c2x, c2y);
  else
    setControlPoint(2, kSlurDefault2X, kSlurDefault2Y);
  startCorrectionOn = startOn;
  startCorrection.set(1, startTime);
  startCorrection.set(2, startValue);
  startCorrection.set(5, startRate);
  endCorrectionOn = endOn;
  endCorrection.set(1, endTime);
  endCorrection.set(2, endValue);
  endCorrection.set(5, endRate);
  return true;
}

bool qocItemSlur::setProperty(qoStr key, qoStr value) {
  if (key == "dir") {
    // 0.0 marks an unknown direction, which leaves the points alone. For "n" and "r" both points
    // get the same y and keep their x, so a y shaped by hand is replaced.
    double y = value == "n" ? 2.0 : value == "r" ? -2.0 : 0.0;
    if (y != 0.0) {
      double x1, y1, x2, y2;
      controlPoint(1, x1, y1);
      controlPoint(2, x2, y2);
      setControlPoint(1, x1, y);
      setControlPoint(2, x2, y);
    }
    return true;
  }
  return qocItem::setProperty(key, value);
}

int qocItemSlur::minimumSpan(qocDrawFontBase*) const {
  return 2;
}

// The same 14 that drawSpan falls back on for a length of 0.
int qocItemSlur::defaultSpan(qocDrawFontBase*) const {
  return 14;
}

bool qocItemSlur::setEndPoint(int which, int bar, int position, int row, qocDrawFontBase* unit) {
  return moveEndPointKeepingMinimum(which, bar, position, row, unit, false);
}

// Shape points 3 and 4 are control points 1 and 2, the numbers drawShape passes to pickHandle.
bool qocItemSlur::setShapePoint(int which, qocDrawParams& params, int x, int y, int dx, int dy) {
  if (which == 3) return setControl1FromPosition(params, x, y, dx, dy);
  if (which == 4) return setControl2FromPosition(params, x, y, dx, dy);
  return false;
}

bool qocItemSlur::getShapePoint(qocIntQuad& record, int which) const {
  if (which == 3) record.copyFrom(control1);
  if (which == 4) record.copyFrom(control2);
  return false;
}

// The record carries the raw bits, so a quad taken with getShapePoint puts the point back without
// rounding.
bool qocItemSlur::putShapePoint(const qocIntQuad& record, int which) {
  if (which == 3) return control1.copyFrom(record);
  if (which == 4) return control2.copyFrom(record);
  return false;
}

bool qocItemSlur::setControl1FromPosition(qocDrawParams& params, int x, int y, int dx, int dy) {
  return setControlFromPosition(1, params, x, y, dx, dy);
}

bool qocItemSlur::setControl2FromPosition(qocDrawParams& params, int x, int y, int dx, int dy) {
  return setControlFromPosition(2, params, x, y, dx, dy);
}

// Turns a dragged handle position into an offset in font units from the slur end that owns the
// point. With the start at 100, a unit width of 5, x 120 and dx 10, the new offset is (130 - 100)
// / 5 = 6.
bool qocItemSlur::setControlFromPosition(int which, qocDrawParams& params, int x, int y, int dx,
                                         int dy) {
  int ux = params.font ? params.font->unitWidth() : 0;
  int uy = params.font ? params.font->unitHeight() : 0;
  // Both units are divisors below, so a missing font or a zero unit is refused before anything
  // changes.
  if (ux == 0 || uy == 0) {
    traceLog("E:%s:%d\n", "qocItemSlur", kSlurNoUnits);
    return false;
  }
  // The page point of the start; a score that cannot place it (no part or
  // bar) leaves the line's origin alone.
  qoRect page;
  qocScore* score = qocScore::instance();
  int pageX = 0, pageY = 0;
  if (score && score->itemDrawPosition(&page, startPos, 0, params.partNumber, startBar)) {
    pageX = page.x;
    pageY = page.y;
  }
  qoPoint start, end;
  endPoints(start, end, params);
  const qoPoint& s = which == 1 ? start : end;
  double sx = static_cast<double>(pageX) + params.x0 + s.x;
  // endPoints measures y from the start row, so the row's own offset is added here.
  double sy = static_cast<double>(pageY) + params.y0 + static_cast<double>(startRow) * uy + s.y;
  double cx = (x + dx - sx) / ux;
  double cy = (y + dy - sy) / uy;
  // Point 1 may not move left of the start, nor point 2 right of the end: an offset of 1.5 for
  // point 2 becomes 0. The y offset is free.
  if (which == 1 && cx < 0) cx = 0;
  if (which == 2 && cx > 0) cx = 0;
  setControlPoint(which, cx, cy);
  return true;
}

// Tests the pointer against the two control handles and reports the one hit to target. True means
// a handle was picked.
bool qocItemSlur::drawShape(imgData& target, qocDrawParams& params, int x, int y, int dx,
                            int dy) {
  if (!params.font) return false;
  qoPoint start, end, p1, p2;
  endPoints(start, end, params);
  double a[2], b[2];
  controlPoint(1, a[0], a[1]);
  controlPoint(2, b[0], b[1]);
  params.font->curveControls(p1, p2, start, end, a, b, params.resultFlags[0],
                             params.resultFlags[1]);
  // The piece is drawn at the line origin plus its x, on the start row.
  int ox = params.x0 + params.results[0];
  int oy = params.y0 + startRow * params.font->unitHeight();
  int px = x + dx, py = y + dy;
  // A handle can be picked only on a piece whose flag for that end is set. Point 1 is tested first
  // and wins where the two handles overlap.
  if (params.resultFlags[0] && target.hitsHandle(ox + p1.x, oy + p1.y, px, py)) {
    target.pickHandle(3, px, py);
    return true;
  }
  if (params.resultFlags[1] && target.hitsHandle(ox + p2.x, oy + p2.y, px, py)) {
    target.pickHandle(4, px, py);
    return true;
  }
  return false;
}
