/*
 * Holds a symbol code, a line piece and an instrument selection, and turns them into glyphs,
 * property rows, keys and a stored block. The context and font drawing calls meet in drawPiece,
 * which either places the mark alone or builds it as a label for qocSymbolLineDraw to draw a line
 * around. The glyph depends on startRow as well as on the code, so moving the item across the
 * staff can change its picture while the symbol stays the same. Parameter numbers are shared by
 * the rows, switches, values and texts: 1 is the symbol, 2 the selection.
 */
#include "qocItemSymbol.h"

#include <new>

#include "imgMusicGlyph.h"
#include "qoByteBuffer.h"
#include "qoCellKinds.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "qocDrawFontBase.h"
#include "qocItemAccent.h"
#include "qocPagePartRef.h"
#include "qocPropInstrument.h"
#include "qocSymbolLineDraw.h"
#include "qofCodec.h"

// Ours: the clone, the record and the rows have no numbers of their own.
static const int kSymbolCloneFailed = 1;
static const int kSymbolRecordPastEnd = 2;
static const int kSymbolFieldAllocFailed = 3;

qocItemSymbol::qocItemSymbol() : symbol(0), linePiece(0) {
  typeCode = 47;
}

qocItemSymbol::~qocItemSymbol() {}

bool qocItemSymbol::copyFrom(const qocItem& source) {
  // The base fields are copied whatever the source is. A source of another class fails the cast,
  // so symbol, piece and selection stay as they were, and the result is still true.
  qocItem::copyFrom(source);
  const qocItemSymbol* other = dynamic_cast<const qocItemSymbol*>(&source);
  if (other) {
    symbol = other->symbol;
    linePiece = other->linePiece;
    instrument.copyFrom(other->instrument);
  }
  return true;
}

qocItem* qocItemSymbol::clone() const {
  qocItemSymbol* copy = new (std::nothrow) qocItemSymbol();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemSymbol", kSymbolCloneFailed);
    return nullptr;
  }
  // Copying goes through copyFrom, so a field added to the class reaches clones only once it is
  // added there.
  copy->copyFrom(*this);
  return copy;
}

// Row 0 counts as above, the same split symbolGlyph makes with startRow > 0.
int qocItemSymbol::side() const { return startRow <= 0 ? -1 : 1; }

bool qocItemSymbol::isStandalone() const { return false; }

bool qocItemSymbol::isNoteMark() const { return true; }

bool qocItemSymbol::isFreeIncompatible() const {
  // tenuto, stacc, accent, circle, plus
  switch (symbol) {
    case 1:
    case 3:
    case 6:
    case 8:
    case 11: return false;
  }
  return true;
}

// Code 2 gives glyph 315 at startRow 0 but 320 at startRow 1, while codes 1, 3 and 6 have the same
// glyph in both tables.
int qocItemSymbol::symbolGlyph(int code) const {
  // Codes 1..7 are the accent's marks; 8..17 look the same on both sides.
  static const int kAbove[18] = {-1,  322, 315, 323, 313, 314, 321, 312, 326,
                                 325, 327, 324, 328, 329, 332, 333, 334, 335};
  static const int kBelow[8] = {-1, 322, 320, 323, 318, 319, 321, 317};
  // The symbol can be set to any integer through setParam or "symbol.id", so this test is what
  // keeps the table index in range.
  if (code < 1 || code > 17) return -1;
  if (code <= 7 && startRow > 0) return kBelow[code];
  return kAbove[code];
}

int qocItemSymbol::draw(imgData& drawing, int x, int y, qocDrawFontBase* font) {
  // Cleared before the lookup, so a symbol without a glyph leaves an empty drawing rather than the
  // previous picture.
  drawing.clear();
  int code = symbolGlyph(symbol);
  if (code >= 0) drawing.addGlyph(x, y, font, code, 4, 4, 0);
  return 0;
}

bool qocItemSymbol::drawPiece(imgData& drawing, qocDrawFontBase* font, int c) {
  if (linePiece == 0) {
    draw(drawing, 0, 0, font);
    return true;
  }
  if (linePiece != 1 && linePiece != 2) return true;
  imgMusicGlyph label;
  // The mark goes into its own label because draw clears its target; the line drawing then
  // receives it as a finished piece.
  draw(label, 0, 0, font);
  int u = font ? font->unitWidth() : 0;
  int h = font ? font->unitHeight() : 0;
  // Two and a half font units, cut to a whole number: a unit width of 7 gives 17. Without a font
  // it is 0.
  int length = (int)(u * 2.5);
  qocSymbolLineDraw lines;
  if (linePiece == 1) return lines.drawSymbolPiece1(drawing, length, label, font);
  // Only the end piece takes the side and a height of two row units; the start piece is drawn
  // alike on both sides.
  return lines.drawSymbolPiece2(drawing, length, 2 * h, label, c, font);
}

bool qocItemSymbol::drawWithFont(imgData& drawing, qocDrawFontBase* font) {
  return drawPiece(drawing, font, -1);
}

bool qocItemSymbol::drawForLayout(imgData& drawing, qocPagePartRef& context, int, int) {
  return drawPiece(drawing, context.font, side());
}

