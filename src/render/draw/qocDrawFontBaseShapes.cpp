// The shapes of the music font base that are not single glyphs: slur and
// tie curves, texts along slanted lines and the chevrons of unison and
// octave items.

#include <cmath>
#include <new>

#include "imgData.h"
#include "imgMusicGlyph.h"
#include "qoDPoint.h"
#include "qoGeometry.h"
#include "qoGlyphMetrics.h"
#include "qoStr.h"
#include "qoTrace.h"
#include "qocDrawFontBase.h"
#include "qocStraightLine.h"

// A stored control point may be any double; products that leave the int
// range are held at its edge instead of overflowing the conversion.
static int fontSlurTrunc(double value) {
  // NaN is the one value that differs from itself. It has to be caught first, since both range
  // tests below are false for it and the conversion of a NaN to int is undefined.
  if (!(value == value)) return 0;
  if (value > 1e9) return 1000000000;
  if (value < -1e9) return -1000000000;
  return static_cast<int>(value);
}

// The stored controls are factors of the font step: controlA is an offset from p0 and controlB an
// offset from p3, each truncated to whole pixels. The stored offsets stand when both flags are set
// or both are clear, apart from the spacing correction below. With one flag set, that side's
// vertical offset decides whether a flat replacement is used instead.
bool qocDrawFontBase::curveControls(qoPoint& p1, qoPoint& p2, const qoPoint& p0,
                                    const qoPoint& p3, const double controlA[2],
                                    const double controlB[2], unsigned char flagA,
                                    unsigned char flagB) {
  int x = size.x;
  int y = size.y;
  p1 = qoPoint(p0.x + fontSlurTrunc(x * controlA[0]), p0.y + fontSlurTrunc(y * controlA[1]));
  p2 = qoPoint(p3.x + fontSlurTrunc(x * controlB[0]), p3.y + fontSlurTrunc(y * controlB[1]));
  // Inner points less than one step apart, or crossed over, would kink the curve. Both x values
  // are then reset to two steps in from the ends, while the y values stay as stored.
  if (p2.x - p1.x < x) {
    p1.x = p0.x + 2 * x;
    p2.x = p3.x - 2 * x;
  }
  if (flagA && flagB) return true;
  double k;
  if (flagA)
    k = y * controlA[1];
  else if (flagB)
    k = y * controlB[1];
  else
    return true;
  int span = p3.x - p0.x;
  int offset = 0;
  double ratio = 0;
  // The replacement bulges by an eighth of the span towards the sign of k. A zero k leaves offset
  // and ratio at 0, which also avoids the division and selects straight controls below.
  if (k < 0) {
    offset = -fontSlurTrunc(span / 8.0);
    ratio = fabs(span / k);
  } else if (k > 0) {
    offset = fontSlurTrunc(span / 8.0);
    ratio = fabs(span / k);
  }
  // A span under eight times the flagged offset takes the replacement. With span 80 and k -16 the
  // ratio is 5, so both controls go to 10 pixels less than p0.y; with k -8 the ratio is 10 and the
  // stored controls stay.
  if (ratio < 8.0) {
    p1 = qoPoint(p0.x + 2 * x, p0.y + offset);
    p2 = qoPoint(p3.x - 2 * x, p0.y + offset);
  }
  return true;
}

// out must have room for steps + 1 points, both ends included. On false nothing has been written
// to it.
bool qocDrawFontBase::flattenCurve(const qoPoint control[4], int steps, qoPoint* out) {
  if (!out) return false;
  qoDPointList controls, flat;
  for (int i = 0; i < 4; ++i) controls.append(qoDPoint(control[i].x, control[i].y));
  if (!flattenBezier(flat, controls, steps) || flat.count() != steps + 1) return false;
  for (int i = 0; i <= steps; ++i) {
    const qoDPoint p = flat.get(i);
    out[i] = qoPoint(fontSlurTrunc(p.x), fontSlurTrunc(p.y));
  }
  return true;
}

