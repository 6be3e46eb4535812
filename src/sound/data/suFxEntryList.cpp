/*
 * Keeps effect sets in order by forwarding ownership and index handling to one owning list. The
 * loops add what depends on the items themselves: lookup by embedded set, names by position, and
 * menu choices. Names are not updated on insert or removal, so renumber has to run before
 * fillChoices if the choices are to show the current order.
 */
#include "suFxEntryList.h"

#include "qoChoiceList.h"
#include "qoStr.h"
#include "suFxSetItem.h"

suFxEntryList::suFxEntryList() : m_items("suFxEntryList") {}

suFxEntryList::~suFxEntryList() { deleteAll(); }

bool suFxEntryList::deleteAll() { return m_items.deleteAll(); }

bool suFxEntryList::copyFrom(const suFxEntryList& other) { return m_items.copyFrom(other.m_items); }

suFxSetItem* suFxEntryList::insertAt(int index, suFxSetItem* item) { return m_items.insertAt(index, item); }

suFxSetItem* suFxEntryList::append(suFxSetItem* item) { return m_items.append(item); }

suFxSetItem* suFxEntryList::at(int index) const { return m_items.at(index); }

suFxSetItem* suFxEntryList::take(int index) { return m_items.take(index); }

int suFxEntryList::indexOf(const suFxSetItem* item) const { return m_items.indexOf(item); }

int suFxEntryList::indexOfMember(const suFxSet* effects) const {
  for (int i = 0; i < m_items.count(); ++i) {
    // Compares addresses, not contents, so two sets with equal units stay distinct and null gives
    // -1.
    if (&m_items.at(i)->effects == effects) return i;
  }
  return -1;
}

bool suFxEntryList::deleteAt(int index) { return m_items.deleteAt(index); }

bool suFxEntryList::deleteEntry(suFxSetItem* item) { return m_items.deleteItem(item); }

bool suFxEntryList::renumber() {
  // Two digits is a minimum width: index 0 becomes FX01, index 99 FX100.
  for (int i = 0; i < m_items.count(); ++i) m_items.at(i)->setName(strFormat("FX%02d", i + 1));
  return true;
}

bool suFxEntryList::fillChoices(qoChoiceList& choices) const {
  choices.clear();
  choices.add("OFF", "0", 0);
  for (int i = 0; i < m_items.count(); ++i) choices.add(m_items.at(i)->name(), qoStr(i + 1), 0);
  return true;
}

bool suFxEntryList::broadcast3(int32_t a, int32_t b, int32_t c) {
  for (int i = 0; i < m_items.count(); ++i) m_items.at(i)->broadcast3(a, b, c);
  return true;
}
