/*
 * Keeps the settings of a gradual tempo change and draws it in three ways. drawSpan works from a
 * length in font units, while the two context methods draw one piece of a laid-out line and take
 * its width and the parts to show from the context. The settings pass through numbered parameters,
 * a binary record and text keys, and copyFrom carries them into a clone. The curve is parameter 2
 * here, and its row, switch and points all go by that number.
 */
#include "qocItemLongTempo.h"

#include <new>

#include "imgData.h"
#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "qocDrawFontBase.h"
#include "qocDrawParams.h"
#include "qocGradualDraw.h"
#include "qocItemParamList.h"
#include "qocPropCheck.h"
#include "qocPropCurve.h"
#include "qocPropText.h"

// Ours: the item text gives the change no numbered checks.
static const int kLongTempoCloneFailed = 1;
static const int kLongTempoRecordPastEnd = 2;
static const int kLongTempoFieldAllocFailed = 3;

qocItemLongTempo::qocItemLongTempo() : qocItemGradual("tempo"), reset(0) {
  typeCode = 10;
}

qocItemLongTempo::~qocItemLongTempo() {}

bool qocItemLongTempo::copyFrom(const qocItem& source) {
  qocItem::copyFrom(source);
  const qocItemLongTempo* from = dynamic_cast<const qocItemLongTempo*>(&source);
  if (!from) return true;
  text = from->text;
  addLen = from->addLen;
  reset = from->reset;
  curveOn = from->curveOn;
  curve.copyFrom(from->curve);
  return true;
}