// Returns a new[] array that the caller must delete[], or null with count 0 when steps is below 1
// or memory runs out. count is the number of ints, not of points: x and y alternate.
int* qocDrawFontBase::slurPolygon(int& count, int x1, int x2, int y, int k,
                                  const double controlA[2], const double controlB[2], double a,
                                  double b, unsigned char flagA, unsigned char flagB, int steps) {
  count = 0;
  if (steps < 1) return nullptr;
  int ux = size.x;
  int uy = size.y;
  // The ratio and the thicknesses use the font's step; the y argument only
  // places the ends.
  int span = x2 - x1;
  // Curves shorter than eight steps get their controls drawn in towards the ends. With a 4 by 4
  // step and a span of 20 the ratio is 4 / 20 = 0.2. A span of 0 keeps 1.0, so nothing is divided
  // by it.
  double ratio = 1.0;
  if ((ux == 0 || static_cast<double>(span) / ux < 8.0) && span != 0)
    ratio = static_cast<double>(uy) / span;
  int y1 = fontSlurTrunc(y + k * a);
  int y2 = fontSlurTrunc(y + k * b);
  // These are offsets to either side of the centre curve, t1 at the inner controls and t2 at the
  // ends. The floor of 1 keeps the two edges apart at small steps, where uy / 8 is 0.
  int t1 = uy / 4 < 1 ? 1 : uy / 4;
  int t2 = uy / 8 < 1 ? 1 : uy / 8;
  qoPoint p0(x1, y1), p3(x2, y2), p1, p2;
  curveControls(p1, p2, p0, p3, controlA, controlB, flagA, flagB);
  // The distance of each control from its own end is scaled, so the ends stay put. At ratio 0.2 a
  // control 8 pixels in moves to 1 pixel in.
  if (ratio < 1.0) {
    p1.x = p0.x + fontSlurTrunc((p1.x - p0.x) * ratio);
    p2.x = p3.x - fontSlurTrunc((p3.x - p2.x) * ratio);
  }
  // Since t1 is about twice t2, the band swells towards the middle. With uy 16 the edges lie 4
  // pixels apart at the ends and 7 at the centre.
  qoPoint lower[4] = {qoPoint(p0.x, p0.y + t2), qoPoint(p1.x, p1.y + t1),
                      qoPoint(p2.x, p2.y + t1), qoPoint(p3.x, p3.y + t2)};
  qoPoint upper[4] = {qoPoint(p0.x, p0.y - t2), qoPoint(p1.x, p1.y - t1),
                      qoPoint(p2.x, p2.y - t1), qoPoint(p3.x, p3.y - t2)};
  int n = steps + 1;
  qoPoint* lowerEdge = new (std::nothrow) qoPoint[n];
  qoPoint* upperEdge = new (std::nothrow) qoPoint[n];
  // Each of the steps segments per edge stores both of its end points, so inner points appear
  // twice. With steps 2, n is 3 and total is 16 ints: two edges of two segments with four ints
  // each.
  int total = 2 * (4 * n - 4);
  int* out = (lowerEdge && upperEdge && total > 0) ? new (std::nothrow) int[total] : nullptr;
  if (!out) {
    traceLog("E:%s:%d\n", "qocDrawFontBase", 3);
    delete[] lowerEdge;
    delete[] upperEdge;
    return nullptr;
  }
  flattenCurve(lower, steps, lowerEdge);
  flattenCurve(upper, steps, upperEdge);
  int w = 0;
  for (int i = 0; i + 1 < n; ++i) {
    out[w++] = lowerEdge[i].x;
    out[w++] = lowerEdge[i].y;
    out[w++] = lowerEdge[i + 1].x;
    out[w++] = lowerEdge[i + 1].y;
  }
  // The upper edge is walked backwards so that the outline runs on from the right end and finishes
  // at the left, above where it began.
  for (int i = n - 1; i > 0; --i) {
    out[w++] = upperEdge[i].x;
    out[w++] = upperEdge[i].y;
    out[w++] = upperEdge[i - 1].x;
    out[w++] = upperEdge[i - 1].y;
  }
  delete[] lowerEdge;
  delete[] upperEdge;
  count = total;
  return out;
}

// Texts on lines take their digits from the sans figures.
static const int kLineTextDigits = 150;

