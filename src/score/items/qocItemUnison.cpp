/*
 * Implements the line that marks a passage as unison or coll', with an octave glyph and an alta or
 * bassa word where the settings call for them. The kind and the octave style can be changed by
 * parameter number, text key or stored record, while the octave count has no parameter number.
 * drawLabel builds its row of glyphs from these fields on each call. Placing and drawing the line
 * itself is left to the base class, which drawInContext reaches only when range is not 3.
 */
#include "qocItemUnison.h"

#include <new>

#include "imgData.h"
#include "imgItemGlyph.h"
#include "qoByteBuffer.h"
#include "qoCellKinds.h"
#include "qoGlyphMetrics.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "qocDrawFontBase.h"
#include "qofCodec.h"

// Log numbers of this class (ours).
static const int kUnisonCloneFailed = 1;
static const int kUnisonRecordShort = 2;

static const int kUnisonWordGlyph = 168;  // "unison"
static const int kCollWordGlyph = 169;    // "coll'"
static const int kUnison8Above = 161;
static const int kUnison8Below = 162;
static const int kUnison8Alone = 160;
static const int kUnisonAltaGlyph = 166;
static const int kUnisonBassaGlyph = 167;

// Without a font the unit is 0, so drawLabel then leaves no gap between glyphs.
static int unisonUnitWidth(qocDrawFontBase* font) {
  return font ? font->unitWidth() : 0;
}

qocItemUnison::qocItemUnison() : qocItemOctaveLine(61), lineKind(0), octaveStyle(1), octaves(1) {}

qocItemUnison::~qocItemUnison() {}

bool qocItemUnison::copyFrom(const qocItem& source) {
  qocItem::copyFrom(source);
  // A source of another item class hands over only what the base copy takes; the assignments below
  // are skipped and the result is still true.
  const qocItemUnison* from = dynamic_cast<const qocItemUnison*>(&source);
  if (!from) return true;
  lineKind = from->lineKind;
  octaveStyle = from->octaveStyle;
  octaves = from->octaves;
  range = from->range;
  return true;
}

