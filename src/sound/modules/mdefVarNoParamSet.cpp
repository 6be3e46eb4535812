/*
 * Holds the types of a parameter set in which one number selects the type, and builds them from
 * tab-separated text. appendListLine makes a type from a list line and returns its item file name;
 * each line of that file goes to appendItemLine of the new type. findByNumber then finds the type
 * for a select value. Sets own their types, and copying clones types and items but leaves layouts
 * out.
 */
#include "mdefVarNoParamSet.h"

#include "mdefListItem.h"
#include "mdefListOps.h"
#include "qoTextScan.h"

mdefVarNoType::mdefVarNoType() : number(0), name("") {}

mdefVarNoType::mdefVarNoType(int numberValue, qoStr nameText) : number(numberValue), name(nameText) {}

mdefVarNoType::~mdefVarNoType() {}

bool mdefVarNoType::assign(const mdefVarNoType& other) {
  if (&other == this) return true;
  number = other.number;
  name = other.name;
  // The layout is left as it is, so a clone begins without cells. When the items fail, number and
  // name have already changed.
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

mdefListItem* mdefVarNoType::appendItemLine(const char* line, qoStr setName, const mdefTableList& tables) {
  mdefListItemFields f;
  qoStr ignored;
  const char* p = readTabField(line ? line : "", &f.keyword);
  // A line without a keyword adds nothing and logs nothing here. A null line is read as empty text
  // and ends here too.
  if (f.keyword.length() == 0) return nullptr;
  // From here the calls must follow the column order, as each starts where the one before stopped.
  // The fifth column is read into a scrap string only to step over it.
  p = readTabField(p, &f.number);
  p = readTabField(p, &f.label);
  p = readTabField(p, &f.table);
  p = readTabField(p, &ignored);
  p = readTabField(p, &f.low);
  p = readTabField(p, &f.high);
  p = readTabField(p, &f.base);
  p = readTabField(p, &f.offset1);
  readTabField(p, &f.offset2);
  return mdefListItem::appendFromFields(setName, f, tables, items, layout);
}

// Each argument is the address of a list slot holding a type pointer. Names are compared only when
// the numbers are equal, which gives types with the same number a settled order.
static int compareNoTypes(const void* a, const void* b) {
  const mdefVarNoType* x = *static_cast<mdefVarNoType* const*>(a);
  const mdefVarNoType* y = *static_cast<mdefVarNoType* const*>(b);
  int order = mdefCompareNumbers(x->number, y->number);
  return order ? order : mdefCompareTexts(x->name, y->name);
}

mdefVarNoParamSet::mdefVarNoParamSet() : name(""), labels("") {}

mdefVarNoParamSet::mdefVarNoParamSet(qoStr nameText) : name(nameText), labels("") {}

mdefVarNoParamSet::~mdefVarNoParamSet() {
  deleteAll();
}

bool mdefVarNoParamSet::assign(const mdefVarNoParamSet& other) {
  // Has to come before deleteAll, which would otherwise empty the source of the copy.
  if (&other == this) return true;
  deleteAll();
  name = other.name;
  labels = other.labels;
  // On failure the old types are gone and name and labels are already those of other; clone
  // deletes such a partial copy.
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

bool mdefVarNoParamSet::sort() {
  types.sort(compareNoTypes);
  return true;
}

bool mdefVarNoParamSet::deleteAll() {
  return ::deleteOwnedItems(types);
}

mdefVarNoType* mdefVarNoParamSet::insertAt(int index, mdefVarNoType* type) {
  return mdefListInsert(types, index, type, "mdefVarNoParamSet");
}

mdefVarNoType* mdefVarNoParamSet::append(mdefVarNoType* type) {
  return mdefListAppend(types, type, "mdefVarNoParamSet");
}

mdefVarNoType* mdefVarNoParamSet::get(int index) const {
  return mdefListGet(types, index);
}

// The number is the one read from the list line, not a position, so it may differ from the index
// that get takes.
mdefVarNoType* mdefVarNoParamSet::findByNumber(int number) const {
  return mdefListFindByNumber(types, &mdefVarNoType::number, number);
}

bool mdefVarNoParamSet::removeAt(int index) {
  return mdefListRemoveAt(types, index);
}

int mdefVarNoParamSet::indexOf(const mdefVarNoType* type) const {
  return mdefListIndexOf(types, type);
}

// Gaps are not filled: types numbered 1, 2 and 7 give 8. The types need not be sorted, as every
// number is looked at.
int mdefVarNoParamSet::nextNumber() const {
  if (types.count() == 0) return 0;
  int highest = types.get(0)->number;
  for (int i = 1; i < types.count(); ++i)
    if (types.get(i)->number > highest) highest = types.get(i)->number;
  // Unsigned addition avoids signed overflow when the highest number is the largest int.
  return (int)((unsigned)highest + 1u);
}

bool mdefVarNoParamSet::addDisplayName(qoStr displayName) {
  if (labels == displayName) return true;
  // The first name stands alone and later ones follow a slash, so "A" and then "B" give "A/B".
  labels = labels.length() ? strFormat("%s/%s", labels.text(), displayName.text()) : displayName;
  return true;
}

mdefVarNoType* mdefVarNoParamSet::appendListLine(const char* line, qoStr* itemFile) {
  qoStr numberText, file, typeName;
  *itemFile = "";
  if (!line || line[0] == '/') return nullptr;
  const char* p = readTabField(line, &numberText);
  // Catches empty lines, which the test for "/" lets through; itemFile is already empty by then.
  if (numberText.length() == 0) return nullptr;
  p = readTabField(p, &file);
  readTabField(p, &typeName);
  // The number comes from the line itself, so list files may leave gaps or use any order: a line
  // starting with 5 makes type 5 even in an empty set.
  mdefVarNoType* type = append(new (std::nothrow) mdefVarNoType(numberText.toInt(), typeName));
  // The file name is handed back only once the set holds the type, so a failed append leaves
  // itemFile empty.
  if (type) *itemFile = file;
  return type;
}
