/*
 * Keeps an owning set of objects in a pointer array, told apart by address. Taking, asking and
 * releasing share one linear search, so a null or unheld object is turned away before the array
 * changes.
 */
#include "suWsRecordedList.h"

#include "qoTrace.h"
#include "suWsObject.h"

static const char* const kRecordedTag = "suWsRecordedList";

suWsRecordedList::suWsRecordedList() {
  // Room for the usual few recordings, so the drain seldom allocates.
  if (m_objects.setCount(8)) m_objects.setCount(0);
}

suWsRecordedList::~suWsRecordedList() { clear(); }

int suWsRecordedList::indexOf(const suWsObject* object) const {
  for (int i = 0; i < m_objects.count(); ++i)
    if (m_objects.get(i) == object) return i;
  return -1;
}

bool suWsRecordedList::take(suWsObject* object) {
  if (!object) {
    traceLog("E:%s:%d\n", kRecordedTag, 1);
    return false;
  }
  // An object already held counts as taken. A second entry would make clear delete the same object
  // twice.
  if (indexOf(object) >= 0) return true;
  if (!m_objects.append(object)) {
    traceLog("E:%s:%d\n", kRecordedTag, 2);
    return false;
  }
  return true;
}

int suWsRecordedList::count() const { return m_objects.count(); }

suWsObject* suWsRecordedList::at(int index) const {
  if (index < 0 || index >= m_objects.count()) return nullptr;
  return m_objects.get(index);
}

bool suWsRecordedList::contains(const suWsObject* object) const { return object && indexOf(object) >= 0; }

bool suWsRecordedList::release(suWsObject* object) {
  // Null skips the search and gets -1, the same answer as an object that is not held.
  int i = object ? indexOf(object) : -1;
  if (i < 0) return false;
  // Only the entry goes; the object itself stays alive for the caller.
  m_objects.removeAt(i);
  return true;
}

bool suWsRecordedList::clear() {
  // Emptied before the objects go, so a destructor that asks the list
  // finds nothing half-destroyed.
  while (m_objects.count() > 0) delete m_objects.removeAt(m_objects.count() - 1);
  return true;
}
