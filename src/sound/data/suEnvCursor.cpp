/*
 * Evaluates a breakpoint list by remembering the segment from m_current to m_next between calls,
 * so that rising queries only step forward. attach and rewind load the count and the end points,
 * restart selects the first segment, and valueAt moves on through fetchNext or back through
 * seekBack. Count and point pointers are cached, so rewind must follow any change to the source's
 * points.
 */
#include "suEnvCursor.h"

#include "qoCurve.h"

suEnvCursor::suEnvCursor()
    : m_source(nullptr), m_nextIndex(0), m_count(0), m_first(nullptr), m_last(nullptr), m_current(nullptr),
      m_next(nullptr) {}

suEnvCursor::suEnvCursor(const suEnvCursorSource* source) : suEnvCursor() { attach(source); }

suEnvCursor::~suEnvCursor() {}

void suEnvCursor::clear() {
  m_source = nullptr;
  m_nextIndex = 0;
  m_count = 0;
  m_first = m_last = m_current = m_next = nullptr;
}

void suEnvCursor::attach(const suEnvCursorSource* source) {
  m_source = source;
  rewind();
}

void suEnvCursor::rewind() {
  m_nextIndex = 0;
  m_count = 0;
  m_first = m_last = m_current = m_next = nullptr;
  if (!m_source) return;
  m_count = m_source->envPointCount();
  if (m_count <= 0) return;
  m_first = m_source->envFirstPoint();
  m_last = m_source->envLastPoint();
  // A source that answers no end points counts as empty.
  if (!m_first || !m_last) {
    m_first = m_last = nullptr;
    return;
  }
  restart();
}

bool suEnvCursor::fetchNext() {
  m_next = nullptr;
  if (m_nextIndex >= m_count) return false;
  m_next = m_source->envPointAt(m_nextIndex++);
  return m_next != nullptr;
}

bool suEnvCursor::restart() {
  m_current = nullptr;
  m_next = nullptr;
  m_nextIndex = 0;
  if (!m_source || m_count <= 0) return true;
  m_current = m_source->envPointAt(0);
  m_nextIndex = 1;
  fetchNext();
  return true;
}

bool suEnvCursor::seekBack(double position) {
  restart();
  // A position exactly on a point belongs to the segment starting there. With points at 0, 1, 1
  // and 2, position 1 passes both repeated points and ends in the segment from 1 to 2.
  while (m_current && m_next && position >= m_next->envPosition()) {
    m_current = m_next;
    fetchNext();
  }
  return true;
}

double suEnvCursor::valueAt(double position, double context) {
  if (!m_current || !m_first || !m_last) return 1.0;
  if (position < m_first->envPosition()) return m_first->envValue(context);
  if (position >= m_last->envPosition()) return m_last->envValue(context);
  if (!m_next) return m_current->envValue(context);
  for (;;) {
    // Only a position before the current segment needs the restart; going back within the segment
    // costs nothing extra.
    if (position < m_current->envPosition()) {
      seekBack(position);
      if (!m_next) return m_current->envValue(context);
    }
    double from = m_current->envPosition();
    double to = m_next->envPosition();
    if (from <= position && position < to) {
      // to > from here, so the division is safe even for repeated positions.
      double u = (position - from) * 1.0 / (to - from);
      // The later point bends the segment, with its sign turned: a curvature of 50 is passed as
      // -0.5.
      return curveValue(m_current->envValue(context), m_next->envValue(context),
                        m_next->envCurvature() / -100.0, 0.0, 1.0, u);
    }
    m_current = m_next;
    if (!fetchNext()) return m_current->envValue(context);
  }
}
