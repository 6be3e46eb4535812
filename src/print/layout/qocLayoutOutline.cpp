/*
 * Stores a contour as a list of line segments and answers two questions about it: how far it
 * reaches from y = 0 over a range of bars, and how far a shape must move to rest against it.
 * Segments all come from addNew, and the list owns them until clear. The shift methods first find
 * the move that meets the limit alone, then tighten it for each contour segment the shape touches.
 */
#include "qocLayoutOutline.h"

#include <algorithm>
#include <new>

#include "qoGeometry.h"
#include "qoTrace.h"

static const char* const kOutlineTag = "qocLayoutOutline";

qocLayoutOutlineSegment::qocLayoutOutlineSegment() : key(0), firstBar(-1), lastBar(-1) {}

qocLayoutOutlineSegment::~qocLayoutOutlineSegment() {}

bool qocLayoutOutlineSegment::copyFrom(const qocLayoutOutlineSegment& other) {
  key = other.key;
  firstBar = other.firstBar;
  lastBar = other.lastBar;
  start.assign(other.start);
  end.assign(other.end);
  return true;
}

bool qocLayoutOutlineSegment::overlapsBars(int first, int last) const {
  // Both ranges are inclusive: segment bars 3 to 5 overlap 5 to 8 through bar 5. A segment left at
  // -1, -1 overlaps no range that starts at 0 or later.
  return !(lastBar < first || last < firstBar);
}

qocLayoutOutline::qocLayoutOutline() {}

qocLayoutOutline::~qocLayoutOutline() {
  clear();
}

bool qocLayoutOutline::clear() {
  for (int i = 0; i < segments.count(); ++i) delete segments.get(i);
  segments.clear();
  return true;
}

bool qocLayoutOutline::assign(const qocLayoutOutline& other) {
  // Without this test, clear would delete the very segments that merge is about to copy.
  if (&other == this) return true;
  clear();
  return merge(other);
}

qocLayoutOutlineSegment* qocLayoutOutline::addNew(int firstBar, int lastBar) {
  qocLayoutOutlineSegment* segment = new (std::nothrow) qocLayoutOutlineSegment;
  const int before = segments.count();
  if (segment) segments.append(segment);
  // Success is judged by the list having grown by one. If it has not, nothing owns the new
  // segment, so it is deleted here; deleting null does nothing.
  if (!segment || segments.count() != before + 1) {
    delete segment;
    traceLog("E:%s:%d\n", kOutlineTag, 1);
    return nullptr;
  }
  segment->firstBar = firstBar;
  segment->lastBar = lastBar;
  return segment;
}

bool qocLayoutOutline::merge(const qocLayoutOutline& other) {
  // Counted first, so merging a contour into itself copies each segment once.
  const int n = other.segments.count();
  for (int i = 0; i < n; ++i) {
    // The -1 bars are placeholders that copyFrom overwrites along with the key and both points.
    qocLayoutOutlineSegment* copy = addNew(-1, -1);
    if (!copy) return false;
    copy->copyFrom(*other.segments.get(i));
  }
  return true;
}

qocLayoutOutlineSegment* qocLayoutOutline::segmentForBar(int bar) {
  return addNew(bar, bar);
}

qocLayoutOutlineSegment* qocLayoutOutline::appendSegment(int firstBar, int lastBar) {
  return addNew(firstBar, lastBar);
}

int qocLayoutOutline::heightAbove(int firstBar, int lastBar, int floor) const {
  int result = 0;
  for (int i = 0; i < segments.count(); ++i) {
    const qocLayoutOutlineSegment* s = segments.get(i);
    if (!s->overlapsBars(firstBar, lastBar)) continue;
    // Up is negative, so y is negated. With floor 20, ends at -30 and -12 count as 30 and 20, and
    // the result is 30. Starting from 0 keeps a negative floor from giving a negative height.
    result = std::max(result, std::max(floor, -s->start.y));
    result = std::max(result, std::max(floor, -s->end.y));
  }
  return result;
}

int qocLayoutOutline::depthBelow(int firstBar, int lastBar, int floor) const {
  int result = 0;
  for (int i = 0; i < segments.count(); ++i) {
    const qocLayoutOutlineSegment* s = segments.get(i);
    if (!s->overlapsBars(firstBar, lastBar)) continue;
    result = std::max(result, std::max(floor, s->start.y));
    result = std::max(result, std::max(floor, s->end.y));
  }
  return result;
}

// A contour segment of key 0 always counts; another key only when asked.
static bool keyCounts(int segmentKey, int askedKey) {
  return segmentKey == 0 || segmentKey == askedKey;
}

// The base's fitSegmentMinus and fitSegmentPlus follow the contact rule of
// resting a shape segment on a contour segment from above and from below.
int qocLayoutOutline::shiftAbove(const qocLayoutOutline& shape, int limit, int key) const {
  const int n = shape.segments.count();
  if (n == 0) return 0;
  const int level = -limit;
  int result = 0;
  for (int i = 0; i < n; ++i) {
    const qocLayoutOutlineSegment* b = shape.segments.get(i);
    const int v = level - std::max(b->start.y, b->end.y);
    // The first segment sets the result outright because the move may be positive: with limit 10,
    // a shape whose lowest end is at -40 moves down 30 to reach -10. Starting from 0 would block
    // that.
    result = i == 0 ? v : std::min(result, v);
  }
  for (int i = 0; i < n; ++i) {
    const qocLayoutOutlineSegment* b = shape.segments.get(i);
    const int lowest = std::max(b->start.y, b->end.y);
    for (int j = 0; j < segments.count(); ++j) {
      const qocLayoutOutlineSegment* a = segments.get(j);
      if (!keyCounts(a->key, key)) continue;
      qoPoint p, q;
      // A contour segment for which the fit fails puts no bound on the move.
      if (!fitSegmentMinus(&p, &q, a->start, a->end, b->start, b->end)) continue;
      // With limit 10, level is -10; if the lower of p and q is at -25, y is -25, and a shape
      // whose lowest end is at 0 moves by -25 rather than -10.
      const int y = std::min(level, std::max(p.y, q.y));
      result = std::min(result, y - lowest);
    }
  }
  return result;
}

int qocLayoutOutline::shiftBelow(const qocLayoutOutline& shape, int limit, int key) const {
  const int n = shape.segments.count();
  if (n == 0) return 0;
  const int level = limit;
  int result = 0;
  for (int i = 0; i < n; ++i) {
    const qocLayoutOutlineSegment* b = shape.segments.get(i);
    const int v = level - std::min(b->start.y, b->end.y);
    result = i == 0 ? v : std::max(result, v);
  }
  for (int i = 0; i < n; ++i) {
    const qocLayoutOutlineSegment* b = shape.segments.get(i);
    const int highest = std::min(b->start.y, b->end.y);
    for (int j = 0; j < segments.count(); ++j) {
      const qocLayoutOutlineSegment* a = segments.get(j);
      if (!keyCounts(a->key, key)) continue;
      qoPoint p, q;
      if (!fitSegmentPlus(&p, &q, a->start, a->end, b->start, b->end)) continue;
      // Mirrored signs: with limit 10 and the higher of p and q at 25, a shape whose highest end
      // is at 0 moves down 25.
      const int y = std::max(level, std::min(p.y, q.y));
      result = std::max(result, y - highest);
    }
  }
  return result;
}
