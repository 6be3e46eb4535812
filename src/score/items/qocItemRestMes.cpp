/*
 * Keeps a count of bars, draws it as a thick bar with a number, and edits, saves and loads it. An
 * edit enters through setParamText, which records an undo step and has setBarCount write the value
 * to the matching rests of the other parts. The lookup restOf serves both barCount and
 * setBarCount, so reading and writing find the same items. The span and inset fields start at 0
 * and must be filled before drawInContext uses them.
 */
#include "qocItemRestMes.h"

#include <new>

#include "imgData.h"
#include "imgMusicGlyph.h"
#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "qocDrawFontBase.h"
#include "qocPagePartRef.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocPropText.h"
#include "qocScore.h"

static const int kFirstDigit = 32;

// The multi-bar rest of part index in bar, none when there is none.
static qocItemRestMes* restOf(qocScore* score, int part, int bar) {
  // A missing part, a missing bar or a rest of another class all end as nullptr, so callers need
  // only one test.
  qocPart* p = score->getPart(part);
  qocPartBar* content = p ? p->bar(bar) : nullptr;
  return content ? dynamic_cast<qocItemRestMes*>(content->measureRest()) : nullptr;
}

qocItemRestMes::qocItemRestMes()
    : count(4), barIndex(0), spanStart(0), spanEnd(0), leftInset(0), rightInset(0) {
  typeCode = 65;
}

qocItemRestMes::~qocItemRestMes() {}

// barIndex is left alone, so a clone starts at 0 and setParamText changes only that clone until it
// is given a bar.
bool qocItemRestMes::copyFrom(const qocItem& source) {
  qocItem::copyFrom(source);
  const qocItemRestMes* other = dynamic_cast<const qocItemRestMes*>(&source);
  if (other) count = other->count;
  return true;
}

