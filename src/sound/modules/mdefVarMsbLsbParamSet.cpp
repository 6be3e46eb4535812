/*
 * Holds the types of one parameter set and builds them from tab-separated text. appendListLine
 * turns a list line into a numbered type and hands back the name of its item file; the lines of
 * that file then go to the type's appendItemLine, which adds items and layout cells. findByMsbLsb
 * picks the type that belongs to a select value. A set owns its types and clones them when copied,
 * but without their panel layouts.
 */
#include "mdefVarMsbLsbParamSet.h"

#include "mdefListItem.h"
#include "mdefListOps.h"
#include "qoTextScan.h"

mdefVarMsbLsbType::mdefVarMsbLsbType() : number(0), name(""), msb(0), lsb(0) {}

mdefVarMsbLsbType::mdefVarMsbLsbType(int numberValue, qoStr nameText, int msbValue, int lsbValue)
    : number(numberValue), name(nameText), msb(msbValue), lsb(lsbValue) {}

mdefVarMsbLsbType::~mdefVarMsbLsbType() {}

bool mdefVarMsbLsbType::assign(const mdefVarMsbLsbType& other) {
  if (&other == this) return true;
  number = other.number;
  name = other.name;
  msb = other.msb;
  lsb = other.lsb;
  // Only the items can fail; by then the number, name, MSB and LSB have already been taken over.
  return items.assign(other.items);
}

mdefVarMsbLsbType* mdefVarMsbLsbType::clone() const {
  mdefVarMsbLsbType* copy = new (std::nothrow) mdefVarMsbLsbType();
  // The null test comes first, so assign never runs on a failed allocation. A partly filled copy
  // is deleted, and the caller gets a whole type or none.
  if (!copy || !copy->assign(*this)) {
    delete copy;
    traceLog("E:%s:%d\n", "mdefVarMsbLsbType", 1);
    return nullptr;
  }
  return copy;
}

mdefListItem* mdefVarMsbLsbType::appendItemLine(const char* line, qoStr setName,
                                                const mdefTableList& tables) {
  mdefListItemFields f;
  qoStr ignored;
  // Each call returns the place where the next field starts, so the calls must follow the column
  // order. A null line is read as empty text. There is no column for offset2, which keeps its
  // initial value.
  const char* p = readTabField(line ? line : "", &f.number);
  p = readTabField(p, &f.low);
  p = readTabField(p, &f.high);
  p = readTabField(p, &f.base);
  p = readTabField(p, &f.offset1);
  // Read only to move past the sixth column; without this call the keyword would take its text and
  // each later field would shift by one.
  p = readTabField(p, &ignored);
  p = readTabField(p, &f.keyword);
  p = readTabField(p, &f.label);
  readTabField(p, &f.table);
  return mdefListItem::appendFromFields(setName, f, tables, items, layout);
}

// The arguments point to list slots that themselves hold pointers, hence the extra dereference. A
// later key counts only on a tie: types numbered 1 and 2 are ordered by number whatever their MSB,
// while two types numbered 3 go on to MSB, then LSB, then name.
static int compareMsbLsbTypes(const void* a, const void* b) {
  const mdefVarMsbLsbType* x = *static_cast<mdefVarMsbLsbType* const*>(a);
  const mdefVarMsbLsbType* y = *static_cast<mdefVarMsbLsbType* const*>(b);
  int order = mdefCompareNumbers(x->number, y->number);
  if (!order) order = mdefCompareNumbers(x->msb, y->msb);
  if (!order) order = mdefCompareNumbers(x->lsb, y->lsb);
  return order ? order : mdefCompareTexts(x->name, y->name);
}

mdefVarMsbLsbParamSet::mdefVarMsbLsbParamSet() : name(""), labels("") {}

mdefVarMsbLsbParamSet::mdefVarMsbLsbParamSet(qoStr nameText) : name(nameText), labels("") {}

mdefVarMsbLsbParamSet::~mdefVarMsbLsbParamSet() {
  deleteAll();
}

