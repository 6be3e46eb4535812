/*
 * Draws the bracket over a repeated passage together with its count label, and stores and edits
 * its settings. count picks the label glyph and range picks the ends that get strokes.
 * drawWithFont sizes the bracket from the label and lets drawPiece choose the matching routine of
 * qocSymbolLineDraw. For a laid-out line, drawLineStart hands over to the inherited drawLinePiece,
 * and drawBracketLine and drawBracketHooks supply the strokes, both placing them by side().
 */
#include "qocItemRep.h"

#include <new>

#include "imgMusicGlyph.h"
#include "qoByteBuffer.h"
#include "qoCellKinds.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "qocDrawArgs.h"
#include "qocDrawFontBase.h"
#include "qocDrawParams.h"
#include "qocPagePartRef.h"
#include "qocSymbolLineDraw.h"
#include "qofCodec.h"

static const int kRepCloneFailed = 113;
// Ours: a record shorter than its three bytes.
static const int kRepRecordPastEnd = 2;

static const int kRepFirstLabelGlyph = 170;  // bis; ter 171, quater 172

qocItemRep::qocItemRep() : count(0) {
  typeCode = 20;
  spanFlag = 0;
}

qocItemRep::~qocItemRep() {}

bool qocItemRep::copyFrom(const qocItem& source) {
  // This calls qocItem directly and skips qocItemBracketMark, so range has to be copied by hand
  // below. A field added to the middle class would need the same care.
  qocItem::copyFrom(source);
  const qocItemRep* from = dynamic_cast<const qocItemRep*>(&source);
  if (!from) return true;
  count = from->count;
  range = from->range;
  return true;
}

