/*
 * Builds bracket and line symbols as items of an imgData that each piece empties first. The
 * bracket pieces, except drawRepeatPiece2, go through drawBracket, which takes its far corner from
 * offsets, draws the line and hooks and lets placeLabel copy the label in. The octave-line pieces
 * place the label first, because its width decides where drawDashedRun may start. Nothing is kept
 * between calls: pens, dashes and unit sizes are asked of the font each time.
 */
#include "qocSymbolLineDraw.h"

#include "imgData.h"
#include "imgItemGlyph.h"
#include "imgItemLine.h"
#include "imgItemRect.h"
#include "qoGlyphMetrics.h"
#include "qocDrawFontBase.h"
#include "qoPoint.h"

// Glyph codes of the music font used by the pieces.
static const int kSymbolLineEndGlyph = 8;
static const int kSymbolBracketStartGlyph = 9;
static const int kSymbolBracketEndGlyph = 10;
static const int kOpenParenGlyph = 11;
static const int kCloseParenGlyph = 12;

namespace {

// A line drawn with pen; dashed with dash on, gap off when gap is not 0.
void symbolLine(imgData& target, int x1, int y1, int x2, int y2, const qoSize& pen, int dash,
                int gap) {
  // addLine takes no pen, so the pen is set on the line it returns; when it returns none, the line
  // is skipped.
  imgItemLine* line = target.addLine(x1, y1, x2, y2, dash, gap);
  if (line) line->pen = pen;
}

// Without a font the pieces still draw their outline, with the thinnest pen
// and solid lines.
qoSize symbolPen(qocDrawFontBase* font, int which) {
  qoSize none;
  if (!font) return none;
  switch (which) {
    case 1: return font->symbolLinePen1;
    case 2: return font->symbolLinePen2;
    case 3: return font->octaveLinePen;
    // The symbol pieces pass 4, which lands here like any other unlisted number.
    default: return font->symbolLinePen3;
  }
}

// Without a font the unit is 0, so insets and gaps computed from it vanish.
int symbolUnitWidth(qocDrawFontBase* font) {
  return font ? font->unitWidth() : 0;
}

int symbolUnitHeight(qocDrawFontBase* font) {
  return font ? font->unitHeight() : 0;
}

}  // namespace

qocSymbolLineDraw::qocSymbolLineDraw() {}

qocSymbolLineDraw::~qocSymbolLineDraw() {}

// Gives the same codes as offsets returns; change both together.
int qocSymbolLineDraw::side(int c) {
  return c == 1 ? 5 : 6;
}

// dx is written only for kinds 1 and 2, so callers set it to 0 beforehand. With length 100 and
// height 20, kind 1 gives dx 99 and kind 2 gives -99, while dy is 19 when c is 1 and -21
// otherwise.
int qocSymbolLineDraw::offsets(int& dx, int& dy, int length, int height, int c, int kind) {
  if (kind == 1) {
    dx = length - 1;
  } else if (kind == 2) {
    dx = 1 - length;
  }
  if (c == 1) {
    dy = height - 1;
    return 5;
  }
  dy = -(height + 1);
  return 6;
}

void qocSymbolLineDraw::placeLabel(imgData& target, imgData& label, int x, int y, int horizontal,
                                   int vertical) {
  // One shift is worked out for the whole label from its box, which must already cover its items.
  // For a box from x 3 to 23 and a target x of 50, code 2 shifts by 27 (right edge on 50) and code
  // 1 by 47 (left edge on 50). Codes not tested here fall to left and bottom alignment.
  int dx = horizontal == 12 ? x : horizontal == 2 ? x - label.boxMax.x : x - label.boxMin.x;
  int dy = vertical == 12 ? y : vertical == 5 ? y - label.boxMin.y : y - label.boxMax.y;
  // Labels are made of glyphs and lines; texts carry a font of their own
  // drawing and are not copied.
  for (int i = 0; i < label.items.count(); ++i) {
    imgItem* item = label.items.get(i);
    if (imgItemGlyph* glyph = dynamic_cast<imgItemGlyph*>(item)) {
      // The item holds its reference point, so codes 0, 0 put it back as it was.
      target.addGlyph(glyph->x + dx, glyph->y + dy, glyph->glyph, 0, 0, glyph->scalePercent);
    } else if (imgItemLine* line = dynamic_cast<imgItemLine*>(item)) {
      imgItemLine* copy = target.addLine(line->x1 + dx, line->y1 + dy, line->x2 + dx,
                                         line->y2 + dy, line->dashLength, line->gapLength);
      // Lines in the label keep their own pen, not the pen of the piece they are copied into.
      if (copy) copy->pen = line->pen;
    } else if (imgItemRect* rect = dynamic_cast<imgItemRect*>(item)) {
      target.addFilledRect(rect->x + dx, rect->y + dy, rect->width, rect->height);
    }
  }
}

