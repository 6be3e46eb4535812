/*
 * Supplies what the bracket marks share: their side, their variant and the choice of width for
 * each drawing context. The context drawings pass that width to the mark's own drawPiece, while
 * laid-out lines go through drawLinePiece, which calls the mark's line and hook drawings in turn.
 */
#include "qocItemBracketMark.h"

#include "imgMusicGlyph.h"
#include "qocDrawArgs.h"
#include "qocDrawFontBase.h"
#include "qocDrawParams.h"
#include "qocPagePartRef.h"

qocItemBracketMark::qocItemBracketMark() : range(1) {}

qocItemBracketMark::~qocItemBracketMark() {}

int qocItemBracketMark::side() const {
  // Row 0 counts as above the staff.
  return startRow <= 0 ? -1 : 1;
}

bool qocItemBracketMark::setVariant(int value) {
  range = value;
  return true;
}

int qocItemBracketMark::variant() const {
  return range;
}

bool qocItemBracketMark::isSpan() const {
  return spanFlag != 0;
}

bool qocItemBracketMark::onConductorPart() const {
  return true;
}

// The context variants take the outline's width from their context: the
// laid-out width of the bar, or the piece's width in a line of bars.
bool qocItemBracketMark::drawForLayout(imgData& drawing, qocPagePartRef& context, int, int) {
  return drawPiece(drawing, context.font, context.barWidth, side());
}

bool qocItemBracketMark::drawInContext(imgData& drawing, qocPagePartRef& context) {
  return drawPiece(drawing, context.font, context.barWidth, side());
}

bool qocItemBracketMark::drawInContextAlt2(imgData& drawing, qocDrawParams& context) {
  return drawPiece(drawing, context.font, context.results[1], side());
}

bool qocItemBracketMark::drawLinePiece(imgData& drawing, qocDrawArgs* params, bool hooks) {
  // Without arguments there is nothing to draw, and this is not treated as a failure.
  if (!params) return true;
  qocDrawFontBase* font = params->font;
  int u = font ? font->unitWidth() : 0;
  int height = 4 * (font ? font->unitHeight() : 0);
  int endX = params->pieceEndX();
  imgMusicGlyph label;
  // The label goes into a scratch glyph only to measure its width for the hooks; it is not added
  // to the drawing here.
  draw(label, 0, 0, font);
  drawBracketLine(drawing, params->startX, endX, params->y, height, u, params->penA, params->penB);
  if (hooks) {
    drawBracketHooks(drawing, params->startX, endX, params->y, height, u, label.size.width,
                     params->penA, params->penB);
  }
  return true;
}

bool qocItemBracketMark::drawLineEnd(imgData& drawing, qocDrawArgs* params, int) {
  // At a line's end the hooks are drawn only for a bracket above the staff; below it the line
  // stands alone.
  return drawLinePiece(drawing, params, side() != 1);
}

int qocItemBracketMark::propertyGroup(int number) const {
  return number == 1 ? 1 : 0;
}
