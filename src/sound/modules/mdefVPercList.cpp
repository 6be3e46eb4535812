/*
 * Owns the virtual percussion entries of a module, and can copy a whole map by cloning each entry.
 * Searches walk the list from the start and need no sorting; where several entries match, the
 * earliest in the list is returned.
 */
#include "mdefVPercList.h"

#include "mdefListOps.h"
#include "mdefVPerc.h"

// The arguments point at the list's pointer slots, not at the entries. Note is compared only when
// the codes are equal; entries equal in both count as equal whatever their kind, program or bank.
static int compareVPercs(const void* a, const void* b) {
  const mdefVPerc* x = *static_cast<mdefVPerc* const*>(a);
  const mdefVPerc* y = *static_cast<mdefVPerc* const*>(b);
  int order = mdefCompareNumbers(x->code, y->code);
  return order ? order : mdefCompareNumbers(x->note, y->note);
}

mdefVPercList::mdefVPercList() {}

mdefVPercList::~mdefVPercList() {
  deleteAll();
}

bool mdefVPercList::deleteAll() {
  return ::deleteOwnedItems(items);
}

bool mdefVPercList::assign(const mdefVPercList& other) {
  // Cloning starts by deleting this list's own elements, so without this test assigning a map to
  // itself would destroy the entries it is about to copy.
  if (&other == this) return true;
  return mdefListCloneAll(items, other.items, "mdefVPercList");
}

bool mdefVPercList::sortItems() {
  items.sort(compareVPercs);
  return true;
}

mdefVPerc* mdefVPercList::append(mdefVPerc* entry) {
  return mdefListAppend(items, entry, "mdefVPercList");
}

mdefVPerc* mdefVPercList::insertAt(int index, mdefVPerc* entry) {
  return mdefListInsert(items, index, entry, "mdefVPercList");
}

mdefVPerc* mdefVPercList::get(int index) const {
  return mdefListGet(items, index);
}

mdefVPerc* mdefVPercList::findByNumber(int code) const {
  return mdefListFindByNumber(items, &mdefVPerc::code, code);
}

// Finds which entry a module note belongs to; kind is ignored, so the first entry with this
// program, bank and note answers.
mdefVPerc* mdefVPercList::findByProgramNote(int program, int bankMsb, int bankLsb, int note) const {
  for (int i = 0; i < items.count(); ++i) {
    mdefVPerc* e = items.get(i);
    if (e->program == program && e->bankMsb == bankMsb && e->bankLsb == bankLsb && e->note == note) return e;
  }
  return nullptr;
}

// Same search with kind compared too, for when an instrument and a drum program share program and
// bank numbers.
mdefVPerc* mdefVPercList::findByKeyNote(int kind, int program, int bankMsb, int bankLsb, int note) const {
  for (int i = 0; i < items.count(); ++i) {
    mdefVPerc* e = items.get(i);
    if (e->kind == kind && e->program == program && e->bankMsb == bankMsb && e->bankLsb == bankLsb &&
        e->note == note)
      return e;
  }
  return nullptr;
}

bool mdefVPercList::removeAt(int index) {
  return mdefListRemoveAt(items, index);
}

int mdefVPercList::indexOf(const mdefVPerc* entry) const {
  return mdefListIndexOf(items, entry);
}
