#include "qoStrTable.h"

#include <new>

qoStrTable::qoStrTable() : values(nullptr), count(0) {}

qoStrTable::~qoStrTable() { clear(); }

bool qoStrTable::clear() {
  delete[] values;
  values = nullptr;
  count = 0;
  return true;
}

bool qoStrTable::setCount(int n) {
  clear();
  // A negative count would ask new[] for a huge block: the table stays empty.
  if (n <= 0) return true;
  values = new (std::nothrow) qoStr[n];
  if (values) count = n;
  return true;
}

bool qoStrTable::set(int index, qoStr value) {
  if (index < 0 || index >= count) return false;
  values[index] = value;
  return true;
}

qoStr qoStrTable::get(int index) const {
  if (index >= 0 && index < count) return values[index];
  qoStr empty;
  empty = "";
  return empty;
}

qoStr qoStrTable::join() const {
  qoStr joined;
  joined = "";
  for (int i = 1; i < count; ++i) {
    if (values[i].length() == 0) continue;
    // Appended piece by piece: a formatted text is limited in length.
    joined += qoStr(i);
    joined += ".";
    joined += values[i];
    joined += ";";
  }
  return joined;
}
