/*
 * Draws, scales and hit-tests a straight line. A pen of at most one pixel goes to the target as a
 * real line, solid or dashed; a wider one is built from filled boxes, with drawThickDashed
 * counting out the dashes. Hit tests use the corners rather than the end points, so move and scale
 * update both sets.
 */
#include "imgItemLine.h"

#include <cmath>
#include <new>

#include "qoDraw.h"
#include "qoNumeric.h"

imgItemLine::imgItemLine()
    : x1(0), y1(0), x2(0), y2(0), dashLength(0), gapLength(0), solidWhenShort(false) {
  pen.set(1, 1);
}

imgItemLine::~imgItemLine() {}

imgItem* imgItemLine::clone() {
  imgItemLine* item = new (std::nothrow) imgItemLine();
  if (!item) return nullptr;
  item->copyFrom(*this);
  return item;
}

bool imgItemLine::move(int dx, int dy) {
  x1 += dx;
  y1 += dy;
  x2 += dx;
  y2 += dy;
  moveCorners(dx, dy);
  return true;
}

bool imgItemLine::scale(double sx, double sy) {
  x1 = roundScaled(x1, sx);
  y1 = roundScaled(y1, sy);
  x2 = roundScaled(x2, sx);
  y2 = roundScaled(y2, sy);
  // A small scale can round the pen down to 0, which draw treats like a pen of 1. Dash and gap
  // lengths keep their values.
  pen.set(roundScaled(pen.width, sx), roundScaled(pen.height, sy));
  scaleCorners(sx, sy);
  return true;
}

// Builds a four-cornered band by stepping tolerance to each side at right angles to the segment,
// then requires the point to be on the inner side of all four edges. For (0,0) to (10,0) with
// tolerance 2 the band reaches from about y -2 to 2. It is not lengthened past the ends, unlike
// the box of the base class.
bool imgLineBandHit(int ax, int ay, int bx, int by, int px, int py, int tolerance) {
  double dx = bx - ax;
  double dy = by - ay;
  if (dx == 0) dx = 1;
  if (dy == 0) dy = 1;
  double root = std::sqrt(dx * dx + dy * dy);
  double k = root != 0 ? tolerance / root : 0;
  double ux = dy * k, uy = -dx * k;
  double corner[4][2] = {{ax + ux, ay + uy}, {bx + ux, by + uy}, {bx - ux, by - uy},
                         {ax - ux, ay - uy}};
  for (int i = 0; i < 4; ++i) {
    const double* s = corner[i];
    const double* e = corner[(i + 1) % 4];
    // Twice the signed area of the triangle edge start, edge end, point. The corners run round the
    // band in one fixed sense, so a negative value means outside; reordering them would break the
    // test. A point on an edge counts as inside.
    double side = (s[1] - e[1]) * px + (e[1] - py) * s[0] + (py - s[1]) * e[0];
    if (side < 0) return false;
  }
  return true;
}

bool imgItemLine::hitTest(int ox, int oy, int px, int py, int tolerance) {
  return imgLineBandHit(ox + cornerX1, oy + cornerY1, ox + cornerX2, oy + cornerY2, px, py,
                        tolerance);
}