bool qocItemSymbol::drawInContext(imgData& drawing, qocPagePartRef& context) {
  return drawPiece(drawing, context.font, side());
}

qocPropField* qocItemSymbol::makePropertyField(qocItemParamList& panel, int& nextId, int number) {
  qocPropField* field = nullptr;
  if (number == 1) {
    // The field comes back through the last argument and the choice as the result. The entry keys
    // are symbol codes in decimal, and the list offers only some of the codes that have glyphs.
    qoCellChoice* choice = addChoiceField(panel, nextId, 1, "記号", &field);
    if (choice) {
      choice->addEntry("8", "円");
      choice->addEntry("9", "円(縦棒)");
      choice->addEntry("10", "円(半円)");
      choice->addEntry("11", "プラス");
      choice->addEntry("14", "上げ弓");
      choice->addEntry("15", "下げ弓");
      choice->addEntry("16", "つま先");
      choice->addEntry("17", "かかと");
    }
  } else if (number == 2) {
    field = new (std::nothrow) qocPropInstrument(&panel, nextId, this, 2);
  } else {
    // An unknown number is not an allocation failure, so it leaves before the log below.
    return nullptr;
  }
  if (!field) traceLog("E:%s:%d\n", "qocItemSymbol", kSymbolFieldAllocFailed);
  return field;
}

int qocItemSymbol::propertyGroup(int number) const {
  return number == 1 || number == 2 ? 1 : 0;
}

bool qocItemSymbol::listGroupedProperties(qoPtrList<int>& numbers) const {
  numbers.append(1);
  numbers.append(2);
  return true;
}

bool qocItemSymbol::listProperties(qoPtrList<int>& numbers) const {
  numbers.append(1);
  numbers.append(2);
  return true;
}

bool qocItemSymbol::setParamSwitch(int number, unsigned char on) {
  // Other numbers are ignored yet still answer true, so the result does not tell whether something
  // was stored.
  if (number == 2) instrument.flag = (signed char)on;
  return true;
}

unsigned char qocItemSymbol::paramSwitch(int number) const {
  if (number == 2) return (unsigned char)instrument.flag;
  return qocItem::paramSwitch(number);
}

bool qocItemSymbol::setParam(int number, int value) {
  if (number == 1) symbol = value;
  if (number == 2) instrument.type = (signed char)value;
  return true;
}

int qocItemSymbol::param(int number) const {
  if (number == 1) return symbol;
  if (number == 2) return instrument.type;
  return 0;
}

bool qocItemSymbol::setParamText(int number, qoStr text) {
  if (number == 2) instrument.name = text;
  return true;
}

qoStr qocItemSymbol::paramText(int number) const {
  if (number == 2) return instrument.name;
  return qoStr("");
}

// The order and widths here must match readBinary. The leading 1 tells the reader that the
// selection is in its current form rather than the old one.
bool qocItemSymbol::writeBinary(qoByteBuffer& out) const {
  qofCodec codec;
  out.appendUInt8(1);
  out.appendInt16(codec.encode40(symbol));
  out.appendInt8(codec.encode35(linePiece));
  return instrument.write(out) && !out.failure();
}

bool qocItemSymbol::readBinary(qoMemReader& in) {
  qofCodec codec;
  int version = in.readUInt8();
  int storedSymbol = in.readInt16();
  // The cast restores the sign lost by the unsigned read: a stored byte of 255 becomes -1 before
  // decoding.
  int storedPiece = (signed char)in.readUInt8();
  // Read aside, so a refused block leaves the item as it was.
  qocFlagText selection;
  // Only version 0 takes the old layout; every other number is read as the current one.
  if (version == 0) {
    selection.readOld(in);
  } else {
    selection.read(in);
  }
  // One test after the last read covers the whole block, and decoding starts only once it has
  // passed.
  if (in.failed) {
    traceLog("E:%s:%d\n", "qocItemSymbol", kSymbolRecordPastEnd);
    return false;
  }
  symbol = codec.decode40(storedSymbol);
  linePiece = codec.decode35(storedPiece);
  instrument.copyFrom(selection);
  return true;
}

bool qocItemSymbol::setProperty(qoStr key, qoStr value) {
  if (key == "symbol.id") {
    symbol = value.toInt();
  } else if (key == "symbol") {
    symbol = qocItemAccent::symbolCode(value);
  } else if (key == "start") {
    // The key alone decides; its value is not looked at. The span flag is set together with the
    // piece.
    linePiece = 1;
    spanFlag = 1;
  } else if (key == "end") {
    linePiece = 2;
    spanFlag = 1;
  } else {
    return qocItem::setProperty(key, value);
  }
  return true;
}

qoStr qocItemSymbol::getProperty(qoStr key) const {
  if (key == "symbol.id") return strFormat("%d", symbol);
  if (key == "symbol") return qocItemAccent::symbolName(symbol);
  return qocItem::getProperty(key);
}

// Points into the item itself, so changes made through it alter this item, and it must not be used
// after the item is gone.
qocFlagText* qocItemSymbol::textRecord() { return &instrument; }
