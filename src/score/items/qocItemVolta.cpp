/*
 * Implements the bracket over a numbered ending, from its settings to its drawing and its effect
 * on a bar. Everything turns on two values: passMask, which says for which passes the ending is
 * played, and range, which says whether the item is the start, the end or both. Keys and
 * parameters edit the mask and then call keepAPass so that it is not left empty. Drawing first
 * sets the numbers as a label and then hands it to the bracket piece that fits range, while
 * applyFlagsTo copies the passes into the bar's conductor values.
 */
#include "qocItemVolta.h"

#include <new>

#include "imgMusicGlyph.h"
#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "qocBar.h"
#include "qocDrawArgs.h"
#include "qocDrawFontBase.h"
#include "qocDrawParams.h"
#include "qocJumpPasses.h"
#include "qocPagePartRef.h"
#include "qocPropPassChoice.h"
#include "qocSymbolLineDraw.h"
#include "qofCodec.h"

// Ours: the ending's clone, record and row checks have no numbers of their own.
static const int kVoltaCloneFailed = 1;
static const int kVoltaRecordPastEnd = 2;
static const int kVoltaFieldAllocFailed = 3;

static const int kVoltaPassBase = 177;  // pass k is glyph 177 + k
static const int kVoltaNGlyph = 186;
static const int kVoltaPassCount = 8;

qocItemVolta::qocItemVolta() : passMask(0) {
  typeCode = 19;
  spanFlag = 0;
}

qocItemVolta::~qocItemVolta() {}

bool qocItemVolta::copyFrom(const qocItem& source) {
  qocItem::copyFrom(source);
  const qocItemVolta* from = dynamic_cast<const qocItemVolta*>(&source);
  if (!from) return true;
  passMask = from->passMask;
  range = from->range;
  return true;
}

