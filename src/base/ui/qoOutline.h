#pragma once
// Glyph outlines: closed polygons of floating-point points, the form in which
// vector glyphs reach the drawing interface. Coordinates are pixels relative
// to the glyph image's top-left corner; drawing adds the position.

#include "qoPtrList.h"

// One contour: count points stored as x, y pairs in contour order.
class qoOutlineData {
public:
  qoOutlineData();
  qoOutlineData(const qoOutlineData&) = delete;
  qoOutlineData& operator=(const qoOutlineData&) = delete;

  virtual ~qoOutlineData();

  // Frees the points; count 0. True.
  virtual bool clear();
  // Room for n points, contents undefined until written; n <= 0 leaves the
  // contour empty. No memory: error 36, the contour empty, false.
  virtual bool allocate(int n);
  virtual bool assign(const qoOutlineData& other);
  // A new copy owned by the caller; none (error 59) without memory.
  virtual qoOutlineData* clone() const;

  double* points;  // 2 * count doubles: x0, y0, x1, y1 ...
  int count;
};

// A list of owned contours in the order added.
class qoOutline {
public:
  qoOutline();
  qoOutline(const qoOutline&) = delete;
  qoOutline& operator=(const qoOutline&) = delete;

  virtual ~qoOutline();

  virtual bool clear();
  virtual bool assign(const qoOutline& other);
  // A new contour of n points appended for the caller to fill; none when it
  // cannot be made (nothing is appended then).
  virtual qoOutlineData* addData(int n);
  // Appends copies of other's contours moved by (dx, dy); other may be this.
  virtual bool appendMoved(double dx, double dy, const qoOutline& other);
  // The contour (x, y), (x + w, y), (x + w, y + h), (x, y + h).
  virtual bool addRect(double x, double y, double w, double h);
  virtual bool scale(double sx, double sy);
  // The box of every point of every contour; four zeros without points.
  virtual bool bounds(double* maxX, double* maxY, double* minX, double* minY) const;

  qoPtrList<qoOutlineData*> contours;
};
