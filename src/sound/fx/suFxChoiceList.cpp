/*
 * Holds an ordered list of key and text pairs and owns the entries behind its pointers. Additions
 * go through insertAt, which append and assign rely on, so allocation and clean-up sit in one
 * place. Keys may repeat, as nothing checks them on insertion; nextKey supplies an unused one.
 * Entry pointers handed out end with removal, clearing or assignment, but survive a sort.
 */
#include "suFxChoiceList.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

suFxChoiceList::suFxChoiceList() {}

suFxChoiceList::~suFxChoiceList() { deleteAllAndClear(); }

bool suFxChoiceList::deleteAllAndClear() {
  for (int i = 0; i < m_entries.count(); ++i) delete m_entries.get(i);
  m_entries.clear();
  return true;
}

bool suFxChoiceList::assign(const suFxChoiceList& other) {
  // Without this test, self-assignment would delete the entries before copying them.
  if (&other == this) return true;
  deleteAllAndClear();
  name = other.name;
  for (int i = 0; i < other.m_entries.count(); ++i) {
    const suFxChoiceEntry* e = other.m_entries.get(i);
    append(e->key, e->text);
  }
  return true;
}

bool suFxChoiceList::sortByKey() {
  std::vector<suFxChoiceEntry*> sorted;
  for (int i = 0; i < m_entries.count(); ++i) sorted.push_back(m_entries.get(i));
  std::stable_sort(sorted.begin(), sorted.end(), [](const suFxChoiceEntry* a, const suFxChoiceEntry* b) {
    if (a->key != b->key) return a->key < b->key;
    // Equal keys fall back to byte order of the text: (2,"b"), (1,"z"), (2,"a") becomes (1,"z"),
    // (2,"a"), (2,"b").
    return std::strcmp(a->text.text(), b->text.text()) < 0;
  });
  // Rewrites the pointers in their slots; the entries themselves do not move.
  for (int i = 0; i < (int)sorted.size(); ++i) *m_entries.at(i) = sorted[i];
  return true;
}

suFxChoiceEntry* suFxChoiceList::append(int key, const qoStr& text) {
  return insertAt(m_entries.count(), key, text);
}

suFxChoiceEntry* suFxChoiceList::insertAt(int index, int key, const qoStr& text) {
  // An index equal to the count is valid and appends.
  if (index < 0 || index > m_entries.count()) return nullptr;
  suFxChoiceEntry* e = new (std::nothrow) suFxChoiceEntry{key, text};
  if (!e) return nullptr;
  if (!m_entries.insert(index, e)) {
    delete e;
    return nullptr;
  }
  return e;
}

suFxChoiceEntry* suFxChoiceList::at(int index) const {
  if (index < 0 || index >= m_entries.count()) return nullptr;
  return m_entries.get(index);
}

suFxChoiceEntry* suFxChoiceList::findKey(int key) const {
  for (int i = 0; i < m_entries.count(); ++i) {
    // With repeated keys, the first in list order is found.
    if (m_entries.get(i)->key == key) return m_entries.get(i);
  }
  return nullptr;
}

bool suFxChoiceList::removeAt(int index) {
  if (index < 0 || index >= m_entries.count()) return false;
  delete m_entries.removeAt(index);
  return true;
}

int suFxChoiceList::indexOf(const suFxChoiceEntry* entry) const {
  for (int i = 0; i < m_entries.count(); ++i) {
    // Matches the address, so an equal copy gives -1.
    if (m_entries.get(i) == entry) return i;
  }
  return -1;
}

int suFxChoiceList::nextKey() const {
  if (m_entries.count() == 0) return 0;
  // Starts from a real key rather than 0, so negative keys work: -5 and -3 give -2. Gaps are not
  // filled: 0, 4, 2 gives 5.
  int largest = m_entries.get(0)->key;
  for (int i = 1; i < m_entries.count(); ++i) largest = std::max(largest, m_entries.get(i)->key);
  return largest + 1;
}

qoStr suFxChoiceList::textOf(int index) const {
  const suFxChoiceEntry* e = at(index);
  return e ? e->text : qoStr("");
}

int suFxChoiceList::count() const { return m_entries.count(); }
