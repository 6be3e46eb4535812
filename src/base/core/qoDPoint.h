#pragma once

#include "qoPtrList.h"

// A point of two doubles: the element of the floating point lists.
class qoDPoint {
public:
  double x;
  double y;

  qoDPoint();
  qoDPoint(const qoDPoint& other);
  qoDPoint(double x, double y);
  virtual ~qoDPoint();

  qoDPoint& assign(const qoDPoint& other);
  qoDPoint& operator=(const qoDPoint& other) { return assign(other); }

  virtual bool set(double x, double y);
};

// A floating point list: qoDPoint values held by value.
typedef qoPtrList<qoDPoint> qoDPointList;
