/*
 * Draws an equation of two notes as a row of music glyphs and works out the ratio of their
 * lengths. Five byte fields are the whole state of its own: parameters, keys and the record write
 * them, draw and tempoRatio read them. A note value of 0 means not chosen yet, which draws nothing
 * and leaves the ratio at 1.
 */
#include "qocItemListesso.h"

#include <new>

#include "imgData.h"
#include "qoByteBuffer.h"
#include "qoCellKinds.h"
#include "qoGlyphMetrics.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "qocDrawFontBase.h"
#include "qocItemParamList.h"
#include "qocPropCheck.h"

// Log numbers of this class (ours).
static const int kListessoCloneFailed = 50;
static const int kListessoRecordShort = 51;
static const int kListessoFieldAllocFailed = 52;

static const int kListessoOpenBracket = 11;
static const int kListessoCloseBracket = 12;
static const int kListessoEquals = 13;
static const int kListessoDot = 14;

namespace {

int listessoGlyphWidth(qocDrawFontBase* font, int code) {
  qoGlyphMetrics* glyph = font ? font->glyph(code) : nullptr;
  // A missing glyph counts as 0 wide, so what follows it closes up.
  return glyph ? glyph->boxWidth : 0;
}

// The note's length in quarters. Done in long double: a dot byte may count
// up to 255 dots, far beyond what an int numerator holds.
long double listessoLength(int value, int dots) {
  long double n = 1;
  long double d = value;
  // A dot adds half of the last part added. For value 4 with one dot n = 3 and d = 8, so 4 * 3 / 8
  // = 1.5 quarters; a second dot gives 7 and 16, so 1.75. The value must not be 0, which
  // tempoRatio checks first.
  for (int i = 0; i < dots; ++i) {
    n = 2 * n + 1;
    d = 2 * d;
  }
  return 4 * n / d;
}

}  // namespace

qocItemListesso::qocItemListesso() : base(0), baseFrom(0), dot(0), dotFrom(0), bra(0) {
  typeCode = 11;
}

qocItemListesso::~qocItemListesso() {}

bool qocItemListesso::copyFrom(const qocItem& source) {
  qocItem::copyFrom(source);
  const qocItemListesso* from = dynamic_cast<const qocItemListesso*>(&source);
  // Another kind of item shares only the base fields, which are copied by now.
  if (!from) return true;
  base = from->base;
  baseFrom = from->baseFrom;
  dot = from->dot;
  dotFrom = from->dotFrom;
  bra = from->bra;
  return true;
}

