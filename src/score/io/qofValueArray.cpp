/*
 * Gives an integer array bounds-checked access and two texts to be found by, and keeps such arrays
 * in a list that owns them. The list's add builds a one-number array and hands back a pointer that
 * stays valid until clear or the destructor deletes it.
 */
#include "qofValueArray.h"

#include <new>

#include "qoTrace.h"

qofValueArray::qofValueArray() {}

qofValueArray::~qofValueArray() {}

bool qofValueArray::setValue(int index, int v) {
  if (!values || index < 0 || index >= count) return false;
  values[index] = v;
  return true;
}

bool qofValueArray::setValues(const int* source, int n) {
  if (!allocValues(n)) return false;
  // The loop runs to the count allocValues left, so an n of 0 or less never touches source.
  for (int i = 0; i < count; ++i) values[i] = source[i];
  return true;
}

int qofValueArray::value(int index) const {
  if (!values || index < 0 || index >= count) return 0;
  return values[index];
}

bool qofValueArray::splitValue(int index, int* high, int* low) const {
  // 300 splits into 2 and 44, -300 into -2 and -44; an index outside the array gives 0 and 0.
  int v = value(index);
  *high = v / 128;
  *low = v % 128;
  return true;
}

qofValueArrayList::qofValueArrayList() {}

qofValueArrayList::~qofValueArrayList() {
  clear();
}

bool qofValueArrayList::clear() {
  for (int i = 0; i < arrays.count(); ++i) delete arrays.get(i);
  arrays.clear();
  return true;
}

qofValueArray* qofValueArrayList::add(qoStr first, qoStr second, int number) {
  qofValueArray* a = new (std::nothrow) qofValueArray();
  if (!a || !a->setValues(&number, 1)) {
    delete a;
    traceLog("E:%s:%d\n", "qofValueArrayList", 1);
    return nullptr;
  }
  a->firstText = first;
  a->secondText = second;
  int before = arrays.count();
  // A count that has not grown by one means the list did not take the array, so it is still ours
  // to delete.
  if (arrays.append(a).count() != before + 1) {
    delete a;
    traceLog("E:%s:%d\n", "qofValueArrayList", 2);
    return nullptr;
  }
  return a;
}

qofValueArray* qofValueArrayList::find(qoStr first, qoStr second) const {
  for (int i = 0; i < arrays.count(); ++i) {
    qofValueArray* a = arrays.get(i);
    if (a->firstText == first && a->secondText == second) return a;
  }
  return nullptr;
}
