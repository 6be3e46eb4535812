/*
 * Builds a flat list of the preset folders on disk and answers searches over it. rebuild empties
 * the list, addSystemSpaces and addSpace then file the spaces, with addFolders adding an entry for
 * each folder inside a space, and a final sort puts them in order. New entries pass through
 * insertAt, which takes ownership of them. Searches walk the list from the start and answer the
 * first match, so the order left by the sort decides which of several matching entries is found.
 */
#include "suSpcList.h"

#include <new>

#include "muiMain.h"
#include "qoFindFile.h"
#include "qoTrace.h"
#include "suPresetEntry.h"

namespace {

// Byte order of two texts as unsigned bytes; a prefix sorts first.
int compareTexts(const qoStr& a, const qoStr& b) { return qoFindFile::compareNames(&a, &b); }

// Kind, then space, folder and path: a space (empty folder) comes right
// before its folders.
int compareEntries(const void* a, const void* b) {
  // The sort hands over the addresses of list slots, each holding an entry pointer, hence the
  // double indirection.
  const suPresetEntry* x = *static_cast<suPresetEntry* const*>(a);
  const suPresetEntry* y = *static_cast<suPresetEntry* const*>(b);
  // Kind 1 sorts before kind 2, so after rebuild a work place is found before an installed one of
  // the same name.
  if (x->number != y->number) return x->number < y->number ? -1 : 1;
  int c = compareTexts(x->text1, y->text1);
  if (c == 0) c = compareTexts(x->text2, y->text2);
  if (c == 0) c = compareTexts(x->text3, y->text3);
  return c;
}

bool sameText(const qoStr& a, const qoStr& b) { return compareTexts(a, b) == 0; }

}  // namespace

suSpcList::suSpcList() {}

suSpcList::~suSpcList() { deleteAll(); }

bool suSpcList::deleteAll() { return ::deleteOwnedItems(m_entries); }

bool suSpcList::addSystemSpaces(qoStr folder) {
  qoStrList names;
  qoStrList paths;
  qoFindFile finder;
  // A missing System Preset folder simply holds no spaces.
  if (!finder.listSubfolders(&names, &paths, folder)) return true;
  for (int i = 0; i < names.count(); ++i) {
    qoStr name = names.get(i);
    if (name.length() == 0 || name.text()[0] == '-' || name == "User Preset") continue;
    // count() is read before addSpace appends the folders: with 5 entries and a space of 2
    // folders, the folders land at 5 and 6, then the space goes in at 5 and moves them to 6 and 7.
    addSpace(count(), 2, name, paths.get(i));
  }
  return true;
}

bool suSpcList::addFolders(const suPresetEntry* space, qoStr path) {
  if (!space) return true;
  qoStrList names;
  qoStrList paths;
  qoFindFile finder;
  if (!finder.listSubfolders(&names, &paths, path)) return true;
  for (int i = 0; i < names.count(); ++i) {
    qoStr name = names.get(i);
    if (name.length() == 0 || name.text()[0] == '-') continue;
    addFolder(count(), space->number, space->text1, name, paths.get(i));
  }
  return true;
}

// On failure the entry is already deleted, so a caller must go on with the returned pointer, not
// with the one it passed.
suPresetEntry* suSpcList::insertAt(int index, suPresetEntry* entry) {
  if (!entry) return nullptr;
  if (index < 0 || index > count() || !m_entries.insert(index, entry)) {
    traceLog("E:%s:%d\n", "suSpcList", __LINE__);
    delete entry;
    return nullptr;
  }
  return entry;
}

suPresetEntry* suSpcList::addSpace(int index, int kind, qoStr space, qoStr path) {
  suPresetEntry* entry = new (std::nothrow) suPresetEntry();
  if (!entry) {
    traceLog("E:%s:%d\n", "suSpcList", __LINE__);
    return nullptr;
  }
  entry->number = kind;
  entry->text1 = space;
  entry->text3 = path;
  addFolders(entry, path);
  // The folders were appended; the space goes where it was asked to.
  return insertAt(index, entry);
}