bool qocSymbolLineDraw::drawBracket(imgData& target, int length, int height, imgData* label, int c,
                                    const qoSize& pen, qocDrawFontBase* font, bool startHook,
                                    bool endHook) {
  // The target is emptied before the label is read, so the label must be a different imgData.
  target.clear();
  int dx = 0, dy = 0;
  int vertical = offsets(dx, dy, length, height, c, 1);
  // The hooks' open ends lie at y 0 and the long line runs at dy, so a side drawn without its hook
  // stays open.
  if (startHook) symbolLine(target, 0, 0, 0, dy, pen, 0, 0);
  symbolLine(target, 0, dy, dx, dy, pen, 0, 0);
  if (endHook) symbolLine(target, dx, 0, dx, dy, pen, 0, 0);
  // The label sits between the open side and the line: its top is at y 0 when the line lies below,
  // its bottom at y 0 when the line lies above.
  if (label) placeLabel(target, *label, 2 * symbolUnitWidth(font), 0, 1, vertical);
  return true;
}

bool qocSymbolLineDraw::drawVoltaPiece1(imgData& target, int length, int height, imgData& label,
                                        int c, qocDrawFontBase* font) {
  return drawBracket(target, length, height, &label, c, symbolPen(font, 1), font, true, false);
}

bool qocSymbolLineDraw::drawVoltaPiece2(imgData& target, int length, int height, int c,
                                        qocDrawFontBase* font) {
  return drawBracket(target, length, height, nullptr, c, symbolPen(font, 1), font, false, true);
}

bool qocSymbolLineDraw::drawVoltaPiece3(imgData& target, int length, int height, imgData& label,
                                        int c, qocDrawFontBase* font) {
  return drawBracket(target, length, height, &label, c, symbolPen(font, 1), font, true, true);
}

bool qocSymbolLineDraw::drawRepeatPiece1(imgData& target, int length, int height, imgData& label,
                                         int c, qocDrawFontBase* font) {
  return drawBracket(target, length, height, &label, c, symbolPen(font, 2), font, true, false);
}

bool qocSymbolLineDraw::drawRepeatPiece2(imgData& target, int length, int height, imgData& label,
                                         int c, int kind, qocDrawFontBase* font) {
  target.clear();
  qoSize pen = symbolPen(font, 2);
  int dx = 0, dy = 0;
  int vertical = offsets(dx, dy, length, height, c, kind);
  // Kind 2 stands the hook at the origin with the line running left;
  // otherwise the hook stands at the line's far end.
  int hookX = kind == 2 ? 0 : dx;
  // With length 100, kind 2 runs the line from 0 to -99 with the hook at 0; kind 1 runs it from 0
  // to 99 with the hook at 99.
  symbolLine(target, 0, dy, dx, dy, pen, 0, 0);
  symbolLine(target, hookX, 0, hookX, dy, pen, 0, 0);
  // Aligned by its right edge: with a unit width of 5 and the hook at 99, the label ends at 89.
  placeLabel(target, label, hookX - 2 * symbolUnitWidth(font), 0, 2, vertical);
  return true;
}

bool qocSymbolLineDraw::drawRepeatPiece3(imgData& target, int length, int height, imgData& label,
                                         int c, qocDrawFontBase* font) {
  return drawBracket(target, length, height, &label, c, symbolPen(font, 2), font, true, true);
}

bool qocSymbolLineDraw::drawLineStyled(imgData& target, int length, double startFraction,
                                       double endFraction, imgData& label, int direction,
                                       int style, qocDrawFontBase* font) {
  // The start is tested first, so any piece that does not begin the span is a continuation.
  // Fractions 0.4 to 0.7 give one without a hook, 0.7 to 1 one with it, and 0 to 0.4 falls through
  // to the opening piece at the end.
  if (startFraction > 0) {
    return drawLinePiece2(target, length, label, direction, 1, endFraction >= 1, font);
  }
  if (endFraction >= 1) {
    if (style == 1) return drawLinePiece1(target, length, label, direction, true, font);
    // drawLinePiece3 forwards to drawLinePiece1 with the hook, so both styles draw alike unless a
    // subclass overrides one of them.
    return drawLinePiece3(target, length, label, direction, font);
  }
  return drawLinePiece1(target, length, label, direction, false, font);
}

void qocSymbolLineDraw::drawDashedRun(imgData& target, int x1, int x2, int top, int base,
                                      int direction, bool withEnd, qocDrawFontBase* font) {
  qoSize pen = symbolPen(font, 3);
  int dash = font ? font->octaveDash.width : 0;
  int gap = font ? font->octaveDash.height : 0;
  int y = direction == -1 ? top : base;
  // Callers pass x2 equal to x1 when the label uses up the length; the line is then left out, but
  // the hook is still drawn at x2.
  if (x2 > x1) symbolLine(target, x1, y, x2, y, pen, dash, gap);
  // The hook turns towards the staff, one staff space long.
  if (withEnd) {
    // Two vertical units make the staff space, so a unit height of 5 gives a hook of 10. It is
    // solid even though the line is dashed.
    int reach = 2 * symbolUnitHeight(font);
    symbolLine(target, x2, y, x2, direction == -1 ? y + reach : y - reach, pen, 0, 0);
  }
}

