/*
 * Deletes the rows it holds before the base list drops their pointers.
 */
#include "qocInstSettingRowList.h"

#include "qocInstSettingRow.h"

qocInstSettingRowList::qocInstSettingRowList() {}

qocInstSettingRowList::~qocInstSettingRowList() { clear(); }

bool qocInstSettingRowList::clear() {
  for (int i = 0; i < count(); ++i) {
    qocInstSettingRow* row = get(i);
    *at(i) = nullptr;
    delete row;
  }
  // Qualified, since a plain clear() would call this override again without end.
  return qoPtrList<qocInstSettingRow*>::clear();
}
