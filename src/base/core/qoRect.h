#pragma once

#include "qoPoint.h"

// An integer rectangle covering the cells x .. x + width - 1 and
// y .. y + height - 1.
class qoRect {
public:
  int x;
  int y;
  int width;
  int height;

  qoRect();
  qoRect(int x, int y, int width, int height);
  qoRect(const qoRect& other);
  qoRect& operator=(const qoRect& other) {
    assign(other);
    return *this;
  }
  virtual ~qoRect();

  virtual bool set(int x, int y, int width, int height);
  virtual bool assign(const qoRect& other);
  // Inclusive corners, in any order.
  virtual bool setCorners(int x1, int y1, int x2, int y2);
  // The corners snapped down to a grid of gx by gy (both > 0); the result
  // covers whole grid cells.
  virtual bool setCornersSnapped(int x1, int y1, int x2, int y2, int gx, int gy);
  // The square around the circle through (px, py); answers its radius.
  virtual int setCircle(int cx, int cy, int px, int py);
  virtual bool get(int* x, int* y, int* width, int* height) const;
  // out = this grown by dx left and right and by dy up and down.
  virtual bool inflate(qoRect* out, int dx, int dy) const;
  virtual bool getInflated(int* x, int* y, int* width, int* height, int d) const;
  virtual bool grow(int d);
  virtual bool scale(int n);
  virtual bool scaleXY(int sx, int sy);
  // True when the two share at least one cell.
  virtual bool intersects(const qoRect* other) const;
  // As intersects, against the span whose first cell is p1 and last cell p2.
  virtual bool intersectsSpan(qoPoint p1, qoPoint p2) const;
  virtual bool contains(int px, int py) const;
  // Wholly within other; edges may coincide.
  virtual bool isInside(const qoRect* other) const;
  // Within the span from p1 to p2, both inclusive.
  virtual bool isInsideSpan(qoPoint p1, qoPoint p2) const;
  virtual int lastCol() const;
  virtual int lastRow() const;
  virtual int right() const;
  virtual int bottom() const;
  virtual int centerX() const;
  virtual int centerY() const;
  // Moves (never resizes) into bounds; one larger than the bounds ends up
  // at their top-left.
  virtual bool moveInside(const qoRect* bounds);
  // Becomes the intersection with the given rectangle; false and unchanged
  // when that is empty.
  virtual bool clipTo(int x, int y, int width, int height);
  virtual bool equals(const qoRect* other) const;
  virtual bool equalsValues(int x, int y, int width, int height) const;
  virtual bool differs(const qoRect* other) const;
  virtual bool differsValues(int x, int y, int width, int height) const;
  virtual bool sameSize(const qoRect* other) const;
  virtual bool sizeDiffers(const qoRect* other) const;
};
