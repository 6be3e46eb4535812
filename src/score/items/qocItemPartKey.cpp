/*
 * Draws a key signature, stores it and answers which letters it alters. Two keys are kept: orgKey
 * is the key as entered, and key is the one drawn, which prepareForPart derives from orgKey and
 * the part's transposition. The signature also depends on its surroundings: prepareForPart or
 * drawForLayout must fetch the clef offset and the previous key before drawInContext can choose
 * the staff places and the cancelling naturals. draw and drawWithFont need neither and show the
 * key by itself.
 */
#include "qocItemPartKey.h"

#include <new>

#include "imgData.h"
#include "qoByteBuffer.h"
#include "qoCellKinds.h"
#include "qoFontDesc.h"
#include "qoGlyphMetrics.h"
#include "qoMemReader.h"
#include "qoNumeric.h"
#include "qoTrace.h"
#include "qocDrawFontBase.h"
#include "qocPagePartRef.h"
#include "qocPart.h"
#include "qocPropChoice.h"
#include "qocScore.h"
#include "qocTrans.h"

static const int kPartKeyNatural = 44;
static const int kPartKeySharp = 45;
static const int kPartKeyFlat = 46;
static const int kPartKeyOpenBracket = 11;
static const int kPartKeyCloseBracket = 12;

// Staff places (steps from the middle line, negative upwards) of the i-th
// sharp (F C G D A E B) and flat (B E A D G C F), one row per clef offset
// class (700 - clefOffset) mod 7.
static const int kPartKeySharpPlaces[7][7] = {
    {-4, -1, -5, -2, 1, -3, 0}, {2, -2, 1, -3, 0, -4, -1}, {1, -3, 0, -4, -1, -5, -2},
    {0, 3, -1, 2, -2, 1, -3},   {-1, 2, -2, 1, -3, 0, -4}, {-2, 1, -3, 0, 3, -1, 2},
    {-3, 0, -4, -1, 2, -2, 1}};
// From row to row the first flat moves up one step, 0, -1, -2, -3, -4, and then changes octave:
// row 5 starts at 2 instead of -5. The other signs change octave at rows of their own, so a row
// cannot be computed from row 0 by a plain shift.
static const int kPartKeyFlatPlaces[7][7] = {
    {0, -3, 1, -2, 2, -1, 3},  {-1, -4, 0, -3, 1, -2, 2}, {-2, -5, -1, -4, 0, -3, 1},
    {-3, 1, -2, 2, -1, 3, 0},  {-4, 0, -3, 1, -2, 2, -1}, {2, -1, 3, 0, 4, 1, 5},
    {1, -2, 2, -1, 3, 0, 4}};

// Note letters (C = 0 ... B = 6) in the order a key takes them.
static const int kPartKeySharpLetters[7] = {3, 0, 4, 1, 5, 2, 6};
// The order has to match the columns of the place tables: the first flat is letter 6 (B), which
// row 0 puts at place 0, the middle line.
static const int kPartKeyFlatLetters[7] = {6, 2, 5, 1, 4, 0, 3};

// The choices of the key property, sharpest first.
static const char* const kPartKeyLabels[15] = {
    "Cis:嬰ハ長調 / ais:嬰イ短調",
    "Fis:嬰ヘ長調 / dis:嬰ニ短調",
    "H:ロ長調 / gis:嬰ト短調",
    "E:ホ長調 / cis:嬰ハ短調",
    "A:イ長調 / fis:嬰ヘ短調",
    "D:ニ長調 / h:ロ短調",
    "G:ト長調 / e:ホ短調",
    "C:ハ長調 / a:イ短調",
    "F:ヘ長調 / d:ニ短調",
    "B:変ロ長調 / g:ト短調",
    "Es:変ホ長調 / c:ハ短調",
    "As:変イ長調 / f:ヘ短調",
    "Des:変ニ長調 / b:変ロ短調",
    "Ges:変ト長調 / es:変ホ短調",
    "Ces:変ハ長調 / as:変イ短調",
};

// Failed allocations.
static const int kPartKeyCloneFailed = 1;
static const int kPartKeyFieldFailed = 2;
static const int kPartKeyKindFieldFailed = 3;

// Keys are stored as any signed byte, but the place tables and letter
// orders hold seven accidentals: a longer key is drawn and answered as
// seven, never read past the tables.
static int partKeyWithinTables(int key) {
  // Only drawing and accidentalOf see the limited key: a stored 9 is drawn as seven sharps, while
  // param and writeBinary still give 9.
  return clampTo(key, -7, 7);
}

