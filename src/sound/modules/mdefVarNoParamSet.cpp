#include "mdefVarNoParamSet.h"

#include "mdefListOps.h"
#include "mdefListItem.h"

mdefVarNoType::mdefVarNoType() : number(0), name("") {}

mdefVarNoType::mdefVarNoType(int numberValue, qoStr nameText) : number(numberValue), name(nameText) {}

mdefVarNoType::~mdefVarNoType() {}

bool mdefVarNoType::assign(const mdefVarNoType& other) {
  if (&other == this) return true;
  number = other.number;
  name = other.name;
  return items.assign(other.items);
}

mdefVarNoType* mdefVarNoType::clone() const {
  mdefVarNoType* copy = new (std::nothrow) mdefVarNoType();
  if (!copy || !copy->assign(*this)) {
    delete copy;
    traceLog("E:%s:%d\n", "mdefVarNoType", 1);
    return nullptr;
  }
  return copy;
}

mdefListItem* mdefVarNoType::addItem(qoStr setName, qoStr itemNumber, qoStr label, qoStr value) {
  return items.append(new (std::nothrow) mdefListItem(setName, itemNumber, label, value));
}

mdefVarNoParamSet::mdefVarNoParamSet() : name(""), labels("") {}

mdefVarNoParamSet::mdefVarNoParamSet(qoStr nameText) : name(nameText), labels("") {}

mdefVarNoParamSet::~mdefVarNoParamSet() {
  ::deleteOwnedItems(types);
}

bool mdefVarNoParamSet::assign(const mdefVarNoParamSet& other) {
  if (&other == this) return true;
  name = other.name;
  labels = other.labels;
  return mdefListCloneAll(types, other.types, "mdefVarNoParamSet");
}

mdefVarNoParamSet* mdefVarNoParamSet::clone() const {
  mdefVarNoParamSet* copy = new (std::nothrow) mdefVarNoParamSet();
  if (!copy || !copy->assign(*this)) {
    delete copy;
    traceLog("E:%s:%d\n", "mdefVarNoParamSet", 2);
    return nullptr;
  }
  return copy;
}

mdefVarNoType* mdefVarNoParamSet::addType(int numberValue, qoStr nameText) {
  return mdefListAppend(types, new (std::nothrow) mdefVarNoType(numberValue, nameText), "mdefVarNoParamSet");
}

mdefVarNoType* mdefVarNoParamSet::findByNumber(int number) const {
  for (int i = 0; i < types.count(); ++i)
    if (types.get(i)->number == number) return types.get(i);
  return nullptr;
}
