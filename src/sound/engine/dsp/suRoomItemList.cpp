/*
 * Owns its points through raw pointers: append and insertAt take a point over even when they fail,
 * take hands one back to the caller, and the deleting methods free the others. Operations lock for
 * themselves, and as the lock is recursive they can call one another, as copyFrom does with
 * deleteAll and append. A pointer from at is good only until its point is deleted.
 */
#include "suRoomItemList.h"

#include "qoChoiceList.h"
#include "qoTrace.h"
#include "suOutputPoint.h"

namespace {

// The digits of a name read in order as one number; false without a digit.
// A long run of digits stops growing past a million: no name count gets
// near it.
bool roomNameNumber(const qoStr& name, int* out) {
  const char* s = name.text();
  bool any = false;
  int n = 0;
  for (; s && *s; ++s) {
    if (*s < '0' || *s > '9') continue;
    any = true;
    // The limit is tested before the digit is added, so n ends at 9999999 at most and cannot
    // overflow; "A1b2" reads as 12.
    if (n < 1000000) n = n * 10 + (*s - '0');
  }
  *out = n;
  return any;
}

}  // namespace

suRoomItemList::suRoomItemList() {}

suRoomItemList::~suRoomItemList() { deleteAll(); }

bool suRoomItemList::deleteAll() {
  qoLockHold hold(m_lock);
 return ::deleteOwnedItems(m_items); }

bool suRoomItemList::copyFrom(const suRoomItemList& other) {
  qoLockHold hold(m_lock);

  // Emptying first would leave nothing to copy.
  if (&other == this) return true;
  deleteAll();
  bool ok = true;
  for (int i = 0; i < other.count(); ++i) {
    // A failed clone is null, which append logs and refuses; the loop goes on, so the copy may end
    // up shorter.
    if (!append(other.at(i)->clone())) ok = false;
  }
  return ok;
}

suOutputPoint* suRoomItemList::append(suOutputPoint* point) {
  qoLockHold hold(m_lock);

  const int before = m_items.count();
  if (point) m_items.append(point);
  // The count tells whether the point was stored; if not, it is deleted here and the caller must
  // not use it again.
  if (!point || m_items.count() != before + 1) {
    traceLog("E:%s:%d\n", "suRoomItemList", __LINE__);
    delete point;
    return nullptr;
  }
  return point;
}

suOutputPoint* suRoomItemList::at(int index) const {
  qoLockHold hold(m_lock);

  if (index < 0 || index >= m_items.count()) return nullptr;
  return m_items.get(index);
}

int suRoomItemList::count() const {
  qoLockHold hold(m_lock);
  return m_items.count();
}

int suRoomItemList::indexOf(const suOutputPoint* point) const {
  qoLockHold hold(m_lock);

  for (int i = 0; i < m_items.count(); ++i)
    if (m_items.get(i) == point) return i;
  return -1;
}

suOutputPoint* suRoomItemList::insertAt(int index, suOutputPoint* point) {
  qoLockHold hold(m_lock);

  const int before = m_items.count();
  // An index equal to the count adds at the end.
  if (point && index >= 0 && index <= before) m_items.insert(index, point);
  if (!point || m_items.count() != before + 1) {
    traceLog("E:%s:%d\n", "suRoomItemList", __LINE__);
    delete point;
    return nullptr;
  }
  return point;
}

suOutputPoint* suRoomItemList::take(int index) {
  qoLockHold hold(m_lock);

  if (index < 0 || index >= m_items.count()) return nullptr;
  return m_items.removeAt(index);
}

bool suRoomItemList::swapWith(suRoomItemList& other) {
  if (&other == this) return true;
  qoLockHold hold(m_lock);
  qoLockHold holdOther(other.m_lock);
  m_items.swapWith(other.m_items);
  return true;
}

bool suRoomItemList::deleteAt(int index) {
  qoLockHold hold(m_lock);

  suOutputPoint* point = take(index);
  if (!point) {
    traceLog("E:%s:%d\n", "suRoomItemList", __LINE__);
    return false;
  }
  delete point;
  return true;
}

qoStr suRoomItemList::makeUniqueName() const {
  qoLockHold hold(m_lock);

  // Walked by number, not by sorted text: "10" sorts before "2", and a
  // number used twice must not count twice.
  int next = 1;
  // Each number found taken restarts the scan at the first name, so order does not matter: "2",
  // "1" rules out 1, then 2, and gives "03".
  for (bool taken = true; taken;) {
    taken = false;
    for (int i = 0; i < m_items.count() && !taken; ++i) {
      int n = 0;
      taken = roomNameNumber(m_items.get(i)->name, &n) && n == next;
    }
    if (taken) ++next;
  }
  return strFormat("%02d", next);
}

bool suRoomItemList::fillChoice(qoChoiceList& choices) const {
  qoLockHold hold(m_lock);

  choices.clear();
  choices.add("OFF", "0", 0);
  // The value is the index plus 1, since 0 is OFF.
  for (int i = 0; i < m_items.count(); ++i) choices.add(m_items.get(i)->name, qoStr(i + 1), 0);
  return true;
}
