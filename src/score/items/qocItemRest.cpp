/*
 * Implements a rest with a length, a tuplet division and dots, and draws it for the palette, the
 * page and a bar. The glyph is chosen by writtenValue, which is derived from len and div, so code
 * that changes either must call updateWrittenValue before the rest is drawn. New values for len
 * and div pass through acceptLength and acceptDivision first. The drawing methods other than draw
 * work out the heights of glyph and dots and leave the rest to drawParts.
 */
#include "qocItemRest.h"

#include <new>

#include "imgData.h"
#include "qoByteBuffer.h"
#include "qoGlyphMetrics.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "qocDrawFontBase.h"
#include "qocItemParamList.h"
#include "qocPagePartRef.h"
#include "qocPart.h"
#include "qocPropSlider.h"
#include "qocScore.h"

// Log numbers of the rest's checks.
static const int kRestCloneFailed = 1;
static const int kRestLengthRefused = 2;
static const int kRestDivisionRefused = 3;
static const int kRestStoredLengthRefused = 4;
static const int kRestStoredDivisionRefused = 5;

// The music font draws rests as head kind 1 of the note glyphs.
static const int kRestHeadKind = 1;
static const int kRestDotGlyph = 57;
static const int kRestFirstDigitGlyph = 203;
// The one-line staff (line code 2) draws a whole rest two rows lower.
static const int kOneLineStaff = 2;

// Comparing with 0 and not with 1 matters for rows below zero: in C++ -3 % 2 is -1, which still
// counts as odd here.
static bool isOdd(int row) {
  return row % 2 != 0;
}

// The defaults are a plain quarter rest, and writtenValue is set to match them because
// updateWrittenValue is not called here.
qocItemRest::qocItemRest() : len(4), writtenValue(4), div(1), dot(0) {
  typeCode = 66;
}

qocItemRest::~qocItemRest() {}

bool qocItemRest::copyFrom(const qocItem& source) {
  qocItem::copyFrom(source);
  const qocItemRest* from = dynamic_cast<const qocItemRest*>(&source);
  if (!from) return true;
  len = from->len;
  // The derived value is copied along with len and div, so the copy is consistent without working
  // it out again.
  writtenValue = from->writtenValue;
  div = from->div;
  dot = from->dot;
  return true;
}