bool mdefVarMsbLsbParamSet::assign(const mdefVarMsbLsbParamSet& other) {
  // Without this test deleteAll would remove the very types that are to be cloned.
  if (&other == this) return true;
  deleteAll();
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

bool mdefVarMsbLsbParamSet::sort() {
  // Types keep their numbers when they move, so an index taken before sorting may name another
  // type afterwards.
  types.sort(compareMsbLsbTypes);
  return true;
}

bool mdefVarMsbLsbParamSet::deleteAll() {
  return ::deleteOwnedItems(types);
}

mdefVarMsbLsbType* mdefVarMsbLsbParamSet::insertAt(int index, mdefVarMsbLsbType* type) {
  return mdefListInsert(types, index, type, "mdefVarMsbLsbParamSet");
}

mdefVarMsbLsbType* mdefVarMsbLsbParamSet::append(mdefVarMsbLsbType* type) {
  return mdefListAppend(types, type, "mdefVarMsbLsbParamSet");
}

mdefVarMsbLsbType* mdefVarMsbLsbParamSet::get(int index) const {
  return mdefListGet(types, index);
}

// Takes the two halves of the select value: 300 is asked for as MSB 2 and LSB 44, since 2 * 128 +
// 44 = 300. With duplicate pairs the list order decides.
mdefVarMsbLsbType* mdefVarMsbLsbParamSet::findByMsbLsb(int msb, int lsb) const {
  for (int i = 0; i < types.count(); ++i)
    if (types.get(i)->msb == msb && types.get(i)->lsb == lsb) return types.get(i);
  return nullptr;
}

bool mdefVarMsbLsbParamSet::removeAt(int index) {
  return mdefListRemoveAt(types, index);
}

int mdefVarMsbLsbParamSet::indexOf(const mdefVarMsbLsbType* type) const {
  return mdefListIndexOf(types, type);
}

int mdefVarMsbLsbParamSet::nextNumber() const {
  if (types.count() == 0) return 0;
  // Starting from the first type instead of 0 keeps the result right when all numbers are
  // negative: -5 and -3 give -2.
  int highest = types.get(0)->number;
  for (int i = 1; i < types.count(); ++i)
    if (types.get(i)->number > highest) highest = types.get(i)->number;
  // The sum is made unsigned because adding 1 to the largest int would be undefined as signed
  // arithmetic.
  return (int)((unsigned)highest + 1u);
}

bool mdefVarMsbLsbParamSet::addDisplayName(qoStr displayName) {
  // The whole labels text is compared, not its parts. From empty labels, "A" gives "A", a second
  // "A" changes nothing, and "B" then gives "A/B".
  if (labels == displayName) return true;
  labels = labels.length() ? strFormat("%s/%s", labels.text(), displayName.text()) : displayName;
  return true;
}

// Two hexadecimal digits; a byte that is no digit counts as 0.
static int hexPair(qoStr field) {
  // Text after the second character is ignored: "7F" gives 127 and "012" gives 1.
  return parseHex(field.left(2));
}

mdefVarMsbLsbType* mdefVarMsbLsbParamSet::appendListLine(const char* line, qoStr* itemFile) {
  qoStr msbText, lsbText, file, typeName;
  *itemFile = "";
  // itemFile has been emptied before this test, so a skipped line cannot leave the file name of an
  // earlier one with the caller.
  if (!line || line[0] == '/') return nullptr;
  const char* p = readTabField(line, &msbText);
  // An empty line passes the test above, its first character being the terminator, and is dropped
  // here.
  if (msbText.length() == 0) return nullptr;
  p = readTabField(p, &lsbText);
  p = readTabField(p, &file);
  readTabField(p, &typeName);
  // The count is taken before the type is appended: the first type gets 1, and one added after
  // three others gets 4. Skipped lines use up no number.
  mdefVarMsbLsbType* type = append(new (std::nothrow) mdefVarMsbLsbType(
      types.count() + 1, typeName, hexPair(msbText), hexPair(lsbText)));
  if (type) *itemFile = file;
  return type;
}
