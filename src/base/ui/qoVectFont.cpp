/*
 * Turns the contours of one glyph into polygons, pixel metrics, filled shapes or a grey image.
 * Each contour is flattened into points first; the outline builders scale and store those points,
 * while fillGlyph feeds them to a GDI path. renderImage calls fillGlyph on a bitmap six times as
 * large and averages it down. The glyph owns its contours, and the sizes and boxes stay in glyph
 * units until a scale is passed in.
 */
#include "qoVectFont.h"

#include <climits>
#include <cmath>
#include <new>

#include "qoBitmap.h"
#include "qoDraw.h"
#include "qoGdiCount.h"
#include "qoGeometry.h"
#include "qoNumeric.h"
#include "qoOutline.h"
#include "qoTrace.h"
#include "qoVectObj.h"

static const char* const kVectFontTag = "qoVectFont";

qoVectFont::qoVectFont()
    : width(1.0),
      height(1.0),
      boxLeft(0.0),
      boxTop(0.0),
      boxWidth(1.0),
      boxHeight(1.0),
      halfWidth(0.0),
      halfHeight(0.0) {}

qoVectFont::~qoVectFont() { clear(); }

bool qoVectFont::clear() { return ::deleteOwnedItems(contours); }

qoVectFont* qoVectFont::clone() const {
  qoVectFont* copy = new (std::nothrow) qoVectFont();
  if (!copy) {
    traceLog("E:%s:%d\n", kVectFontTag, 66);
    return nullptr;
  }
  copy->assign(*this);
  return copy;
}

bool qoVectFont::assign(const qoVectFont& other) {
  if (&other == this) return true;
  clear();
  for (int i = 0; i < other.contours.count(); ++i) {
    qoVectObj* c = other.contours.get(i)->clone();
    // A null entry must not enter the list, because the loops over contours call through the
    // pointers without a test.
    if (c) contours.append(c);
  }
  return true;
}

double qoVectFont::scaledLeftExtent(double s) const { return s * halfWidth; }

double qoVectFont::scaledRightExtent(double s) const { return s * (width - halfWidth); }

// Needs a width other than zero. A glyph 200 units wide asked for 50 pixels gives 0.25.
double qoVectFont::scaleForWidth(double w) const { return w / width; }

double qoVectFont::scaleForHeight(double h) const { return h / height; }

bool qoVectFont::translate(double dx, double dy) {
  for (int i = 0; i < contours.count(); ++i) contours.get(i)->translate(dx, dy);
  onGeometryChanged();
  return true;
}

// Changes the contour points and leaves width, height, box and anchors alone, so scales computed
// from the size rectangle are the same afterwards.
bool qoVectFont::scale(double sx, double sy) {
  for (int i = 0; i < contours.count(); ++i) contours.get(i)->scale(sx, sy);
  onGeometryChanged();
  return true;
}

bool qoVectFont::reservedA(double) { return true; }

bool qoVectFont::reservedB(double) { return true; }

bool qoVectFont::onGeometryChanged() { return true; }

// The 2 added pixels are the margin on both sides: a width of 100 at scale 0.5 gives an image 52
// pixels wide.
bool qoVectFont::pixelSize(double sx, double sy, int* w, int* h) const {
  *w = trunc32(sx * width) + 2;
  *h = trunc32(sy * height) + 2;
  return true;
}

// The added 1 moves the box past the left and top margin. With box left 10, box width 40 and scale
// 0.5, left is 6, the width 20 and the centre 16.
bool qoVectFont::pixelBox(double sx, double sy, int* left, int* top, int* boxW, int* boxH,
                          int* cx, int* cy) const {
  *left = trunc32(sx * boxLeft) + 1;
  *top = trunc32(sy * boxTop) + 1;
  *boxW = trunc32(sx * boxWidth);
  *boxH = trunc32(sy * boxHeight);
  *cx = *boxW / 2 + *left;
  *cy = *boxH / 2 + *top;
  return true;
}

// The two outline builders differ only in the rotation and their error line.
static bool buildContours(qoPtrList<qoVectObj*>& contours, qoOutline& out, bool rotated,
                          double angle, double sx, double sy, int segments, int error) {
  out.clear();
  if (segments == 0) segments = 8;
  qoDPointList list;
  for (int i = 0; i < contours.count(); ++i) {
    // flatten appends, so without this the points of the previous contour would be stored again.
    list.clear();
    contours.get(i)->flatten(list, segments);
    const int n = list.count();
    // A contour without points gets no entry, so entries of the outline need not match contour
    // indexes.
    if (n == 0) continue;
    qoOutlineData* data = out.addData(n);
    if (!data) {
      traceLog("E:%s:%d\n", kVectFontTag, error);
      return false;
    }
    for (int j = 0; j < n; ++j) {
      const qoDPoint* p = list.at(j);
      // Scaled before it is rotated. With different sx and sy the other order would skew the
      // shape.
      double x = p->x * sx;
      double y = p->y * sy;
      if (rotated) rotateVector(&x, &y, x, y, angle);
      // Coordinates are stored in pairs: point 3 has its x at index 6 and its y at index 7.
      data->points[2 * j] = x;
      data->points[2 * j + 1] = y;
    }
  }
  return true;
}

