#include "mdefVarMsbLsbParamSet.h"

#include "mdefListOps.h"
#include "mdefListItem.h"

mdefVarMsbLsbType::mdefVarMsbLsbType() : number(0), name(""), msb(0), lsb(0) {}

mdefVarMsbLsbType::mdefVarMsbLsbType(int numberValue, qoStr nameText, int msbValue, int lsbValue) : number(numberValue), name(nameText), msb(msbValue), lsb(lsbValue) {}

mdefVarMsbLsbType::~mdefVarMsbLsbType() {}

bool mdefVarMsbLsbType::assign(const mdefVarMsbLsbType& other) {
  if (&other == this) return true;
  number = other.number;
  name = other.name;
  msb = other.msb;
  lsb = other.lsb;
  return items.assign(other.items);
}

mdefVarMsbLsbType* mdefVarMsbLsbType::clone() const {
  mdefVarMsbLsbType* copy = new (std::nothrow) mdefVarMsbLsbType();
  if (!copy || !copy->assign(*this)) {
    delete copy;
    traceLog("E:%s:%d\n", "mdefVarMsbLsbType", 1);
    return nullptr;
  }
  return copy;
}

mdefListItem* mdefVarMsbLsbType::addItem(qoStr setName, qoStr itemNumber, qoStr label, qoStr value) {
  return items.append(new (std::nothrow) mdefListItem(setName, itemNumber, label, value));
}

mdefVarMsbLsbParamSet::mdefVarMsbLsbParamSet() : name(""), labels("") {}

mdefVarMsbLsbParamSet::mdefVarMsbLsbParamSet(qoStr nameText) : name(nameText), labels("") {}

mdefVarMsbLsbParamSet::~mdefVarMsbLsbParamSet() {
  ::deleteOwnedItems(types);
}

bool mdefVarMsbLsbParamSet::assign(const mdefVarMsbLsbParamSet& other) {
  if (&other == this) return true;
  name = other.name;
  labels = other.labels;
  return mdefListCloneAll(types, other.types, "mdefVarMsbLsbParamSet");
}

mdefVarMsbLsbParamSet* mdefVarMsbLsbParamSet::clone() const {
  mdefVarMsbLsbParamSet* copy = new (std::nothrow) mdefVarMsbLsbParamSet();
  if (!copy || !copy->assign(*this)) {
    delete copy;
    traceLog("E:%s:%d\n", "mdefVarMsbLsbParamSet", 2);
    return nullptr;
  }
  return copy;
}

mdefVarMsbLsbType* mdefVarMsbLsbParamSet::addType(int numberValue, qoStr nameText, int msbValue, int lsbValue) {
  return mdefListAppend(types, new (std::nothrow) mdefVarMsbLsbType(numberValue, nameText, msbValue, lsbValue), "mdefVarMsbLsbParamSet");
}

mdefVarMsbLsbType* mdefVarMsbLsbParamSet::findByMsbLsb(int msb, int lsb) const {
  for (int i = 0; i < types.count(); ++i)
    if (types.get(i)->msb == msb && types.get(i)->lsb == lsb) return types.get(i);
  return nullptr;
}
