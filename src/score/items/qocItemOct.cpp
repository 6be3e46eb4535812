#include "qocItemOct.h"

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
#include "qocPagePartRef.h"
#include "qocSymbolLineDraw.h"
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
static const int kOctAltaGlyph = 166;
static const int kOctBassaGlyph = 167;

static const int kOctMinimumSpan = 2;
static const int kOctSpanAfterLabel = 5;

namespace {

int octUnitWidth(qocDrawFontBase* font) {
  return font ? font->unitWidth() : 0;
}

}  // namespace

qocItemOct::qocItemOct() : octaves(0), display(1), range(1) {
  typeCode = 60;
  align = 1;
  spanFlag = 0;
}

qocItemOct::~qocItemOct() {}

bool qocItemOct::copyFrom(const qocItem& source) {
  qocItem::copyFrom(source);
  const qocItemOct* other = dynamic_cast<const qocItemOct*>(&source);
  if (other) {
    octaves = other->octaves;
    display = other->display;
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

int qocItemOct::placementGroup() const {
  if (range == 1) return 4;
  if (range == 2) return 10;
  return 9;
}

int qocItemOct::side() const {
  return startRow <= 0 ? -1 : 1;
}

bool qocItemOct::isSpan() const {
  return spanFlag != 0;
}

bool qocItemOct::isFreeIncompatible() const {
  return display != 1;
}

int qocItemOct::labelGlyph(int direction) const {
  if (octaves == 1) {
    if (display == 1) return direction == -1 ? kOct8Above : kOct8Below;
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
  if (code == 0) return true;
  int x = 0;
  imgItemGlyph* glyph = image.addGlyph(x, 0, font, code, 1, 6, 0);
  if (glyph && glyph->glyph) x += glyph->glyph->boxWidth;
  if (display == 2) {
    int suffix = direction == -1 ? kOctAltaGlyph : kOctBassaGlyph;
    image.addGlyph(x + octUnitWidth(font), 0, font, suffix, 1, 6, 0);
  }
  return true;
}

int qocItemOct::draw(imgData& drawing, int, int, qocDrawFontBase* font) {
  drawLabel(drawing, side(), font);
  return 0;
}

int qocItemOct::drawSpan(imgData& drawing, int, int, int length, int, qocDrawFontBase* font) {
  imgMusicGlyph label;
  drawLabel(label, side(), font);
  qocSymbolLineDraw lines;
  lines.drawLinePiece3(drawing, length * octUnitWidth(font), label, side(), font);
  return 0;
}

// A font without a unit (the base) counts the label as 0 instead of
// dividing by it.
int qocItemOct::labelSpan(const imgData& label, qocDrawFontBase* font) {
  int u = octUnitWidth(font);
  int width = label.boxMax.x - label.boxMin.x;
  int units = u > 0 ? (width + u - 1) / u : 0;
  return units + kOctSpanAfterLabel;
}

bool qocItemOct::drawRangeLine(imgData& drawing, int range, imgData& label, int direction,
                               qocDrawFontBase* font) {
  int length = labelSpan(label, font) * octUnitWidth(font);
  qocSymbolLineDraw lines;
  switch (range) {
    case 1: return lines.drawLinePiece1(drawing, length, label, direction, false, font);
    case 2: return lines.drawLinePiece2(drawing, length, label, direction, 2, true, font);
    case 3: return lines.drawLinePiece3(drawing, length, label, direction, font);
    default: return false;
  }
}

bool qocItemOct::drawLaidOutLine(imgData& drawing, imgData& label, int direction,
                                 qocDrawParams& context) {
  qocDrawFontBase* font = context.font;
  int length = context.results[1];
  double s = context.startFraction;
  double e = context.endFraction;
  qocSymbolLineDraw lines;
  if (s <= 0 && e < 1) {
    lines.drawLinePiece1(drawing, length, label, direction, false, font);
  } else if (s > 0) {
    lines.drawLinePiece2(drawing, length, label, direction, 1, e >= 1, font);
  } else {
    lines.drawLinePiece3(drawing, length, label, direction, font);
  }
  if (context.overrideFlag) {
    if (context.resultFlags[0]) drawing.addMarker(0, 0, context.overrideA != 0);
    if (context.resultFlags[1]) drawing.addMarker(length, 0, context.overrideB != 0);
  }
  return true;
}

bool qocItemOct::drawPrintLine(imgData& drawing, qocDrawArgs& params, int range, imgData& label,
                               int direction, bool hooks) {
  int endX = params.pieceEndX();
  int y = params.y;
  if (endX - params.startX > 0) {
    drawing.addLine(params.startX, y, endX, y, params.penA, params.penB);
  }
  if (range == 1) drawing.addDrawing(params.startX, y, label, 1, 6);
  // Half a unit, turned towards the staff.
  if (hooks && (range == 2 || range == 3)) {
    int reach = octUnitWidth(params.font) / 2;
    drawing.addLine(endX, y, endX, direction == -1 ? y + reach : y - reach, 0, 0);
  }
  return true;
}

bool qocItemOct::drawRangePiece(imgData& drawing, int direction, qocDrawFontBase* font) {
  imgMusicGlyph label;
  drawLabel(label, direction, font);
  if (drawRangeLine(drawing, range, label, direction, font)) return true;
  // Only a range read as 0 from a file gets here: the label alone.
  drawLabel(drawing, direction, font);
  return true;
}

bool qocItemOct::drawWithFont(imgData& drawing, qocDrawFontBase* font) {
  return drawRangePiece(drawing, -1, font);
}

bool qocItemOct::drawForLayout(imgData& drawing, qocPagePartRef& context, int, int) {
  return drawRangePiece(drawing, side(), context.font);
}

bool qocItemOct::drawInContext(imgData& drawing, qocPagePartRef& context) {
  return drawRangePiece(drawing, side(), context.font);
}

bool qocItemOct::drawInContextAlt(imgData& drawing, qocDrawParams& context) {
  imgMusicGlyph label;
  drawLabel(label, side(), context.font);
  return drawLaidOutLine(drawing, label, side(), context);
}

// The record's text flag is the styled line's choice between the whole
// line's two forms.
bool qocItemOct::drawInContextAlt2(imgData& drawing, qocDrawParams& context) {
  imgMusicGlyph label;
  drawLabel(label, side(), context.font);
  qocSymbolLineDraw lines;
  return lines.drawLineStyled(drawing, context.results[1], context.startFraction,
                              context.endFraction, label, side(), context.textFlag,
                              context.font);
}

bool qocItemOct::drawPrintPiece(imgData& drawing, qocDrawArgs* params, bool hooks) {
  if (!params) return true;
  imgMusicGlyph label;
  if (range == 1) drawLabel(label, side(), params->font);
  return drawPrintLine(drawing, *params, range, label, side(), hooks);
}

bool qocItemOct::drawLineStart(imgData& drawing, qocDrawArgs* params, int) {
  return drawPrintPiece(drawing, params, side() == 1);
}

bool qocItemOct::drawLineEnd(imgData& drawing, qocDrawArgs* params, int) {
  return drawPrintPiece(drawing, params, side() == -1);
}

qocPropField* qocItemOct::makePropertyField(qocItemParamList& panel, int& nextId, int number) {
  qocPropField* field = nullptr;
  qoCellChoice* choice = nullptr;
  switch (number) {
    case 1:
      choice = addChoiceField(panel, nextId, 1, "オクターブ数", &field);
      if (choice) {
        choice->addEntry("1", "1");
        choice->addEntry("2", "2");
      }
      break;
    case 2:
      choice = addChoiceField(panel, nextId, 2, "表示方法", &field);
      if (choice) {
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

int qocItemOct::propertyGroup(int number) const {
  return number == 1 || number == 2 ? 1 : 0;
}

bool qocItemOct::listGroupedProperties(qoPtrList<int>& numbers) const {
  return listProperties(numbers);
}

bool qocItemOct::listProperties(qoPtrList<int>& numbers) const {
  numbers.append(1);
  numbers.append(2);
  return true;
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
  spanFlag = range == 3 ? 1 : 0;
  return true;
}

bool qocItemOct::setProperty(qoStr key, qoStr value) {
  if (key == "oct") {
    octaves = (signed char)value.toInt();
  } else if (key == "disp") {
    if (value == "off") display = 0;
    else if (value == "normal") display = 1;
    else if (value == "classic") display = 2;
    else if (value == "simple") display = 3;
  } else if (key == "range") {
    if (value == "s") {
      range = 1;
      spanFlag = 0;
    } else if (value == "e") {
      range = 2;
      spanFlag = 0;
    } else if (value == "se") {
      range = 3;
      spanFlag = 1;
    }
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

qoStr qocItemOct::getProperty(qoStr key) const {
  if (key == "oct") return strFormat("%d", octaves);
  if (key == "disp") {
    switch (display) {
      case 0: return qoStr("off");
      case 1: return qoStr("normal");
      case 2: return qoStr("classic");
      case 3: return qoStr("simple");
      default: break;
    }
  }
  return qocItem::getProperty(key);
}

int qocItemOct::minimumSpan(qocDrawFontBase*) const {
  return kOctMinimumSpan;
}

int qocItemOct::defaultSpan(qocDrawFontBase* unit) const {
  imgMusicGlyph label;
  drawLabel(label, side(), unit);
  return labelSpan(label, unit);
}

bool qocItemOct::setEndPoint(int which, int bar, int position, int row, qocDrawFontBase* unit) {
  return moveEndPointKeepingMinimum(which, bar, position, row, unit, true);
}
