#include "waveOwnedList.h"

#include <algorithm>
#include <new>
#include <vector>

#include "qoTrace.h"
#include "waveNameTarget.h"
#include "waveOpContext.h"
#include "waveSample.h"
#include "waveSampleSet.h"

template <class T>
waveOwnedList<T>::waveOwnedList(char prefix) : prefix(prefix) {}

// The derived lists empty themselves through a context in their own
// destructors, where handOver still reaches them; whatever is left here
// would otherwise leak.
template <class T>
waveOwnedList<T>::~waveOwnedList() {
  ::deleteOwnedItems(items);
}

template <class T>
int waveOwnedList<T>::count() const {
  return items.count();
}

template <class T>
bool waveOwnedList<T>::clear(waveOpContext& ctx) {
  const int n = items.count();
  for (int i = 0; i < n; ++i) handOver(ctx, items.get(i));
  return items.clear();
}

template <class T>
T* waveOwnedList<T>::insertAt(int index, T* item) {
  if (!item) return nullptr;
  const int before = items.count();
  if (index < 0 || index > before || !items.insert(index, item) || items.count() != before + 1) {
    // The caller handed the element over; keeping nothing must not leak it.
    traceLog("E:%s:%d\n", "waveOwnedList", __LINE__);
    delete item;
    return nullptr;
  }
  return item;
}

template <class T>
T* waveOwnedList<T>::append(T* item) {
  return insertAt(items.count(), item);
}

template <class T>
T* waveOwnedList<T>::at(int index) const {
  if (index < 0 || index >= items.count()) return nullptr;
  return items.get(index);
}

template <class T>
bool waveOwnedList<T>::detach(T* item) {
  return takeAt(indexOf(item)) != nullptr;
}

template <class T>
T* waveOwnedList<T>::takeAt(int index) {
  if (index < 0 || index >= items.count()) return nullptr;
  return items.removeAt(index);
}

template <class T>
int waveOwnedList<T>::indexOf(const T* item) const {
  if (!item) return -1;
  for (int i = 0; i < items.count(); ++i) {
    if (items.get(i) == item) return i;
  }
  return -1;
}

template <class T>
bool waveOwnedList<T>::deleteAt(int index) {
  T* item = takeAt(index);
  if (!item) return false;
  delete item;
  return true;
}

template <class T>
bool waveOwnedList<T>::deleteItem(T* item) {
  return deleteAt(indexOf(item));
}

// The number of a name made of the prefix and decimal digits only; -1 for
// any other name. Very long numbers are held at a value no list reaches.
static int32_t waveOwnedListNumber(const qoStr& name, char prefix) {
  const int n = name.length();
  const char* text = name.text();
  if (n < 2 || !text || text[0] != prefix) return -1;
  int64_t k = 0;
  for (int i = 1; i < n; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    if (k < 1000000000) k = k * 10 + (text[i] - '0');
  }
  return static_cast<int32_t>(k);
}

template <class T>
bool waveOwnedList<T>::uniqueName(qoStr& name) const {
  // The names' numbers in ascending order. Sorting the names as bytes
  // would put "M100" before "M11" and hand out a name already taken once
  // a list passes 99 elements; for two-digit names both orders agree.
  std::vector<int32_t> numbers;
  try {
    for (int i = 0; i < items.count(); ++i) {
      const int32_t k = waveOwnedListNumber(items.get(i)->name, prefix);
      if (k >= 0) numbers.push_back(k);
    }
  } catch (const std::bad_alloc&) {
    // Without the numbers no free one can be found: past every element is.
    traceLog("E:%s:%d\n", "waveOwnedList", __LINE__);
    numbers.clear();
  }
  std::sort(numbers.begin(), numbers.end());
  int32_t next = 1;
  for (int32_t k : numbers) {
    if (k > next) break;
    ++next;
  }
  name = strFormat("%c%02d", prefix, static_cast<int>(next));
  return true;
}

template <class T>
qoStr waveOwnedList<T>::displayText(const T& item) const {
  return item.name;
}

template <class T>
bool waveOwnedList<T>::listNamesWhole(waveNameTarget& target) const {
  if (!target.clearNames() || !target.addName(0, "波形全体")) return false;
  for (int i = 0; i < items.count(); ++i) {
    if (!target.addName(i + 1, items.get(i)->name)) return false;
  }
  return true;
}

template <class T>
bool waveOwnedList<T>::listNamesOff(waveNameTarget& target) const {
  if (!target.clearNames() || !target.addName(0, "OFF")) return false;
  for (int i = 0; i < items.count(); ++i) {
    if (!target.addName(i + 1, displayText(*items.get(i)))) return false;
  }
  return true;
}

template <class T>
bool waveOwnedList<T>::sortWith(bool (*less)(const T* a, const T* b)) {
  const int n = items.count();
  if (n < 2) return true;
  std::vector<T*> order;
  try {
    order.reserve(n);
  } catch (const std::bad_alloc&) {
    traceLog("E:%s:%d\n", "waveOwnedList", __LINE__);
    return false;
  }
  for (int i = 0; i < n; ++i) order.push_back(items.get(i));
  std::stable_sort(order.begin(), order.end(), less);
  for (int i = 0; i < n; ++i) *items.at(i) = order[i];
  return true;
}

template <class T>
static bool waveOwnedListNameLess(const T* a, const T* b) {
  return a->name < b->name;
}

template <class T>
bool waveOwnedList<T>::sortByName() {
  return sortWith(&waveOwnedListNameLess<T>);
}

template <class T>
bool waveOwnedList<T>::handOverWhere(waveOpContext& ctx,
                                     bool (*gone)(T& item, int32_t a, int32_t b), int32_t a,
                                     int32_t b, bool fromLast) {
  if (fromLast) {
    for (int i = items.count() - 1; i >= 0; --i) {
      if (gone(*items.get(i), a, b)) handOver(ctx, items.removeAt(i));
    }
    return true;
  }
  int i = 0;
  while (i < items.count()) {
    if (gone(*items.get(i), a, b)) {
      handOver(ctx, items.removeAt(i));
    } else {
      ++i;
    }
  }
  return true;
}

template class waveOwnedList<waveSample>;
template class waveOwnedList<waveSampleSet>;
