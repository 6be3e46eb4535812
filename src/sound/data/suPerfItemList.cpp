/*
 * Keeps the sounds of an instrument in order and owns them: clearing or destroying the list
 * deletes its items. Most operations pass straight to m_items, while the rest walk it by index and
 * use each entry without a null test, so the list must not hold null pointers. Indexes are only
 * good until the next insertion, removal or sort.
 */
#include "suPerfItemList.h"

#include <algorithm>
#include <new>
#include <vector>

#include "qoChoiceList.h"
#include "qoTrace.h"
#include "suNumberedName.h"
#include "suPerfItem.h"

namespace {
bool suPerfItemNameLess(const suPerfItem* a, const suPerfItem* b) { return a->name < b->name; }
}  // namespace

suPerfItemList::suPerfItemList() : m_items("suPerfItemList") {}

suPerfItemList::~suPerfItemList() { m_items.deleteAll(); }

bool suPerfItemList::clear() { return m_items.deleteAll(); }

bool suPerfItemList::copyFrom(const suPerfItemList& other) { return m_items.copyFrom(other.m_items); }

suPerfItem* suPerfItemList::insertAt(int index, suPerfItem* item) { return m_items.insertAt(index, item); }

suPerfItem* suPerfItemList::append(suPerfItem* item) { return m_items.append(item); }

suPerfItem* suPerfItemList::at(int index) const { return m_items.at(index); }

suPerfItem* suPerfItemList::take(int index) { return m_items.take(index); }

int suPerfItemList::indexOf(const suPerfItem* item) const { return m_items.indexOf(item); }

bool suPerfItemList::removeAt(int index) { return m_items.deleteAt(index); }

bool suPerfItemList::remove(suPerfItem* item) { return m_items.deleteItem(item); }

qoStr suPerfItemList::uniqueName(const qoStr& prefix) const {
  // Counting along a byte-wise sort, as numbering by order would, hands
  // out "Item11" while "Item100" sorts before it: numbers compare here.
  suNumberedName rule(prefix.text(), 0);
  for (int i = 0; i < count(); ++i) rule.add(m_items.at(i)->name);
  return rule.next();
}

bool suPerfItemList::fillChoices(qoChoiceList& control) const {
  control.clear();
  // The choice's value is the item's index, so the control has to be filled again after the list
  // is reordered or changed.
  for (int i = 0; i < count(); ++i) control.add(m_items.at(i)->name, qoStr(i), 0);
  return true;
}

bool suPerfItemList::sortByName() {
  // The sorting is done on a separate array of pointers, so running out of memory while filling it
  // leaves the list as it was.
  std::vector<suPerfItem*> order;
  try {
    for (int i = 0; i < count(); ++i) order.push_back(m_items.at(i));
  } catch (const std::bad_alloc&) {
    traceLog("E:%s:%d\n", "suPerfItemList", __LINE__);
    return false;
  }
  // Stable, so items with equal names keep their order among themselves.
  std::stable_sort(order.begin(), order.end(), suPerfItemNameLess);
  // order holds exactly the list's own pointers, so the finished loop has rearranged the items
  // without adding or losing one.
  for (int i = 0; i < count(); ++i) m_items.swapAt(i, order[static_cast<size_t>(i)]);
  return true;
}

bool suPerfItemList::refreshWaveMarks() {
  for (int i = 0; i < count(); ++i) m_items.at(i)->wave.refreshMarks();
  return true;
}

bool suPerfItemList::replaceVarSet(const suVarSet* oldSet, suVarSet* newSet) {
  for (int i = 0; i < count(); ++i) {
    suPerfItem* item = m_items.at(i);
    // Compares pointers, not names. A null newSet detaches the items, which then show "OFF" and
    // are left out when contents are built; a null oldSet would assign newSet to the items that
    // have none.
    if (item->varSet == oldSet) item->varSet = newSet;
  }
  return true;
}

bool suPerfItemList::forwardA(int32_t a, int32_t b, int32_t c) {
  for (int i = 0; i < count(); ++i) m_items.at(i)->notifyA(a, b, c);
  return true;
}

bool suPerfItemList::forwardB(int32_t a, int32_t b, int32_t c) {
  for (int i = 0; i < count(); ++i) m_items.at(i)->notifyB(a, b, c);
  return true;
}
