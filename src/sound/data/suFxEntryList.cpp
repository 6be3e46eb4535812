#include "suFxEntryList.h"

#include "qoChoiceList.h"
#include "qoStr.h"
#include "qoTrace.h"
#include "suFxSetItem.h"

suFxEntryList::suFxEntryList() {}

suFxEntryList::~suFxEntryList() { deleteAll(); }

bool suFxEntryList::deleteAll() { return ::deleteOwnedItems(m_items); }

bool suFxEntryList::copyFrom(const suFxEntryList& other) {
  // Emptying first would leave nothing to copy.
  if (&other == this) return true;
  deleteAll();
  bool ok = true;
  for (int i = 0; i < other.count(); ++i) {
    suFxSetItem* copy = other.m_items.get(i)->clone();
    if (!copy || !append(copy)) {
      traceLog("E:%s:%d\n", "suFxEntryList", __LINE__);
      ok = false;
    }
  }
  return ok;
}

suFxSetItem* suFxEntryList::insertAt(int index, suFxSetItem* item) {
  if (!item) return nullptr;
  if (index < 0 || index > m_items.count() || !m_items.insert(index, item)) {
    traceLog("E:%s:%d\n", "suFxEntryList", __LINE__);
    delete item;
    return nullptr;
  }
  return item;
}

suFxSetItem* suFxEntryList::append(suFxSetItem* item) { return insertAt(m_items.count(), item); }

suFxSetItem* suFxEntryList::at(int index) const {
  if (index < 0 || index >= m_items.count()) return nullptr;
  return m_items.get(index);
}

suFxSetItem* suFxEntryList::take(int index) {
  if (index < 0 || index >= m_items.count()) return nullptr;
  return m_items.removeAt(index);
}

int suFxEntryList::indexOf(const suFxSetItem* item) const {
  for (int i = 0; i < m_items.count(); ++i) {
    if (m_items.get(i) == item) return i;
  }
  return -1;
}

int suFxEntryList::indexOfMember(const suFxSet* effects) const {
  for (int i = 0; i < m_items.count(); ++i) {
    if (&m_items.get(i)->effects == effects) return i;
  }
  return -1;
}

bool suFxEntryList::deleteAt(int index) {
  if (index < 0 || index >= m_items.count()) return false;
  delete m_items.removeAt(index);
  return true;
}

bool suFxEntryList::deleteEntry(suFxSetItem* item) {
  int index = indexOf(item);
  if (index < 0) return false;
  return deleteAt(index);
}

bool suFxEntryList::renumber() {
  for (int i = 0; i < m_items.count(); ++i) m_items.get(i)->setName(strFormat("FX%02d", i + 1));
  return true;
}

bool suFxEntryList::fillChoices(qoChoiceList& choices) const {
  choices.clear();
  choices.add("OFF", "0", 0);
  for (int i = 0; i < m_items.count(); ++i) choices.add(m_items.get(i)->name(), qoStr(i + 1), 0);
  return true;
}

bool suFxEntryList::broadcast3(int32_t a, int32_t b, int32_t c) {
  for (int i = 0; i < m_items.count(); ++i) m_items.get(i)->broadcast3(a, b, c);
  return true;
}