suPresetEntry* suSpcList::addFolder(int index, int kind, qoStr space, qoStr folder, qoStr path) {
  suPresetEntry* entry = new (std::nothrow) suPresetEntry();
  if (!entry) {
    traceLog("E:%s:%d\n", "suSpcList", __LINE__);
    return nullptr;
  }
  entry->number = kind;
  entry->text1 = space;
  entry->text2 = folder;
  entry->text3 = path;
  return insertAt(index, entry);
}

suPresetEntry* suSpcList::append(suPresetEntry* entry) { return insertAt(count(), entry); }

suPresetEntry* suSpcList::at(int index) const {
  if (index < 0 || index >= count()) return nullptr;
  return m_entries.get(index);
}

suPresetEntry* suSpcList::findSpace(qoStr space) const { return at(indexOfSpace(space)); }

suPresetEntry* suSpcList::findPlace(qoStr space, qoStr folder) const {
  return at(indexOfPlace(space, folder));
}

suPresetEntry* suSpcList::findDistPlace(qoStr value) const { return at(indexOfDistPlace(value)); }

int suSpcList::indexOfDistPlace(qoStr value) const {
  if (value.length() == 0) return -1;
  const int space = indexOfSpace(value);
  if (space >= 0) return space;
  // '/' is never a trail byte of a Shift-JIS character.
  const int slash = value.find(qoStr("/"));
  // -1 means no slash, and a slash at 0 leaves no space name before it. "Piano/Soft" has its slash
  // at 5, so left(5) gives the space "Piano" and from(6) the folder "Soft".
  if (slash <= 0) return -1;
  return indexOfPlace(value.left(slash), value.from(slash + 1));
}

suPresetEntry* suSpcList::findWorkFolder(qoStr folder) const {
  for (int i = 0; i < count(); ++i) {
    suPresetEntry* e = m_entries.get(i);
    if (e->number == 1 && sameText(e->text2, folder)) return e;
  }
  return nullptr;
}

// Compares addresses without reading through entry; the -1 for an absent one makes remove answer
// false through the range check of removeAt.
int suSpcList::indexOf(const suPresetEntry* entry) const {
  for (int i = 0; i < count(); ++i) {
    if (m_entries.get(i) == entry) return i;
  }
  return -1;
}

int suSpcList::indexOfSpace(qoStr space) const {
  for (int i = 0; i < count(); ++i) {
    if (sameText(m_entries.get(i)->text1, space)) return i;
  }
  return -1;
}

int suSpcList::indexOfPlace(qoStr space, qoStr folder) const {
  for (int i = 0; i < count(); ++i) {
    const suPresetEntry* e = m_entries.get(i);
    if (sameText(e->text1, space) && sameText(e->text2, folder)) return i;
  }
  return -1;
}

bool suSpcList::remove(suPresetEntry* entry) { return removeAt(indexOf(entry)); }

bool suSpcList::removeAt(int index) {
  if (index < 0 || index >= count()) return false;
  delete m_entries.removeAt(index);
  return true;
}

bool suSpcList::rebuild() {
  muiMain* host = muiMain::instance();
  qoStr inst = host ? host->instrumentFolder() : qoStr("");
  if (inst.length() == 0) {
    traceLog("E:%s:%d\n", "suSpcList", 220);
    return false;
  }
  // Emptied only once the instrument folder is known, so that a failed call keeps the old entries.
  deleteAll();
  addSystemSpaces(inst + "\\System Preset");
  // The factory instruments lie in the install tree, not in the user's.
  qoStr factory = host->factoryPresetFolder();
  // Skipped when both paths are equal, since the same spaces would otherwise be listed twice. host
  // is not null here, because a null host has already led to the return above.
  if (factory.length() > 0 && factory != inst + "\\System Preset") addSystemSpaces(factory);
  addSpace(0, 1, "Work Preset", inst + "\\Work Preset");
  m_entries.sort(compareEntries);
  return true;
}