qocItem* qocItemUnison::clone() const {
  qocItemUnison* copy = new (std::nothrow) qocItemUnison();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemUnison", kUnisonCloneFailed);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

bool qocItemUnison::isFreeIncompatible() const {
  return true;
}

bool qocItemUnison::drawLabel(imgData& image, int direction, qocDrawFontBase* font) const {
  image.clear();
  // Three entries are the most that can occur: the word, one octave glyph, and alta or bassa.
  int codes[3];
  int count = 0;
  codes[count++] = lineKind == 1 ? kCollWordGlyph : kUnisonWordGlyph;
  // Only coll' at exactly one octave names the octave. In the classic style that glyph is 161 for
  // both directions and the glyph after it tells them apart: coll' below gives 169, 161, 167.
  if (lineKind == 1 && octaves == 1) {
    if (octaveStyle == 1) codes[count++] = direction == -1 ? kUnison8Above : kUnison8Below;
    else if (octaveStyle == 2) codes[count++] = kUnison8Above;
    else if (octaveStyle == 3) codes[count++] = kUnison8Alone;
  }
  // This test does not look at lineKind, so a plain unison in the classic style gets alta or bassa
  // as well.
  if (octaveStyle == 2) codes[count++] = direction == -1 ? kUnisonAltaGlyph : kUnisonBassaGlyph;
  int x = 0;
  int hu = unisonUnitWidth(font);
  for (int i = 0; i < count; ++i) {
    imgItemGlyph* glyph = image.addGlyph(x, 0, font, codes[i], 1, 6, 0);
    // With a box 40 wide and a unit of 10 the second glyph stands at x = 50. A glyph that was not
    // added, or has no shape, counts as width 0 but still moves x on by the unit.
    x += (glyph && glyph->glyph ? glyph->glyph->boxWidth : 0) + hu;
  }
  return true;
}

bool qocItemUnison::drawInContext(imgData& drawing, qocPagePartRef& context) {
  if (range == 3) {
    drawing.clear();
    return true;
  }
  return drawForLayout(drawing, context, 0, 0);
}

qocPropField* qocItemUnison::makePropertyField(qocItemParamList& panel, int& nextId, int number) {
  qocPropField* field = nullptr;
  qoCellChoice* choice = nullptr;
  switch (number) {
    case 1:
      choice = addChoiceField(panel, nextId, 1, "表示方法", &field);
      if (choice) {
        choice->addEntry("0", "unison");
        choice->addEntry("1", "coll'");
      }
      break;
    case 2:
      choice = addChoiceField(panel, nextId, 2, "ｵｸﾀｰﾌﾞ表示方法", &field);
      if (choice) {
        // The first text of an entry is the octaveStyle number that drawLabel tests, so the
        // entries may be reordered but not renumbered.
        choice->addEntry("1", "標準");
        choice->addEntry("2", "詳細");
        choice->addEntry("3", "省略");
        choice->addEntry("0", "表示しない");
      }
      break;
    default:
      return nullptr;
  }
  return field;
}

bool qocItemUnison::setParam(int number, int value) {
  if (number == 1) lineKind = (unsigned char)value;
  else if (number == 2) octaveStyle = (unsigned char)value;
  return true;
}

int qocItemUnison::param(int number) const {
  if (number == 1) return lineKind;
  if (number == 2) return octaveStyle;
  return 0;
}

bool qocItemUnison::writeBinary(qoByteBuffer& out) const {
  qofCodec codec;
  // The order of these five bytes must match readBinary. The octaves are written signed and
  // without a codec mapping, so a negative distance survives.
  out.appendUInt8(0);
  out.appendInt8(octaves);
  out.appendUInt8((unsigned int)codec.encode36(lineKind));
  out.appendUInt8((unsigned int)codec.encode37(octaveStyle));
  out.appendUInt8((unsigned int)codec.encode35(range));
  return !out.failure();
}

bool qocItemUnison::readBinary(qoMemReader& in) {
  qofCodec codec;
  in.readUInt8();  // every version has the same record
  signed char storedOctaves = (signed char)in.readUInt8();
  int storedKind = (signed char)in.readUInt8();
  int storedStyle = (signed char)in.readUInt8();
  int storedRange = (signed char)in.readUInt8();
  // This test has to stay between the reads and the assignments; a field set above it would leave
  // a half-read item when the record is short.
  if (in.failed) {
    traceLog("E:%s:%d\n", "qocItemUnison", kUnisonRecordShort);
    return false;
  }
  octaves = storedOctaves;
  lineKind = (unsigned char)codec.decode36(storedKind);
  octaveStyle = (unsigned char)codec.decode37(storedStyle);
  range = codec.decode35(storedRange);
  // The span flag is not in the record, so it is derived here, after range has been decoded.
  spanFlag = range == 3 ? 1 : 0;
  return true;
}

bool qocItemUnison::setProperty(qoStr key, qoStr value) {
  if (key == "oct") {
    octaves = (signed char)value.toInt();
  } else if (key == "oct.disp") {
    int named = octaveDisplayFromName(value);
    // An unknown name leaves the style alone, as an unknown "disp" word leaves lineKind; both
    // still return true because the key was recognised.
    if (named >= 0) octaveStyle = (unsigned char)named;
  } else if (key == "disp") {
    if (value == "unison") lineKind = 0;
    else if (value == "coll") lineKind = 1;
  } else if (!setRangeProperty(key, value)) {
    return qocItem::setProperty(key, value);
  }
  return true;
}

qoStr qocItemUnison::getProperty(qoStr key) const {
  if (key == "oct") return strFormat("%d", octaves);
  if (key == "oct.disp" && octaveDisplayName(octaveStyle)) {
    return qoStr(octaveDisplayName(octaveStyle));
  }
  if (key == "disp") {
    if (lineKind == 0) return qoStr("unison");
    if (lineKind == 1) return qoStr("coll");
  }
  return qocItem::getProperty(key);
}
