/*
 * Owns the notation font sets as heap objects, refilling them from a folder through addNew and
 * each set's own load, and finding them by name.
 */
#include "qocVectorFontList.h"

#include <new>

#include "qoFindFile.h"
#include "qoStrList.h"
#include "qoTrace.h"
#include "qocNotationFontSet.h"

static const char* const kFontListTag = "qocVectorFontList";

qocVectorFontList::qocVectorFontList() {}

qocVectorFontList::~qocVectorFontList() {
  clear();
}

bool qocVectorFontList::clear() {
  for (int i = 0; i < sets.count(); ++i) delete sets.get(i);
  sets.clear();
  return true;
}

qocNotationFontSet* qocVectorFontList::addNew() {
  qocNotationFontSet* set = new (std::nothrow) qocNotationFontSet;
  int before = sets.count();
  if (set) sets.append(set);
  // The count shows whether the append took place; a set the list did not take would have no
  // owner, so it is deleted here.
  if (!set || sets.count() != before + 1) {
    delete set;
    traceLog("E:%s:%d\n", kFontListTag, 1);
    return nullptr;
  }
  return set;
}

qocNotationFontSet* qocVectorFontList::findByName(qoStr name) {
  for (int i = 0; i < sets.count(); ++i) {
    qocNotationFontSet* set = sets.get(i);
    if (set->name == name) return set;
  }
  return nullptr;
}

bool qocVectorFontList::loadFolder(qoStr folder) {
  // Deletes the earlier sets, so pointers that findByName or addNew gave out before this call are
  // no longer valid.
  clear();
  qoStrList files;
  qoFindFile finder;
  // A folder that cannot be searched lists nothing: no font sets.
  finder.listFiles(&files, folder, "*.qovfont");
  for (int i = 0; i < files.count(); ++i) {
    qocNotationFontSet* set = addNew();
    if (set) set->load(files.get(i));
  }
  return true;
}
