/*
 * Stores each integer value as a qoStr beside its label; selecting and reading back use the
 * inherited integer accessors.
 */
#include "qoToolChoice.h"

qoToolChoice::qoToolChoice() {}

qoToolChoice::~qoToolChoice() {}

bool qoToolChoice::clear() {
  clearChoices();
  selection = -1;
  return true;
}

bool qoToolChoice::addEntry(qoStr label, int value) {
  return choices.add(label, qoStr(value), 0) != nullptr;
}

bool qoToolChoice::selectValue(int value) { return setIntValue(value); }

int qoToolChoice::selectedValue() { return intValue(); }
