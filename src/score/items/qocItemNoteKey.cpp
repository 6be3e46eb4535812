/*
 * Keeps an alteration and a parentheses flag and turns them into glyphs, property rows, key and
 * parameter values and a three-byte block. The two fields trans and bra are the whole state: every
 * setter writes them directly and draw works from them afresh at each call, so nothing has to be
 * refreshed after a change. Parameters, keys and the block can carry values outside -2..2, and
 * draw answers those with an empty drawing. The toggle methods see a smaller set, natural, sharp
 * and flat, and leave bra alone.
 */
#include "qocItemNoteKey.h"

#include <new>

#include "imgData.h"
#include "qoByteBuffer.h"
#include "qoCellKinds.h"
#include "qoGlyphMetrics.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "qocDrawFontBase.h"
#include "qocPropCheck.h"
#include "qocPropChoice.h"

// Glyph of an alteration -2..2; -1 when it has none.
static int alterationGlyph(int trans) {
  switch (trans) {
    case 0: return 44;
    case 1: return 45;
    case -1: return 46;
    case 2: return 47;
    case -2: return 48;
  }
  return -1;
}

qocItemNoteKey::qocItemNoteKey() : trans(0), bra(0) { typeCode = 59; }

qocItemNoteKey::~qocItemNoteKey() {}

// The cast yields null for a source of another class, which then passes on its base fields only;
// the result is true either way.
bool qocItemNoteKey::copyFrom(const qocItem& source) {
  qocItem::copyFrom(source);
  const qocItemNoteKey* other = dynamic_cast<const qocItemNoteKey*>(&source);
  if (other) {
    trans = other->trans;
    bra = other->bra;
  }
  return true;
}

qocItem* qocItemNoteKey::clone() const {
  qocItemNoteKey* copy = new (std::nothrow) qocItemNoteKey();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemNoteKey", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

bool qocItemNoteKey::isStandalone() const { return false; }

bool qocItemNoteKey::isFreeIncompatible() const { return trans < -1 || trans > 1 || bra != 0; }

int qocItemNoteKey::draw(imgData& drawing, int x, int y, qocDrawFontBase* font) {
  // Clearing comes before the glyph lookup, so an alteration without a glyph leaves an empty
  // drawing and not the previous contents.
  drawing.clear();
  int code = alterationGlyph(trans);
  if (code < 0) return 0;
  drawing.addGlyph(x, y, font, code, 4, 4, 0);
  if (bra != 0) {
    // The glyph is looked up again for its extents, because the parentheses sit relative to its
    // edges. With x 100, extents 4 and 5 and a unit of 3 they land at 93 and 108. A missing font
    // or glyph counts as 0, which puts both at x.
    qoGlyphMetrics* glyph = font ? font->glyph(code) : nullptr;
    int left = glyph ? glyph->leftExtent : 0;
    int right = glyph ? glyph->rightExtent : 0;
    int u = font ? font->unitWidth() : 0;
    drawing.addGlyph(x - left - u, y, font, 340, 4, 4, 0);
    drawing.addGlyph(x + right + u, y, font, 341, 4, 4, 0);
  }
  return 0;
}

qocPropField* qocItemNoteKey::makePropertyField(qocItemParamList& panel, int& nextId, int number) {
  if (number == 1) {
    qocPropChoice* field =
        new (std::nothrow) qocPropChoice(&panel, nextId, this, 1, qoStr("臨時記号"));
    if (!field) {
      traceLog("E:%s:%d\n", "qocItemNoteKey", 2);
      return nullptr;
    }
    // The first string of an entry is the decimal form of a trans value, so it must stay within
    // what alterationGlyph can draw. Without a cell the row is still returned, with no entries.
    if (field->cell) {
      field->cell->addEntry(qoStr("0"), qoStr("ﾅﾁｭﾗﾙ"));
      field->cell->addEntry(qoStr("1"), qoStr("ｼｬｰﾌﾟ"));
      field->cell->addEntry(qoStr("-1"), qoStr("ﾌﾗｯﾄ"));
      field->cell->addEntry(qoStr("2"), qoStr("ﾀﾞﾌﾞﾙｼｬｰﾌﾟ"));
      field->cell->addEntry(qoStr("-2"), qoStr("ﾀﾞﾌﾞﾙﾌﾗｯﾄ"));
    }
    return field;
  }
  if (number == 2) {
    qocPropCheck* field =
        new (std::nothrow) qocPropCheck(&panel, nextId, this, 2, qoStr("括弧を表示"), true);
    if (!field) traceLog("E:%s:%d\n", "qocItemNoteKey", 3);
    return field;
  }
  return nullptr;
}

int qocItemNoteKey::propertyGroup(int number) const { return number == 1 || number == 2 ? 1 : 0; }

bool qocItemNoteKey::listGroupedProperties(qoPtrList<int>& numbers) const {
  numbers.append(1);
  numbers.append(2);
  return true;
}

bool qocItemNoteKey::listProperties(qoPtrList<int>& numbers) const {
  numbers.append(1);
  numbers.append(2);
  return true;
}

bool qocItemNoteKey::setParam(int number, int value) {
  if (number == 1)
    trans = value;
  else if (number == 2)
    bra = (signed char)value;
  return true;
}

int qocItemNoteKey::param(int number) const {
  if (number == 1) return trans;
  if (number == 2) return bra;
  return 0;
}

// The order must match readBinary. trans is an int in memory but one signed byte here, so only
// -128..127 survives storing.
bool qocItemNoteKey::writeBinary(qoByteBuffer& out) const {
  out.appendUInt8(0);
  out.appendInt8(trans);
  out.appendInt8(bra);
  return !out.failure();
}

bool qocItemNoteKey::readBinary(qoMemReader& in) {
  // The version byte selects nothing, but it has to be consumed to bring the reader to trans.
  in.readUInt8();
  trans = (signed char)in.readUInt8();
  bra = (signed char)in.readUInt8();
  return !in.failed;
}

bool qocItemNoteKey::setProperty(qoStr key, qoStr value) {
  if (key == "trans") {
    trans = value.toInt();
    return true;
  }
  if (key == "bra") {
    bra = (signed char)value.toInt();
    return true;
  }
  return qocItem::setProperty(key, value);
}

qoStr qocItemNoteKey::getProperty(qoStr key) const {
  if (key == "trans") return strFormat("%d", trans);
  if (key == "bra") return strFormat("%d", bra);
  return qocItem::getProperty(key);
}

// Must agree with the states 0 to 2 that altVariant reports and setAltVariant accepts.
int qocItemNoteKey::noteClass() const { return 3; }

int qocItemNoteKey::altVariant() const {
  if (trans == 1) return 1;
  if (trans == -1) return 2;
  return 0;
}

bool qocItemNoteKey::setAltVariant(int variant) {
  if (variant == 0)
    trans = 0;
  else if (variant == 1)
    trans = 1;
  else if (variant == 2)
    trans = -1;
  return true;
}
