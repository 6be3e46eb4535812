#include "mdefVarMsbLsbParamSet.h"

#include "mdefListOps.h"
#include "mdefListItem.h"

mdefVarMsbLsbType::mdefVarMsbLsbType() : number(0), name(""), msb(0), lsb(0) {}

mdefVarMsbLsbType::mdefVarMsbLsbType(int numberValue, qoStr nameText, int msbValue, int lsbValue) : number(numberValue), name(nameText), msb(msbValue), lsb(lsbValue) {}

mdefVarMsbLsbType::~mdefVarMsbLsbType() {
}

mdefListItem* mdefVarMsbLsbType::addItem(qoStr setName, qoStr itemNumber, qoStr label, qoStr value) {
  return items.append(new (std::nothrow) mdefListItem(setName, itemNumber, label, value));
}

mdefVarMsbLsbParamSet::mdefVarMsbLsbParamSet() : name(""), labels("") {}

mdefVarMsbLsbParamSet::mdefVarMsbLsbParamSet(qoStr nameText) : name(nameText), labels("") {}

mdefVarMsbLsbParamSet::~mdefVarMsbLsbParamSet() {
  ::deleteOwnedItems(types);
}

mdefVarMsbLsbType* mdefVarMsbLsbParamSet::addType(int numberValue, qoStr nameText, int msbValue, int lsbValue) {
  return mdefListAppend(types, new (std::nothrow) mdefVarMsbLsbType(numberValue, nameText, msbValue, lsbValue), "mdefVarMsbLsbParamSet");
}

mdefVarMsbLsbType* mdefVarMsbLsbParamSet::findByMsbLsb(int msb, int lsb) const {
  for (int i = 0; i < types.count(); ++i)
    if (types.get(i)->msb == msb && types.get(i)->lsb == lsb) return types.get(i);
  return nullptr;
}
