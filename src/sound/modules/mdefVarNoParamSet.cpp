#include "mdefVarNoParamSet.h"

#include "mdefListOps.h"
#include "mdefListItem.h"

mdefVarNoType::mdefVarNoType() : number(0), name("") {}

mdefVarNoType::mdefVarNoType(int numberValue, qoStr nameText) : number(numberValue), name(nameText) {}

mdefVarNoType::~mdefVarNoType() {
}

mdefListItem* mdefVarNoType::addItem(qoStr setName, qoStr itemNumber, qoStr label, qoStr value) {
  return items.append(new (std::nothrow) mdefListItem(setName, itemNumber, label, value));
}

mdefVarNoParamSet::mdefVarNoParamSet() : name(""), labels("") {}

mdefVarNoParamSet::mdefVarNoParamSet(qoStr nameText) : name(nameText), labels("") {}

mdefVarNoParamSet::~mdefVarNoParamSet() {
  ::deleteOwnedItems(types);
}

mdefVarNoType* mdefVarNoParamSet::addType(int numberValue, qoStr nameText) {
  return mdefListAppend(types, new (std::nothrow) mdefVarNoType(numberValue, nameText), "mdefVarNoParamSet");
}

mdefVarNoType* mdefVarNoParamSet::findByNumber(int number) const {
  for (int i = 0; i < types.count(); ++i)
    if (types.get(i)->number == number) return types.get(i);
  return nullptr;
}
