#pragma once
// One contour of a vector glyph and its parts. Points of kind 1 lie on the
// outline, every other kind is the control point of a quadratic curve; the
// first point always counts as on the outline. Coordinates are glyph units,
// y downward.

#include "qoDPoint.h"
#include "qoPtrList.h"

// One point of a contour.
class qoVectPos {
public:
  qoVectPos();
  qoVectPos(const qoVectPos&) = delete;
  qoVectPos& operator=(const qoVectPos&) = delete;

  virtual ~qoVectPos();
  // None (error 34) without memory.
  virtual qoVectPos* clone() const;
  virtual bool assign(const qoVectPos& other);

  int kind;  // 0..255 from the file
  double x;
  double y;
};

// A stretch of a contour between two on-curve points (point indexes), made
// while flattening.
class qoVectSE {
public:
  qoVectSE();
  qoVectSE(const qoVectSE&) = delete;
  qoVectSE& operator=(const qoVectSE&) = delete;

  virtual ~qoVectSE();
  // None (error 32) without memory.
  virtual qoVectSE* clone() const;
  virtual bool assign(const qoVectSE& other);

  int first;
  int last;
};

class qoVectObj {
public:
  qoVectObj();
  qoVectObj(const qoVectObj&) = delete;
  qoVectObj& operator=(const qoVectObj&) = delete;

  virtual ~qoVectObj();
  virtual bool clear();
  virtual bool clearStretches();
  // None (error 72) without memory.
  virtual qoVectObj* clone() const;
  // Copies the points and the stretches.
  virtual bool assign(const qoVectObj& other);
  virtual bool translate(double dx, double dy);
  virtual bool scale(double sx, double sy);
  // Appends the contour's polygon to out (not emptied first): each stretch
  // between on-curve points becomes a straight edge or quadratic curves of
  // `segments` steps; the closing stretch leads back to point 0. Shared
  // on-curve points appear twice. A stretch that cannot be made: error 135
  // (inner) or 146 (closing), false.
  virtual bool flatten(qoDPointList& out, int segments);

  qoPtrList<qoVectPos*> points;
  qoPtrList<qoVectSE*> stretches;  // working data of flatten
};
