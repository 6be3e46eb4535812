/*
 * Draws the lines of the octave family around a label that the derived class supplies through
 * drawLabel. Most drawing methods follow one path: build the label in a local image, then hand it
 * with a length and the side to a helper that chooses the line piece. The length is worked out
 * from the label for standalone drawings, comes from the layout results for laid-out lines, and
 * from the piece's end points in print. range says which part of a line the item is, and spanFlag
 * must be 1 exactly when range is 3.
 */
#include "qocItemOctaveLine.h"

#include "imgMusicGlyph.h"
#include "qocDrawArgs.h"
#include "qocDrawFontBase.h"
#include "qocDrawParams.h"
#include "qocPagePartRef.h"
#include "qocSymbolLineDraw.h"

static const int kOctaveLineMinimumSpan = 2;
// Units of line added to the label's own width, so that some line shows beside it.
static const int kOctaveLineSpanAfterLabel = 5;

static int octaveLineUnitWidth(qocDrawFontBase* font) {
  return font ? font->unitWidth() : 0;
}

// range 1 and spanFlag 0 belong together: a new item is a start piece and no span.
qocItemOctaveLine::qocItemOctaveLine(int code) : range(1) {
  typeCode = code;
  align = 1;
  spanFlag = 0;
}

qocItemOctaveLine::~qocItemOctaveLine() {}

int qocItemOctaveLine::placementGroup() const {
  if (range == 1) return 4;
  if (range == 2) return 10;
  // Takes range 3 and also a range of 0 read from a file.
  return 9;
}

int qocItemOctaveLine::side() const {
  // Row 0 counts as above. The result is the direction handed to drawLabel and the line helpers,
  // -1 above and 1 below.
  return startRow <= 0 ? -1 : 1;
}

bool qocItemOctaveLine::isSpan() const {
  return spanFlag != 0;
}

// Draws the label alone at its own origin; the position arguments are not used.
int qocItemOctaveLine::draw(imgData& drawing, int, int, qocDrawFontBase* font) {
  drawLabel(drawing, side(), font);
  return 0;
}

int qocItemOctaveLine::drawSpan(imgData& drawing, int, int, int length, int,
                                qocDrawFontBase* font) {
  imgMusicGlyph label;
  drawLabel(label, side(), font);
  qocSymbolLineDraw lines;
  // A span is a whole line, so the complete piece is used without looking at range. length arrives
  // in units and is turned into drawing units here.
  lines.drawLinePiece3(drawing, length * octaveLineUnitWidth(font), label, side(), font);
  return 0;
}

// A font without a unit (the base) counts the label as 0 instead of
// dividing by it.
int qocItemOctaveLine::labelSpan(const imgData& label, qocDrawFontBase* font) {
  int u = octaveLineUnitWidth(font);
  int width = label.boxMax.x - label.boxMin.x;
  // Rounds up so the label always fits: a width of 23 with a unit of 5 gives (23 + 4) / 5 = 5
  // units, and the method returns 10.
  int units = u > 0 ? (width + u - 1) / u : 0;
  return units + kOctaveLineSpanAfterLabel;
}

bool qocItemOctaveLine::drawRangeLine(imgData& drawing, int range, imgData& label,
                                      int direction, qocDrawFontBase* font) {
  // Back from units to drawing units: a span of 10 with a unit of 5 gives a length of 50.
  int length = labelSpan(label, font) * octaveLineUnitWidth(font);
  qocSymbolLineDraw lines;
  switch (range) {
    case 1: return lines.drawLinePiece1(drawing, length, label, direction, false, font);
    case 2: return lines.drawLinePiece2(drawing, length, label, direction, 2, true, font);
    case 3: return lines.drawLinePiece3(drawing, length, label, direction, font);
    // False tells drawWithFont and drawForLayout that no line was chosen, and they then draw the
    // bare label.
    default: return false;
  }
}

bool qocItemOctaveLine::drawLaidOutLine(imgData& drawing, imgData& label, int direction,
                                        qocDrawParams& context) {
  qocDrawFontBase* font = context.font;
  int length = context.results[1];
  double s = context.startFraction;
  double e = context.endFraction;
  qocSymbolLineDraw lines;
  // The fractions say which part of the whole line this piece covers, and they decide here in
  // place of range. For a line split in the middle, 0 to 0.5 takes the first branch and 0.5 to 1
  // the second, with e >= 1 reporting that the line ends here. An unsplit 0 to 1 takes the third.
  if (s <= 0 && e < 1) {
    lines.drawLinePiece1(drawing, length, label, direction, false, font);
  } else if (s > 0) {
    lines.drawLinePiece2(drawing, length, label, direction, 1, e >= 1, font);
  } else {
    lines.drawLinePiece3(drawing, length, label, direction, font);
  }
  // Markers appear only while the override flag is set, and each end has its own result flag.
  // overrideA and overrideB are passed on merely as zero or nonzero.
  if (context.overrideFlag) {
    if (context.resultFlags[0]) drawing.addMarker(0, 0, context.overrideA != 0);
    if (context.resultFlags[1]) drawing.addMarker(length, 0, context.overrideB != 0);
  }
  return true;
}

