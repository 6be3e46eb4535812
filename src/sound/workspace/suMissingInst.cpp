/*
 * Keeps an owning list of records copied from preset headers. addMissing fills an entry and hands
 * it to append, which from then on is responsible for deleting it, whether or not the list takes
 * it.
 */
#include "suMissingInst.h"

#include <new>

#include "suPresetStore.h"

suMissingInst::suMissingInst() : program(0), category(0), error(0) {}

suMissingInstList::suMissingInstList() {}

suMissingInstList::~suMissingInstList() {
  deleteAll();
}

bool suMissingInstList::deleteAll() {
  for (int i = 0; i < m_entries.count(); ++i) delete m_entries.get(i);
  m_entries.clear();
  return true;
}

bool suMissingInstList::append(suMissingInst* entry) {
  if (!entry) return false;
  int before = m_entries.count();
  m_entries.append(entry);
  // A failed growth shows only in the unchanged count; deleting here means the caller must not
  // touch the entry after false.
  if (m_entries.count() != before + 1) {
    delete entry;
    return false;
  }
  return true;
}

int suMissingInstList::count() const {
  return m_entries.count();
}

suMissingInst* suMissingInstList::at(int index) const {
  return index >= 0 && index < m_entries.count() ? m_entries.get(index) : nullptr;
}

bool suMissingInstList::removeAt(int index) {
  if (index < 0 || index >= m_entries.count()) return false;
  // Deleted first, while the index still leads to the entry.
  delete m_entries.get(index);
  return m_entries.removeAt(index);
}

bool suMissingInstList::addMissing(const suPresetStore& header, int error) {
  suMissingInst* entry = new (std::nothrow) suMissingInst();
  if (!entry) return false;
  entry->program = header.program;
  entry->category = header.category;
  entry->folder = header.folder;
  entry->name = header.name;
  entry->error = error;
  return append(entry);
}
