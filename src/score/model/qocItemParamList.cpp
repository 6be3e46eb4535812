#include "qocItemParamList.h"

#include "qocPropField.h"

qocItemParamList::qocItemParamList()
    : labelWidth(94), valueWidth(120), item(nullptr), pageMode(0), partIndex(0), barIndex(0) {
  setStyle(2);
}

qocItemParamList::~qocItemParamList() {
  deleteFields();
}

bool qocItemParamList::deleteFields() {
  return ::deleteOwnedItems(fields);
}

qocPropField* qocItemParamList::fieldOfCell(int id) const {
  for (int i = 0; i < fields.count(); ++i) {
    qocPropField* field = fields.get(i);
    if (field && field->ownsCell(id)) return field;
  }
  return nullptr;
}

bool qocItemParamList::loadAll() {
  for (int i = 0; i < fields.count(); ++i)
    if (fields.get(i)) fields.get(i)->load();
  for (int i = 0; i < fields.count(); ++i)
    if (fields.get(i)) fields.get(i)->updateEnabled();
  return true;
}
