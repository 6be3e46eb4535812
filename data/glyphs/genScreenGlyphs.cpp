#include "genScreenGlyphs.h"

#include <cmath>

#include "qoVectData.h"
#include "qoVectFont.h"
#include "qocDrawFontVect.h"

static const double kPi = 3.14159265358979323846;
// The screen's step in pixels.
static const double kU = 4.0;

static void addPolygon(qoOutline& out, const double* xy, int n) {
  qoOutlineData* data = out.addData(n);
  if (!data) return;
  for (int i = 0; i < 2 * n; ++i) data->points[i] = xy[i];
}

static void addCircle(qoOutline& out, double cx, double cy, double r) {
  double xy[32];
  for (int i = 0; i < 16; ++i) {
    xy[2 * i] = cx + r * std::cos(2 * kPi * i / 16);
    xy[2 * i + 1] = cy + r * std::sin(2 * kPi * i / 16);
  }
  addPolygon(out, xy, 16);
}

// An arch (ends low, middle high) of width w and rise, as thick as thickMid
// in the middle and thickEnd at the ends: the short slur over the letters
// of a syllable and the lyric slur curve.
static void addArch(qoOutline& out, double w, double rise, double thickEnd, double thickMid) {
  const int n = 16;
  double xy[4 * (n + 1)];
  for (int i = 0; i <= n; ++i) {
    const double t = (double)i / n;
    const double bend = 4 * t * (1 - t);
    const double x = w * t;
    const double y = rise * (1 - bend);
    const double half = (thickEnd + (thickMid - thickEnd) * bend) / 2;
    xy[2 * i] = x;
    xy[2 * i + 1] = y - half;
    xy[2 * (2 * n + 1 - i)] = x;
    xy[2 * (2 * n + 1 - i) + 1] = y + half;
  }
  addPolygon(out, xy, 2 * (n + 1));
}

// The multi-bar rest: a thick bar one step high and four steps long between
// two upright strokes two steps high (the font's multi-rest values at 4 x 4).
static void addMultiRest(qoOutline& out) {
  out.addRect(0, 0, 1, 2 * kU);
  out.addRect(1, kU / 2, 4 * kU - 2, kU);
  out.addRect(4 * kU - 1, 0, 1, 2 * kU);
}

// The bar-repeat sign: slanted strokes (at least one; one more for each
// further count) between a dot above left and a dot below right, four steps
// high.
static void addBarRepeat(qoOutline& out, int count) {
  const int strokes = count < 1 ? 1 : count;
  const double h = 4 * kU;
  const double slant = 2 * kU;
  const double thick = 0.75 * kU;
  const double spacing = 1.5 * kU;
  const double left = 1.5 * kU;
  for (int i = 0; i < strokes; ++i) {
    const double x = left + i * spacing;
    const double xy[8] = {x, h, x + thick, h, x + thick + slant, 0, x + slant, 0};
    addPolygon(out, xy, 4);
  }
  const double right = left + (strokes - 1) * spacing + thick + slant;
  addCircle(out, left * 0.6, h * 0.25, 0.5 * kU);
  addCircle(out, right + left * 0.4, h * 0.75, 0.5 * kU);
}

// A square frame with a sans letter centred in it: the print-control
// markers (units, rest, show).
static bool addMarker(qoOutline& out, qocDrawFontVect& font, char letter) {
  const double side = 3 * kU;
  out.addRect(0, 0, side, 1);
  out.addRect(0, side - 1, side, 1);
  out.addRect(0, 1, 1, side - 2);
  out.addRect(side - 1, 1, 1, side - 2);
  qoVectFont* g = font.sans.glyph(letter - 32);
  if (!g) return false;
  const double scale = kU * 0.6;
  int w = 0, h = 0;
  g->pixelSize(scale, scale, &w, &h);
  qoOutline inner;
  if (!g->buildOutline(inner, scale, scale, 8)) return false;
  // pixelSize counts a one-pixel margin on each side that the outline lacks.
  return out.appendMoved((side - (w - 2)) / 2.0, (side - (h - 2)) / 2.0, inner);
}

static void rotate(double& x, double& y, double angle) {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const double rx = x * c - y * s;
  const double ry = x * s + y * c;
  x = rx;
  y = ry;
}

// Wave segment 238 + k points along k x 11.25 degrees, where 0 points down
// and 90 left: the music family's horizontal wave segment turned by
// (k x 11.25 - 90) degrees, its anchors with it, so the glissando chains
// segments from anchor to anchor in any of the sixteen directions.
static bool addWave(genScreenGlyph& out, qocDrawFontVect& font, int k) {
  qoVectFont* g = font.music.glyph(59);
  if (!g) return false;
  if (!g->buildOutline(out.outline, kU, kU, 8)) return false;
  const double angle = (k * 11.25 - 90.0) * kPi / 180.0;
  for (int i = 0; i < out.outline.contours.count(); ++i) {
    qoOutlineData* d = out.outline.contours.get(i);
    for (int j = 0; j < d->count; ++j) rotate(d->points[2 * j], d->points[2 * j + 1], angle);
  }
  out.anchor1X = kU * g->anchor1.x;
  out.anchor1Y = kU * g->anchor1.y;
  out.anchor2X = kU * g->anchor2.x;
  out.anchor2Y = kU * g->anchor2.y;
  rotate(out.anchor1X, out.anchor1Y, angle);
  rotate(out.anchor2X, out.anchor2Y, angle);
  return true;
}

// Moves the drawing inside a one-pixel margin and sizes the map and the box
// to its ink.
static bool place(genScreenGlyph& out) {
  double maxX = 0, maxY = 0, minX = 0, minY = 0;
  if (!out.outline.bounds(&maxX, &maxY, &minX, &minY)) return false;
  const double dx = 1 - std::floor(minX);
  const double dy = 1 - std::floor(minY);
  qoOutline moved;
  moved.appendMoved(dx, dy, out.outline);
  out.outline.assign(moved);
  out.anchor1X += dx;
  out.anchor1Y += dy;
  out.anchor2X += dx;
  out.anchor2Y += dy;
  out.boxLeft = 1;
  out.boxTop = 1;
  out.boxWidth = (int)std::ceil(maxX + dx) - 1;
  out.boxHeight = (int)std::ceil(maxY + dy) - 1;
  out.width = out.boxWidth + 2;
  out.height = out.boxHeight + 2;
  return true;
}

bool genScreenGlyphDraw(int code, qocDrawFontVect& font, genScreenGlyph& out) {
  out.outline.clear();
  out.anchor1X = out.anchor1Y = out.anchor2X = out.anchor2Y = 0;
  bool made = true;
  if (code == 5) {
    addArch(out.outline, 3 * kU, kU, 0.5, 1.5);
  } else if (code == 6) {
    addArch(out.outline, 6 * kU, 1.5 * kU, 0.5, 2.0);
  } else if (code == 49) {
    addMultiRest(out.outline);
  } else if (code >= 173 && code <= 177) {
    addBarRepeat(out.outline, code - 173);
  } else if (code >= 238 && code <= 253) {
    made = addWave(out, font, code - 238);
  } else if (code >= 345 && code <= 347) {
    static const char kLetters[3] = {'U', 'R', 'S'};
    made = addMarker(out.outline, font, kLetters[code - 345]);
  } else {
    return false;
  }
  return made && place(out);
}