qocItem* qocItemRestMes::clone() const {
  qocItemRestMes* copy = new (std::nothrow) qocItemRestMes();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemRestMes", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

bool qocItemRestMes::isFreeIncompatible() const { return true; }

int qocItemRestMes::draw(imgData& drawing, int x, int y, qocDrawFontBase* font) {
  drawing.clear();
  drawing.addGlyph(x, y, font, 49, 4, 4, 0);
  qoStr digits = strFormat("%d", count);
  imgMusicGlyph scratch;
  int width = scratch.measureDigits(digits, font, kFirstDigit).width;
  int h = font ? font->unitHeight() : 0;
  drawing.addDigits(x - width / 2, y - h, digits, font, kFirstDigit, 1, 4);
  return 0;
}

bool qocItemRestMes::drawInContext(imgData& drawing, qocPagePartRef& context) {
  drawing.clear();
  qocDrawFontBase* font = context.font;
  int u = font ? font->unitWidth() : 0;
  int h = font ? font->unitHeight() : 0;
  // The font's multi-bar rest values: half the bar's thickness, half the
  // end strokes' height, and the margin kept from each end.
  int t = font ? font->multiRestValue2 : 0;
  int e = font ? font->multiRestValue3 : 0;
  int p = font ? font->multiRestValue1 : 0;

  int contextLeft = 0;
  int contextRight = 0;
  context.barLineMargins(contextLeft, contextRight);
  // A symbol at an end of the span stands in for the bar line there.
  if (leftInset != 0) contextLeft = 0;
  if (rightInset != 0) contextRight = 0;

  qoStr digits = strFormat("%d", count);
  imgMusicGlyph scratch;
  int w = scratch.measureDigits(digits, font, kFirstDigit).width;

  // Span times unit width, less what is kept free at both ends. With spanStart 0, spanEnd 32, u 5,
  // no insets, bar line margins of 4 each and p 6, this is 160 - 0 - 8 - 12 = 140.
  int length =
      (spanEnd - spanStart) * u - (leftInset + rightInset) - (contextLeft + contextRight) - 2 * p;
  int x;
  // Also catches a length that came out negative in a narrow bar. With barWidth 100 and w 30 the
  // left edge is 35 in the bar; startPos * u is taken off because x counts from the item's own
  // position.
  if (length < w) {
    length = w;
    x = (context.barWidth - length) / 2 - startPos * u;
  } else {
    // With the numbers above and startPos 0, x is 0 + 4 + 6 = 10: the bar covers 10 to 149 and
    // leaves 10 free on the right too.
    x = (spanStart - startPos) * u + leftInset + contextLeft + p;
  }
  drawing.addFilledRect(x, -t, length, 2 * t + 1);
  drawing.addLine(x, -e, x, e, 0, 0);
  // The - 1 puts the stroke on the bar's last pixel column rather than just past it.
  drawing.addLine(x + length - 1, -e, x + length - 1, e, 0, 0);
  drawing.addDigits(x + length / 2 - w / 2, -4 * h, digits, font, kFirstDigit, 1, 4);
  return true;
}

int qocItemRestMes::adjustY(int, int, int, int) { return 0; }

qocPropField* qocItemRestMes::makePropertyField(qocItemParamList& panel, int& nextId, int number) {
  if (number != 1) return nullptr;
  qocPropText* field = new (std::nothrow) qocPropText(&panel, nextId, this, 1, qoStr("小節数"));
  if (!field) {
    traceLog("E:%s:%d\n", "qocItemRestMes", 2);
    return nullptr;
  }
  field->setCellWidth(40);
  return field;
}

int qocItemRestMes::propertyGroup(int number) const { return number == 1 ? 1 : 0; }

bool qocItemRestMes::listGroupedProperties(qoPtrList<int>& numbers) const {
  numbers.append(1);
  return true;
}

bool qocItemRestMes::listProperties(qoPtrList<int>& numbers) const {
  numbers.append(1);
  return true;
}

unsigned char qocItemRestMes::paramSwitchKind(int) const { return 0; }

int qocItemRestMes::param(int number) const { return number == 1 ? count : 0; }

bool qocItemRestMes::setParamText(int number, qoStr text) {
  if (number != 1) return true;
  int value = 4;
  if (text.length() > 0) {
    // "0" becomes 1 and "1200" becomes 999.
    value = text.toInt();
    if (value < 1) value = 1;
    if (value > 999) value = 999;
  }
  qocScore* score = qocScore::instance();
  if (barIndex > 0 && score) {
    qocUndoStep* step = score->undo.newStep();
    if (step) {
      step->kind = 24;
      step->bar = barIndex;
      // The old count has to be read before setBarCount below overwrites it.
      step->oldValue = barCount(barIndex);
      step->newValue = value;
    }
    setBarCount(barIndex, value);
  }
  // Also when the rest is not (yet) held by a part of the score.
  count = value;
  return true;
}

qoStr qocItemRestMes::paramText(int number) const {
  if (number == 1) return strFormat("%d", count);
  return qoStr("");
}

bool qocItemRestMes::writeBinary(qoByteBuffer& out) const {
  // Five bytes in the order readBinary takes them; change both together.
  out.appendUInt8(0);
  out.appendInt32(count);
  return !out.failure();
}

bool qocItemRestMes::readBinary(qoMemReader& in) {
  in.readUInt8();
  count = in.readInt32();
  return !in.failed;
}

bool qocItemRestMes::setProperty(qoStr key, qoStr value) {
  if (key == "cnt") {
    count = value.toInt();
    return true;
  }
  return qocItem::setProperty(key, value);
}

qoStr qocItemRestMes::getProperty(qoStr key) const {
  if (key == "cnt") return strFormat("%d", count);
  return qocItem::getProperty(key);
}

bool qocItemRestMes::moveStart(int positionDelta, int) {
  startPos += positionDelta;
  return true;
}

int qocItemRestMes::barCount(int bar) {
  qocScore* score = qocScore::instance();
  if (!score) return 0;
  for (int part = 1; part < score->parts.count(); ++part) {
    qocItemRestMes* rest = restOf(score, part, bar);
    if (rest) return rest->count;
  }
  return 0;
}

bool qocItemRestMes::setBarCount(int bar, int count) {
  qocScore* score = qocScore::instance();
  if (!score) return true;
  for (int part = 1; part < score->parts.count(); ++part) {
    qocItemRestMes* rest = restOf(score, part, bar);
    if (rest) rest->count = count;
  }
  return true;
}
