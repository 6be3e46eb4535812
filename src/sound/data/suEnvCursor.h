#pragma once

#include <cstdint>

// One breakpoint as the envelope cursor reads it: a position in the caller's
// unit (seconds, samples, hertz), the percent curvature (-100 .. 100) of the
// segment that ends here, and a value that may depend on a context argument.
class suEnvCursorPoint {
public:
  virtual ~suEnvCursorPoint() {}
  virtual double envPosition() const = 0;
  virtual int32_t envCurvature() const = 0;
  virtual double envValue(double context) const = 0;
};

// A breakpoint list for the cursor, points in ascending position order.
// The points belong to the list; the cursor only reads them.
class suEnvCursorSource {
public:
  virtual ~suEnvCursorSource() {}
  virtual int32_t envPointCount() const = 0;
  // Null outside 0 .. count - 1.
  virtual const suEnvCursorPoint* envPointAt(int32_t index) const = 0;
  virtual const suEnvCursorPoint* envFirstPoint() const { return envPointAt(0); }
  virtual const suEnvCursorPoint* envLastPoint() const { return envPointAt(envPointCount() - 1); }
};

// Answers the value of a breakpoint list at any position. Successive calls
// at rising positions walk forward through the list; an earlier position
// restarts the walk from the first segment. The source is not owned and
// must outlive the cursor (or be detached with attach(nullptr)).
class suEnvCursor {
public:
  suEnvCursor();
  explicit suEnvCursor(const suEnvCursorSource* source);
  virtual ~suEnvCursor();

  // Forgets the source and every point.
  virtual void clear();
  // Takes source (may be null) and rewinds onto it.
  virtual void attach(const suEnvCursorSource* source);
  // Rereads count, first and last point from the source and restarts.
  virtual void rewind();
  // Current point = point 0, next point = point 1 (null for a single
  // point). True.
  virtual bool restart();
  // Restarts and moves on to the segment that holds position. True.
  virtual bool seekBack(double position);
  // 1.0 without points; the first point's value before it, the last one's
  // from it on; between two points the curve from the earlier value to the
  // later one, bent by -(later curvature) / 100, kept to 0 .. 1.
  virtual double valueAt(double position, double context);

  const suEnvCursorSource* source() const { return m_source; }

private:
  // Fetches point index as next point; false (next null) past the end.
  bool fetchNext();

  const suEnvCursorSource* m_source;
  int32_t m_nextIndex;
  int32_t m_count;
  const suEnvCursorPoint* m_first;
  const suEnvCursorPoint* m_last;
  const suEnvCursorPoint* m_current;
  const suEnvCursorPoint* m_next;
};