// Values reach the key bytes limited to a signed byte, not wrapped.
static signed char partKeyByte(int value) {
  // 200 becomes 127; a bare cast would turn it into -56, a key with flats.
  return (signed char)clampTo(value, -128, 127);
}

static int partKeyAbs(int v) {
  return v < 0 ? -v : v;
}

// The glyph's nominal advance (compact and icon forms) or its drawn width
// (staff form); 0 when the font lacks it.
static int partKeyNominalWidth(qocDrawFontBase* font, int code) {
  qoGlyphMetrics* glyph = font ? font->glyph(code) : nullptr;
  return glyph ? glyph->boxWidth : 0;
}

static int partKeyDrawnWidth(qocDrawFontBase* font, int code) {
  qoGlyphMetrics* glyph = font ? font->glyph(code) : nullptr;
  return glyph ? glyph->mapWidth : 0;
}

qocItemPartKey::qocItemPartKey() : keyKind(0), key(0), orgKey(0), prevKey(0), clefOffset(0) {
  typeCode = 58;
}

qocItemPartKey::~qocItemPartKey() {}

bool qocItemPartKey::copyFrom(const qocItem& source) {
  qocItem::copyFrom(source);
  const qocItemPartKey* from = dynamic_cast<const qocItemPartKey*>(&source);
  if (!from) return true;
  keyKind = from->keyKind;
  key = from->key;
  orgKey = from->orgKey;
  prevKey = from->prevKey;
  clefOffset = from->clefOffset;
  return true;
}