bool qoVectFont::buildOutline(qoOutline& out, double sx, double sy, int segments) {
  return buildContours(contours, out, false, 0.0, sx, sy, segments, 201);
}

bool qoVectFont::buildOutlineRotated(qoOutline& out, double angle, double sx, double sy,
                                     int segments) {
  return buildContours(contours, out, true, angle, sx, sy, segments, 251);
}

bool qoVectFont::buildOutlineSized(qoOutline& out, double w, double h, int segments) {
  return buildOutline(out, scaleForWidth(w), scaleForHeight(h), segments);
}

bool qoVectFont::fillGlyph(qoDraw& surface, int x, int y, double scale, COLORREF colour) {
  // Puts the middle of the size rectangle on (x, y). With halfWidth 50, scale 2 and x 300, left is
  // 200, and a point at glyph x 10 lands on 220.
  const int left = x - trunc32(scale * halfWidth);
  const int top = y - trunc32(scale * halfHeight);
  HPEN pen = qoGdiCount::made(CreatePen(PS_SOLID, 1, colour));
  HBRUSH brush = qoGdiCount::made(CreateSolidBrush(colour));
  surface.lock();
  HDC dc = surface.device();
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  // All contours go into one path before the single fill, so an inner contour can cut a hole under
  // the alternate fill mode. Filled one by one, it would be painted over.
  BeginPath(dc);
  qoDPointList list;
  for (int i = 0; i < contours.count(); ++i) {
    list.clear();
    contours.get(i)->flatten(list, 8);
    for (int j = 0; j < list.count(); ++j) {
      const qoDPoint* p = list.at(j);
      const int px = left + trunc32(p->x * scale);
      const int py = top + trunc32(p->y * scale);
      if (j == 0) {
        MoveToEx(dc, px, py, nullptr);
      } else {
        LineTo(dc, px, py);
      }
    }
  }
  EndPath(dc);
  // The fill closes open figures; overlapping contours follow the device's
  // fill mode.
  FillPath(dc);
  // GDI does not delete a pen or brush that is still selected, so the old ones go back before the
  // two are deleted.
  if (oldPen) SelectObject(dc, oldPen);
  if (oldBrush) SelectObject(dc, oldBrush);
  surface.unlock();
  if (pen) qoGdiCount::deleteObject(pen);
  if (brush) qoGdiCount::deleteObject(brush);
  return true;
}

bool qoVectFont::renderImage(qoBitmap& target, double scale) {
  // Computed in 64 bits so that the test against INT_MAX sees the true size. A 10-cell width gives
  // 72 large pixels, which is 6 for each of the target's 12 columns, margin included.
  const long long cellsW = trunc32(scale * width);
  const long long cellsH = trunc32(scale * height);
  const long long bigW = cellsW * 6 + 12;
  const long long bigH = cellsH * 6 + 12;
  if (bigW > INT_MAX || bigH > INT_MAX) {
    traceLog("E:%s:%d\n", kVectFontTag, 290);
    return false;
  }
  qoBitmap big;
  if (!big.create((int)bigW, (int)bigH) || !big.pixels()) {
    traceLog("E:%s:%d\n", kVectFontTag, 290);
    return false;
  }
  big.clear(0xFFFFFF);
  fillGlyph(big, (int)bigW / 2, (int)bigH / 2, 6 * scale, 0);
  if (!target.create((int)cellsW + 2, (int)cellsH + 2) || !target.pixels()) {
    traceLog("E:%s:%d\n", kVectFontTag, 290);
    return false;
  }
  // GDI may still hold drawing calls in its batch. The loop below reads pixel memory directly, so
  // they must be carried out first.
  GdiFlush();
  for (int j = 0; j < target.height(); ++j) {
    for (int k = 0; k < target.width(); ++k) {
      int sum[3] = {0, 0, 0};
      for (int b = 0; b < 6; ++b) {
        for (int a = 0; a < 6; ++a) {
          const int sx = 6 * k + a;
          const int sy = 6 * j + b;
          if (sx >= big.width() || sy >= big.height()) {
            for (int c = 0; c < 3; ++c) sum[c] += 255;
            continue;
          }
          const unsigned char* p = big.pixelAddress(sx, sy);
          for (int c = 0; c < 3; ++c) sum[c] += p[c];
        }
      }
      unsigned char* d = target.pixelAddress(k, j);
      for (int c = 0; c < 3; ++c) {
        // The mean of 36 samples. If 18 are black and 18 white, the sum is 4590, the mean 127.5
        // and the stored value 127.
        double mean = sum[c] / 36.0;
        if (mean > 255.0) mean = 255.0;
        d[c] = (unsigned char)(int)mean;
      }
    }
  }
  return true;
}
