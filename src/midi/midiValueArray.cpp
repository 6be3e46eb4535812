/*
 * Owns a block of ints whose count is set only after the allocation succeeded, so a failed or
 * non-positive request leaves null and 0.
 */
#include "midiValueArray.h"

#include <new>

#include "qoTrace.h"

midiValueArray::midiValueArray() : values(nullptr), count(0) {}

midiValueArray::~midiValueArray() {
  clearValues();
}

bool midiValueArray::clearValues() {
  delete[] values;
  values = nullptr;
  count = 0;
  return true;
}

bool midiValueArray::allocValues(int n) {
  clearValues();
  if (n <= 0) return true;
  values = new (std::nothrow) int[n];
  if (!values) {
    traceLog("E:%s:%d\n", "midiValueArray", 1);
    return false;
  }
  count = n;
  return true;
}
