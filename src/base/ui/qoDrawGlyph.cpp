// The glyph and outline operations of qoDraw: bitmap glyphs placed by their
// extents, vector glyphs measured into outlines, and outlines filled or
// stroked through GDI paths. No log lines; they answer true.

#include <climits>

#include "qoBmpFont.h"
#include "qoDraw.h"
#include "qoGdiCount.h"
#include "qoGlyphMetrics.h"
#include "qoNumeric.h"
#include "qoOutline.h"
#include "qoVectData.h"

// Moves (x, y) by the anchor codes: 1 left edge, 2 right edge; 5 top edge,
// 6 bottom edge; other codes leave the coordinate.
static void anchorPosition(int* x, int* y, int h, int v, int left, int right, int top,
                           int bottom) {
  if (h == 1) *x += left;
  if (h == 2) *x -= right;
  if (v == 5) *y += top;
  if (v == 6) *y -= bottom;
}

// Every contour as a figure of the current path: each point multiplied by
// scale, truncated and offset by (x, y). Figures are not closed here.
static void traceOutline(HDC dc, int x, int y, const qoOutline& outline, double scale) {
  for (int i = 0; i < outline.contours.count(); ++i) {
    const qoOutlineData* data = outline.contours.get(i);
    for (int k = 0; k < data->count; ++k) {
      const int px = x + trunc32(data->points[2 * k] * scale);
      const int py = y + trunc32(data->points[2 * k + 1] * scale);
      if (k == 0) {
        MoveToEx(dc, px, py, nullptr);
      } else {
        LineTo(dc, px, py);
      }
    }
  }
}

// One path call with a solid pen and brush of the colour: stroked or filled.
static void paintOutline(qoDraw& surface, int x, int y, const qoOutline& outline, double scale,
                         COLORREF colour, int penWidth, bool fill) {
  HPEN pen = qoGdiCount::made(CreatePen(PS_SOLID, penWidth, colour));
  HBRUSH brush = qoGdiCount::made(CreateSolidBrush(colour));
  surface.lock();
  HDC dc = surface.device();
  HGDIOBJ oldPen = pen ? SelectObject(dc, pen) : nullptr;
  HGDIOBJ oldBrush = brush ? SelectObject(dc, brush) : nullptr;
  BeginPath(dc);
  traceOutline(dc, x, y, outline, scale);
  EndPath(dc);
  if (fill) {
    FillPath(dc);
  } else {
    StrokePath(dc);
  }
  if (oldPen) SelectObject(dc, oldPen);
  if (oldBrush) SelectObject(dc, oldBrush);
  surface.unlock();
  if (pen) qoGdiCount::deleteObject(pen);
  if (brush) qoGdiCount::deleteObject(brush);
}

bool qoDraw::drawGlyphAnchored(int x, int y, qoBmpFont* glyph, COLORREF colour, int hAnchor,
                               int vAnchor) {
  if (!glyph) return true;
  anchorPosition(&x, &y, hAnchor, vAnchor, glyph->leftExtent(), glyph->rightExtent(),
                 glyph->topExtent(), glyph->bottomExtent());
  return drawGlyph(x, y, glyph, colour);
}

bool qoDraw::drawVectGlyph(int x, int y, int width, int height, qoVectData* font, int code,
                           COLORREF colour, char outlined, int hAnchor, int vAnchor) {
  // A missing set or a code outside it draws nothing.
  if (!font || !font->glyph(code)) return true;
  qoGlyphMetrics metrics;
  qoOutline outline;
  font->measure(metrics, outline, (double)width, (double)height, code, 0);
  anchorPosition(&x, &y, hAnchor, vAnchor, metrics.leftExtent, metrics.rightExtent,
                 metrics.topExtent, metrics.bottomExtent);
  x -= metrics.centreX;
  y -= metrics.centreY;
  fillOutline(x, y, &outline, colour);
  if (outlined) strokeOutline(x, y, &outline, colour, 1);
  return true;
}

bool qoDraw::strokeOutline(int x, int y, qoOutline* outline, COLORREF colour, int penWidth) {
  if (outline) paintOutline(*this, x, y, *outline, 1.0, colour, penWidth, false);
  return true;
}

bool qoDraw::strokeOutlineScaled(int x, int y, qoOutline* outline, double scale,
                                 COLORREF colour, int penWidth) {
  if (outline) paintOutline(*this, x, y, *outline, scale, colour, penWidth, false);
  return true;
}

bool qoDraw::fillOutline(int x, int y, qoOutline* outline, COLORREF colour) {
  if (outline) paintOutline(*this, x, y, *outline, 1.0, colour, 1, true);
  return true;
}

bool qoDraw::fillOutlineScaled(int x, int y, qoOutline* outline, double scale,
                               COLORREF colour) {
  if (outline) paintOutline(*this, x, y, *outline, scale, colour, 1, true);
  return true;
}