bool qocItemOctaveLine::drawPrintLine(imgData& drawing, qocDrawArgs& params, int range,
                                      imgData& label, int direction, bool hooks) {
  int endX = params.pieceEndX();
  int y = params.y;
  // A piece of zero or negative length gets no line, but the label and the hook below are still
  // drawn.
  if (endX - params.startX > 0) {
    drawing.addLine(params.startX, y, endX, y, params.penA, params.penB);
  }
  if (range == 1) drawing.addDrawing(params.startX, y, label, 1, 6);
  // Half a unit, turned towards the staff.
  if (hooks && (range == 2 || range == 3)) {
    int reach = octaveLineUnitWidth(params.font) / 2;
    // y grows downwards, so a line above the staff hooks to a larger y: with y 100 and a unit of
    // 10 it runs from 100 to 105, and below the staff from 100 to 95.
    drawing.addLine(endX, y, endX, direction == -1 ? y + reach : y - reach, 0, 0);
  }
  return true;
}

bool qocItemOctaveLine::drawWithFont(imgData& drawing, qocDrawFontBase* font) {
  imgMusicGlyph label;
  // The direction is fixed at -1, so this drawing looks the same whatever row the item is on;
  // drawForLayout uses the real side.
  drawLabel(label, -1, font);
  if (drawRangeLine(drawing, range, label, -1, font)) return true;
  // Only a range read as 0 from a file gets here: the label alone.
  drawLabel(drawing, -1, font);
  return true;
}

bool qocItemOctaveLine::drawForLayout(imgData& drawing, qocPagePartRef& context, int, int) {
  imgMusicGlyph label;
  drawLabel(label, side(), context.font);
  if (drawRangeLine(drawing, range, label, side(), context.font)) return true;
  drawLabel(drawing, side(), context.font);
  return true;
}

bool qocItemOctaveLine::drawInContext(imgData& drawing, qocPagePartRef& context) {
  return drawForLayout(drawing, context, 0, 0);
}

bool qocItemOctaveLine::drawInContextAlt(imgData& drawing, qocDrawParams& context) {
  imgMusicGlyph label;
  drawLabel(label, side(), context.font);
  // The label is drawn for every piece, and the helper decides from the fractions what to do with
  // it.
  return drawLaidOutLine(drawing, label, side(), context);
}

// The record's text flag is the styled line's choice between the whole
// line's two forms.
bool qocItemOctaveLine::drawInContextAlt2(imgData& drawing, qocDrawParams& context) {
  imgMusicGlyph label;
  drawLabel(label, side(), context.font);
  qocSymbolLineDraw lines;
  return lines.drawLineStyled(drawing, context.results[1], context.startFraction,
                              context.endFraction, label, side(), context.textFlag,
                              context.font);
}

// Only a start piece carries its label into print.
bool qocItemOctaveLine::drawLineStart(imgData& drawing, qocDrawArgs* params, int) {
  if (!params) return true;
  imgMusicGlyph label;
  if (range == 1) drawLabel(label, side(), params->font);
  // The hook is requested here only for a line below the staff and in drawLineEnd only for one
  // above, so if both run for the same piece it is drawn once.
  return drawPrintLine(drawing, *params, range, label, side(), side() == 1);
}

bool qocItemOctaveLine::drawLineEnd(imgData& drawing, qocDrawArgs* params, int) {
  if (!params) return true;
  imgMusicGlyph label;
  if (range == 1) drawLabel(label, side(), params->font);
  return drawPrintLine(drawing, *params, range, label, side(), side() == -1);
}

int qocItemOctaveLine::propertyGroup(int number) const {
  return number == 1 || number == 2 ? 1 : 0;
}

bool qocItemOctaveLine::listGroupedProperties(qoPtrList<int>& numbers) const {
  return listProperties(numbers);
}

bool qocItemOctaveLine::listProperties(qoPtrList<int>& numbers) const {
  numbers.append(1);
  numbers.append(2);
  return true;
}

const char* qocItemOctaveLine::octaveDisplayName(int display) {
  switch (display) {
    case 0: return "off";
    case 1: return "normal";
    case 2: return "classic";
    case 3: return "simple";
    // Callers must allow for null when display may lie outside 0..3.
    default: return nullptr;
  }
}

int qocItemOctaveLine::octaveDisplayFromName(qoStr value) {
  // The bound must match the names above: going past them would compare with null, stopping short
  // would make a name unreadable.
  for (int display = 0; display <= 3; ++display) {
    if (value == octaveDisplayName(display)) return display;
  }
  return -1;
}

bool qocItemOctaveLine::setRangeProperty(qoStr key, qoStr value) {
  if (key == "range") {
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
    return false;
  }
  return true;
}

int qocItemOctaveLine::minimumSpan(qocDrawFontBase*) const {
  return kOctaveLineMinimumSpan;
}

// The result is in units and depends on the label, so it changes with the display form and the
// side: a label of 3 units gives 8.
int qocItemOctaveLine::defaultSpan(qocDrawFontBase* unit) const {
  imgMusicGlyph label;
  drawLabel(label, side(), unit);
  return labelSpan(label, unit);
}

bool qocItemOctaveLine::setEndPoint(int which, int bar, int position, int row,
                                    qocDrawFontBase* unit) {
  return moveEndPointKeepingMinimum(which, bar, position, row, unit, true);
}
