/*
 * Reads, stores and searches the key and value pairs of a segment map. A header row makes an empty
 * map through mdefSegMap::fromSourceLine, and pair rows are parsed one at a time by
 * mdefSegMapPair::fromSourceLine; neither adds a pair to a map, so the caller passes each one to
 * append or insertAt, which takes ownership.
 */
#include "mdefSegMap.h"

#include "mdefListOps.h"
#include "qoTextScan.h"

mdefSegMapPair::mdefSegMapPair() : key(""), value("") {}

mdefSegMapPair::mdefSegMapPair(qoStr keyText, qoStr valueText) : key(keyText), value(valueText) {}

mdefSegMapPair::~mdefSegMapPair() {}

bool mdefSegMapPair::assign(const mdefSegMapPair& other) {
  key = other.key;
  value = other.value;
  return true;
}

mdefSegMapPair* mdefSegMapPair::clone() const {
  mdefSegMapPair* copy = new (std::nothrow) mdefSegMapPair();
  if (!copy) {
    traceLog("E:%s:%d\n", "mdefSegMapPair", 21);
    return nullptr;
  }
  copy->assign(*this);
  return copy;
}

mdefSegMapPair* mdefSegMapPair::fromSourceLine(const char* line) {
  qoStr keyText;
  qoStr valueText;
  const char* p = readTabField(line ? line : "", &keyText);
  // Tested before the value is read, so a skipped row allocates nothing. A key without a value
  // still makes a pair.
  if (keyText.length() == 0 || keyText.left(2) == "//") return nullptr;
  readTabField(p, &valueText);
  mdefSegMapPair* pair = new (std::nothrow) mdefSegMapPair(keyText, valueText);
  // A failed allocation is logged and then returned as null, the same result as a skipped row.
  if (!pair) traceLog("E:%s:%d\n", "mdefSegMapPair", 35);
  return pair;
}

mdefSegMap::mdefSegMap() : name(""), text("") {}

mdefSegMap::mdefSegMap(qoStr nameText) : name(nameText), text("") {}

mdefSegMap::~mdefSegMap() {
  // In a destructor this virtual call runs the version of this class, not that of a derived one.
  deleteAll();
}

bool mdefSegMap::deleteAll() {
  return ::deleteOwnedItems(pairs);
}

bool mdefSegMap::assign(const mdefSegMap& other) {
  deleteAll();
  name = other.name;
  text = other.text;
  // The old pairs are gone and both texts replaced by now, so a failure here does not bring back
  // the former content.
  return mdefListCloneAll(pairs, other.pairs, "mdefSegMap");
}

mdefSegMapPair* mdefSegMap::append(mdefSegMapPair* pair) {
  return mdefListAppend(pairs, pair, "mdefSegMap");
}

mdefSegMapPair* mdefSegMap::insertAt(int index, mdefSegMapPair* pair) {
  return mdefListInsert(pairs, index, pair, "mdefSegMap");
}

mdefSegMapPair* mdefSegMap::get(int index) const {
  return mdefListGet(pairs, index);
}

mdefSegMapPair* mdefSegMap::findPair(qoStr key) const {
  // The member pointer tells the shared search which text of a pair to compare, here the key and
  // not the value.
  return mdefListFindByText(pairs, &mdefSegMapPair::key, key);
}

bool mdefSegMap::removeAt(int index) {
  return mdefListRemoveAt(pairs, index);
}

int mdefSegMap::indexOf(const mdefSegMapPair* pair) const {
  return mdefListIndexOf(pairs, pair);
}

mdefSegMap* mdefSegMap::fromSourceLine(const char* line) {
  qoStr keyword;
  qoStr nameText;
  qoStr textValue;
  const char* p = readTabField(line ? line : "", &keyword);
  // Any other keyword means the row is not a map header, so null here is no error and nothing is
  // logged.
  if (!(keyword == "seg.map")) return nullptr;
  readTabField(readTabField(p, &nameText), &textValue);
  mdefSegMap* map = new (std::nothrow) mdefSegMap(nameText);
  if (!map) {
    traceLog("E:%s:%d\n", "mdefSegMap", 93);
    return nullptr;
  }
  map->text = textValue;
  return map;
}
