#include "mdefSegMap.h"

#include "mdefListOps.h"

mdefSegMapPair::mdefSegMapPair() : key(""), value("") {}

mdefSegMapPair::mdefSegMapPair(qoStr keyText, qoStr valueText) : key(keyText), value(valueText) {}

mdefSegMapPair::~mdefSegMapPair() {}

mdefSegMap::mdefSegMap() : name(""), text("") {}

mdefSegMap::mdefSegMap(qoStr nameText) : name(nameText), text("") {}

mdefSegMap::~mdefSegMap() {
  ::deleteOwnedItems(pairs);
}

mdefSegMapPair* mdefSegMap::addPair(qoStr key, qoStr value) {
  return mdefListAppend(pairs, new (std::nothrow) mdefSegMapPair(key, value), "mdefSegMap");
}

mdefSegMapPair* mdefSegMap::findPair(qoStr key) const {
  for (int i = 0; i < pairs.count(); ++i)
    if (pairs.get(i)->key == key) return pairs.get(i);
  return nullptr;
}
