/*
 * Keeps the tremolo settings in an owning list and offers them to a choice list. Positions carry
 * meaning: a setting's choice number is its position plus one, so inserting or deleting an entry
 * shifts the number of those behind it.
 */
#include "suTremoloList.h"

#include "qoChoiceList.h"
#include "suNumberedName.h"
#include "suToneTremolo.h"

suTremoloList::suTremoloList() : m_items("suTremoloList") {}

suTremoloList::~suTremoloList() { m_items.deleteAll(); }

bool suTremoloList::clear() { return m_items.deleteAll(); }

bool suTremoloList::copyFrom(const suTremoloList& other) { return m_items.copyFrom(other.m_items); }

suToneTremolo* suTremoloList::insertAt(int index, suToneTremolo* item) {
  return m_items.insertAt(index, item);
}

suToneTremolo* suTremoloList::append(suToneTremolo* item) { return m_items.append(item); }

suToneTremolo* suTremoloList::at(int index) const { return m_items.at(index); }

int suTremoloList::indexOf(const suToneTremolo* item) const { return m_items.indexOf(item); }

bool suTremoloList::removeAt(int index) { return m_items.deleteAt(index); }

bool suTremoloList::remove(suToneTremolo* item) { return m_items.deleteItem(item); }

qoStr suTremoloList::uniqueName() const {
  // Every held name goes into the rule before next is asked, so the answer depends on the whole
  // list.
  suNumberedName rule("Tr");
  for (int i = 0; i < m_items.count(); ++i) rule.add(m_items.at(i)->name);
  return rule.next();
}

bool suTremoloList::fillChoices(qoChoiceList& sink) const {
  sink.clear();
  sink.add("OFF", "0", 0);
  // Number 0 is taken by OFF, so the setting at position 0 gets 1.
  for (int i = 0; i < m_items.count(); ++i) sink.add(m_items.at(i)->name, qoStr(i + 1), 0);
  return true;
}
