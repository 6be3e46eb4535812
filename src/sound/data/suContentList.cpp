/*
 * Passes each operation straight to the owning list m_items and adds only a linear search by name.
 */
#include "suContentList.h"

#include "suInstContent.h"

suContentList::suContentList() : m_items("suContentList") {}

// During destruction this virtual call runs this class's own deleteAll, even if a derived list
// overrides it.
suContentList::~suContentList() { deleteAll(); }

bool suContentList::deleteAll() { return m_items.deleteAll(); }

suInstContent* suContentList::insertAt(int index, suInstContent* content) {
  return m_items.insertAt(index, content);
}

suInstContent* suContentList::append(suInstContent* content) { return m_items.append(content); }

suInstContent* suContentList::at(int index) const { return m_items.at(index); }

suInstContent* suContentList::take(int index) { return m_items.take(index); }

int suContentList::indexOf(const suInstContent* content) const { return m_items.indexOf(content); }

int suContentList::findByName(const qoStr& name) const {
  for (int i = 0; i < m_items.count(); ++i) {
    // Each entry is dereferenced here, so the list must hold no null content.
    if (m_items.at(i)->name == name) return i;
  }
  return -1;
}

bool suContentList::deleteAt(int index) { return m_items.deleteAt(index); }
