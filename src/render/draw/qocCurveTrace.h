#pragma once
// A curve glyph traced by the vector font into polylines, with the box it
// was traced in. The trace owns its points, so every path that drops it
// frees them. Points are image coordinates: y grows downward from the
// box's top edge.

#include "qoPoint.h"
#include "qoPtrList.h"

class qocCurveTrace {
public:
  qocCurveTrace();
  qocCurveTrace(const qocCurveTrace&) = delete;
  qocCurveTrace& operator=(const qocCurveTrace&) = delete;
  virtual ~qocCurveTrace();

  // No polylines, box and origins 0. True.
  virtual bool clear();
  // Appends one polyline of n points; false (nothing kept) without memory.
  virtual bool addPolyline(const qoPoint* points, int n);

  int polylineCount() const { return m_lengths.count(); }
  int pointCount(int polyline) const;
  // Point k of a polyline (both in range).
  qoPoint point(int polyline, int k) const;

  int boxLeft;
  int boxTop;
  int boxBottom;
  int originX;
  // How far the curve's ends lie from the box edge it bulges away from.
  int originY;

private:
  qoPtrList<int> m_coords;   // x, y pairs of every polyline in turn
  qoPtrList<int> m_lengths;  // points per polyline
  qoPtrList<int> m_starts;   // first pair of each polyline
};
