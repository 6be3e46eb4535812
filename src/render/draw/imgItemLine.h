#pragma once
// A straight line of a drawing from (x1, y1) to (x2, y2), solid or dashed,
// with a pen that may be wider than a pixel. A wide pen draws the line as
// rectangles along its main axis.

#include "imgItem.h"

class imgItemLine : public imgItem {
 public:
  // Pen 1 x 1, solid.
  imgItemLine();
  ~imgItemLine() override;
  imgItem* clone() override;
  bool move(int dx, int dy) override;
  // The ends, the pen width by sx and height by sy, the corners.
  bool scale(double sx, double sy) override;
  // Within tolerance of the segment (a band around it).
  bool hitTest(int ox, int oy, int px, int py, int tolerance) override;
  bool draw(qoDraw* target, int x, int y, qocDrawFontBase* glyphs, int colour,
            imgData& owner) override;
  // A wide dashed line from (x, y) along the direction (dirX, dirY), one of
  // (1, 0), (-1, 0), (0, 1), (0, -1), length pixels long; dash and gap
  // count cells of (2 halfWidth + 1) x (2 halfHeight + 1) pixels. True.
  virtual bool drawThickDashed(qoDraw* target, int dirX, int dirY, int halfWidth, int halfHeight,
                               int x, int y, int length, int colour, int dash, int gap);
  virtual bool copyFrom(const imgItemLine& other);

  int x1, y1, x2, y2;
  qoSize pen;
  int dashLength, gapLength;  // gapLength 0: solid
  bool solidWhenShort;        // a wide dashed line of fewer than two periods is drawn solid
};

// Whether (px, py) lies within tolerance of the segment a-b: the band test
// shared by the line items. A zero dx or dy counts as 1, so axis-parallel
// segments have a band too.
bool imgLineBandHit(int ax, int ay, int bx, int by, int px, int py, int tolerance);