bool qocSymbolLineDraw::drawLinePiece1(imgData& target, int length, imgData& label,
                                       int direction, bool withEnd, qocDrawFontBase* font) {
  target.clear();
  int labelWidth = label.boxMax.x - label.boxMin.x;
  int labelHeight = label.boxMax.y - label.boxMin.y;
  // The label's left edge goes to 0 and its bottom to y 0, so its top is at -labelHeight, the
  // height passed below as top.
  placeLabel(target, label, 0, 0, 1, 6);
  // Half a unit separates label and line, in whole numbers: a label 30 wide and a unit of 5 start
  // the line at 32.
  int start = labelWidth + symbolUnitWidth(font) / 2;
  // A line too short to pass the label draws the label alone (and the hook).
  int end = length > start ? length : start;
  drawDashedRun(target, start, end, -labelHeight, 0, direction, withEnd, font);
  return true;
}

bool qocSymbolLineDraw::drawLinePiece2(imgData& target, int length, imgData& label,
                                       int direction, int kind, bool withEnd,
                                       qocDrawFontBase* font) {
  target.clear();
  // Kind 2 draws the same piece moved left by its length.
  int x0 = kind == 2 ? -length : 0;
  // x moves right past each part as it is placed, and top collects the greatest height among the
  // label and both parentheses.
  int x = x0;
  int top = 0;
  imgItemGlyph* open = target.addGlyph(x, 0, font, kOpenParenGlyph, 1, 6, 0);
  // A parenthesis whose glyph is not found takes no width, and the label then starts at x itself.
  if (open && open->glyph) {
    x += open->glyph->boxWidth;
    top = open->glyph->boxHeight;
  }
  int labelWidth = label.boxMax.x - label.boxMin.x;
  int labelHeight = label.boxMax.y - label.boxMin.y;
  placeLabel(target, label, x, 0, 1, 6);
  x += labelWidth;
  if (labelHeight > top) top = labelHeight;
  imgItemGlyph* close = target.addGlyph(x, 0, font, kCloseParenGlyph, 1, 6, 0);
  if (close && close->glyph) {
    x += close->glyph->boxWidth;
    if (close->glyph->boxHeight > top) top = close->glyph->boxHeight;
  }
  int start = x + symbolUnitWidth(font) / 2;
  // For kind 2 and length 100, x0 is -100 and the line ends at 0. If the parenthesised label
  // reaches beyond that, end becomes start and only the hook can follow.
  int end = x0 + length > start ? x0 + length : start;
  drawDashedRun(target, start, end, -top, 0, direction, withEnd, font);
  return true;
}

bool qocSymbolLineDraw::drawLinePiece3(imgData& target, int length, imgData& label,
                                       int direction, qocDrawFontBase* font) {
  return drawLinePiece1(target, length, label, direction, true, font);
}

bool qocSymbolLineDraw::drawSymbolPiece1(imgData& target, int length, imgData& label,
                                         qocDrawFontBase* font) {
  target.clear();
  qoSize pen = symbolPen(font, 4);
  // The label keeps its own placement: the mark as the item draws it.
  placeLabel(target, label, 0, 0, 12, 12);
  // The label was not shifted, so its right edge is boxMax.x and not its width. With an edge at
  // 30, a unit of 5 and length 100, the line runs from 32 to 132; here length does not include the
  // label.
  int start = label.boxMax.x + symbolUnitWidth(font) / 2;
  symbolLine(target, start, 0, start + length, 0, pen, 0, 0);
  target.addGlyph(start + length, 0, font, kSymbolLineEndGlyph, 4, 4, 0);
  return true;
}

bool qocSymbolLineDraw::drawSymbolPiece2(imgData& target, int length, int height,
                                         imgData& label, int c, qocDrawFontBase* font) {
  // This has to come first, because drawBracket empties the target and would remove the two end
  // glyphs.
  drawBracket(target, length, height, &label, c, symbolPen(font, 4), font, true, true);
  int dx = 0, dy = 0;
  // Asked again for dx alone, which places the end glyph at the open end of the end hook.
  offsets(dx, dy, length, height, c, 1);
  target.addGlyph(0, 0, font, kSymbolBracketStartGlyph, 4, 4, 0);
  target.addGlyph(dx, 0, font, kSymbolBracketEndGlyph, 4, 4, 0);
  return true;
}
