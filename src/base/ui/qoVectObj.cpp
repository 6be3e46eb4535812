/*
 * Holds the points of one glyph contour and turns them into a polygon. flatten cuts the contour
 * into stretches between on-curve points, copies the points of each stretch into a run and lets
 * smoothPolyline append the result to the caller's list. A contour owns both its points and its
 * stretches; stretches refer to points by index, so moving or scaling points leaves them valid,
 * while a changed point list calls for a new flatten.
 */
#include "qoVectObj.h"

#include <new>

#include "qoGeometry.h"
#include "qoTrace.h"

qoVectPos::qoVectPos() : kind(0), x(0.0), y(0.0) {}

qoVectPos::~qoVectPos() {}

qoVectPos* qoVectPos::clone() const {
  qoVectPos* copy = new (std::nothrow) qoVectPos();
  if (!copy) {
    traceLog("E:%s:%d\n", "qoVectPos", 34);
    return nullptr;
  }
  copy->assign(*this);
  return copy;
}

bool qoVectPos::assign(const qoVectPos& other) {
  kind = other.kind;
  x = other.x;
  y = other.y;
  return true;
}

// -1 is no valid point index, so it marks a stretch that has not been filled in.
qoVectSE::qoVectSE() : first(-1), last(-1) {}

qoVectSE::~qoVectSE() {}

qoVectSE* qoVectSE::clone() const {
  qoVectSE* copy = new (std::nothrow) qoVectSE();
  if (!copy) {
    traceLog("E:%s:%d\n", "qoVectSE", 32);
    return nullptr;
  }
  copy->assign(*this);
  return copy;
}

bool qoVectSE::assign(const qoVectSE& other) {
  first = other.first;
  last = other.last;
  return true;
}

qoVectObj::qoVectObj() {}

qoVectObj::~qoVectObj() { clear(); }

bool qoVectObj::clear() {
  clearStretches();
  return ::deleteOwnedItems(points);
}

bool qoVectObj::clearStretches() { return ::deleteOwnedItems(stretches); }

qoVectObj* qoVectObj::clone() const {
  qoVectObj* copy = new (std::nothrow) qoVectObj();
  if (!copy) {
    traceLog("E:%s:%d\n", "qoVectObj", 72);
    return nullptr;
  }
  copy->assign(*this);
  return copy;
}

bool qoVectObj::assign(const qoVectObj& other) {
  if (&other == this) return true;
  clear();
  for (int i = 0; i < other.points.count(); ++i) {
    qoVectPos* p = other.points.get(i)->clone();
    if (p) points.append(p);
  }
  for (int i = 0; i < other.stretches.count(); ++i) {
    qoVectSE* s = other.stretches.get(i)->clone();
    if (s) stretches.append(s);
  }
  return true;
}

bool qoVectObj::translate(double dx, double dy) {
  for (int i = 0; i < points.count(); ++i) {
    points.get(i)->x += dx;
    points.get(i)->y += dy;
  }
  return true;
}

bool qoVectObj::scale(double sx, double sy) {
  for (int i = 0; i < points.count(); ++i) {
    points.get(i)->x *= sx;
    points.get(i)->y *= sy;
  }
  return true;
}

static qoVectSE* makeStretch(int first, int last) {
  qoVectSE* s = new (std::nothrow) qoVectSE();
  if (s) {
    s->first = first;
    s->last = last;
  }
  return s;
}

bool qoVectObj::flatten(qoDPointList& out, int segments) {
  const int n = points.count();
  if (n == 0) return true;
  // Drops the stretches of the previous call, which would otherwise be drawn again. An empty
  // contour has returned before this.
  clearStretches();
  int start = 0;
  for (int i = 1; i < n; ++i) {
    // Control points stay inside the current stretch. With kinds 1, 0, 1, 1 the stretches are 0 to
    // 2 and 2 to 3, and the closing one is 3 to 0.
    if (points.get(i)->kind != 1) continue;
    qoVectSE* s = makeStretch(start, i);
    if (!s) {
      traceLog("E:%s:%d\n", "qoVectObj", 135);
      return false;
    }
    stretches.append(s);
    // The end of one stretch is the start of the next, which keeps the outline connected.
    start = i;
  }
  qoVectSE* closing = makeStretch(start, 0);
  if (!closing) {
    traceLog("E:%s:%d\n", "qoVectObj", 146);
    return false;
  }
  stretches.append(closing);

  qoDPointList run;
  for (int k = 0; k < stretches.count(); ++k) {
    const qoVectSE* s = stretches.get(k);
    run.clear();
    // In the example of kinds 1, 0, 1, 1 the closing stretch has first 3 and last 0, so its run is
    // point 3 and then point 0.
    if (s->first > s->last) {
      // The closing stretch wraps from the last on-curve point to point 0.
      for (int i = s->first; i < n; ++i) run.append(qoDPoint(points.get(i)->x, points.get(i)->y));
      run.append(qoDPoint(points.get(0)->x, points.get(0)->y));
    } else {
      for (int i = s->first; i <= s->last; ++i)
        run.append(qoDPoint(points.get(i)->x, points.get(i)->y));
    }
    smoothPolyline(out, run, segments);
  }
  return true;
}
