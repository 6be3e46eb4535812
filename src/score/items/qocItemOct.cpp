/*
 * Holds an octave count and a display form and picks the label glyphs from them; the line beside
 * the label is drawn by the base class, which calls drawLabel from its drawing methods. labelGlyph
 * chooses the number glyph from count, form and side, and drawLabel places it and adds a suffix
 * where the form needs one. The stored record passes display and range through a codec in both
 * directions. The span flag is not stored: reading derives it from range, and the two must stay in
 * step.
 */
#include "qocItemOct.h"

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

// Error numbers of this class (none are given for the octave line: ours).
static const int kOctCloneFailed = 1;
static const int kOctRecordShort = 2;

// "8" and "15" with their suffixes: above, below, alone.
static const int kOct8Above = 161;
static const int kOct8Below = 162;
static const int kOct8Alone = 160;
static const int kOct15Above = 164;
static const int kOct15Below = 165;
static const int kOct15Alone = 163;
// The suffixes are separate glyphs, used by display 2 only; the other forms need a single glyph.
static const int kOctAltaGlyph = 166;
static const int kOctBassaGlyph = 167;

static int octUnitWidth(qocDrawFontBase* font) {
  return font ? font->unitWidth() : 0;
}

// With octaves 0 labelGlyph finds no glyph, so a new item has no label until a count of 1 or 2 is
// set.
qocItemOct::qocItemOct() : qocItemOctaveLine(60), octaves(0), display(1) {}

qocItemOct::~qocItemOct() {}

bool qocItemOct::copyFrom(const qocItem& source) {
  qocItem::copyFrom(source);
  const qocItemOct* other = dynamic_cast<const qocItemOct*>(&source);
  if (other) {
    octaves = other->octaves;
    display = other->display;
    // range belongs to the octave line class, while the call above goes straight to qocItem, so it
    // has to be copied here.
    range = other->range;
  }
  return true;
}

qocItem* qocItemOct::clone() const {
  qocItemOct* copy = new (std::nothrow) qocItemOct();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemOct", kOctCloneFailed);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

bool qocItemOct::isFreeIncompatible() const {
  return display != 1;
}

int qocItemOct::labelGlyph(int direction) const {
  if (octaves == 1) {
    if (display == 1) return direction == -1 ? kOct8Above : kOct8Below;
    // Display 2 takes the same glyph on both sides, since drawLabel adds the suffix that tells
    // them apart. One octave above gives 161 followed by 166, one below 161 followed by 167;
    // display 1 gives 161 or 162 alone.
    if (display == 2) return kOct8Above;
    if (display == 3) return kOct8Alone;
  } else if (octaves == 2) {
    if (display == 1) return direction == -1 ? kOct15Above : kOct15Below;
    if (display == 2) return kOct15Above;
    if (display == 3) return kOct15Alone;
  }
  return 0;
}

bool qocItemOct::drawLabel(imgData& image, int direction, qocDrawFontBase* font) const {
  image.clear();
  int code = labelGlyph(direction);
  // Having no label is a valid result: the image stays empty and the caller can still draw its
  // line.
  if (code == 0) return true;
  int x = 0;
  imgItemGlyph* glyph = image.addGlyph(x, 0, font, code, 1, 6, 0);
  // The suffix starts after the number's box plus one unit: a box 20 wide and a unit of 5 put it
  // at 25. If the glyph is missing, x stays 0 and only the unit remains.
  if (glyph && glyph->glyph) x += glyph->glyph->boxWidth;
  if (display == 2) {
    int suffix = direction == -1 ? kOctAltaGlyph : kOctBassaGlyph;
    image.addGlyph(x + octUnitWidth(font), 0, font, suffix, 1, 6, 0);
  }
  return true;
}

qocPropField* qocItemOct::makePropertyField(qocItemParamList& panel, int& nextId, int number) {
  qocPropField* field = nullptr;
  qoCellChoice* choice = nullptr;
  switch (number) {
    case 1:
      // addChoiceField hands back the row through field and its choice cell as the result. The
      // cell is checked before it is filled, and field is returned whichever way that goes.
      choice = addChoiceField(panel, nextId, 1, "オクターブ数", &field);
      if (choice) {
        choice->addEntry("1", "1");
        choice->addEntry("2", "2");
      }
      break;
    case 2:
      choice = addChoiceField(panel, nextId, 2, "表示方法", &field);
      if (choice) {
        // Display 0 has no entry here; it is reached through the key "disp" with "off" or through
        // setParam.
        choice->addEntry("1", "標準");
        choice->addEntry("2", "詳細");
        choice->addEntry("3", "省略");
      }
      break;
    default:
      return nullptr;
  }
  return field;
}

bool qocItemOct::setParam(int number, int value) {
  if (number == 1) octaves = (signed char)value;
  else if (number == 2) display = (signed char)value;
  return true;
}

int qocItemOct::param(int number) const {
  if (number == 1) return octaves;
  if (number == 2) return display;
  return 0;
}

bool qocItemOct::writeBinary(qoByteBuffer& out) const {
  qofCodec codec;
  out.appendUInt8(0);
  out.appendInt8(octaves);
  out.appendInt8(codec.encode37(display));
  out.appendInt8(codec.encode35(range));
  return !out.failure();
}

bool qocItemOct::readBinary(qoMemReader& in) {
  qofCodec codec;
  in.readUInt8();  // every version has the same record
  // The values wait in locals until the reader is known to have succeeded, so a short record
  // changes no field.
  signed char storedOctaves = (signed char)in.readUInt8();
  int storedDisplay = (signed char)in.readUInt8();
  int storedRange = (signed char)in.readUInt8();
  if (in.failed) {
    traceLog("E:%s:%d\n", "qocItemOct", kOctRecordShort);
    return false;
  }
  octaves = storedOctaves;
  display = (signed char)codec.decode37(storedDisplay);
  range = codec.decode35(storedRange);
  // isSpan looks at the flag and not at range, so the flag must be set again whenever range is
  // loaded.
  spanFlag = range == 3 ? 1 : 0;
  return true;
}

bool qocItemOct::setProperty(qoStr key, qoStr value) {
  if (key == "oct") {
    octaves = (signed char)value.toInt();
  } else if (key == "disp") {
    // An unknown name gives -1 and keeps the old display, yet the key counts as handled and the
    // result is true. The test is for >= 0 because 0 is the valid form "off".
    int named = octaveDisplayFromName(value);
    if (named >= 0) display = (signed char)named;
  } else if (!setRangeProperty(key, value)) {
    return qocItem::setProperty(key, value);
  }
  return true;
}

qoStr qocItemOct::getProperty(qoStr key) const {
  if (key == "oct") return strFormat("%d", octaves);
  // setParam does not limit display, so it may have no name; the question then goes to the base
  // instead of building a string from null.
  if (key == "disp" && octaveDisplayName(display)) return qoStr(octaveDisplayName(display));
  return qocItem::getProperty(key);
}
