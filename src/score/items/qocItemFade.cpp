/*
 * Gives the master fades their shared state and behaviour: a switch and a ramp, edited as
 * parameter 1, copied with the item and kept in a five-byte record. For drawing it settles the
 * length, the handles and the dash size, then leaves glyph and line to the derived classes'
 * drawSpan and drawPiece. The move methods change both rows together, because the fade is drawn
 * level.
 */
#include "qocItemFade.h"

#include <new>

#include "imgData.h"
#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "qocDrawFontBase.h"
#include "qocDrawParams.h"
#include "qocItemParamList.h"
#include "qocPropCurve.h"

// Ours: the fades' checks have no numbers of their own.
static const int kFadeRecordPastEnd = 2;
static const int kFadeFieldAllocFailed = 3;

// The row's ranges; a level fits the record's one byte.
static const int kFadeLevelMost = 127;
// The rate can be negative, so its record byte has to be read as signed: -100 is stored as byte
// 156, and the int8_t cast in readBinary turns it back into -100.
static const int kFadeRateLeast = -100;
static const int kFadeRateMost = 100;

static int fadeWithin(int value, int least, int most) {
  if (value < least) return least;
  if (value > most) return most;
  return value;
}

qocItemFade::qocItemFade(int startLevel, int endLevel) : enabled(1) {
  ramp.set(3, startLevel);
  ramp.set(4, endLevel);
}

qocItemFade::~qocItemFade() {}

// A source of another kind still hands over its base part; only the switch and the ramp are
// skipped, and the result is true either way.
bool qocItemFade::copyFrom(const qocItem& source) {
  qocItem::copyFrom(source);
  const qocItemFade* from = dynamic_cast<const qocItemFade*>(&source);
  if (!from) return true;
  enabled = from->enabled;
  ramp.copyFrom(from->ramp);
  return true;
}

bool qocItemFade::isSpan() const {
  return true;
}

bool qocItemFade::isFreeIncompatible() const {
  return true;
}

bool qocItemFade::onConductorPart() const {
  return true;
}

int qocItemFade::draw(imgData& drawing, int x, int y, qocDrawFontBase* font) {
  return drawSpan(drawing, x, y, spanUnits, spanRows, font);
}

// The drawing is cleared here, before the handles go in, and the fades' drawPiece only adds to it;
// a clear inside drawPiece would wipe the handles. Each handle needs its end of the fade to lie in
// this piece.
bool qocItemFade::drawInContextAlt(imgData& drawing, qocDrawParams& context) {
  drawing.clear();
  int w = context.results[1];
  bool startsHere = context.resultFlags[0] != 0;
  bool endsHere = context.resultFlags[1] != 0;
  if (context.overrideFlag) {
    if (startsHere) drawing.addMarker(0, 0, context.overrideA != 0);
    if (endsHere) drawing.addMarker(w, 0, context.overrideB != 0);
  }
  int u = context.font ? context.font->unitWidth() : 0;
  drawPiece(drawing, w, startsHere, endsHere, context.font, 3 * u);
  return true;
}

bool qocItemFade::drawInContextAlt2(imgData& drawing, qocDrawParams& context) {
  drawing.clear();
  int u = context.font ? context.font->unitWidth() : 0;
  drawPiece(drawing, context.results[1], context.resultFlags[0] != 0, context.resultFlags[1] != 0,
            context.font, u);
  return true;
}

qocPropField* qocItemFade::makePropertyField(qocItemParamList& panel, int& nextId, int number) {
  if (number != 1) return nullptr;
  qocPropField* field =
      new (std::nothrow) qocPropCurve(&panel, nextId, this, 1, qoStr("ﾏｽﾀｰﾌｪｰﾀﾞ"), 0, kFadeLevelMost, 0);
  if (!field) traceLog("E:%s:%d\n", "qocItemFade", kFadeFieldAllocFailed);
  return field;
}

int qocItemFade::propertyGroup(int number) const {
  return number == 1 ? 14 : 0;
}

bool qocItemFade::listGroupedProperties(qoPtrList<int>& numbers) const {
  numbers.append(1);
  return true;
}

bool qocItemFade::listProperties(qoPtrList<int>&) const {
  return true;
}

bool qocItemFade::setParamSwitch(int number, unsigned char on) {
  if (number == 1) enabled = on;
  return true;
}

unsigned char qocItemFade::paramSwitch(int number) const {
  return number == 1 ? enabled : 0;
}

// A value out of range is pulled to the nearest limit, not refused: 200 for point 3 is kept as
// 127, -150 for point 5 as -100.
bool qocItemFade::setParamPoint(int number, int index, int value) {
  if (number != 1) return true;
  if (index == 3 || index == 4) ramp.set(index, fadeWithin(value, 0, kFadeLevelMost));
  else if (index == 5) ramp.set(5, fadeWithin(value, kFadeRateLeast, kFadeRateMost));
  return true;
}

int qocItemFade::paramPoint(int number, int index) const {
  return number == 1 ? ramp.get(index) : 0;
}

bool qocItemFade::writeBinary(qoByteBuffer& out) const {
  out.appendUInt8(0);
  out.appendInt8((signed char)enabled);
  out.appendInt8(ramp.start);
  out.appendInt8(ramp.end);
  out.appendInt8(ramp.rate);
  return !out.failure();
}

bool qocItemFade::readBinary(qoMemReader& in) {
  in.readUInt8();  // the version: every version has the same record
  unsigned char storedEnabled = in.readUInt8();
  int8_t storedStart = (int8_t)in.readUInt8();
  int8_t storedEnd = (int8_t)in.readUInt8();
  int8_t storedRate = (int8_t)in.readUInt8();
  // One check after the last read covers all five bytes. The members are assigned only below it,
  // so a short record cannot leave the fade half changed.
  if (in.failed) {
    traceLog("E:%s:%d\n", "qocItemFade", kFadeRecordPastEnd);
    return false;
  }
  enabled = storedEnabled;
  ramp.start = storedStart;
  ramp.end = storedEnd;
  ramp.rate = storedRate;
  return true;
}

// The end row is copied from the start row, not shifted by itself: rows 2 and 5 with a change of 1
// both become 3. The end position stays.
bool qocItemFade::moveStart(int positionDelta, int rowDelta) {
  startPos += positionDelta;
  startRow += rowDelta;
  endRow = startRow;
  return true;
}

bool qocItemFade::movePoints(int positionDelta, int rowDelta, unsigned char moveStartPoint,
                             unsigned char moveEndPoint) {
  // With neither point moving, the row change is dropped too. With just one moving, both rows
  // still take it, or the line would no longer be level.
  if (!moveStartPoint && !moveEndPoint) return true;
  if (moveStartPoint) startPos += positionDelta;
  if (moveEndPoint) endPos += positionDelta;
  startRow += rowDelta;
  endRow += rowDelta;
  return true;
}

int qocItemFade::minimumSpan(qocDrawFontBase*) const {
  return 4;
}

int qocItemFade::defaultSpan(qocDrawFontBase*) const {
  return 32;
}

bool qocItemFade::setEndPoint(int which, int bar, int position, int row, qocDrawFontBase* unit) {
  return moveEndPointKeepingMinimum(which, bar, position, row, unit, true);
}
