/*
 * Converts between angles and vectors, shifts integer segments along or against each other, and
 * turns curve control points into point lists. Two angle conventions live side by side:
 * directionVector and pointAtAngle start at -y, angleDegrees and placePolar at +y, so a value of
 * one must not be fed to the other. The segment helpers take heights from lineY, which continues
 * the line beyond its ends. Curve points are appended to the caller's list; only flattenBezier
 * empties it first.
 */
#include "qoGeometry.h"

#include <cmath>
#include <cstdlib>

#include "qoNumeric.h"
#include "qoPoint.h"

static const double kDegree = 0.017453292519943295;  // pi / 180

bool directionVector(double* dx, double* dy, double deg) {
  const double t = deg * kDegree;
  *dx = std::sin(t);
  *dy = -std::cos(t);
  return true;
}

bool pointAtAngle(double* x, double* y, double x0, double y0, double deg, double dist) {
  double dx, dy;
  directionVector(&dx, &dy, deg);
  *x = x0 + dist * dx;
  *y = y0 + dist * dy;
  return true;
}

bool rotateVector(double* xr, double* yr, double x, double y, double deg) {
  const double t = deg * kDegree;
  const double c = std::cos(t);
  const double s = std::sin(t);
  *xr = x * c - y * s;
  *yr = x * s + y * c;
  return true;
}

bool rotateAround(double* xr, double* yr, double cx, double cy, double x, double y, double deg) {
  rotateVector(xr, yr, x - cx, y - cy, deg);
  *xr += cx;
  *yr += cy;
  return true;
}

// atan2 answers -180..180 and is negative exactly when the second point lies to the right, hence
// the added turn: (0, 0) to (1, 0) gives atan2(-1, 0) = -90, then 270. Coincident points give 0.
double angleDegrees(double x1, double y1, double x2, double y2) {
  double a = std::atan2(x1 - x2, y2 - y1) / kDegree;
  if (x1 < x2) a += 360.0;
  return a;
}

bool placePolar(double* x, double* y, double cx, double cy, double deg, double radius) {
  const double t = deg * kDegree;
  *x = cx - radius * std::sin(t);
  *y = cy + radius * std::cos(t);
  return true;
}

double distance2d(double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  return std::sqrt(dx * dx + dy * dy);
}

