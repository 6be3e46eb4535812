#pragma once
// Plane geometry on points and segments, quadratic curves through point
// lists, and the HSL colour conversion. Angles are in degrees; on screen
// y grows downward. Integer results truncate toward zero.

#include "qoDPoint.h"

class qoPoint;

// Unit vector of a direction: 0 degrees points toward -y, 90 toward +x. True.
bool directionVector(double* dx, double* dy, double deg);
// The point dist away from (x0, y0) in the direction deg. True.
bool pointAtAngle(double* x, double* y, double x0, double y0, double deg, double dist);
// (x, y) rotated by deg about the origin. True.
bool rotateVector(double* xr, double* yr, double x, double y, double deg);
// (x, y) rotated by deg about (cx, cy). True.
bool rotateAround(double* xr, double* yr, double cx, double cy, double x, double y, double deg);
// Angle from the first point to the second in 0..360: toward +y is 0,
// toward -x 90, toward -y 180, toward +x 270 (the angle by which rotateAround
// turns (x1, y1 + d) about (x1, y1) onto the second point).
double angleDegrees(double x1, double y1, double x2, double y2);
// The point radius away from (cx, cy) in the direction deg as angleDegrees
// counts it (0 toward +y, 90 toward -x), so angleDegrees(cx, cy, x, y)
// answers deg again for a radius above 0. True.
bool placePolar(double* x, double* y, double cx, double cy, double deg, double radius);
double distance2d(double x1, double y1, double x2, double y2);
double distance3d(double x1, double y1, double z1, double x2, double y2, double z2);
// Distance of two 3-D points of any type with the double members x, y and z.
template <class P>
double distance3d(const P& p, const P& q) {
  return distance3d(p.x, p.y, p.z, q.x, q.y, q.z);
}
// Side of (x3, y3) against the line from (x1, y1) to (x2, y2): -1, 0 on the
// line, or 1.
int orientation(double x1, double y1, double x2, double y2, double x3, double y3);

// Moves p1 a to the left and p2 b to the right along their line. True.
bool extendSegment(qoPoint& p1, qoPoint& p2, int a, int b);
// The point a to the right of p2 on the line through p1 and p2.
void pointPastEnd(qoPoint* out, qoPoint p1, qoPoint p2, int a);
// The point a to the left of p1 on that line.
void pointBeforeStart(qoPoint* out, qoPoint p1, qoPoint p2, int a);
// Segment B (b1 -> b2) moved vertically, keeping its x coordinates and slope,
// so that it rests against segment A (a1 -> a2): out1 and out2 receive B's
// moved ends. False (with out1 = b1, out2 = b2) when the segments share no x
// range. The two forms differ in which end of B is set onto A for a given
// difference of the two directions. A vertical B gets out2 on A at its x and
// out1 its length less (Minus) or more (Plus) in y.
bool fitSegmentMinus(qoPoint* out1, qoPoint* out2, qoPoint a1, qoPoint a2, qoPoint b1, qoPoint b2);
bool fitSegmentPlus(qoPoint* out1, qoPoint* out2, qoPoint a1, qoPoint a2, qoPoint b1, qoPoint b2);

// Appends n points of the quadratic curve from P0 over P1 to P2, for
// t = i / n, i = 0 .. n - 1 (P2 itself is not appended). True.
bool quadBezierPoints(qoDPointList& out, int n, double x0, double y0, double x1, double y1,
                      double x2, double y2);
// Cubic curves, four control points per segment (leftover points are
// ignored): out is emptied and then holds steps + 1 points of each segment,
// t = i / steps, both end points included. False, out untouched, for fewer
// than four control points or steps below 1 (no parameter spacing).
bool flattenBezier(qoDPointList& out, const qoDPointList& controls, int steps);
// Appends a smooth curve through the points: from the first point, through
// the midpoints of the inner edges with the inner points as control points,
// to the last point; every curve piece has n steps. Fewer than two points
// append nothing. True.
bool smoothPolyline(qoDPointList& out, const qoDPointList& points, int n);

// HSL to RGB channels in 0..1: hue in degrees (any value, taken modulo 360),
// sat 0..1, light -1..1 (0 is the pure colour). True.
bool hslToRgb(double* r, double* g, double* b, double hue, double sat, double light);
