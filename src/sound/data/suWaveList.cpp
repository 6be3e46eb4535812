#include "suWaveList.h"

#include "suWaveItem.h"

suWaveList::suWaveList() : m_items("suWaveList") {}

suWaveList::~suWaveList() { deleteAll(); }

bool suWaveList::deleteAll() { return m_items.deleteAll(); }

bool suWaveList::copyFrom(const suWaveList& other) { return m_items.copyFrom(other.m_items); }

suWaveItem* suWaveList::insertAt(int index, suWaveItem* item) { return m_items.insertAt(index, item); }

suWaveItem* suWaveList::append(suWaveItem* item) { return m_items.append(item); }

suWaveItem* suWaveList::at(int index) const { return m_items.at(index); }

suWaveItem* suWaveList::takeAt(int index) { return m_items.take(index); }

int suWaveList::indexOf(const suWaveItem* item) const { return m_items.indexOf(item); }

bool suWaveList::deleteAt(int index) { return m_items.deleteAt(index); }

bool suWaveList::deleteItem(suWaveItem* item) { return m_items.deleteItem(item); }
