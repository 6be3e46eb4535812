/*
 * Keeps the vibrato settings in an owning list, names new ones and lists them as choices. Callers
 * get bare pointers to entries the list goes on owning, so a pointer from at is good only until
 * that entry is removed or the list is cleared.
 */
#include "suVibratoList.h"

#include "qoChoiceList.h"
#include "suNumberedName.h"
#include "suToneVibrato.h"

suVibratoList::suVibratoList() : m_items("suVibratoList") {}

suVibratoList::~suVibratoList() { m_items.deleteAll(); }

bool suVibratoList::clear() { return m_items.deleteAll(); }

bool suVibratoList::copyFrom(const suVibratoList& other) { return m_items.copyFrom(other.m_items); }

suToneVibrato* suVibratoList::insertAt(int index, suToneVibrato* item) {
  return m_items.insertAt(index, item);
}

suToneVibrato* suVibratoList::append(suToneVibrato* item) { return m_items.append(item); }

suToneVibrato* suVibratoList::at(int index) const { return m_items.at(index); }

int suVibratoList::indexOf(const suToneVibrato* item) const { return m_items.indexOf(item); }

bool suVibratoList::removeAt(int index) { return m_items.deleteAt(index); }

bool suVibratoList::remove(suToneVibrato* item) { return m_items.deleteItem(item); }

qoStr suVibratoList::uniqueName() const {
  suNumberedName rule("Tr");
  // The names are read afresh on each call, so renamed or deleted settings need no bookkeeping.
  for (int i = 0; i < m_items.count(); ++i) rule.add(m_items.at(i)->name);
  return rule.next();
}

bool suVibratoList::fillChoices(qoChoiceList& sink) const {
  // Emptied first, so filling the same sink twice leaves no doubled entries.
  sink.clear();
  sink.add("OFF", "0", 0);
  for (int i = 0; i < m_items.count(); ++i) sink.add(m_items.at(i)->name, qoStr(i + 1), 0);
  return true;
}
