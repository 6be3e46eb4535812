/*
 * Keeps an owning array of atomic unit pointers and offers storing, shifting and searching by
 * position. Nearly every change goes through set, whose exchange yields the previous unit, so a
 * pointer that leaves the array has one receiver. The searches use 0 to mean "none", which works
 * because position 0 is never one of their results.
 */
#include "suFxSet.h"

#include <new>

#include "qoTrace.h"
#include "suFx.h"

suFxSet::suFxSet() : m_count(0) {}

suFxSet::~suFxSet() { clear(); }

bool suFxSet::clear() {
  deleteAll();
  m_units.reset();
  m_count = 0;
  return true;
}

// The old units are gone even if the allocation fails. m_count is raised only after every position
// has been set to null, so a failure leaves an empty set with count 0.
bool suFxSet::resize(int count) {
  clear();
  if (count <= 0) return true;
  m_units.reset(new (std::nothrow) std::atomic<suFx*>[count]);
  if (!m_units) {
    traceLog("E:%s:%d\n", "suFxSet", __LINE__);
    return false;
  }
  for (int i = 0; i < count; ++i) m_units[i].store(nullptr);
  m_count = count;
  return true;
}

bool suFxSet::setName(const qoStr& text) {
  m_name = text;
  return true;
}

qoStr suFxSet::name() const { return m_name; }

int suFxSet::count() const { return m_count; }

bool suFxSet::used(int position) const { return get(position) != nullptr; }

int suFxSet::maxTailFrames() const {
  int largest = 0;
  for (int i = 1; i < m_count; ++i) {
    const suFx* unit = get(i);
    if (unit && unit->tailFrames() > largest) largest = unit->tailFrames();
  }
  return largest;
}

// Unlike the searches and maxTailFrames, this looks at position 0 too.
bool suFxSet::hasAny() const {
  for (int i = 0; i < m_count; ++i) {
    if (used(i)) return true;
  }
  return false;
}

bool suFxSet::deleteAll() {
  // take empties the position before the unit is destroyed, so the array does not keep a pointer
  // to a deleted unit.
  for (int i = 0; i < m_count; ++i) delete take(i);
  return true;
}

// Position may equal the count, which appends. On null from a bad position or failed allocation
// the caller still owns unit.
suFx* suFxSet::insert(int position, suFx* unit) {
  if (position < 0 || position > m_count) return nullptr;
  std::unique_ptr<std::atomic<suFx*>[]> grown(new (std::nothrow) std::atomic<suFx*>[m_count + 1]);
  if (!grown) {
    traceLog("E:%s:%d\n", "suFxSet", __LINE__);
    return nullptr;
  }
  // from advances only when an old pointer is copied: inserting x at 1 into a, b, c gives a, x, b,
  // c. With no positions yet, the old array is not touched.
  for (int i = 0, from = 0; i <= m_count; ++i) {
    grown[i].store(i == position ? unit : m_units[from++].load());
  }
  m_units = std::move(grown);
  ++m_count;
  return unit;
}

suFx* suFxSet::get(int position) const {
  if (position < 0 || position >= m_count) return nullptr;
  // Acquire pairs with the exchange in set, so a thread that sees a new pointer also sees the unit
  // fully built.
  return m_units[position].load(std::memory_order_acquire);
}

suFx* suFxSet::set(int position, suFx* unit) {
  if (position < 0 || position >= m_count) return nullptr;
  suFx* old = m_units[position].exchange(unit, std::memory_order_acq_rel);
  // Storing the unit a position already holds hands nothing back: the
  // caller would otherwise delete a unit the set still holds.
  return old == unit ? nullptr : old;
}

suFx* suFxSet::take(int position) { return set(position, nullptr); }

suFx* suFxSet::removeShift(int position) {
  if (position < 0 || position >= m_count) return nullptr;
  suFx* leaving = get(position);
  // The results of set are dropped because these units only move. Removing position 1 from -, a,
  // b, c leaves -, b, c, - and answers a.
  for (int i = position; i + 1 < m_count; ++i) set(i, get(i + 1));
  set(m_count - 1, nullptr);
  return leaving;
}

suFx* suFxSet::insertShift(int position) {
  if (position < 0 || position >= m_count) return nullptr;
  suFx* leaving = get(m_count - 1);
  // Runs downwards so that each unit is copied before its position is overwritten. At position 2,
  // the row -, a, b, c becomes -, a, -, b and c is answered.
  for (int i = m_count - 1; i > position; --i) set(i, get(i - 1));
  set(position, nullptr);
  return leaving;
}

// Gaps before the first unit stay. Each pass removes one empty position, so nothing is lost by
// ignoring the answer, and p = f - 1 makes the next search test f again, since another gap may
// have moved into it. It ends when no unit follows the gap.
bool suFxSet::compact() {
  int p = nextUsed(0);
  if (p == 0) return true;
  for (;;) {
    int f = nextFree(p);
    if (f == 0 || nextUsed(f) == 0) break;
    removeShift(f);
    p = f - 1;
  }
  return true;
}

int suFxSet::indexOf(const suFx* unit) const {
  if (!unit) return 0;
  for (int i = 1; i < m_count; ++i) {
    if (get(i) == unit) return i;
  }
  return 0;
}

int suFxSet::lastFreeAbove(int position) const {
  for (int i = m_count - 1; i > position && i > 0; --i) {
    if (!used(i)) return i;
  }
  return 0;
}

int suFxSet::prevFree(int position) const {
  // A position past the end is cut to the count, so the search then begins at the last position;
  // the given position itself is not examined.
  for (int i = (position < m_count ? position : m_count) - 1; i > 0; --i) {
    if (!used(i)) return i;
  }
  return 0;
}

int suFxSet::nextFree(int position) const {
  for (int i = (position < 0 ? 0 : position + 1); i < m_count; ++i) {
    if (i > 0 && !used(i)) return i;
  }
  return 0;
}

int suFxSet::prevUsed(int position) const {
  for (int i = (position < m_count ? position : m_count) - 1; i > 0; --i) {
    if (used(i)) return i;
  }
  return 0;
}

int suFxSet::nextUsed(int position) const {
  for (int i = (position < 0 ? 0 : position + 1); i < m_count; ++i) {
    if (i > 0 && used(i)) return i;
  }
  return 0;
}

bool suFxSet::setFormatAll(double rate, int frames) {
  for (int i = 1; i < m_count; ++i) {
    suFx* unit = get(i);
    if (unit) unit->setFormat(rate, frames);
  }
  return true;
}