// Centres the text along the horizontal extent of the line. False, with the outputs untouched,
// when the text is wider than x2 - x1.
bool qocDrawFontBase::placeTextOnLine(int& outX, int& outY, int& width, int x1, int y1, int x2,
                                      int y2, qoStr text, int letterBase) {
  imgMusicGlyph measure;
  int w = measure.measureLetters(text, this, letterBase, kLineTextDigits).width;
  if (x2 - x1 < w) return false;
  double half = ((x2 - x1) - w) / 2.0;
  bool rising = y1 < y2;
  // The height is taken at the end of the text where the line has the smaller y. From (0, 0) to
  // (100, 50) with a text 40 wide, half is 30 and the line is read at x 30, giving y 15; from (0,
  // 50) to (100, 0) it is read at x 70, again giving 15, and outX is 30 both times.
  double mx = rising ? x1 + half : x2 - half;
  // x2 > x1 here unless the text is empty; a vertical line keeps y1.
  double lineY = x2 != x1 ? y1 + (y2 - y1) * (mx - x1) / (x2 - x1) : y1;
  outY = static_cast<int>(lineY) - 2 * size.y;
  outX = rising ? static_cast<int>(mx) : static_cast<int>(mx) - w;
  width = w;
  return true;
}

bool qocDrawFontBase::drawTextOnLineAt(imgData* image, int x1, int y1, int x2, int y2, qoStr text,
                                       int letterBase) {
  int x = 0, y = 0, w = 0;
  return drawTextOnLine(x, y, w, image, x1, y1, x2, y2, text, letterBase);
}

// Without an image the placement is still worked out and returned, so a caller can measure first
// and draw later.
bool qocDrawFontBase::drawTextOnLine(int& outX, int& outY, int& width, imgData* image, int x1,
                                     int y1, int x2, int y2, qoStr text, int letterBase) {
  if (!placeTextOnLine(outX, outY, width, x1, y1, x2, y2, text, letterBase)) return false;
  if (image) image->addLetters(outX, outY, text, this, letterBase, kLineTextDigits, 1, 11);
  return true;
}

// Projects the arm and the stroke onto the axes at 45 degrees. With arm 8 and stroke 2 this gives
// l 1, w 5 and h 1. stroke / 2 is an integer division, so a stroke of 1 gives l 0.
bool qocDrawFontBase::chevronMetrics(int& l, int& w, int& h, int arm, int stroke) {
  const double root2 = std::sqrt(2.0);
  l = static_cast<int>(root2 * (stroke / 2));
  w = static_cast<int>(arm * root2 / 2);
  h = static_cast<int>(stroke * root2 / 2);
  return true;
}

bool qocDrawFontBase::drawChevron(imgData* image, int x, int y, int arm, int stroke) {
  int l = 0, w = 0, h = 0;
  chevronMetrics(l, w, h, arm, stroke);
  // Six offsets from (x, y), starting at the outer tip on the right and passing the inner notch at
  // -l. Arm 8 and stroke 2 give (1,0), (-4,5), (-5,4), (-1,0), (-5,-4), (-4,-5), a chevron
  // pointing right.
  const int points[12] = {l,         0,     l - w,  w, l - w - h, w - h,
                          -l,        0,     l - w - h, h - w, l - w, -w};
  if (image) image->addPolygon(x, y, points, 6, 1);
  return true;
}

// Gives the horizontal line at the chevron's topmost row, y - w, wide enough to span the drawn
// shape. A null array or a negative index writes nothing and still answers true; the caller must
// make sure that index lies inside the array.
bool qocDrawFontBase::chevronUpperEdge(qocStraightLine* lines, int index, int x, int y, int arm,
                                       int stroke) {
  int l = 0, w = 0, h = 0;
  chevronMetrics(l, w, h, arm, stroke);
  if (!lines || index < 0) return true;
  lines[index].start = qoPoint(x - w - h, y - w);
  lines[index].end = qoPoint(x + l, y - w);
  return true;
}

// The mirror image of chevronUpperEdge, at y + w, with the same treatment of lines and index.
bool qocDrawFontBase::chevronLowerEdge(qocStraightLine* lines, int index, int x, int y, int arm,
                                       int stroke) {
  int l = 0, w = 0, h = 0;
  chevronMetrics(l, w, h, arm, stroke);
  if (!lines || index < 0) return true;
  lines[index].start = qoPoint(x - w - h, y + w);
  lines[index].end = qoPoint(x + l, y + w);
  return true;
}
