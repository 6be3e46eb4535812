#include "qocItemUnison.h"

#include <new>

#include "imgItemGlyph.h"
#include "imgMusicGlyph.h"
#include "qoByteBuffer.h"
#include "qoCellKinds.h"
#include "qoGlyphMetrics.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "qocDrawArgs.h"
#include "qocDrawFontBase.h"
#include "qocDrawParams.h"
#include "qocItemOct.h"
#include "qocPagePartRef.h"
#include "qocSymbolLineDraw.h"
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

static const int kUnisonMinimumSpan = 2;

static int unisonUnitWidth(qocDrawFontBase* font) {
  return font ? font->unitWidth() : 0;
}

qocItemUnison::qocItemUnison() : lineKind(0), octaveStyle(1), octaves(1), range(1) {
  typeCode = 61;
  align = 1;
  spanFlag = 0;
}

qocItemUnison::~qocItemUnison() {}

bool qocItemUnison::copyFrom(const qocItem& source) {
  qocItem::copyFrom(source);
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

int qocItemUnison::placementGroup() const {
  if (range == 1) return 4;
  if (range == 2) return 10;
  return 9;
}

int qocItemUnison::side() const {
  return startRow <= 0 ? -1 : 1;
}

bool qocItemUnison::isSpan() const {
  return spanFlag != 0;
}

bool qocItemUnison::isFreeIncompatible() const {
  return true;
}

bool qocItemUnison::drawLabel(imgData& image, int direction, qocDrawFontBase* font) const {
  image.clear();
  int codes[3];
  int count = 0;
  codes[count++] = lineKind == 1 ? kCollWordGlyph : kUnisonWordGlyph;
  if (lineKind == 1 && octaves == 1) {
    if (octaveStyle == 1) codes[count++] = direction == -1 ? kUnison8Above : kUnison8Below;
    else if (octaveStyle == 2) codes[count++] = kUnison8Above;
    else if (octaveStyle == 3) codes[count++] = kUnison8Alone;
  }
  if (octaveStyle == 2) codes[count++] = direction == -1 ? kUnisonAltaGlyph : kUnisonBassaGlyph;
  int x = 0;
  int hu = unisonUnitWidth(font);
  for (int i = 0; i < count; ++i) {
    imgItemGlyph* glyph = image.addGlyph(x, 0, font, codes[i], 1, 6, 0);
    x += (glyph && glyph->glyph ? glyph->glyph->boxWidth : 0) + hu;
  }
  return true;
}

int qocItemUnison::draw(imgData& drawing, int, int, qocDrawFontBase* font) {
  drawLabel(drawing, side(), font);
  return 0;
}

int qocItemUnison::drawSpan(imgData& drawing, int, int, int length, int, qocDrawFontBase* font) {
  imgMusicGlyph label;
  drawLabel(label, side(), font);
  qocSymbolLineDraw lines;
  lines.drawLinePiece3(drawing, length * unisonUnitWidth(font), label, side(), font);
  return 0;
}

bool qocItemUnison::drawWithFont(imgData& drawing, qocDrawFontBase* font) {
  imgMusicGlyph label;
  drawLabel(label, -1, font);
  if (!qocItemOct::drawRangeLine(drawing, range, label, -1, font)) drawLabel(drawing, -1, font);
  return true;
}

bool qocItemUnison::drawForLayout(imgData& drawing, qocPagePartRef& context, int, int) {
  imgMusicGlyph label;
  drawLabel(label, side(), context.font);
  if (!qocItemOct::drawRangeLine(drawing, range, label, side(), context.font)) {
    drawLabel(drawing, side(), context.font);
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

bool qocItemUnison::drawInContextAlt(imgData& drawing, qocDrawParams& context) {
  imgMusicGlyph label;
  drawLabel(label, side(), context.font);
  return qocItemOct::drawLaidOutLine(drawing, label, side(), context);
}

bool qocItemUnison::drawInContextAlt2(imgData& drawing, qocDrawParams& context) {
  imgMusicGlyph label;
  drawLabel(label, side(), context.font);
  qocSymbolLineDraw lines;
  return lines.drawLineStyled(drawing, context.results[1], context.startFraction,
                              context.endFraction, label, side(), context.textFlag,
                              context.font);
}

bool qocItemUnison::drawLineStart(imgData& drawing, qocDrawArgs* params, int) {
  if (!params) return true;
  imgMusicGlyph label;
  if (range == 1) drawLabel(label, side(), params->font);
  return qocItemOct::drawPrintLine(drawing, *params, range, label, side(), side() == 1);
}

bool qocItemUnison::drawLineEnd(imgData& drawing, qocDrawArgs* params, int) {
  if (!params) return true;
  imgMusicGlyph label;
  if (range == 1) drawLabel(label, side(), params->font);
  return qocItemOct::drawPrintLine(drawing, *params, range, label, side(), side() == -1);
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

int qocItemUnison::propertyGroup(int number) const {
  return number == 1 || number == 2 ? 1 : 0;
}

bool qocItemUnison::listGroupedProperties(qoPtrList<int>& numbers) const {
  return listProperties(numbers);
}

bool qocItemUnison::listProperties(qoPtrList<int>& numbers) const {
  numbers.append(1);
  numbers.append(2);
  return true;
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
  if (in.failed) {
    traceLog("E:%s:%d\n", "qocItemUnison", kUnisonRecordShort);
    return false;
  }
  octaves = storedOctaves;
  lineKind = (unsigned char)codec.decode36(storedKind);
  octaveStyle = (unsigned char)codec.decode37(storedStyle);
  range = codec.decode35(storedRange);
  spanFlag = range == 3 ? 1 : 0;
  return true;
}

bool qocItemUnison::setProperty(qoStr key, qoStr value) {
  if (key == "oct") {
    octaves = (signed char)value.toInt();
  } else if (key == "oct.disp") {
    if (value == "off") octaveStyle = 0;
    else if (value == "normal") octaveStyle = 1;
    else if (value == "simple") octaveStyle = 3;
    else if (value == "classic") octaveStyle = 2;
  } else if (key == "disp") {
    if (value == "unison") lineKind = 0;
    else if (value == "coll") lineKind = 1;
  } else if (key == "range") {
    if (value == "s") range = 1;
    else if (value == "e") range = 2;
    else if (value == "se") range = 3;
    else return true;
    spanFlag = range == 3 ? 1 : 0;
  } else if (key == "start") {
    range = 1;
    spanFlag = 0;
  } else if (key == "end") {
    range = 2;
    spanFlag = 0;
  } else {
    return qocItem::setProperty(key, value);
  }
  return true;
}

qoStr qocItemUnison::getProperty(qoStr key) const {
  if (key == "oct") return strFormat("%d", octaves);
  if (key == "oct.disp") {
    switch (octaveStyle) {
      case 0: return qoStr("off");
      case 1: return qoStr("normal");
      case 2: return qoStr("classic");
      case 3: return qoStr("simple");
      default: break;
    }
  }
  if (key == "disp") {
    if (lineKind == 0) return qoStr("unison");
    if (lineKind == 1) return qoStr("coll");
  }
  return qocItem::getProperty(key);
}

int qocItemUnison::minimumSpan(qocDrawFontBase*) const {
  return kUnisonMinimumSpan;
}

int qocItemUnison::defaultSpan(qocDrawFontBase* unit) const {
  imgMusicGlyph label;
  drawLabel(label, side(), unit);
  return qocItemOct::labelSpan(label, unit);
}

bool qocItemUnison::setEndPoint(int which, int bar, int position, int row, qocDrawFontBase* unit) {
  return moveEndPointKeepingMinimum(which, bar, position, row, unit, true);
}
