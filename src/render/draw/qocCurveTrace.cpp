/*
 * Stores polylines of differing lengths in one flat coordinate list, with two parallel lists for
 * each line's point count and first point; the three must change together, because point finds its
 * coordinates through them.
 */
#include "qocCurveTrace.h"

#include "qoTrace.h"

qocCurveTrace::qocCurveTrace() : boxLeft(0), boxTop(0), boxBottom(0), originX(0), originY(0) {}

qocCurveTrace::~qocCurveTrace() {}

bool qocCurveTrace::clear() {
  m_coords.clear();
  m_lengths.clear();
  m_starts.clear();
  boxLeft = boxTop = boxBottom = originX = originY = 0;
  return true;
}

bool qocCurveTrace::addPolyline(const qoPoint* points, int n) {
  if (n <= 0) return true;
  const int coordsBefore = m_coords.count();
  const int start = coordsBefore / 2;
  for (int k = 0; k < n; ++k) {
    m_coords.append(points[k].x);
    m_coords.append(points[k].y);
  }
  const int linesBefore = m_lengths.count();
  m_lengths.append(n);
  m_starts.append(start);
  // A failed append shows up here as a short count, so all three lists are cut back together and
  // stay in step.
  if (m_coords.count() != coordsBefore + 2 * n || m_lengths.count() != linesBefore + 1 ||
      m_starts.count() != linesBefore + 1) {
    m_coords.setCount(coordsBefore);
    m_lengths.setCount(linesBefore);
    m_starts.setCount(linesBefore);
    traceLog("E:%s:%d\n", "qocCurveTrace", 1);
    return false;
  }
  return true;
}

int qocCurveTrace::pointCount(int polyline) const {
  return m_lengths.get(polyline);
}

qoPoint qocCurveTrace::point(int polyline, int k) const {
  const int i = 2 * (m_starts.get(polyline) + k);
  return qoPoint(m_coords.get(i), m_coords.get(i + 1));
}