qocItem* qocItemRep::clone() const {
  qocItemRep* copy = new (std::nothrow) qocItemRep();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemRep", kRepCloneFailed);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

int qocItemRep::placementGroup() const {
  return range == 2 ? 6 : 5;
}

bool qocItemRep::isFreeIncompatible() const {
  return true;
}

int qocItemRep::draw(imgData& drawing, int x, int y, qocDrawFontBase* font) {
  drawing.clear();
  // A count outside 2 to 4 would index a glyph that is no label, so it leaves the drawing empty.
  // Count 3 gives 170 + 3 - 2 = 171.
  if (count >= 2 && count <= 4) {
    drawing.addGlyph(x, y, font, kRepFirstLabelGlyph + count - 2, align, 6, 0);
  }
  return 0;
}

// A range outside 1..3 (only a value set through setVariant) has no
// bracket piece: the label alone is drawn.
bool qocItemRep::drawPiece(imgData& drawing, qocDrawFontBase* font, int width, int c) {
  // The label is drawn into its own picture first because the bracket routines take it as a
  // finished glyph to set into the piece.
  imgMusicGlyph label;
  draw(label, 0, 0, font);
  int height = 4 * (font ? font->unitHeight() : 0);
  qocSymbolLineDraw lines;
  switch (range) {
    case 1: return lines.drawRepeatPiece1(drawing, width, height, label, c, font);
    case 2: return lines.drawRepeatPiece2(drawing, width, height, label, c, 2, font);
    case 3: return lines.drawRepeatPiece3(drawing, width, height, label, c, font);
    default:
      draw(drawing, 0, 0, font);
      return true;
  }
}

bool qocItemRep::drawWithFont(imgData& drawing, qocDrawFontBase* font) {
  imgMusicGlyph label;
  draw(label, 0, 0, font);
  int u = font ? font->unitWidth() : 0;
  // The label is drawn once here just for its width, and drawPiece draws it again. A label 30 wide
  // with a unit of 5 gives a bracket 30 + 20 = 50 wide; without a font the unit counts as 0.
  return drawPiece(drawing, font, label.size.width + 4 * u, -1);
}

bool qocItemRep::drawLineStart(imgData& drawing, qocDrawArgs* params, int) {
  return drawLinePiece(drawing, params, true);
}

bool qocItemRep::drawBracketLine(imgData& drawing, int startX, int endX, int y, int height, int,
                                 int dash, int gap) {
  // With y 100 and height 40 the line lies at 100 when side() is 1 and at 60 otherwise. A span of
  // zero or negative width draws no line but still returns true.
  int y1 = side() == 1 ? y : y - height;
  if (endX - startX > 0) drawing.addLine(startX, y1, endX, y1, dash, gap);
  return true;
}

bool qocItemRep::drawBracketHooks(imgData& drawing, int startX, int endX, int y, int height,
                                  int unit, int labelWidth, int dash, int gap) {
  int g = unit / 2;
  // The strokes lie on the edge opposite the line and half a unit beyond it. With y 100, height 40
  // and unit 10 that is 55 when side() is 1, against a line at 100, and 105 otherwise, against a
  // line at 60. This must stay in step with drawBracketLine.
  int y2 = side() == 1 ? y - (height + g) : y + g;
  // The long stroke runs past the label and is left out when the span is no wider than the label.
  // From 0 to 100 with a label of 30 and a unit of 10, ranges 1 and 3 draw 0 to 55 and range 2
  // draws 45 to 100.
  if (endX - startX > labelWidth) {
    if (range == 1 || range == 3) {
      drawing.addLine(startX, y2, startX + g + labelWidth + 2 * unit, y2, dash, gap);
    } else if (range == 2) {
      drawing.addLine(endX - labelWidth - 2 * unit - g, y2, endX, y2, dash, gap);
    }
  }
  // The half-unit stroke at the end does not depend on the width, so a narrow bracket that has an
  // end still shows it.
  if (range == 2 || range == 3) drawing.addLine(endX, y2, endX - g, y2, dash, gap);
  return true;
}

qocPropField* qocItemRep::makePropertyField(qocItemParamList& panel, int& nextId, int number) {
  if (number != 1) return nullptr;
  qocPropField* field = nullptr;
  qoCellChoice* choice = addChoiceField(panel, nextId, 1, "複写回数", &field);
  if (choice) {
    choice->addEntry("2", "bis");
    choice->addEntry("3", "ter");
    choice->addEntry("4", "qua");
  }
  return field;
}

bool qocItemRep::listGroupedProperties(qoPtrList<int>& numbers) const {
  numbers.append(1);
  return true;
}

bool qocItemRep::listProperties(qoPtrList<int>& numbers) const {
  numbers.append(1);
  return true;
}

bool qocItemRep::setParam(int number, int value) {
  // Only the low byte is kept, as a signed value: 258 is stored as 2 and 200 as -56, which has no
  // label.
  if (number == 1) count = (signed char)value;
  return true;
}

int qocItemRep::param(int number) const {
  return number == 1 ? count : 0;
}

bool qocItemRep::writeBinary(qoByteBuffer& out) const {
  qofCodec codec;
  out.appendUInt8(0);
  out.appendInt8(count);
  out.appendInt8(codec.encode35(range));
  return !out.failure();
}

bool qocItemRep::readBinary(qoMemReader& in) {
  qofCodec codec;
  in.readUInt8();  // every version has the same record
  signed char storedCount = (signed char)in.readUInt8();
  int storedRange = (signed char)in.readUInt8();
  if (in.failed) {
    traceLog("E:%s:%d\n", "qocItemRep", kRepRecordPastEnd);
    return false;
  }
  // Both values wait in locals until the failure test has passed, so a short record changes
  // neither.
  count = storedCount;
  range = codec.decode35(storedRange);
  return true;
}

bool qocItemRep::setProperty(qoStr key, qoStr value) {
  if (key == "cnt") {
    count = (signed char)value.toInt();
  } else if (key == "range") {
    if (value == "s") {
      range = 1;
    } else if (value == "e") {
      range = 2;
    } else if (value == "se") {
      range = 3;
    }
  } else if (key == "end") {
    // This key takes no account of its value; its presence alone makes the item an end piece.
    range = 2;
  } else {
    return qocItem::setProperty(key, value);
  }
  return true;
}

qoStr qocItemRep::getProperty(qoStr key) const {
  if (key == "cnt") return strFormat("%d", count);
  return qocItem::getProperty(key);
}