qocItem* qocItemVolta::clone() const {
  qocItemVolta* copy = new (std::nothrow) qocItemVolta();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemVolta", kVoltaCloneFailed);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

void qocItemVolta::keepAPass() {
  // The "n" flag is a bit of the same mask, so an ending with "n" alone is not empty and gets no
  // pass 1 added.
  if (passMask == 0) passMask = 1;
}

int qocItemVolta::placementGroup() const {
  return 5;
}

bool qocItemVolta::applyFlagsTo(qocBar* target) {
  if (range == 2 || !target) return true;
  for (int pass = 1; pass <= kVoltaPassCount; ++pass) {
    // Pass k is bit k - 1 in passMask but bit k in the bar, so passes 1 and 2 (mask 0x03) add
    // 0x06. The bits are ORed in, which lets several endings in one bar add up; nothing here
    // clears bits set earlier.
    if (qocJumpPasses::hasPass(passMask, pass)) target->conductorValues[1] |= 1 << pass;
  }
  return true;
}

bool qocItemVolta::isFreeIncompatible() const {
  // 0xF8 covers bits 3 to 7, which are passes 4 to 8; the "n" flag lies outside it and does not
  // count.
  return range == 3 || (passMask & 0xF8u) != 0;
}

int qocItemVolta::draw(imgData& drawing, int x, int y, qocDrawFontBase* font) {
  drawing.clear();
  // The "n" form takes precedence: passes set beside it stay in the mask but are not drawn.
  if (passMask & qocJumpPasses::kNFlag) {
    drawing.addGlyph(x, y, font, kVoltaNGlyph, 1, 6, 0);
    return 0;
  }
  int u = font ? font->unitWidth() : 0;
  for (int pass = 1; pass <= kVoltaPassCount; ++pass) {
    if (!qocJumpPasses::hasPass(passMask, pass)) continue;
    drawing.addGlyph(x, y, font, kVoltaPassBase + pass, 1, 6, 0);
    // The gap is half a unit: with a unit of 10 and a glyph 24 wide the next number starts 29
    // further on.
    x += u / 2 + qocJumpPasses::glyphWidth(font, kVoltaPassBase + pass);
  }
  return 0;
}

// A range outside 1..3 (only a value set through setVariant) has no
// bracket piece: the numbers alone are drawn.
bool qocItemVolta::drawPiece(imgData& drawing, qocDrawFontBase* font, int width, int c) {
  // draw empties the image it is given, so the numbers go into an image of their own, which the
  // pieces for range 1 and 3 take as label. The end piece carries no numbers.
  imgMusicGlyph label;
  draw(label, 0, 0, font);
  int height = 4 * (font ? font->unitHeight() : 0);
  qocSymbolLineDraw lines;
  switch (range) {
    case 1: return lines.drawVoltaPiece1(drawing, width, height, label, c, font);
    case 2: return lines.drawVoltaPiece2(drawing, width, height, c, font);
    case 3: return lines.drawVoltaPiece3(drawing, width, height, label, c, font);
    default:
      draw(drawing, 0, 0, font);
      return true;
  }
}

bool qocItemVolta::drawWithFont(imgData& drawing, qocDrawFontBase* font) {
  imgMusicGlyph label;
  // This label only serves to measure the numbers; drawPiece draws them again. With a unit of 10,
  // numbers 60 wide would need 80 and get the minimum of 100, while numbers 95 wide get 115.
  draw(label, 0, 0, font);
  int u = font ? font->unitWidth() : 0;
  int width = label.size.width + 2 * u;
  return drawPiece(drawing, font, width > 10 * u ? width : 10 * u, -1);
}

bool qocItemVolta::drawLineStart(imgData& drawing, qocDrawArgs* params, int) {
  return drawLinePiece(drawing, params, side() == 1);
}

bool qocItemVolta::drawBracketLine(imgData& drawing, int startX, int endX, int y, int height,
                                   int, int dash, int gap) {
  // With y = 0 and height 40 the line lies at 0 on side 1 and at -40 on the other. An empty or
  // reversed stretch draws no line but still counts as success.
  int y1 = side() == 1 ? y : y - height;
  if (endX - startX > 0) drawing.addLine(startX, y1, endX, y1, dash, gap);
  return true;
}

bool qocItemVolta::drawBracketHooks(imgData& drawing, int startX, int endX, int y, int height,
                                    int unit, int labelWidth, int dash, int gap) {
  int g = unit / 2;
  // The hooks lie half a unit beyond the edge opposite the line of drawBracketLine: for y = 0,
  // height 40 and unit 10 that is -45 on side 1 and 5 otherwise.
  int y2 = side() == 1 ? y - (height + g) : y + g;
  // The start hook is left out when the stretch is no wider than the label. With unit 10, a label
  // of 40 and startX 0 it runs to 5 + 40 + 20 = 65. The end hook has no such test.
  if (endX - startX > labelWidth && (range == 1 || range == 3)) {
    drawing.addLine(startX, y2, startX + g + labelWidth + 2 * unit, y2, dash, gap);
  }
  if (range == 2 || range == 3) drawing.addLine(endX, y2, endX - g, y2, dash, gap);
  return true;
}

qocPropField* qocItemVolta::makePropertyField(qocItemParamList& panel, int& nextId, int number) {
  static const int kVoltaPassParams[8] = {2, 3, 4, 5, 6, 7, 8, 9};
  // One row serves all eight passes: the field is given parameters 2 to 9, which setParam and
  // param map to passes 1 to 8.
  if (number != 1) return nullptr;
  qocPropField* field = new (std::nothrow) qocPropPassChoice8(&panel, nextId, this, kVoltaPassParams);
  if (!field) traceLog("E:%s:%d\n", "qocItemVolta", kVoltaFieldAllocFailed);
  return field;
}

// The end piece of an ending has no rows.
bool qocItemVolta::listGroupedProperties(qoPtrList<int>& numbers) const {
  if (range != 2) numbers.append(1);
  return true;
}

bool qocItemVolta::listProperties(qoPtrList<int>& numbers) const {
  if (range != 2) numbers.append(1);
  return true;
}

bool qocItemVolta::setParam(int number, int value) {
  if (number >= 2 && number <= 9) {
    qocJumpPasses::applyPassValue(passMask, number - 1, value);
    // Switching off the last pass therefore switches pass 1 on: with only pass 3 set, clearing
    // parameter 4 leaves pass 1.
    keepAPass();
  }
  return true;
}

int qocItemVolta::param(int number) const {
  if (number >= 2 && number <= 9) return qocJumpPasses::hasPass(passMask, number - 1) ? 1 : 0;
  return 0;
}

bool qocItemVolta::writeBinary(qoByteBuffer& out) const {
  qofCodec codec;
  out.appendUInt8(1);
  qocJumpPasses::writeFlags(out, passMask, kVoltaPassCount);
  out.appendUInt8((unsigned int)codec.encode35(range));
  return !out.failure();
}

bool qocItemVolta::readBinary(qoMemReader& in) {
  qofCodec codec;
  int version = in.readUInt8();
  // The flags are read into a copy of the mask, so a record that fails part way does not touch
  // passMask.
  unsigned int mask = passMask;
  qocJumpPasses::readFlags(in, mask, kVoltaPassCount);
  // A version-0 record ends after the flags; reading a range byte there would take one that
  // belongs to whatever follows. The item then keeps the range it had.
  int storedRange = version > 0 ? in.readUInt8() : 0;
  if (in.failed) {
    traceLog("E:%s:%d\n", "qocItemVolta", kVoltaRecordPastEnd);
    return false;
  }
  passMask = mask;
  if (version > 0) range = codec.decode35(storedRange);
  return true;
}

bool qocItemVolta::setProperty(qoStr key, qoStr value) {
  int pass = qocJumpPasses::passOfKey(key, kVoltaPassCount);
  if (key == "range") {
    if (value == "s") {
      range = 1;
    } else if (value == "e") {
      range = 2;
    } else if (value == "se") {
      range = 3;
    }
  } else if (pass > 0) {
    qocJumpPasses::applyPassText(passMask, pass, value);
  } else if (key == "n") {
    passMask |= qocJumpPasses::kNFlag;
  } else {
    qocItem::setProperty(key, value);
  }
  // This runs after every key, so setting just "range" on a new ending already gives it pass 1.
  keepAPass();
  return true;
}

qoStr qocItemVolta::getProperty(qoStr key) const {
  int pass = qocJumpPasses::passOfKey(key, kVoltaPassCount);
  if (pass > 0) return qoStr(qocJumpPasses::hasPass(passMask, pass) ? "1" : "0");
  return qocItem::getProperty(key);
}
