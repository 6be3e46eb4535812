/*
 * Keeps the identifiers as one array split by taken, so that handing out and rewinding only move
 * that border, while giving one back searches the array and swaps two places.
 */
#include "qoIdPool.h"

#include <climits>
#include <new>

qoIdPool::qoIdPool(int count, int first) : identifiers(nullptr), taken(0), total(0) {
  fill(count, first);
}

qoIdPool::~qoIdPool() {
  qoIdPool::clear();
}

bool qoIdPool::clear() {
  if (!identifiers) return false;
  taken = 0;
  delete[] identifiers;
  identifiers = nullptr;
  total = 0;
  return true;
}

bool qoIdPool::fill(int count, int first) {
  clear();
  // Summed in 64 bits, since the last identifier could overflow an int before the comparison.
  if (count < 0 || (long long)first + count - 1 > INT_MAX) return false;
  if (count == 0) return true;
  identifiers = new (std::nothrow) int[count];
  if (!identifiers) return false;
  for (int i = 0; i < count; ++i) identifiers[i] = first + i;
  total = count;
  return true;
}

int* qoIdPool::at(int index) {
  if (index < 0 || index >= total) return nullptr;
  return identifiers + index;
}

int qoIdPool::indexOf(int id) const {
  for (int i = 0; i < total; ++i) {
    if (identifiers[i] == id) return i;
  }
  return -1;
}

bool qoIdPool::reserved() {
  return true;
}

// Earlier releases have reordered the array: from 5, 6, 7, taking all three and releasing 5 leaves
// 7, 6, 5, and after a rewind 7 comes first.
bool qoIdPool::rewind() {
  taken = 0;
  return true;
}

int qoIdPool::take() {
  if (taken >= total) return -1;
  return identifiers[taken++];
}

bool qoIdPool::release(int id) {
  if (taken == 0) return false;
  int index = indexOf(id);
  if (index < 0) return false;
  int last = taken - 1;
  identifiers[index] = identifiers[last];
  identifiers[last] = id;
  --taken;
  return true;
}
