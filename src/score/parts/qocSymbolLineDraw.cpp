#include "qocSymbolLineDraw.h"

#include "imgData.h"
#include "imgItemGlyph.h"
#include "imgItemLine.h"
#include "imgItemRect.h"
#include "qocDrawFontBase.h"

qocSymbolLineDraw::qocSymbolLineDraw() {}

qocSymbolLineDraw::~qocSymbolLineDraw() {}

int qocSymbolLineDraw::side(int c) {
  return c == 1 ? 5 : 6;
}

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
  int dx = horizontal == 2 ? x - label.maxX : x - label.minX;
  int dy = vertical == 5 ? y - label.minY : y - label.maxY;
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
      if (copy) copy->pen = line->pen;
    } else if (imgItemRect* rect = dynamic_cast<imgItemRect*>(item)) {
      target.addFilledRect(rect->x + dx, rect->y + dy, rect->width, rect->height);
    }
  }
}

bool qocSymbolLineDraw::drawBracket(imgData& target, int length, int height, imgData* label, int c,
                                    qocDrawFontBase* font, bool startHook, bool endHook) {
  target.clear();
  int dx = 0, dy = 0;
  int vertical = offsets(dx, dy, length, height, c, 1);
  if (startHook) target.addLine(0, 0, 0, dy, 0, 0);
  target.addLine(0, dy, dx, dy, 0, 0);
  if (endHook) target.addLine(dx, 0, dx, dy, 0, 0);
  int u = font ? font->unitWidth() : 0;
  if (label) placeLabel(target, *label, 2 * u, 0, 1, vertical);
  return true;
}

bool qocSymbolLineDraw::drawVoltaPiece1(imgData& target, int length, int height, imgData& label,
                                        int c, qocDrawFontBase* font) {
  return drawBracket(target, length, height, &label, c, font, true, false);
}

bool qocSymbolLineDraw::drawVoltaPiece2(imgData& target, int length, int height, int c,
                                        qocDrawFontBase* font) {
  return drawBracket(target, length, height, nullptr, c, font, false, true);
}

bool qocSymbolLineDraw::drawVoltaPiece3(imgData& target, int length, int height, imgData& label,
                                        int c, qocDrawFontBase* font) {
  return drawBracket(target, length, height, &label, c, font, true, true);
}

bool qocSymbolLineDraw::drawRepeatPiece1(imgData& target, int length, int height, imgData& label,
                                         int c, qocDrawFontBase* font) {
  return drawBracket(target, length, height, &label, c, font, true, false);
}

bool qocSymbolLineDraw::drawRepeatPiece2(imgData& target, int length, int height, imgData& label,
                                         int c, int kind, qocDrawFontBase* font) {
  target.clear();
  int dx = 0, dy = 0;
  int vertical = offsets(dx, dy, length, height, c, kind);
  // Kind 2 stands the hook at the origin with the line running left;
  // otherwise the hook stands at the line's far end.
  int hookX = kind == 2 ? 0 : dx;
  target.addLine(0, dy, dx, dy, 0, 0);
  target.addLine(hookX, 0, hookX, dy, 0, 0);
  int u = font ? font->unitWidth() : 0;
  placeLabel(target, label, hookX - 2 * u, 0, 2, vertical);
  return true;
}

bool qocSymbolLineDraw::drawRepeatPiece3(imgData& target, int length, int height, imgData& label,
                                         int c, qocDrawFontBase* font) {
  return drawBracket(target, length, height, &label, c, font, true, true);
}

bool qocSymbolLineDraw::drawLineStyled(imgData& target, int length, double startFraction,
                                       double endFraction, imgData& label, int direction,
                                       int style, qocDrawFontBase* font) {
  return true;
}

bool qocSymbolLineDraw::drawLinePiece1(imgData& target, int length, imgData& label,
                                       int direction, bool withEnd, qocDrawFontBase* font) {
  target.clear();
  return true;
}

bool qocSymbolLineDraw::drawLinePiece2(imgData& target, int length, imgData& label,
                                       int direction, int kind, bool withEnd,
                                       qocDrawFontBase* font) {
  target.clear();
  return true;
}

bool qocSymbolLineDraw::drawLinePiece3(imgData& target, int length, imgData& label,
                                       int direction, qocDrawFontBase* font) {
  target.clear();
  return true;
}

bool qocSymbolLineDraw::drawSymbolPiece1(imgData& target, int length, imgData& label,
                                         qocDrawFontBase* font) {
  target.clear();
  return true;
}

bool qocSymbolLineDraw::drawSymbolPiece2(imgData& target, int length, int height,
                                         imgData& label, int c, qocDrawFontBase* font) {
  target.clear();
  return true;
}
