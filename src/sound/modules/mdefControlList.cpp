/*
 * Owns the panel controls of a definition and picks out those that apply to a given tone. The
 * selection only borrows the controls: its pointers are valid until the control is removed here or
 * the list is emptied. Removal notices for segments and parameters are passed on to each control.
 */
#include "mdefControlList.h"

#include "mdefControlBase.h"
#include "mdefListOps.h"

mdefControlList::mdefControlList() {}

mdefControlList::~mdefControlList() {
  deleteAll();
}

bool mdefControlList::deleteAll() {
  return ::deleteOwnedItems(items);
}

mdefControlBase* mdefControlList::append(mdefControlBase* entry) {
  return mdefListAppend(items, entry, "mdefControlList");
}

mdefControlBase* mdefControlList::insertAt(int index, mdefControlBase* entry) {
  return mdefListInsert(items, index, entry, "mdefControlList");
}

mdefControlBase* mdefControlList::get(int index) const {
  return mdefListGet(items, index);
}

bool mdefControlList::removeAt(int index) {
  return mdefListRemoveAt(items, index);
}

int mdefControlList::indexOf(const mdefControlBase* entry) const {
  return mdefListIndexOf(items, entry);
}

bool mdefControlList::collect(qoPtrList<mdefControlBase*>& target, const mdefTone* tone,
                              bool withExtended) const {
  // Two passes put the controls of every tone before those of the given one, each group in list
  // order. With A (tone T), B (no tone) and C (tone T, extended), collecting for T without
  // extended effects gives B, A.
  target.clear();
  for (int i = 0; i < items.count(); ++i) {
    mdefControlBase* control = items.get(i);
    if (!control->tone && (!control->extended || withExtended)) target.append(control);
  }
  // Without a tone the second pass would match the controls of every tone again and add them
  // twice.
  if (!tone) return true;
  for (int i = 0; i < items.count(); ++i) {
    mdefControlBase* control = items.get(i);
    if (control->tone == tone && (!control->extended || withExtended)) target.append(control);
  }
  return true;
}

bool mdefControlList::forgetPrimary(const mdefSegment* segment) {
  // Elements are used without a null check, here as in collect, so the list must not hold a null
  // entry.
  for (int i = 0; i < items.count(); ++i) items.get(i)->forgetPrimary(segment);
  return true;
}

bool mdefControlList::forgetSecondary(const mdefParam* param) {
  for (int i = 0; i < items.count(); ++i) items.get(i)->forgetSecondary(param);
  return true;
}
