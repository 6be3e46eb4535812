/*
 * Keeps an owned list of records, each with four integer keys and a name, and finds, orders and
 * copies them. Records enter mainly through insertAt and leave either deleted or handed back to
 * the caller. Several records may share all four keys: find answers the first of them,
 * findLastIndex the last. The searches are linear scans, so they work whether or not the list has
 * been sorted.
 */
#include "suKeyRecordList.h"

#include <algorithm>
#include <new>
#include <vector>

#include "qoTrace.h"

static const char* const kTag = "suKeyRecordList";

suKeyRecord::suKeyRecord() : key1(0), key2(0), key3(0), key4(0) {}

suKeyRecord::suKeyRecord(int32_t key1, int32_t key2, int32_t key3, int32_t key4, qoStr name)
    : key1(key1), key2(key2), key3(key3), key4(key4), name(name) {}

suKeyRecord::~suKeyRecord() {}

bool suKeyRecord::copyFrom(const suKeyRecord& other) {
  key1 = other.key1;
  key2 = other.key2;
  key3 = other.key3;
  key4 = other.key4;
  name = other.name;
  return true;
}

suKeyRecord* suKeyRecord::clone() const {
  suKeyRecord* copy = new (std::nothrow) suKeyRecord();
  if (!copy) {
    traceLog("E:%s:%d\n", kTag, __LINE__);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

// The name takes no part, so records that differ only by name match the same keys.
bool suKeyRecord::hasKeys(int32_t k1, int32_t k2, int32_t k3, int32_t k4) const {
  return key1 == k1 && key2 == k2 && key3 == k3 && key4 == k4;
}

suKeyRecordList::suKeyRecordList() {}

suKeyRecordList::~suKeyRecordList() { ::deleteOwnedItems(m_records); }

int suKeyRecordList::count() const { return m_records.count(); }

suKeyRecord* suKeyRecordList::at(int index) const {
  if (index < 0 || index >= m_records.count()) return nullptr;
  return m_records.get(index);
}

// Compares addresses, not contents: a clone of a listed record is not found.
int suKeyRecordList::indexOf(const suKeyRecord* record) const {
  for (int i = 0; i < m_records.count(); ++i)
    if (m_records.get(i) == record) return i;
  return -1;
}

suKeyRecord* suKeyRecordList::insertAt(int index, suKeyRecord* record) {
  if (!record) return nullptr;
  // An index equal to the count appends. On failure the record is deleted here, so the caller must
  // not touch it after a null answer.
  if (index < 0 || index > m_records.count() || !m_records.insert(index, record)) {
    traceLog("E:%s:%d\n", kTag, __LINE__);
    delete record;
    return nullptr;
  }
  return record;
}

suKeyRecord* suKeyRecordList::append(suKeyRecord* record) {
  return insertAt(m_records.count(), record);
}

// The old record passes to the caller undeleted. An index out of range leaves record with the
// caller, unlike insertAt. record must not be null, as the searches and the sort dereference each
// entry.
suKeyRecord* suKeyRecordList::replaceAt(int index, suKeyRecord* record) {
  if (index < 0 || index >= m_records.count()) return nullptr;
  suKeyRecord* old = m_records.get(index);
  *m_records.at(index) = record;
  return old;
}

bool suKeyRecordList::removeAt(int index) {
  suKeyRecord* record = detachAt(index);
  if (!record) return false;
  delete record;
  return true;
}

bool suKeyRecordList::clear() { return ::deleteOwnedItems(m_records); }

bool suKeyRecordList::copyFrom(const suKeyRecordList& other) {
  // Emptying first would leave nothing to copy.
  if (&other == this) return true;
  clear();
  bool ok = true;
  for (int i = 0; i < other.count(); ++i) {
    suKeyRecord* copy = other.at(i)->clone();
    // The loop goes on after a failure, so one record may be missing while later ones are copied.
    // A copy that append refuses is already deleted.
    if (!copy || !append(copy)) {
      traceLog("E:%s:%d\n", kTag, __LINE__);
      ok = false;
    }
  }
  return ok;
}

// The caller owns the record from here.
suKeyRecord* suKeyRecordList::detachAt(int index) {
  if (index < 0 || index >= m_records.count()) return nullptr;
  return m_records.removeAt(index);
}

int suKeyRecordList::findLastIndex(int32_t k1, int32_t k2, int32_t k3, int32_t k4) const {
  for (int i = m_records.count() - 1; i >= 0; --i)
    if (m_records.get(i)->hasKeys(k1, k2, k3, k4)) return i;
  return -1;
}

// Keys are compared as values: their difference overflows for keys far
// apart (INT32_MIN against 1) and would order such records backwards.
static int compareKey(int32_t a, int32_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

// The first differing key decides: (1, 2, 9, 9) comes before (1, 3, 0, 0) whatever the names. The
// name counts only when all four keys are equal.
static bool keyOrderBefore(const suKeyRecord* a, const suKeyRecord* b) {
  int c = compareKey(a->key1, b->key1);
  if (!c) c = compareKey(a->key2, b->key2);
  if (!c) c = compareKey(a->key3, b->key3);
  if (!c) c = compareKey(a->key4, b->key4);
  if (c) return c < 0;
  return a->name < b->name;
}

bool suKeyRecordList::sortByKeys() {
  std::vector<suKeyRecord*> order;
  order.reserve(m_records.count());
  for (int i = 0; i < m_records.count(); ++i) order.push_back(m_records.get(i));
  std::stable_sort(order.begin(), order.end(), keyOrderBefore);
  // Only pointers change places, so record addresses stay valid while indexes do not.
  for (int i = 0; i < (int)order.size(); ++i) *m_records.at(i) = order[i];
  return true;
}

// After sortByKeys this finds the smallest name among records with equal keys.
suKeyRecord* suKeyRecordList::find(int32_t k1, int32_t k2, int32_t k3, int32_t k4) const {
  for (int i = 0; i < m_records.count(); ++i)
    if (m_records.get(i)->hasKeys(k1, k2, k3, k4)) return m_records.get(i);
  return nullptr;
}
