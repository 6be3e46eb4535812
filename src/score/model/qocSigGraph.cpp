/*
 * Holds the segments and marks of one level and edits them. split and join are opposites that keep
 * neighbouring segments touching, while marks form a separate sorted list that neither of them
 * changes. The graph owns the objects in both lists and deletes them when they are removed or
 * cleared.
 */
#include "qocSigGraph.h"

#include <new>

#include "qoTrace.h"

qocSigGraphItem::qocSigGraphItem() : start(0), end(64) {}

qocSigGraphItem::~qocSigGraphItem() {}

bool qocSigGraphItem::copyFrom(const qocSigGraphItem& other) {
  start = other.start;
  end = other.end;
  return true;
}

qocSigGraphItem* qocSigGraphItem::clone() const {
  qocSigGraphItem* copy = new (std::nothrow) qocSigGraphItem();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocSigGraphItem", 31);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

qocSigGraphMark::qocSigGraphMark() : position(0), extra(0) {}

qocSigGraphMark::~qocSigGraphMark() {}

bool qocSigGraphMark::copyFrom(const qocSigGraphMark& other) {
  position = other.position;
  extra = other.extra;
  return true;
}

qocSigGraphMark* qocSigGraphMark::clone() const {
  qocSigGraphMark* copy = new (std::nothrow) qocSigGraphMark();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocSigGraphMark", 31);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

// Marks with equal positions keep no particular order among themselves;
// they differ only in extra, which nothing reads.
static int sigGraphMarkOrder(const void* a, const void* b) {
  // The arguments point at list elements, which are themselves pointers, hence the double
  // indirection. Comparing instead of subtracting cannot overflow.
  const qocSigGraphMark* x = *static_cast<qocSigGraphMark* const*>(a);
  const qocSigGraphMark* y = *static_cast<qocSigGraphMark* const*>(b);
  return (x->position > y->position) - (x->position < y->position);
}

qocSigGraph::qocSigGraph() : unit(0) {}

qocSigGraph::~qocSigGraph() {
  clearSegments();
  clearMarks();
}

bool qocSigGraph::clearSegments() {
  return ::deleteOwnedItems(segments);
}

bool qocSigGraph::clearMarks() {
  return ::deleteOwnedItems(marks);
}

bool qocSigGraph::isBoundary(int position) const {
  for (int i = 0; i < segments.count(); ++i) {
    const qocSigGraphItem* segment = segments.get(i);
    if (segment->start == position || segment->end == position) return true;
  }
  return false;
}

// Splitting 0..64 at 32 gives 0..32 and 32..64. A second split at 32 matches 0..32 first and puts
// an empty 32..32 after it.
bool qocSigGraph::split(int position) {
  for (int i = 0; i < segments.count(); ++i) {
    qocSigGraphItem* segment = segments.get(i);
    if (segment->start > position || position > segment->end) continue;
    qocSigGraphItem* rest = segment->clone();
    // The clone already has the right end. It is inserted before the original is shortened, so a
    // failure leaves the segment whole.
    if (!rest || !segments.insert(i + 1, rest)) {
      delete rest;
      traceLog("E:%s:%d\n", "qocSigGraph", 93);
      return false;
    }
    rest->start = position;
    segment->end = position;
    return true;
  }
  return false;
}

// Joining 0..32 and 32..64 at 32 gives 0..64. The last segment's end is not tested, as nothing
// follows it.
bool qocSigGraph::join(int position) {
  for (int i = 0; i + 1 < segments.count(); ++i) {
    qocSigGraphItem* segment = segments.get(i);
    if (segment->end != position) continue;
    qocSigGraphItem* next = segments.removeAt(i + 1);
    segment->end = next->end;
    delete next;
    return true;
  }
  return false;
}

// Equal positions are accepted, so a position marked twice needs two removeMark calls.
bool qocSigGraph::addMark(int position) {
  qocSigGraphMark* mark = new (std::nothrow) qocSigGraphMark();
  int before = marks.count();
  if (mark) marks.append(mark);
  if (marks.count() != before + 1) {
    delete mark;
    traceLog("E:%s:%d\n", "qocSigGraph", 142);
    return false;
  }
  // Must be set before the sort, which would otherwise place the mark by its initial 0.
  mark->position = position;
  marks.sort(sigGraphMarkOrder);
  return true;
}

bool qocSigGraph::removeMark(int position) {
  int index = findMark(position);
  if (index >= 0) delete marks.removeAt(index);
  return true;
}

int qocSigGraph::findMark(int position) const {
  for (int i = 0; i < marks.count(); ++i) {
    if (marks.get(i)->position == position) return i;
  }
  return -1;
}

// The pointers in out are lent and dangle once their marks are removed or cleared.
bool qocSigGraph::marksBetween(qoPtrList<qocSigGraphMark*>& out, int first, int last) const {
  out.clear();
  for (int i = 0; i < marks.count(); ++i) {
    qocSigGraphMark* mark = marks.get(i);
    if (mark->position >= first && mark->position <= last) out.append(mark);
  }
  return true;
}
