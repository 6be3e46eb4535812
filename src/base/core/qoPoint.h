#pragma once

// An integer point (pixels or the caller's unit).
class qoPoint {
public:
  int x;
  int y;

  qoPoint();
  qoPoint(int x, int y);
  qoPoint(const qoPoint& other);
  virtual ~qoPoint();

  qoPoint& assign(const qoPoint& other);
  qoPoint& operator=(const qoPoint& other) { return assign(other); }
  bool operator!=(const qoPoint& other) const;

  virtual bool set(int x, int y);
  virtual bool copyFrom(const qoPoint* other);
  // Strictly inside the circle of the given radius around this point.
  virtual bool isNear(int x, int y, int radius) const;
  // v - tolerance <= x <= v + tolerance (inclusive).
  virtual bool xNear(int v, int tolerance) const;
  virtual bool yNear(int v, int tolerance) const;
};

// An integer size.
class qoSize {
public:
  int width;
  int height;

  qoSize();
  virtual ~qoSize();

  virtual bool set(int width, int height);
};