double distance3d(double x1, double y1, double z1, double x2, double y2, double z2) {
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  const double dz = z2 - z1;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The sign of g tells the side: for the line (0, 0) to (1, 0) and the point (0, 1), g is 1 and the
// answer -1. Swapping the line's ends flips the answer. The comparison with 0 is exact, without a
// tolerance for rounded coordinates.
int orientation(double x1, double y1, double x2, double y2, double x3, double y3) {
  const double g = (y1 - y2) * x3 + (y2 - y3) * x1 + (y3 - y1) * x2;
  if (g > 0.0) return -1;
  if (g < 0.0) return 1;
  return 0;
}

// The y of the line through p1 and p2 at x, truncated.
static int lineY(const qoPoint& p1, const qoPoint& p2, int x) {
  return int(lerp(p1.x, p1.y, p2.x, p2.y, x));
}

bool extendSegment(qoPoint& p1, qoPoint& p2, int a, int b) {
  // Both new ends must come from the original line. With p1 already moved, its truncated y would
  // tilt the line used for p2. Example: (0, 0) to (10, 5) with a = b = 4 becomes (-4, -2) to (14,
  // 7).
  const qoPoint old1(p1);
  const qoPoint old2(p2);
  const int x1 = old1.x - a;
  const int x2 = old2.x + b;
  p1.set(x1, lineY(old1, old2, x1));
  p2.set(x2, lineY(old1, old2, x2));
  return true;
}

void pointPastEnd(qoPoint* out, qoPoint p1, qoPoint p2, int a) {
  const int x = p2.x + a;
  out->set(x, lineY(p1, p2, x));
}

void pointBeforeStart(qoPoint* out, qoPoint p1, qoPoint p2, int a) {
  const int x = p1.x - a;
  out->set(x, lineY(p1, p2, x));
}

static double angleOf(const qoPoint& p, const qoPoint& q) {
  return angleDegrees(p.x, p.y, q.x, q.y);
}

// The common body of fitSegmentMinus (minus true) and fitSegmentPlus.
static bool fitSegment(bool minus, qoPoint* out1, qoPoint* out2, const qoPoint& a1,
                       const qoPoint& a2, const qoPoint& b1, const qoPoint& b2) {
  out1->assign(b1);
  out2->assign(b2);
  // Both segments must run left to right for this overlap test. Touching at a single x still
  // counts as overlap.
  if (a2.x < b1.x || b2.x < a1.x) return false;
  // For segments running left to right, a larger angle means a larger slope in y, so the sign of d
  // tells which of the two falls more steeply on screen.
  const double d = angleOf(b1, b2) - angleOf(a1, a2);
  if (b2.x != b1.x) {
    const double k = double(b2.y - b1.y) / (b2.x - b1.x);
    // B is pinned to A at the end of the shared x range that leaves the rest of B on one side:
    // smaller y for Minus, larger y for Plus. With A (0, 0) to (10, 0) and B (5, 0) to (15, 10),
    // Minus pins the right end and gives y -5 and 5; Plus pins the left end and gives 0 and 10.
    const bool endCase = minus ? d >= 0.0 : d <= 0.0;
    if (endCase) {
      // When B reaches past A, its line is led through a2; otherwise its own right end is set onto
      // A.
      if (b2.x >= a2.x) {
        out1->y = int((b1.x - a2.x) * k + a2.y);
        out2->y = int((b2.x - a2.x) * k + a2.y);
      } else {
        out2->y = lineY(a1, a2, b2.x);
        out1->y = int((b1.x - b2.x) * k + out2->y);
      }
    } else {
      if (a1.x >= b1.x) {
        out1->y = int((b1.x - a1.x) * k + a1.y);
        out2->y = int((b2.x - a1.x) * k + a1.y);
      } else {
        out1->y = lineY(a1, a2, b1.x);
        out2->y = int((b2.x - b1.x) * k + out1->y);
      }
    }
    return true;
  }
  // A vertical B has no slope to divide by, so only its length is carried over.
  const int h = std::abs(b1.y - b2.y);
  out2->y = lineY(a1, a2, b1.x);
  out1->y = minus ? out2->y - h : out2->y + h;
  return true;
}

// The points come by value because fitSegment writes out1 and out2 while it still reads them; a
// caller may therefore pass the address of its own b1 or b2 as output.
bool fitSegmentMinus(qoPoint* out1, qoPoint* out2, qoPoint a1, qoPoint a2, qoPoint b1, qoPoint b2) {
  return fitSegment(true, out1, out2, a1, a2, b1, b2);
}

bool fitSegmentPlus(qoPoint* out1, qoPoint* out2, qoPoint a1, qoPoint a2, qoPoint b1, qoPoint b2) {
  return fitSegment(false, out1, out2, a1, a2, b1, b2);
}

bool quadBezierPoints(qoDPointList& out, int n, double x0, double y0, double x1, double y1,
                      double x2, double y2) {
  // Leaving out t = 1 lets smoothPolyline chain pieces without doubling the joints; the caller
  // appends the very last point.
  for (int i = 0; i < n; ++i) {
    const double t = double(i) / n;
    const double u = 1.0 - t;
    out.append(qoDPoint(u * u * x0 + 2.0 * t * u * x1 + t * t * x2,
                        u * u * y0 + 2.0 * t * u * y1 + t * t * y2));
  }
  return true;
}

bool flattenBezier(qoDPointList& out, const qoDPointList& controls, int steps) {
  const int segments = controls.count() / 4;
  if (segments < 1 || steps < 1) return false;
  // This happens before the control points are read, so out and controls must be different lists.
  out.clear();
  for (int s = 0; s < segments; ++s) {
    const qoDPoint p0 = controls.get(4 * s), p1 = controls.get(4 * s + 1);
    const qoDPoint p2 = controls.get(4 * s + 2), p3 = controls.get(4 * s + 3);
    // Both ends are included, so joined segments hold their common point twice: 8 control points
    // with 10 steps give 22 points.
    for (int i = 0; i <= steps; ++i) {
      const double t = double(i) / steps;
      const double u = 1.0 - t;
      const double w0 = u * u * u, w1 = 3.0 * u * u * t, w2 = 3.0 * u * t * t, w3 = t * t * t;
      out.append(qoDPoint(w0 * p0.x + w1 * p1.x + w2 * p2.x + w3 * p3.x,
                          w0 * p0.y + w1 * p1.y + w2 * p2.y + w3 * p3.y));
    }
  }
  return true;
}

static qoDPoint midpoint(const qoDPoint& p, const qoDPoint& q) {
  return qoDPoint((p.x + q.x) / 2.0, (p.y + q.y) / 2.0);
}

static void quadThrough(qoDPointList& out, int n, const qoDPoint& p0, const qoDPoint& p1,
                        const qoDPoint& p2) {
  quadBezierPoints(out, n, p0.x, p0.y, p1.x, p1.y, p2.x, p2.y);
}

bool smoothPolyline(qoDPointList& out, const qoDPointList& points, int n) {
  const int m = points.count();
  if (m < 2) return true;
  if (m == 2) {
    out.append(points.get(0));
    out.append(points.get(1));
    return true;
  }
  if (m == 3) {
    quadThrough(out, n, points.get(0), points.get(1), points.get(2));
    out.append(points.get(2));
    return true;
  }
  // A joint halfway between two control points lies on the line joining them, so neighbouring
  // pieces meet with the same tangent. Five points make three pieces, and with n = 8 that is 3 * 8
  // + 1 = 25 points.
  qoDPoint mid = midpoint(points.get(1), points.get(2));
  quadThrough(out, n, points.get(0), points.get(1), mid);
  for (int i = 2; i <= m - 3; ++i) {
    const qoDPoint next = midpoint(points.get(i), points.get(i + 1));
    quadThrough(out, n, mid, points.get(i), next);
    mid = next;
  }
  quadThrough(out, n, mid, points.get(m - 2), points.get(m - 1));
  out.append(points.get(m - 1));
  return true;
}

// The standard HSL channel of m1, m2 at hue h (degrees).
static double hslChannel(double m1, double m2, double h) {
  // fmod keeps the sign, and hslToRgb passes hue - 120, so a negative remainder is lifted by a
  // full turn.
  h = std::fmod(h, 360.0);
  if (h < 0.0) h += 360.0;
  if (h < 60.0) return m1 + (m2 - m1) * h / 60.0;
  if (h < 180.0) return m2;
  if (h < 240.0) return m1 + (m2 - m1) * (240.0 - h) / 60.0;
  return m1;
}

bool hslToRgb(double* r, double* g, double* b, double hue, double sat, double light) {
  sat = clampDouble(sat, 0.0, 1.0);
  // Maps -1..1 to the usual lightness 0..1. Hue 0, sat 1, light 0 give l = 0.5, m2 = 1, m1 = 0 and
  // thus red (1, 0, 0).
  const double l = clampDouble(light, -1.0, 1.0) / 2.0 + 0.5;
  const double m2 = l <= 0.5 ? l * (1.0 + sat) : l + sat - l * sat;
  const double m1 = 2.0 * l - m2;
  *r = hslChannel(m1, m2, hue + 120.0);
  *g = hslChannel(m1, m2, hue);
  *b = hslChannel(m1, m2, hue - 120.0);
  return true;
}