qocItem* qocItemListesso::clone() const {
  qocItemListesso* copy = new (std::nothrow) qocItemListesso();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemListesso", kListessoCloneFailed);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

int qocItemListesso::placementGroup() const {
  return 12;
}

bool qocItemListesso::isFreeIncompatible() const {
  return true;
}

bool qocItemListesso::onConductorPart() const {
  return true;
}

int qocItemListesso::draw(imgData& drawing, int x, int y, qocDrawFontBase* font) {
  drawing.clear();
  if (!font) return 0;
  qoGlyphMetrics* left = font->tempoNoteGlyph(base);
  qoGlyphMetrics* right = font->tempoNoteGlyph(baseFrom);
  // Half an equation would read as a different one: without both notes
  // nothing is drawn.
  if (!left || !right) return 0;
  int hu = font->unitWidth();
  int vu = font->unitHeight();
  // x is the middle of the left note, so the bracket is placed from the note's left extent and the
  // row goes on from its right extent.
  if (bra) drawing.addGlyph(x - left->leftExtent - hu, y, font, kListessoOpenBracket, 2, 6, 0);
  drawing.addGlyph(x, y, font, left->glyphIndex, 4, 6, 0);
  // From here a is the right edge of what has been placed, and the steps must stay in drawing
  // order. With x = 100, a right extent of 6, hu = 10, no dot and an equals sign 12 wide, a is
  // 106, the sign goes to 116 and the right note to 138.
  int a = x + left->rightExtent;
  // Any count above 0 shows one dot, while tempoRatio works with the full count.
  if (dot) {
    drawing.addGlyph(a + hu / 2, y, font, kListessoDot, 1, 6, 0);
    a += hu / 2 + listessoGlyphWidth(font, kListessoDot);
  }
  drawing.addGlyph(a + hu, y - vu / 2, font, kListessoEquals, 1, 6, 0);
  a += hu + listessoGlyphWidth(font, kListessoEquals) + hu;
  drawing.addGlyph(a, y, font, right->glyphIndex, 1, 6, 0);
  // The right note starts at a instead of being centred there, so its full width is added.
  a += right->boxWidth;
  if (dotFrom) {
    drawing.addGlyph(a + hu / 2, y, font, kListessoDot, 1, 6, 0);
    a += hu / 2 + listessoGlyphWidth(font, kListessoDot);
  }
  if (bra) drawing.addGlyph(a + hu, y, font, kListessoCloseBracket, 1, 6, 0);
  return 0;
}

qocPropField* qocItemListesso::makePropertyField(qocItemParamList& panel, int& nextId, int number) {
  // The two tables are paired by index, and the values are the numbers that base and baseFrom
  // hold.
  static const char* const kValues[5] = {"1", "2", "4", "8", "16"};
  static const char* const kNames[5] = {"全音符", "２分音符", "４分音符", "８分音符", "１６分音符"};
  qocPropField* field = nullptr;
  switch (number) {
    case 1:
    case 3: {
      // The braces of this case keep choice local; without them the later labels would jump past
      // its initialisation, which C++ does not allow.
      qoCellChoice* choice =
          addChoiceField(panel, nextId, number, number == 1 ? "単位音符(左)" : "単位音符(右)", &field);
      if (choice) {
        for (int i = 0; i < 5; ++i) choice->addEntry(kValues[i], kNames[i]);
      }
      break;
    }
    case 2:
      field = new (std::nothrow) qocPropCheck(&panel, nextId, this, 2, qoStr("単位音符(左)に付点を付ける"), false);
      break;
    case 4:
      field = new (std::nothrow) qocPropCheck(&panel, nextId, this, 4, qoStr("単位音符(右)に付点を付ける"), false);
      break;
    case 5:
      field = new (std::nothrow) qocPropCheck(&panel, nextId, this, 5, qoStr("括弧を表示する"), false);
      break;
    default:
      return nullptr;
  }
  // An unknown number has already returned without a log entry, so this reports only a field that
  // could not be made.
  if (!field) traceLog("E:%s:%d\n", "qocItemListesso", kListessoFieldAllocFailed);
  return field;
}

int qocItemListesso::propertyGroup(int number) const {
  return number >= 1 && number <= 5 ? 1 : 0;
}

bool qocItemListesso::listGroupedProperties(qoPtrList<int>& numbers) const {
  return listProperties(numbers);
}

bool qocItemListesso::listProperties(qoPtrList<int>& numbers) const {
  for (int number = 1; number <= 5; ++number) numbers.append(number);
  return true;
}

bool qocItemListesso::setParam(int number, int value) {
  switch (number) {
    // The cast keeps the low eight bits, so 260 would be stored as 4.
    case 1: base = (unsigned char)value; break;
    case 2: dot = (unsigned char)value; break;
    case 3: baseFrom = (unsigned char)value; break;
    case 4: dotFrom = (unsigned char)value; break;
    case 5: bra = (unsigned char)value; break;
    default: break;
  }
  return true;
}

int qocItemListesso::param(int number) const {
  switch (number) {
    case 1: return base;
    case 2: return dot;
    case 3: return baseFrom;
    case 4: return dotFrom;
    case 5: return bra;
    default: return 0;
  }
}

bool qocItemListesso::writeBinary(qoByteBuffer& out) const {
  out.appendUInt8(0);
  // The record puts the dot of a note right after its value, unlike the order of the members in
  // the class. readBinary must read in the same order.
  out.appendUInt8(base);
  out.appendUInt8(dot);
  out.appendUInt8(baseFrom);
  out.appendUInt8(dotFrom);
  out.appendUInt8(bra);
  return !out.failure();
}

bool qocItemListesso::readBinary(qoMemReader& in) {
  // The version is read only to move past its byte.
  in.readUInt8();  // every version has the same record
  unsigned char storedBase = in.readUInt8();
  unsigned char storedDot = in.readUInt8();
  unsigned char storedBaseFrom = in.readUInt8();
  unsigned char storedDotFrom = in.readUInt8();
  unsigned char storedBra = in.readUInt8();
  // All bytes go into locals first, so one test covers the six reads before a field is changed.
  if (in.failed) {
    traceLog("E:%s:%d\n", "qocItemListesso", kListessoRecordShort);
    return false;
  }
  base = storedBase;
  dot = storedDot;
  baseFrom = storedBaseFrom;
  dotFrom = storedDotFrom;
  bra = storedBra;
  return true;
}

bool qocItemListesso::setProperty(qoStr key, qoStr value) {
  if (key == "base") {
    base = (unsigned char)value.toInt();
  } else if (key == "base.from") {
    baseFrom = (unsigned char)value.toInt();
  } else if (key == "dot") {
    dot = (unsigned char)value.toInt();
  } else if (key == "dot.from") {
    dotFrom = (unsigned char)value.toInt();
  } else if (key == "bra") {
    // An empty value switches the brackets on, and "0" switches them off.
    bra = value.length() == 0 ? 1 : (unsigned char)value.toInt();
  }
  return true;
}

qoStr qocItemListesso::getProperty(qoStr key) const {
  if (key == "base") return strFormat("%d", base);
  if (key == "base.from") return strFormat("%d", baseFrom);
  if (key == "dot") return strFormat("%d", dot);
  if (key == "dot.from") return strFormat("%d", dotFrom);
  if (key == "bra") return strFormat("%d", bra);
  return qoStr("");
}

bool qocItemListesso::isTempoMark() const {
  return true;
}

long double qocItemListesso::tempoRatio() const {
  if (base == 0 || baseFrom == 0) return 1;
  // A dotted quarter on the left and a half on the right give 1.5 / 2 = 0.75; a quarter against an
  // eighth gives 1 / 0.5 = 2.
  return listessoLength(base, dot) / listessoLength(baseFrom, dotFrom);
}