qocItem* qocItemPartKey::clone() const {
  qocItemPartKey* copy = new (std::nothrow) qocItemPartKey();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemPartKey", kPartKeyCloneFailed);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

bool qocItemPartKey::isStaffSignature() const {
  return true;
}

int qocItemPartKey::draw(imgData& drawing, int x, int y, qocDrawFontBase* font) {
  drawing.clear();
  int k = partKeyWithinTables(key);
  int u = font ? font->unitWidth() : 0;
  if (k == 0) {
    qoGlyphMetrics* natural = font ? font->glyph(kPartKeyNatural) : nullptr;
    // The natural's own extents place the brackets, each half a unit outside them: with extents of
    // 5 on both sides and a unit of 4, they stand at x - 7 and x + 7.
    int left = natural ? natural->leftExtent : 0;
    int right = natural ? natural->rightExtent : 0;
    drawing.addGlyph(x, y, font, kPartKeyNatural, 4, 4, 0);
    // The brackets are centred on the natural's line, as the natural is.
    drawing.addGlyph(x - u / 2 - left, y, font, kPartKeyOpenBracket, 2, 4, 0);
    drawing.addGlyph(x + u / 2 + right, y, font, kPartKeyCloseBracket, 1, 4, 0);
    return 0;
  }
  int code = k > 0 ? kPartKeySharp : kPartKeyFlat;
  drawing.addGlyph(x, y, font, code, 1, 4, 0);
  // The icon's count is unscaled: the icon is drawn at the screen's size.
  drawing.addFont(qoFontSpec("ＭＳ ゴシック", 14), 1.0);
  // The sign already tells sharps from flats, so the count is shown without a minus: key -3 is one
  // flat followed by "3".
  drawing.addText(x + partKeyNominalWidth(font, code) + u, y, strFormat("%d", partKeyAbs(k)), 1, 4);
  return 0;
}

bool qocItemPartKey::drawWithFont(imgData& drawing, qocDrawFontBase* font) {
  drawing.clear();
  int k = partKeyWithinTables(key);
  int u = font ? font->unitWidth() : 0;
  int h = font ? font->unitHeight() : 0;
  int x = 0;
  if (k == 0) {
    for (int code : {kPartKeyOpenBracket, kPartKeyNatural, kPartKeyCloseBracket}) {
      drawing.addGlyph(x, 0, font, code, 1, 4, 0);
      x += partKeyNominalWidth(font, code) + u / 2;
    }
    return true;
  }
  int code = k > 0 ? kPartKeySharp : kPartKeyFlat;
  // This form ignores the clef and takes row 0, so the same key gives the same picture wherever
  // the item stands.
  const int* places = k > 0 ? kPartKeySharpPlaces[0] : kPartKeyFlatPlaces[0];
  for (int i = 0; i < partKeyAbs(k); ++i) {
    drawing.addGlyph(x, places[i] * h, font, code, 1, 4, 0);
    x += partKeyNominalWidth(font, code) + u / 4;
  }
  return true;
}

bool qocItemPartKey::drawForLayout(imgData& drawing, qocPagePartRef& context, int position, int) {
  qocPart* part = context.part();
  if (part) {
    // The clef and previous key are taken at the position passed in, not at startPos, so the item
    // can be drawn for a place it has not been moved to. The key itself is not transposed here,
    // and without a part the earlier clef offset and previous key stay in use.
    clefOffset = part->clefKindAt(context.barIndex, position);
    qocItemPartKey* before =
        dynamic_cast<qocItemPartKey*>(part->keyItemAt(context.barIndex, position));
    prevKey = before ? before->key : 0;
  }
  return drawInContext(drawing, context);
}

bool qocItemPartKey::drawInContext(imgData& drawing, qocPagePartRef& context) {
  qocDrawFontBase* font = context.font;
  drawing.clear();
  int x = 0;
  // 700 is a multiple of 7, so it does not alter the class; it keeps the remainder from going
  // negative, and the row inside the table, for offsets up to 700. Offset 0 gives row 0, and
  // offset 2 gives 698 % 7 = 5.
  int row = (700 - clefOffset) % 7;
  int h = font ? font->unitHeight() : 0;
  int naturalGap = font ? font->keySigValue1 : 0;
  int k = partKeyWithinTables(key);
  int p = partKeyWithinTables(prevKey);

  // The naturals that cancel what the previous key no longer holds.
  const int* places = nullptr;
  int first = 0;
  int count = 0;
  // With the same kind of sign in both keys, only the surplus is cancelled: from 4 sharps to 2,
  // first = 2 and count = 2, so the third and fourth sharps get naturals. Going from 2 to 4 makes
  // count negative and the loop draws none. When the kind of sign changes or the new key has none,
  // each previous sign is cancelled: from -2 to 3, two naturals come before the three sharps.
  if (p >= 1 && k >= 1) {
    places = kPartKeySharpPlaces[row];
    first = k;
    count = p - k;
  } else if (p < 0 && k < 0) {
    places = kPartKeyFlatPlaces[row];
    first = -k;
    count = k - p;
  } else if (p != 0) {
    places = p > 0 ? kPartKeySharpPlaces[row] : kPartKeyFlatPlaces[row];
    count = partKeyAbs(p);
  }
  for (int i = 0; i < count; ++i) {
    drawing.addGlyph(x, places[first + i] * h, font, kPartKeyNatural, 1, 4, 0);
    x += partKeyDrawnWidth(font, kPartKeyNatural) + naturalGap;
  }

  if (k != 0) {
    int code = k > 0 ? kPartKeySharp : kPartKeyFlat;
    const int* keyPlaces = k > 0 ? kPartKeySharpPlaces[row] : kPartKeyFlatPlaces[row];
    int gap = font ? (k > 0 ? font->keySigValue2 : font->keySigValue3) : 0;
    for (int i = 0; i < partKeyAbs(k); ++i) {
      drawing.addGlyph(x, keyPlaces[i] * h, font, code, 1, 4, 0);
      x += partKeyDrawnWidth(font, code) + gap;
    }
  } else if (p == 0) {
    // With neither old nor new signs there would be nothing to see, so a bracketed natural stands
    // for the key. After a key with signs, the naturals drawn above already show the change.
    for (int code : {kPartKeyOpenBracket, kPartKeyNatural, kPartKeyCloseBracket}) {
      drawing.addGlyph(x, 0, font, code, 1, 4, 0);
      x += partKeyDrawnWidth(font, code) + naturalGap;
    }
  }
  return true;
}

int qocItemPartKey::adjustY(int, int, int, int) {
  return 0;
}

bool qocItemPartKey::prepareForPart(qocPart* part, int bar) {
  if (!part) return true;
  int t = part->transposition();
  qocScore* score = qocScore::instance();
  bool writtenKeys = score && score->transposedDisplay;
  // Whole octaves leave a key signature unchanged, so 12 or -12 takes the other branch. The result
  // always starts from orgKey, which stays untouched, so repeated calls do not add up
  // transpositions.
  if (t % 12 != 0 && writtenKeys) {
    // The part's transposition is the preference and its negation the
    // semitones: a B flat instrument (-2) is written a tone higher.
    key = (signed char)qocTrans().transposeKey(orgKey, 0, t, -t, 0);
  } else {
    key = orgKey;
  }
  clefOffset = part->clefKindAt(bar, startPos);
  qocItemPartKey* before = dynamic_cast<qocItemPartKey*>(part->keyItemAt(bar, startPos));
  // The earlier item's key is copied as it stands now, so that item should be prepared first;
  // otherwise the naturals are worked out from its old key. No key item there counts as 0, which
  // gives no naturals.
  prevKey = before ? before->key : 0;
  return true;
}

qocPropField* qocItemPartKey::makePropertyField(qocItemParamList& panel, int& nextId, int number) {
  if (number == 1) {
    qocPropChoice* field = new (std::nothrow) qocPropChoice(&panel, nextId, this, 1, qoStr(""));
    if (!field) {
      traceLog("E:%s:%d\n", "qocItemPartKey", kPartKeyFieldFailed);
      return nullptr;
    }
    if (field->cell) {
      // The entry's value is computed from its index, so the labels must keep their order: index 0
      // gives "7" (Cis), 7 gives "0" (C) and 14 gives "-7" (Ces).
      for (int i = 0; i < 15; ++i) field->cell->addEntry(strFormat("%d", 7 - i), kPartKeyLabels[i]);
    }
    return field;
  }
  if (number == 2) {
    qocPropChoice* field =
        new (std::nothrow) qocPropChoice(&panel, nextId, this, 2, qoStr("調の種類"));
    if (!field) {
      traceLog("E:%s:%d\n", "qocItemPartKey", kPartKeyKindFieldFailed);
      return nullptr;
    }
    if (field->cell) {
      field->cell->addEntry(qoStr("0"), qoStr("指定なし"));
      field->cell->addEntry(qoStr("1"), qoStr("長調"));
      field->cell->addEntry(qoStr("2"), qoStr("短調"));
    }
    return field;
  }
  return nullptr;
}

int qocItemPartKey::propertyGroup(int number) const {
  return number == 1 || number == 2 ? 1 : 0;
}

bool qocItemPartKey::listGroupedProperties(qoPtrList<int>& numbers) const {
  numbers.append(1);
  numbers.append(2);
  return true;
}

bool qocItemPartKey::listProperties(qoPtrList<int>& numbers) const {
  numbers.append(1);
  numbers.append(2);
  return true;
}

bool qocItemPartKey::setParam(int number, int value) {
  if (number == 1) {
    // Both keys change together, since prepareForPart would otherwise replace the new key with one
    // derived from the old orgKey.
    key = partKeyByte(value);
    orgKey = key;
  } else if (number == 2) {
    keyKind = partKeyByte(value);
  }
  return true;
}

int qocItemPartKey::param(int number) const {
  if (number == 1) return key;
  if (number == 2) return keyKind;
  return 0;
}

bool qocItemPartKey::writeBinary(qoByteBuffer& out) const {
  out.appendUInt8(1);
  // The previous key and clef offset are left out because they depend on the item's place;
  // prepareForPart or drawForLayout finds them again after reading.
  out.appendInt8(key);
  out.appendInt8(orgKey);
  return !out.failure();
}

bool qocItemPartKey::readBinary(qoMemReader& in) {
  in.readUInt8();  // every version holds the same two bytes
  // The cast brings back the sign of keys with flats: the byte 253 is -3.
  key = (signed char)in.readUInt8();
  orgKey = (signed char)in.readUInt8();
  return !in.failed;
}

bool qocItemPartKey::setProperty(qoStr name, qoStr value) {
  if (name == "key") {
    key = partKeyByte(value.toInt());
    orgKey = key;
    return true;
  }
  if (name == "org") {
    // The drawn key does not follow at once; it is derived from the new orgKey at the next
    // prepareForPart.
    orgKey = partKeyByte(value.toInt());
    return true;
  }
  return qocItem::setProperty(name, value);
}

qoStr qocItemPartKey::getProperty(qoStr name) const {
  if (name == "key") return strFormat("%d", key);
  return qocItem::getProperty(name);
}

bool qocItemPartKey::moveStart(int positionDelta, int) {
  // The clef offset and previous key still belong to the old position until prepareForPart runs
  // again with the new startPos. The second argument has no effect.
  startPos += positionDelta;
  return true;
}

int qocItemPartKey::accidentalOf(int letter) const {
  // The answer follows the drawn key, not orgKey. At most one of the loops runs, as k or -k is
  // negative or both are 0: for -3 the second loop checks letters 6, 2 and 5, so letter 5 gives -1
  // and letter 1 gives 0.
  int k = partKeyWithinTables(key);
  for (int i = 0; i < k; ++i) {
    if (kPartKeySharpLetters[i] == letter) return 1;
  }
  for (int i = 0; i < -k; ++i) {
    if (kPartKeyFlatLetters[i] == letter) return -1;
  }
  return 0;
}