bool imgItemLine::draw(qoDraw* target, int ox, int oy, qocDrawFontBase*, int colour, imgData&) {
  if (!target) return true;
  COLORREF c = (COLORREF)colour;
  if (pen.width <= 1 && pen.height <= 1) {
    if (gapLength == 0) return target->line(ox + x1, oy + y1, ox + x2, oy + y2, c);
    return target->dashedLine(ox + x1, oy + y1, ox + x2, oy + y2, c, dashLength, gapLength);
  }
  // A wide pen is laid along the line's main axis as rectangles.
  int hw = pen.width / 2, hh = pen.height / 2;
  int lengthX = std::abs(x2 - x1), lengthY = std::abs(y2 - y1);
  // The longer extent picks the axis and a tie goes to horizontal. The box follows that axis at
  // the first end point's level, so any slant is dropped.
  bool horizontal = lengthX >= lengthY;
  // The box extends half a pen past both ends: a 4 x 4 pen from (0,0) to (10,0) fills from
  // (-2,-2), 14 wide and 4 high.
  if (gapLength == 0) {
    if (horizontal)
      return target->fillBox(ox + (x1 < x2 ? x1 : x2) - hw, oy + y1 - hh, 2 * hw + lengthX,
                             2 * hh, c, 0);
    return target->fillBox(ox + x1 - hw, oy + (y1 < y2 ? y1 : y2) - hh, 2 * hw,
                           2 * hh + lengthY, c, 0);
  }
  if (horizontal)
    return drawThickDashed(target, x1 <= x2 ? 1 : -1, 0, hw, hh, ox + x1, oy + y1, lengthX,
                           colour, dashLength, gapLength);
  return drawThickDashed(target, 0, y1 <= y2 ? 1 : -1, hw, hh, ox + x1, oy + y1, lengthY, colour,
                         dashLength, gapLength);
}

bool imgItemLine::drawThickDashed(qoDraw* target, int dirX, int dirY, int hw, int hh, int x,
                                  int y, int length, int colour, int dash, int gap) {
  if (!target) return true;
  COLORREF c = (COLORREF)colour;
  // Dashes are counted in whole pen cells. With hw 1, dash 2, gap 1 and length 30, a cell is 3
  // pixels, the line holds 10 units, and n is 3 full periods of 9 pixels.
  int cw = 2 * hw + 1, ch = 2 * hh + 1;
  int period = dash + gap;
  bool vertical = dirX == 0;
  int units = vertical ? length / ch : length / cw;
  // A period of 0 or less has no dashes to count; drawn solid.
  int n = period > 0 ? units / period : 0;
  // This test must come before the remainder below, which divides by period.
  if (period <= 0 || (solidWhenShort && n < 2)) {
    if (dirX < 0) return target->fillBox(x - length + hw, y - hh, length, ch, c, 0);
    if (dirX > 0) return target->fillBox(x - hw, y - hh, length, ch, c, 0);
    if (dirY < 0) return target->fillBox(x - hw, y - length + hh, cw, length, c, 0);
    return target->fillBox(x - hw, y - hh, cw, length, c, 0);
  }
  int covered = 0;
  for (int i = 0; i < n; ++i) {
    if (dirX < 0) target->fillBox(x - cw * dash + hw, y - hh, cw * dash, ch, c, 0);
    else if (dirX > 0) target->fillBox(x - hw, y - hh, cw * dash, ch, c, 0);
    else if (dirY < 0) target->fillBox(x - hw, y - ch * dash + hh, cw, ch * dash, c, 0);
    else target->fillBox(x - hw, y - hh, cw, ch * dash, c, 0);
    x += dirX * cw * period;
    y += dirY * ch * period;
    covered += vertical ? ch * period : cw * period;
  }
  // Units left after the full periods start one more dash; with none left, the line ends in a gap.
  if (units % period == 0) return true;
  // In the example 27 pixels are covered, so r is 30 - 27 + 1 = 4, the 1 being the half pen beyond
  // the end. It is then capped at a full dash, 6 pixels, so the last dash cannot run into its gap.
  int r = vertical ? length - covered + hh : length - covered + hw;
  int most = vertical ? dash * ch : dash * cw;
  if (r > most) r = most;
  if (dirX < 0) return target->fillBox(x - r, y - hh, r, ch, c, 0);
  if (dirX > 0) return target->fillBox(x, y - hh, r, ch, c, 0);
  if (dirY < 0) return target->fillBox(x - hw, y - r, cw, r, c, 0);
  return target->fillBox(x - hw, y, cw, r, c, 0);
}

bool imgItemLine::copyFrom(const imgItemLine& other) {
  copyBase(other);
  x1 = other.x1;
  y1 = other.y1;
  x2 = other.x2;
  y2 = other.y2;
  pen.set(other.pen.width, other.pen.height);
  dashLength = other.dashLength;
  gapLength = other.gapLength;
  solidWhenShort = other.solidWhenShort;
  return true;
}
