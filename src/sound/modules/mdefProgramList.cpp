/*
 * Owns the programs of a definition and finds them by scanning from the front, so lookups need no
 * sorted list and the first match wins. Sorting changes the positions that get, insertAt and
 * removeAt work with. Pointers handed out or collected are borrowed: they dangle once removeAt or
 * deleteAll deletes the program.
 */
#include "mdefProgramList.h"

#include "mdefListOps.h"
#include "mdefProgram.h"

// The list elements are pointers, so a and b point to pointers and are dereferenced twice. Each
// later value counts only when all earlier ones tie: two programs of kind 1, program 5, MSB 0 with
// LSB 0 and 1 are ordered by the LSB, and their names are not compared.
static int comparePrograms(const void* a, const void* b) {
  const mdefProgram* x = *static_cast<mdefProgram* const*>(a);
  const mdefProgram* y = *static_cast<mdefProgram* const*>(b);
  int order = mdefCompareNumbers(x->kind, y->kind);
  if (!order) order = mdefCompareNumbers(x->program, y->program);
  if (!order) order = mdefCompareNumbers(x->bankMsb, y->bankMsb);
  if (!order) order = mdefCompareNumbers(x->bankLsb, y->bankLsb);
  return order ? order : mdefCompareTexts(x->name, y->name);
}

mdefProgramList::mdefProgramList() {}

mdefProgramList::~mdefProgramList() {
  deleteAll();
}

bool mdefProgramList::deleteAll() {
  return ::deleteOwnedItems(items);
}

bool mdefProgramList::sortItems() {
  return items.sort(comparePrograms);
}

mdefProgram* mdefProgramList::append(mdefProgram* entry) {
  return mdefListAppend(items, entry, "mdefProgramList");
}

mdefProgram* mdefProgramList::insertAt(int index, mdefProgram* entry) {
  return mdefListInsert(items, index, entry, "mdefProgramList");
}

mdefProgram* mdefProgramList::get(int index) const {
  return mdefListGet(items, index);
}

mdefProgram* mdefProgramList::findByKey(int kind, int program, int bankMsb, int bankLsb) const {
  for (int i = 0; i < items.count(); ++i) {
    mdefProgram* entry = items.get(i);
    if (entry->kind == kind && entry->program == program && entry->bankMsb == bankMsb &&
        entry->bankLsb == bankLsb)
      return entry;
  }
  return nullptr;
}

// The category is compared by address, so a null category finds programs that have none.
mdefProgram* mdefProgramList::findByCategory(const mdefGroup* category, int number) const {
  for (int i = 0; i < items.count(); ++i) {
    mdefProgram* entry = items.get(i);
    if (entry->category == category && entry->number == number) return entry;
  }
  return nullptr;
}

bool mdefProgramList::removeAt(int index) {
  return mdefListRemoveAt(items, index);
}

int mdefProgramList::indexOf(const mdefProgram* entry) const {
  return mdefListIndexOf(items, entry);
}

bool mdefProgramList::collectGroup(qoPtrList<mdefProgram*>& target, const mdefGroup* group) const {
  // Clearing comes first so that results of an earlier call do not mix in; target must therefore
  // be another list than items.
  target.clear();
  for (int i = 0; i < items.count(); ++i)
    if (items.get(i)->group == group) target.append(items.get(i));
  return true;
}
