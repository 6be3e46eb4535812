/*
 * Draws a slide between two points as a plain line or a chain of wave glyphs, with its text set
 * over it, and keeps the settings behind that. drawSpan works out the end points of the whole
 * item, drawInContextAlt those of the stretch on one laid-out line; both clear the drawing first
 * and then go through drawLineAndText, which hands over to drawWave and drawLineText. The panel
 * parameters and the record set lineKind, style and text, the keys set the line and the text, and
 * the next drawing reads them. The pitch curve has no part in the drawing.
 */
#include "qocItemGlis.h"

#include <cmath>
#include <new>

#include "imgData.h"
#include "qoByteBuffer.h"
#include "qoCellKinds.h"
#include "qoGeometry.h"
#include "qoGlyphMetrics.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "qocDrawFontBase.h"
#include "qocDrawParams.h"
#include "qocPropChoice.h"
#include "qocPropCurve.h"
#include "qocPropText.h"
#include "qofCodec.h"

// Error numbers of this class (none are given for the glissando: ours).
static const int kGlisCloneFailed = 1;
static const int kGlisFieldFailed = 2;
static const int kGlisRecordShort = 3;

static const int kGlisWaveGlyph = 238;  // the segment along 0 degrees; 238..253
// The 26 letters take consecutive codes from either base, so the standard ones fill 94..119 and
// the small ones 122..147, with the full stop's 121 between them.
static const int kGlisLetterBase = 94;
static const int kGlisSmallLetterBase = 122;
// Digits and the full stop keep their glyphs whatever the letter style.
static const int kGlisDigitGlyph = 150;
static const int kGlisStopGlyph = 121;

