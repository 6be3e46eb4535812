/*
 * Holds the integer values of a parameter item together with their default, kind and export flag.
 * Construction parses the item's initial text, takes kind and count from its value type, and fills
 * the allocated values with the default. Later access by index is range-checked, and the offset
 * methods shift between a caller's number and the stored one. The item is borrowed, not copied.
 */
#include "midiParamValues.h"

#include <cstring>
#include <new>

#include "mdefParam.h"
#include "midiValueText.h"
#include "qoTrace.h"

midiParamValues::midiParamValues() : item(nullptr), countKind(0), initial(0), optional(0), exported(1) {}

midiParamValues::midiParamValues(const mdefParam* source)
    : item(source), countKind(0), initial(0), optional(0), exported(1) {
  if (!item) return;
  initial = parseValueText(item->initial);
  optional = item->variable ? 1 : 0;
  if (optional) exported = 0;
  int n = 0;
  countKind = textFormatOf(item->valueType, &n);
  // A count of 0 or below leaves no values.
  if (allocValues(n)) setAll(initial);
}

midiParamValues::~midiParamValues() {}

bool midiParamValues::release() {
  countKind = 0;
  return clearValues();
}

bool midiParamValues::copyFrom(const midiParamValues& other) {
  if (&other == this) return true;
  // The plain fields are taken before the allocation, so after a failure this object already
  // carries the other's item, default, flags and kind.
  item = other.item;
  initial = other.initial;
  optional = other.optional;
  exported = other.exported;
  countKind = other.countKind;
  if (!allocValues(other.count)) return false;
  if (count > 0) std::memcpy(values, other.values, sizeof(int) * (size_t)count);
  return true;
}

midiParamValues* midiParamValues::clone() const {
  midiParamValues* copy = new (std::nothrow) midiParamValues();
  // A copy whose values could not be had is deleted too, so the caller gets a complete clone or
  // none.
  if (!copy || !copy->copyFrom(*this)) {
    delete copy;
    traceLog("E:%s:%d\n", "midiParamValues", 1);
    return nullptr;
  }
  return copy;
}

qoStr midiParamValues::label() const {
  return item ? item->label : qoStr("");
}

qoStr midiParamValues::name() const {
  return item ? item->name : qoStr("");
}

int midiParamValues::defaultValue() const {
  return initial;
}

bool midiParamValues::setExport(bool flag) {
  exported = flag ? 1 : 0;
  return true;
}

bool midiParamValues::isExport() const {
  return exported != 0;
}

bool midiParamValues::resetToDefault() {
  if (!values) return false;
  return setAll(initial);
}

bool midiParamValues::setAll(int value) {
  for (int i = 0; i < count; ++i) values[i] = value;
  return true;
}

bool midiParamValues::set(int index, int value) {
  if (index < 0 || index >= count) return false;
  values[index] = value;
  return true;
}

int midiParamValues::get(int index) const {
  if (index < 0 || index >= count) return 0;
  return values[index];
}

bool midiParamValues::setAllOffset(int value, int offset) {
  return setAll(value + offset);
}

bool midiParamValues::setOffset(int index, int value, int offset) {
  return set(index, value + offset);
}

// Undoes setOffset: value 5 with offset 1 is stored as 6 and read back as 5. An index outside
// gives plain 0, without the offset taken off.
int midiParamValues::getOffset(int index, int offset) const {
  if (index < 0 || index >= count) return 0;
  return values[index] - offset;
}
