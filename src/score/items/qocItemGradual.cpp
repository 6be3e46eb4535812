/*
 * Draws a change as a small text label followed by a dashed line at one height. drawSpan lays out
 * the whole item from a given point, drawInContextAlt the stretch on one laid-out line starting at
 * x 0. Both clear the drawing and set the small font before the label, whose returned width
 * decides where the dashes begin.
 */
#include "qocItemGradual.h"

#include "imgData.h"
#include "qocDrawFontBase.h"
#include "qocDrawParams.h"
#include "qocGradualDraw.h"

qocItemGradual::qocItemGradual(const char* defaultText) : text(defaultText), addLen(1), curveOn(1) {}

qocItemGradual::~qocItemGradual() {}

bool qocItemGradual::isSpan() const {
  return true;
}

bool qocItemGradual::isFreeIncompatible() const {
  return true;
}

int qocItemGradual::draw(imgData& drawing, int x, int y, qocDrawFontBase* font) {
  return drawSpan(drawing, x, y, spanUnits, spanRows, font);
}

qoStr qocItemGradual::paramText(int number) const {
  return number == 1 ? text : qoStr("");
}

bool qocItemGradual::lineFlag() const {
  return addLen != 0;
}

qoStr qocItemGradual::getProperty(qoStr key) const {
  if (key == "text") return text;
  return qocItem::getProperty(key);
}

int qocItemGradual::minimumSpan(qocDrawFontBase*) const {
  return 4;
}

bool qocItemGradual::setEndPoint(int which, int bar, int position, int row, qocDrawFontBase* unit) {
  return moveEndPointKeepingMinimum(which, bar, position, row, unit, true);
}

int qocItemGradual::gradualKind() const {
  return 12;
}

// The row count is left unnamed because a level line has no use for it.
int qocItemGradual::drawSpan(imgData& drawing, int x, int y, int length, int, qocDrawFontBase* font) {
  drawing.clear();
  int ux = font ? font->unitWidth() : 0;
  if (length == 0) length = defaultSpan(font);
  qocGradualDraw pieces;
  pieces.setSmallFont(drawing, font);
  int width = pieces.drawSmallText(drawing, x, y, text);
  // One ux separates label and dashes: with x = 0, ux = 10, a label 35 wide and length 14, they
  // run from 45 to 140.
  pieces.drawDashes(drawing, x + width + ux, x + length * ux, y, ux / 2);
  return 0;
}

bool qocItemGradual::drawInContextAlt(imgData& drawing, qocDrawParams& context) {
  drawing.clear();
  qocDrawFontBase* font = context.font;
  int ux = font ? font->unitWidth() : 0;
  int w = context.results[1];
  qocGradualDraw pieces;
  if (context.overrideFlag) {
    if (context.resultFlags[0]) pieces.drawHandle(drawing, 0, 0, context.overrideA != 0);
    if (context.resultFlags[1]) pieces.drawHandle(drawing, w, 0, context.overrideB != 0);
  }
  // Every piece sets the text font, whether it draws the label or not.
  pieces.setSmallFont(drawing, font);
  int lineStart = 0;
  // Only the piece holding the start has a label; a later piece begins its dashes at the left edge
  // without a gap.
  if (context.resultFlags[0]) lineStart = pieces.drawSmallText(drawing, 0, 0, text) + ux;
  pieces.drawDashes(drawing, lineStart, w, 0, ux / 2);
  return true;
}

int qocItemGradual::defaultSpan(qocDrawFontBase*) const {
  return 14;
}