qocItem* qocItemRest::clone() const {
  qocItemRest* copy = new (std::nothrow) qocItemRest();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemRest", kRestCloneFailed);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

bool qocItemRest::isStandalone() const {
  return false;
}

bool qocItemRest::isNoteOrRest() const {
  return true;
}

bool qocItemRest::isFreeIncompatible() const {
  return dot > 1;
}

int qocItemRest::draw(imgData& drawing, int x, int y, qocDrawFontBase* font) {
  drawing.clear();
  if (!font) return 0;
  qoGlyphMetrics* glyph = font->noteGlyph(kRestHeadKind, writtenValue);
  if (glyph) drawing.addGlyph(x, y, glyph, 4, 4, 0);
  return 0;
}

bool qocItemRest::drawParts(imgData& drawing, qocDrawFontBase* font, int y, bool tuplet, int dotY) {
  drawing.clear();
  if (!font) return false;
  int u = font->unitWidth();
  int h = font->unitHeight();
  qoGlyphMetrics* glyph = font->noteGlyph(kRestHeadKind, writtenValue);
  if (glyph) drawing.addGlyph(0, y, glyph, 4, 4, 0);
  // Without a glyph both extents count as 0, so digits and dots are still placed relative to the
  // origin.
  int top = glyph ? glyph->topExtent : 0;
  int right = glyph ? glyph->rightExtent : 0;
  // The digit is the division itself, 3 for a triplet, set three units above the top of the glyph.
  // A division of 1 is no tuplet and draws nothing.
  if (tuplet && div > 1) {
    drawing.addDigits(0, y - top - 3 * h, strFormat("%d", div), font, kRestFirstDigitGlyph, 4, 6);
  }
  if (dot > 0) {
    qoGlyphMetrics* dotGlyph = font->glyph(kRestDotGlyph);
    int dotWidth = dotGlyph ? dotGlyph->boxWidth : 0;
    // Quarter rests and shorter are narrow at their right: their dots keep
    // one more spacing unit away.
    int dotX = right + (writtenValue > 2 ? u : 0);
    for (int i = 0; i < dot; ++i) {
      drawing.addGlyph(dotX, dotY, dotGlyph, 4, 4, 0);
      dotX += u / 2 + dotWidth;
    }
  }
  // The result tells only whether the rest glyph was found; digits and dots may have been added
  // even when it is false.
  return glyph != nullptr;
}

bool qocItemRest::drawWithFont(imgData& drawing, qocDrawFontBase* font) {
  int h = font ? font->unitHeight() : 0;
  // The dots go on an odd row: an odd startRow keeps them level with the glyph, an even one moves
  // them one row up.
  drawParts(drawing, font, 0, true, isOdd(startRow) ? 0 : -h);
  return true;
}

// The glyph's y in a page or a bar: one row up, and a whole rest on a
// one-line staff two rows below that.
static int pageGlyphY(qocItemRest& rest, qocPagePartRef& context, int h) {
  // With h 5 the usual result is -5, and a whole rest on a one-line staff gets -5 + 10 = 5.
  int y = -h;
  qocPart* part = context.part();
  if (part && part->lineCode == kOneLineStaff && rest.isWholeRest()) y += 2 * h;
  return y;
}

bool qocItemRest::drawForLayout(imgData& drawing, qocPagePartRef& context, int, int row) {
  qocDrawFontBase* font = context.font;
  int h = font ? font->unitHeight() : 0;
  int y = pageGlyphY(*this, context, h);
  // The test is the reverse of the one in drawWithFont because the glyph stands an odd number of
  // rows off its own row here. From an odd row the dots end up an even number of rows away and
  // from an even row an odd number, so they again land on an odd row.
  drawParts(drawing, font, y, true, isOdd(row) ? y - h : y);
  return true;
}

bool qocItemRest::drawInContext(imgData& drawing, qocPagePartRef& context) {
  qocDrawFontBase* font = context.font;
  int h = font ? font->unitHeight() : 0;
  int y = pageGlyphY(*this, context, h);
  drawing.clear();
  // Without a glyph the drawing stays empty. drawParts alone would still add the dots, so the test
  // has to come before it.
  if (!font || !font->noteGlyph(kRestHeadKind, writtenValue)) return true;
  // Unlike the page drawing, this one leaves out the tuplet digit and takes the row from the item
  // itself.
  drawParts(drawing, font, y, false, isOdd(startRow) ? y - h : y);
  return true;
}

int qocItemRest::adjustY(int, int y, int c, int) {
  qocScore* score = qocScore::instance();
  qocPart* part = score ? score->getPart(c) : nullptr;
  if (!part || !part->isDrum()) return 0;
  // A drum staff keeps rests between its upper and lower voice rows.
  if (y < -4) return -4;
  if (y > 6) return 6;
  return 0;
}

qocPropField* qocItemRest::makePropertyField(qocItemParamList& panel, int& nextId, int number) {
  static const char* const kLengthNames[7] = {"全休符",     "２分休符",   "４分休符", "８分休符",
                                              "１６分休符", "３２分休符", "６４分休符"};
  if (number == 4) {
    // The vertical position is the rest's own row, limited to 8 either way by the slider only;
    // setParam stores any value it is given.
    return new (std::nothrow) qocPropSlider(&panel, nextId, this, 4, "縦位置", -8, 8);
  }
  return makeNoteValueField(panel, nextId, number, "休符の長さ", kLengthNames);
}

int qocItemRest::propertyGroup(int number) const {
  return number >= 1 && number <= 4 ? 1 : 0;
}

bool qocItemRest::listGroupedProperties(qoPtrList<int>& numbers) const {
  for (int number = 1; number <= 4; ++number) numbers.append(number);
  return true;
}

bool qocItemRest::listProperties(qoPtrList<int>& numbers) const {
  // The vertical position, number 4, appears in the grouped list but not in this one.
  for (int number = 1; number <= 3; ++number) numbers.append(number);
  return true;
}

unsigned char qocItemRest::paramSwitchKind(int number) const {
  return number == 4 ? 2 : 1;
}

bool qocItemRest::setParamSwitch(int, unsigned char) {
  return true;
}

unsigned char qocItemRest::paramSwitch(int) const {
  return 0;
}

bool qocItemRest::setParam(int number, int value) {
  bool accepted = true;
  switch (number) {
    case 1:
      // The value is narrowed before the check, so what is tested is exactly what gets stored: 260
      // becomes 4, and 128 becomes -128 and is refused. A refused value leaves the old one in
      // place.
      accepted = acceptLength((signed char)value, false);
      if (accepted) len = (signed char)value;
      break;
    case 2:
      // Dots are not checked. Zero or a negative count simply draws none.
      dot = (signed char)value;
      break;
    case 3:
      accepted = acceptDivision((signed char)value, false);
      if (accepted) div = (signed char)value;
      break;
    case 4:
      startRow = value;
      break;
    default:
      break;
  }
  // This runs for every number, even after a refusal, so the glyph choice cannot lag behind len
  // and div.
  updateWrittenValue();
  return accepted;
}

int qocItemRest::param(int number) const {
  switch (number) {
    case 1: return len;
    case 2: return dot;
    case 3: return div;
    case 4: return startRow;
    default: return 0;
  }
}

bool qocItemRest::writeBinary(qoByteBuffer& out) const {
  // The order is version, length, dots, division, and readBinary relies on it. The vertical
  // position is not among these four bytes.
  out.appendUInt8(0);
  out.appendUInt8((unsigned char)len);
  out.appendUInt8((unsigned char)dot);
  out.appendUInt8((unsigned char)div);
  return !out.failure();
}

bool qocItemRest::readBinary(qoMemReader& in) {
  in.readUInt8();  // the version: every version has the same block
  int storedLen = (signed char)in.readUInt8();
  int storedDot = (signed char)in.readUInt8();
  int storedDiv = (signed char)in.readUInt8();
  // A short record leaves len, dot and div untouched.
  if (in.failed) {
    updateWrittenValue();
    return false;
  }
  // Dots are taken over before the other two are judged, and each of those is judged on its own. A
  // record with length 0, one dot and division 3 read into a new rest leaves length 4, one dot and
  // division 3, and returns false.
  dot = (signed char)storedDot;
  // A len or div below 1 would reach the voice timing as a divisor: such a
  // value is refused and the rest keeps its own.
  bool accepted = acceptLength(storedLen, true);
  if (accepted) len = (signed char)storedLen;
  if (acceptDivision(storedDiv, true)) {
    div = (signed char)storedDiv;
  } else {
    accepted = false;
  }
  updateWrittenValue();
  return accepted;
}

// A key not listed here changes nothing and returns true; it is not passed to the base. Lengths
// and divisions are narrowed and checked just as in setParam.
bool qocItemRest::setProperty(qoStr key, qoStr value) {
  bool accepted = true;
  if (key == "len") {
    accepted = acceptLength((signed char)value.toInt(), false);
    if (accepted) len = (signed char)value.toInt();
  } else if (key == "div") {
    accepted = acceptDivision((signed char)value.toInt(), false);
    if (accepted) div = (signed char)value.toInt();
  } else if (key == "dot") {
    dot = (signed char)value.toInt();
  }
  updateWrittenValue();
  return accepted;
}

qoStr qocItemRest::getProperty(qoStr key) const {
  if (key == "len") return strFormat("%d", len);
  if (key == "div") return strFormat("%d", div);
  if (key == "dot") return strFormat("%d", dot);
  return qoStr("1");
}

bool qocItemRest::moveStart(int positionDelta, int) {
  // The second argument is ignored, so moving a rest shifts it in time but never changes its row.
  startPos += positionDelta;
  return true;
}

bool qocItemRest::updateWrittenValue() {
  writtenValue = fitWrittenValue(len, div);
  return true;
}

bool qocItemRest::isWholeRest() const {
  // The division counts as well: a length of 1 inside a tuplet is not a whole rest, so it is not
  // lowered on a one-line staff.
  return len == 1 && div == 1;
}

bool qocItemRest::acceptLength(int value, bool fromFile) {
  // Two log numbers are passed along with fromFile, one for a value from a record and one for a
  // value set by key or parameter.
  return acceptNoteDivisor(value, fromFile, "qocItemRest", kRestStoredLengthRefused, kRestLengthRefused);
}

bool qocItemRest::acceptDivision(int value, bool fromFile) {
  return acceptNoteDivisor(value, fromFile, "qocItemRest", kRestStoredDivisionRefused,
                           kRestDivisionRefused);
}
