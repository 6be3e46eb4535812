/*
 * Keeps a list of owned number and text pairs that can be filled from source lines.
 * appendSourceLine goes through appendNew to insertNew, which checks the index, makes the item and
 * puts it in; assign is the other way in and inserts clones directly. Positions and numbers are
 * separate keys: get and textAt take a position, findByNumber a number, and sortItems changes
 * positions only.
 */
#include "mdefTable.h"

#include <new>

#include "qoTextScan.h"
#include "qoTrace.h"

mdefTableItem::mdefTableItem() : number(0), text("") {}

mdefTableItem::mdefTableItem(int numberValue, qoStr textValue) : number(numberValue), text(textValue) {}

mdefTableItem::~mdefTableItem() {}

bool mdefTableItem::assign(const mdefTableItem& other) {
  number = other.number;
  text = other.text;
  return true;
}

mdefTableItem* mdefTableItem::clone() const {
  mdefTableItem* copy = new (std::nothrow) mdefTableItem();
  if (!copy) {
    traceLog("E:%s:%d\n", "mdefTableItem", 1);
    return nullptr;
  }
  copy->assign(*this);
  return copy;
}

mdefTable::mdefTable() : name("") {}

mdefTable::mdefTable(qoStr nameText) : name(nameText) {}

mdefTable::~mdefTable() {
  deleteAll();
}

bool mdefTable::deleteAll() {
  return ::deleteOwnedItems(items);
}

bool mdefTable::assign(const mdefTable& other) {
  // Without this test deleteAll would empty the source before it is copied.
  if (&other == this) return true;
  deleteAll();
  name = other.name;
  for (int i = 0; i < other.items.count(); ++i) {
    mdefTableItem* copy = other.items.get(i)->clone();
    if (!copy || !items.insert(items.count(), copy)) {
      // The list has not taken the copy, so it is freed here; deleting null does nothing.
      delete copy;
      traceLog("E:%s:%d\n", "mdefTable", 1);
      return false;
    }
  }
  return true;
}

// Numbers as signed values, then texts as unsigned bytes with a prefix
// first (qoStr's own order).
static int mdefTableCompareItems(const void* a, const void* b) {
  // The sort hands over addresses of list slots, which hold item pointers, hence the double
  // indirection.
  const mdefTableItem* x = *static_cast<mdefTableItem* const*>(a);
  const mdefTableItem* y = *static_cast<mdefTableItem* const*>(b);
  // Compared rather than subtracted, since the difference of two distant ints could overflow.
  if (x->number != y->number) return x->number < y->number ? -1 : 1;
  if (x->text < y->text) return -1;
  if (y->text < x->text) return 1;
  return 0;
}

bool mdefTable::sortItems() {
  items.sort(mdefTableCompareItems);
  return true;
}

mdefTableItem* mdefTable::appendNew(int number, qoStr text) {
  return insertNew(items.count(), number, text);
}

mdefTableItem* mdefTable::insertNew(int index, int number, qoStr text) {
  if (index < 0 || index > items.count()) {
    traceLog("E:%s:%d\n", "mdefTable", 2);
    return nullptr;
  }
  mdefTableItem* item = new (std::nothrow) mdefTableItem(number, text);
  if (!item || !items.insert(index, item)) {
    delete item;
    traceLog("E:%s:%d\n", "mdefTable", 3);
    return nullptr;
  }
  return item;
}

mdefTableItem* mdefTable::get(int index) const {
  if (index < 0 || index >= items.count()) return nullptr;
  return items.get(index);
}

// With duplicate numbers the lowest position wins, which after sortItems is the item with the
// smallest text.
mdefTableItem* mdefTable::findByNumber(int number) const {
  for (int i = 0; i < items.count(); ++i)
    if (items.get(i)->number == number) return items.get(i);
  return nullptr;
}

bool mdefTable::removeAt(int index) {
  mdefTableItem* item = get(index);
  if (!item) return false;
  // The item leaves the list before it is deleted, so no slot points at freed memory.
  items.removeAt(index);
  delete item;
  return true;
}

int mdefTable::indexOf(const mdefTableItem* item) const {
  for (int i = 0; i < items.count(); ++i)
    if (items.get(i) == item) return i;
  return -1;
}

// Numbers 3, 7 and 5 give 8, and an empty table gives 0.
int mdefTable::nextNumber() const {
  // From -1, so a table of negative values only answers 0; a largest
  // value of INT_MAX wraps as a 32-bit sum would, without overflowing.
  int largest = -1;
  for (int i = 0; i < items.count(); ++i)
    if (items.get(i)->number > largest) largest = items.get(i)->number;
  return (int)((unsigned)largest + 1u);
}

qoStr mdefTable::textAt(int index) const {
  mdefTableItem* item = get(index);
  return item ? item->text : qoStr("");
}

mdefTableItem* mdefTable::appendSourceLine(const char* line) {
  qoStr value;
  qoStr text;
  const char* pos = readTabField(line ? line : "", &value);
  readTabField(pos, &text);
  // A row "64", "Center" gives number 64 with text "Center"; a line starting with "//" is not
  // skipped.
  return appendNew(value.toInt(), text);
}