qocItem* qocItemLongTempo::clone() const {
  qocItemLongTempo* copy = new (std::nothrow) qocItemLongTempo();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemLongTempo", kLongTempoCloneFailed);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

int qocItemLongTempo::placementGroup() const {
  return 9;
}

bool qocItemLongTempo::onConductorPart() const {
  return true;
}

int qocItemLongTempo::drawSpan(imgData& drawing, int x, int y, int length, int, qocDrawFontBase* font) {
  drawing.clear();
  int ux = font ? font->unitWidth() : 0;
  // The default has to be put in before the line's end is computed, since length counts font
  // units: 32 units of width 4 make 128.
  if (length == 0) length = defaultSpan(font);
  qocGradualDraw pieces;
  int width = pieces.lettersWidth(text, font);
  pieces.drawLetters(drawing, x, y, text, font, 4);
  // The line starts one unit after the label and ends at the full span, so the label takes its
  // room from the line. With x 100, unit 4, label width 30 and length 32 it runs from 134 to 228,
  // with 12 as the dash size.
  pieces.drawDashes(drawing, x + width + ux, x + length * ux, y, 3 * ux);
  return 0;
}

bool qocItemLongTempo::drawInContextAlt(imgData& drawing, qocDrawParams& context) {
  drawing.clear();
  qocDrawFontBase* font = context.font;
  int ux = font ? font->unitWidth() : 0;
  int w = context.results[1];
  qocGradualDraw pieces;
  // Handles appear only when the override flag is set. Result flag 0 then decides on the one at
  // the left edge and flag 1 on the one at w, while overrideA and overrideB choose between their
  // two looks.
  if (context.overrideFlag) {
    if (context.resultFlags[0]) pieces.drawHandle(drawing, 0, 0, context.overrideA != 0);
    if (context.resultFlags[1]) pieces.drawHandle(drawing, w, 0, context.overrideB != 0);
  }
  // A piece without flag 0 has no label, and its line begins at the left edge. With a label of
  // width 30 and a unit of 4 the line begins at 34.
  int lineStart = 0;
  if (context.resultFlags[0]) {
    pieces.drawLetters(drawing, 0, 0, text, font, 4);
    lineStart = pieces.lettersWidth(text, font) + ux;
  }
  pieces.drawDashes(drawing, lineStart, w, 0, 3 * ux);
  return true;
}

bool qocItemLongTempo::drawInContextAlt2(imgData& drawing, qocDrawParams& context) {
  drawing.clear();
  qocDrawFontBase* font = context.font;
  int ux = font ? font->unitWidth() : 0;
  int uy = font ? font->unitHeight() : 0;
  int w = context.results[1];
  int lineStart = 0;
  qocGradualDraw pieces;
  if (context.textFlag) lineStart = pieces.drawLetters(drawing, 0, 0, text, font, 11) + ux;
  // The line runs from the piece's end back to the label, above it.
  int y = -(uy + uy / 2);
  // No line is drawn when the label and its gap fill the piece. The height is one and a half units
  // in whole numbers: a unit height of 5 gives 5 + 2, so y is -7.
  if (lineStart < w) drawing.addLine(w, y, lineStart, y, ux, ux);
  return true;
}

qocPropField* qocItemLongTempo::makePropertyField(qocItemParamList& panel, int& nextId, int number) {
  qocPropField* field = nullptr;
  switch (number) {
    case 1:
      field = new (std::nothrow) qocPropText(&panel, nextId, this, 1, qoStr("ﾃｷｽﾄ"));
      break;
    case 2:
      field = new (std::nothrow) qocPropCurve(&panel, nextId, this, 2, qoStr("ﾃﾝﾎﾟ変化"), -100, 100, 0);
      break;
    case 3:
      field = new (std::nothrow) qocPropCheck(&panel, nextId, this, 3, qoStr("最後の音符の長さを含めて演奏"), false);
      break;
    case 4:
      field = new (std::nothrow) qocPropCheck(&panel, nextId, this, 4, qoStr("ﾃﾝﾎﾟ変化のﾘｾｯﾄを有効"), false);
      break;
    default:
      return nullptr;
  }
  if (!field) traceLog("E:%s:%d\n", "qocItemLongTempo", kLongTempoFieldAllocFailed);
  return field;
}

int qocItemLongTempo::propertyGroup(int number) const {
  if (number == 1) return 1;
  if (number == 2 || number == 3) return 14;
  if (number == 4) return 15;
  return 0;
}

bool qocItemLongTempo::listGroupedProperties(qoPtrList<int>& numbers) const {
  for (int number = 1; number <= 4; ++number) numbers.append(number);
  return true;
}

bool qocItemLongTempo::listProperties(qoPtrList<int>& numbers) const {
  numbers.append(1);
  return true;
}

bool qocItemLongTempo::setParamSwitch(int number, unsigned char on) {
  if (number == 2) curveOn = on;
  return true;
}

unsigned char qocItemLongTempo::paramSwitch(int number) const {
  return number == 2 ? curveOn : 0;
}

bool qocItemLongTempo::setParam(int number, int value) {
  if (number == 3) addLen = (unsigned char)value;
  else if (number == 4) reset = (unsigned char)value;
  return true;
}

int qocItemLongTempo::param(int number) const {
  if (number == 3) return addLen;
  if (number == 4) return reset;
  return 0;
}

bool qocItemLongTempo::setParamPoint(int number, int index, int value) {
  // The parameter number is 2, but the points within the curve are still 3 for start, 4 for end
  // and 5 for rate, the same indices setProperty uses.
  if (number == 2) curve.set(index, value);
  return true;
}

int qocItemLongTempo::paramPoint(int number, int index) const {
  return number == 2 ? curve.get(index) : 0;
}

bool qocItemLongTempo::setParamText(int number, qoStr value) {
  if (number != 1) return true;
  text = value;
  if (text.length() == 0) text = "tempo";
  return true;
}

bool qocItemLongTempo::writeBinary(qoByteBuffer& out) const {
  out.appendUInt8(1);
  // Eight bytes follow the label, in the order readBinary expects. addLen stays last because a
  // version 0 record lacks it, and the reader can then leave it out without shifting the other
  // fields.
  out.appendShortString(text);
  out.appendInt8((signed char)curveOn);
  out.appendInt16(curve.start);
  out.appendInt16(curve.end);
  out.appendInt8(curve.rate);
  out.appendInt8((signed char)reset);
  out.appendInt8((signed char)addLen);
  return !out.failure();
}

bool qocItemLongTempo::readBinary(qoMemReader& in) {
  int version = in.readUInt8();
  qoStr storedText = in.readShortString();
  unsigned char storedCurveOn = in.readUInt8();
  int16_t storedStart = in.readInt16();
  int16_t storedEnd = in.readInt16();
  int8_t storedRate = (int8_t)in.readUInt8();
  unsigned char storedReset = in.readUInt8();
  unsigned char storedAddLen = version >= 1 ? in.readUInt8() : addLen;
  if (in.failed) {
    traceLog("E:%s:%d\n", "qocItemLongTempo", kLongTempoRecordPastEnd);
    return false;
  }
  text = storedText;
  curveOn = storedCurveOn;
  curve.start = storedStart;
  curve.end = storedEnd;
  curve.rate = storedRate;
  reset = storedReset;
  addLen = storedAddLen;
  return true;
}

bool qocItemLongTempo::setProperty(qoStr key, qoStr value) {
  // The curve has its own key names here; the bend's "num.s" would be passed on to the base.
  if (key == "tempo.s") curve.set(3, value.toInt());
  else if (key == "tempo.e") curve.set(4, value.toInt());
  else if (key == "tempo.c") curve.set(5, value.toInt());
  else if (key == "text") text = value;
  else if (key == "add.len") addLen = (unsigned char)value.toInt();
  else qocItem::setProperty(key, value);
  return true;
}

// The font is ignored because the result is a count of units, which drawSpan multiplies by the
// unit width itself.
int qocItemLongTempo::defaultSpan(qocDrawFontBase*) const {
  return 32;
}

