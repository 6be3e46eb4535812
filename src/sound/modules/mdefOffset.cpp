/*
 * Holds a series of numbered data texts and can fill it by counting: generate starts at the value
 * of base and adds step for each number from first to last. The items are separate objects owned
 * through the pointer list; insertNew makes them, assign adds clones, and removeAt and deleteAll
 * delete them. A change to the range, base or step leaves the items as they are until generate
 * runs.
 */
#include "mdefOffset.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "qoTextScan.h"
#include "qoTrace.h"
#include "qoValueText.h"

mdefOffsetItem::mdefOffsetItem() : number(0) {}

mdefOffsetItem::mdefOffsetItem(int numberValue, qoStr dataText) : number(numberValue), data(dataText) {}

mdefOffsetItem::~mdefOffsetItem() {}

bool mdefOffsetItem::assign(const mdefOffsetItem& other) {
  number = other.number;
  data = other.data;
  return true;
}

mdefOffsetItem* mdefOffsetItem::clone() const {
  mdefOffsetItem* copy = new (std::nothrow) mdefOffsetItem();
  if (!copy) {
    traceLog("E:%s:%d\n", "mdefOffsetItem", 26);
    return nullptr;
  }
  copy->assign(*this);
  return copy;
}

mdefOffset::mdefOffset() : first(0), last(0) {}

mdefOffset::~mdefOffset() {
  deleteAll();
}

bool mdefOffset::reset() {
  deleteAll();
  name = "";
  first = 0;
  last = 0;
  base = "";
  step = "";
  return true;
}

bool mdefOffset::deleteAll() {
  return ::deleteOwnedItems(items);
}

// other must be a different object, since the items here are deleted before any are copied. After
// a failure the fields and the clones made so far remain, so the caller has to drop or reset the
// series, as readOffsetTables does.
bool mdefOffset::assign(const mdefOffset& other) {
  deleteAll();
  name = other.name;
  first = other.first;
  last = other.last;
  base = other.base;
  step = other.step;
  for (int i = 0; i < other.items.count(); ++i) {
    mdefOffsetItem* copy = other.items.get(i)->clone();
    if (!copy || !items.insert(items.count(), copy)) {
      delete copy;
      traceLog("E:%s:%d\n", "mdefOffset", 64);
      return false;
    }
  }
  return true;
}

int mdefOffset::generate() {
  deleteAll();
  // The old items are already gone, so a refusal leaves the series empty. A bad range together
  // with a zero step answers 3, as the range is tested first. A first above last passes, makes no
  // items and answers 0.
  if (first < 0 || last > 127) return 3;
  const int64_t stepValue = dataTextToNumber(step);
  if (stepValue == 0) return 2;
  int bytes = wordCount(base.text());
  if (bytes > 4) bytes = 4;
  // Up to 127 steps onto a four-byte base pass 32 bits: the sum is kept in
  // 64 bits and only the low 7 bits of each written byte count, so a carry
  // out of the first byte is lost as the data bytes require.
  const uint64_t mask = bytes > 0 ? (uint64_t(1) << (7 * bytes)) - 1 : 0;
  // With two words in base the mask is 16383, so a value of 16380 and a step of 2 give 16380,
  // 16382 and then 0. At most 28 bits remain, so the cast to int loses nothing.
  int64_t value = dataTextToNumber(base);
  for (int i = first; i <= last; ++i) {
    if (!appendNew(i, numberToDataText((int)(uint64_t(value) & mask), bytes))) {
      traceLog("E:%s:%d\n", "mdefOffset", 85);
      return 0;
    }
    value += stepValue;
  }
  return 0;
}

static int compareItems(const void* a, const void* b) {
  const mdefOffsetItem* x = *static_cast<mdefOffsetItem* const*>(a);
  const mdefOffsetItem* y = *static_cast<mdefOffsetItem* const*>(b);
  if (x->number != y->number) return x->number < y->number ? -1 : 1;
  const int xLength = x->data.length();
  const int yLength = y->data.length();
  const int common = xLength < yLength ? xLength : yLength;
  // Only the common length is compared, which keeps memcmp inside both texts. On a tie the shorter
  // one comes first: "10" before "10 00".
  const int order = std::memcmp(x->data.text(), y->data.text(), (size_t)common);
  if (order != 0) return order;
  return xLength == yLength ? 0 : (xLength < yLength ? -1 : 1);
}

bool mdefOffset::sortItems() {
  items.sort(compareItems);
  return true;
}

mdefOffsetItem* mdefOffset::appendNew(int number, qoStr data) {
  return insertNew(items.count(), number, data);
}

mdefOffsetItem* mdefOffset::insertNew(int index, int number, qoStr data) {
  if (index < 0 || index > items.count()) {
    traceLog("E:%s:%d\n", "mdefOffset", 116);
    return nullptr;
  }
  mdefOffsetItem* item = new (std::nothrow) mdefOffsetItem(number, data);
  if (!item || !items.insert(index, item)) {
    delete item;
    traceLog("E:%s:%d\n", "mdefOffset", 122);
    return nullptr;
  }
  return item;
}

mdefOffsetItem* mdefOffset::get(int index) const {
  return index >= 0 && index < items.count() ? items.get(index) : nullptr;
}

bool mdefOffset::removeAt(int index) {
  mdefOffsetItem* item = get(index);
  if (!item) return false;
  items.removeAt(index);
  delete item;
  return true;
}

int mdefOffset::indexOf(const mdefOffsetItem* item) const {
  for (int i = 0; i < items.count(); ++i)
    if (items.get(i) == item) return i;
  return -1;
}

int mdefOffset::nextNumber() const {
  if (items.count() == 0) return 0;
  // Items need not be sorted, so all are looked at: 3, 7 and 5 give 8, and gaps are not filled.
  int largest = items.get(0)->number;
  for (int i = 1; i < items.count(); ++i)
    if (items.get(i)->number > largest) largest = items.get(i)->number;
  return largest + 1;
}