namespace {

// The glyph of one byte of a letter text; 0 for a blank, -1 for a byte
// that draws nothing.
int glisLetterGlyph(char c, int base) {
  // Upper and lower case share one glyph: 'g' and 'G' both give 94 + 6 = 100, or 122 + 6 = 128 in
  // small letters.
  if (c >= 'a' && c <= 'z') return base + (c - 'a');
  if (c >= 'A' && c <= 'Z') return base + (c - 'A');
  if (c >= '0' && c <= '9') return kGlisDigitGlyph + (c - '0');
  if (c == '.') return kGlisStopGlyph;
  if (c == ' ') return 0;
  return -1;
}

// These are the Shift-JIS lead byte ranges. The half-width katakana between them, 0xA1..0xDF, are
// single bytes and so must not count as lead bytes.
bool glisLeadByte(unsigned char c) {
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// Walks the text in letter glyphs from x, adding them to drawing when it
// is given; answers the width. A blank advances 2 ux; a double-byte
// character has no letter glyph and is passed over whole.
int glisLetters(imgData* drawing, qoStr text, int x, int y, int base, qocDrawFontBase* font) {
  // Without a font blanks have no width and no glyph is found, so the answer is 0.
  int ux = font ? font->unitWidth() : 0;
  int width = 0;
  for (const char* p = text.text(); p && *p; ++p) {
    if (glisLeadByte((unsigned char)*p)) {
      // The second byte can look like a letter, as in 0x83 0x41 where 0x41 is 'A', so it is
      // skipped with the first. The test of p[1] keeps a lone lead byte at the end from carrying p
      // past the terminator.
      if (p[1]) ++p;
      continue;
    }
    int code = glisLetterGlyph(*p, base);
    if (code == 0) {
      width += 2 * ux;
      continue;
    }
    qoGlyphMetrics* glyph = code > 0 && font ? font->glyph(code) : nullptr;
    if (!glyph) continue;
    // Measuring and drawing share this loop, so the width that centres the text is the width it
    // takes when drawn.
    if (drawing) drawing->addGlyph(x + width, y, font, code, 1, 11, 0);
    width += glyph->boxWidth;
  }
  return width;
}

// A selection handle centred on (x, y): a filled square, or its outline.

}  // namespace

qocItemGlis::qocItemGlis() : lineKind(2), style(0), curveOn(0) {
  // typeCode is a member of the base class, which the initialiser list cannot set.
  typeCode = 50;
}

qocItemGlis::~qocItemGlis() {}

bool qocItemGlis::copyFrom(const qocItem& source) {
  qocItem::copyFrom(source);
  const qocItemGlis* other = dynamic_cast<const qocItemGlis*>(&source);
  // A source of another kind has given its base fields by now and leaves the rest alone. clone
  // relies on this method, so a field added to the class has to be copied here too.
  if (!other) return true;
  lineKind = other->lineKind;
  text = other->text;
  style = other->style;
  curveOn = other->curveOn;
  curve.copyFrom(other->curve);
  return true;
}

qocItem* qocItemGlis::clone() const {
  qocItemGlis* copy = new (std::nothrow) qocItemGlis();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemGlis", kGlisCloneFailed);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

bool qocItemGlis::isSpan() const {
  return true;
}

bool qocItemGlis::isFreeIncompatible() const {
  return true;
}

int qocItemGlis::draw(imgData& drawing, int x, int y, qocDrawFontBase* font) {
  return drawSpan(drawing, x, y, spanUnits, spanRows, font);
}

bool qocItemGlis::drawLineAndText(imgData& drawing, int x1, int y1, int x2, int y2,
                                  qocDrawFontBase* font) {
  // Any kind other than 2 draws straight, including the 0 that readBinary may leave. The results
  // of the wave and the text are not looked at: one that does not fit is left out and the other is
  // still drawn.
  if (lineKind == 2) {
    drawWave(drawing, x1, y1, x2, y2, font);
  } else {
    drawing.addLine(x1, y1, x2, y2, 0, 0);
  }
  drawLineText(drawing, x1, y1, x2, y2, font);
  return true;
}

int qocItemGlis::drawSpan(imgData& drawing, int x, int y, int length, int rows,
                          qocDrawFontBase* font) {
  drawing.clear();
  if (length == 0) length = defaultSpan(font);
  int ux = font ? font->unitWidth() : 0;
  int uy = font ? font->unitHeight() : 0;
  int x2 = x + length * ux;
  int y2 = y + rows * uy;
  drawLineAndText(drawing, x, y, x2, y2, font);
  drawing.addMarker(x, y, false);
  drawing.addMarker(x2, y2, false);
  return 0;
}

bool qocItemGlis::drawInContextAlt(imgData& drawing, qocDrawParams& context) {
  drawing.clear();
  qocDrawFontBase* font = context.font;
  int uy = font ? font->unitHeight() : 0;
  int r = spanRows * uy;
  int w = context.results[1];
  // The fractions cut this line's share out of the whole slant, so that the pieces join up across
  // lines. With r = 32 and fractions 0.25 and 0.75 the piece runs from y 8 to y 24.
  int y1 = (int)(r * context.startFraction);
  int y2 = (int)(r * context.endFraction);
  if (context.overrideFlag) {
    if (context.resultFlags[0]) drawing.addMarker(0, y1, context.overrideA != 0);
    if (context.resultFlags[1]) drawing.addMarker(w, y2, context.overrideB != 0);
  }
  // The text goes with the piece, not the whole item: it is centred anew on any piece wide enough
  // for it.
  drawLineAndText(drawing, 0, y1, w, y2, font);
  return true;
}

bool qocItemGlis::drawWave(imgData& drawing, int x1, int y1, int x2, int y2,
                           qocDrawFontBase* font) {
  qoGlyphMetrics* base = font ? font->glyph(kGlisWaveGlyph) : nullptr;
  if (!base) return false;
  // The distance between the two anchor points of the first wave glyph is the step for all
  // directions; the glyph for the actual direction is fetched only later.
  double m = distance2d(base->anchor1.x, base->anchor1.y, base->anchor2.x, base->anchor2.y);
  // A font whose segment has no length would divide by zero: no wave.
  if (m <= 0) return false;
  double length = distance2d(x1, y1, x2, y2);
  // Only whole segments are set, and what is left over is split between the two ends. A length of
  // 100 with m = 30 gives n = 3 and d = 5, 35 and 65, which covers 5 to 95.
  int n = (int)(length / m);
  if (n < 1) return false;
  double a = angleDegrees(x1, y1, x2, y2);
  // Sixteen steps of 11.25 degrees make half a turn, and the remainder folds the other half onto
  // the same glyphs because a line looks the same from either end. Adding 5.625 rounds to the
  // nearest step: 270 degrees gives 24, then 40 % 16 = 8, glyph 246.
  int k = ((int)((a + 5.625) / 11.25) + 16) % 16;
  int code = kGlisWaveGlyph + k;
  qoGlyphMetrics* segment = font->glyph(code);
  if (!segment) return false;
  const double radians = a * 3.14159265358979323846 / 180.0;
  const double s = std::sin(radians);
  const double c = std::cos(radians);
  double d = (length - n * m) / 2;
  for (int i = 0; i < n; ++i, d += m) {
    // The angle counts from the direction of growing y, hence the sine on x and the cosine on y.
    // At 270 degrees the sine is -1 and the cosine 0, so px moves right by d and py stays at y1.
    int px = (int)(x1 - d * s);
    int py = (int)(y1 + d * c);
    // The segment's second anchor point falls on the point of the line.
    drawing.addGlyph(px - segment->anchor2.x, py - segment->anchor2.y, font, code, 12, 12, 0);
  }
  return true;
}

bool qocItemGlis::drawLineText(imgData& drawing, int x1, int y1, int x2, int y2,
                               qocDrawFontBase* font) {
  if (text.length() == 0) return false;
  int base = style == 1 ? kGlisSmallLetterBase : kGlisLetterBase;
  int textWidth = glisLetters(nullptr, text, 0, 0, base, font);
  int extent = x2 - x1;
  // This also turns away a line that runs from right to left, whose extent is negative.
  if (extent < textWidth) return false;
  int o = (extent - textWidth) / 2;
  // The height is taken at the upper end of the text, its left end on a falling line and its right
  // end on a rising one, so the line does not cut through the letters. From (0, 0) to (100, 50)
  // with a text 40 wide, o = 30 and lineY = 15 at x 30; from (0, 50) to (100, 0) it is 15 again,
  // at x 70. Both texts start at x 30.
  int anchorX = y1 < y2 ? x1 + o : x2 - o;
  // A vertical line (only a text that draws nothing fits it) has no slope.
  int lineY = extent != 0 ? y1 + (y2 - y1) * (anchorX - x1) / extent : y1;
  int uy = font ? font->unitHeight() : 0;
  int left = y1 < y2 ? anchorX : anchorX - textWidth;
  glisLetters(&drawing, text, left, lineY - 2 * uy, base, font);
  return true;
}

int qocItemGlis::anchorCode() const {
  return 12;
}

qocPropField* qocItemGlis::makePropertyField(qocItemParamList& panel, int& nextId, int number) {
  qocPropField* field = nullptr;
  qoCellChoice* choice = nullptr;
  switch (number) {
    case 1:
      field = new (std::nothrow) qocPropText(&panel, nextId, this, 1, qoStr("ﾃｷｽﾄ"));
      break;
    case 2:
      choice = addChoiceField(panel, nextId, 2, "ｽﾀｲﾙ", &field);
      if (choice) {
        // The entry values are the numbers that style and, below, lineKind hold, so they must
        // change together with the tests in the drawing.
        choice->addEntry("0", "標準");
        choice->addEntry("1", "小さい文字");
      }
      break;
    case 3:
      choice = addChoiceField(panel, nextId, 3, "線種", &field);
      if (choice) {
        choice->addEntry("1", "直線");
        choice->addEntry("2", "波線");
      }
      break;
    case 4:
      field = new (std::nothrow) qocPropCurve(&panel, nextId, this, 4, qoStr("音程変化"), -127, 127, 0);
      break;
    default:
      return nullptr;
  }
  if (!field) traceLog("E:%s:%d\n", "qocItemGlis", kGlisFieldFailed);
  return field;
}

int qocItemGlis::propertyGroup(int number) const {
  if (number >= 1 && number <= 3) return 1;
  return number == 4 ? 14 : 0;
}

bool qocItemGlis::listGroupedProperties(qoPtrList<int>& numbers) const {
  return listProperties(numbers);
}

bool qocItemGlis::listProperties(qoPtrList<int>& numbers) const {
  numbers.append(1);
  numbers.append(2);
  numbers.append(3);
  return true;
}

bool qocItemGlis::setParamSwitch(int number, unsigned char on) {
  if (number == 4) curveOn = on;
  return true;
}

unsigned char qocItemGlis::paramSwitch(int number) const {
  return number == 4 ? curveOn : 0;
}

bool qocItemGlis::setParam(int number, int value) {
  // Values are held as given; writeBinary turns anything but 1 and 2 into 0.
  if (number == 2) style = value;
  else if (number == 3) lineKind = value;
  return true;
}

int qocItemGlis::param(int number) const {
  if (number == 2) return style;
  if (number == 3) return lineKind;
  return 0;
}

bool qocItemGlis::setParamPoint(int number, int index, int value) {
  if (number == 4) curve.set(index, value);
  return true;
}

int qocItemGlis::paramPoint(int number, int index) const {
  return number == 4 ? curve.get(index) : 0;
}

bool qocItemGlis::setParamText(int number, qoStr value) {
  if (number == 1) text = value;
  return true;
}

qoStr qocItemGlis::paramText(int number) const {
  return number == 1 ? text : qoStr("");
}

bool qocItemGlis::lineFlag() const {
  return false;
}

bool qocItemGlis::writeBinary(qoByteBuffer& out) const {
  out.appendUInt8(1);
  out.appendShortString(text);
  out.appendInt8(qofCodec::mapKeep12(style));
  out.appendUInt8((unsigned int)qofCodec::mapKeep12(lineKind));
  return !out.failure();
}

bool qocItemGlis::readBinary(qoMemReader& in) {
  int version = in.readUInt8();
  qoStr stored = in.readShortString();
  int storedStyle = (signed char)in.readUInt8();
  // A version 0 record ends before this byte, so reading it would take a byte of whatever follows.
  // The item then keeps its own kind, 2 when newly made.
  int storedKind = version >= 1 ? in.readUInt8() : lineKind;
  if (in.failed) {
    traceLog("E:%s:%d\n", "qocItemGlis", kGlisRecordShort);
    return false;
  }
  text = stored;
  style = qofCodec::mapKeep12(storedStyle);
  if (version >= 1) lineKind = qofCodec::mapKeep12(storedKind);
  return true;
}

bool qocItemGlis::setProperty(qoStr key, qoStr value) {
  if (key == "text") {
    text = value;
  } else if (key == "line") {
    // Another word leaves the kind as it was and still counts as handled.
    if (value == "norm") lineKind = 1;
    else if (value == "wave") lineKind = 2;
  } else if (key == "num.s") {
    curve.set(3, value.toInt());
  } else if (key == "num.e") {
    curve.set(4, value.toInt());
  } else if (key == "num.c") {
    curve.set(5, value.toInt());
  } else {
    return qocItem::setProperty(key, value);
  }
  return true;
}

qoStr qocItemGlis::getProperty(qoStr key) const {
  if (key == "text") return text;
  return qocItem::getProperty(key);
}

int qocItemGlis::minimumSpan(qocDrawFontBase*) const {
  return 4;
}

int qocItemGlis::defaultSpan(qocDrawFontBase*) const {
  return 14;
}

bool qocItemGlis::setEndPoint(int which, int bar, int position, int row, qocDrawFontBase* unit) {
  return moveEndPointKeepingMinimum(which, bar, position, row, unit, false);
}
