/*
 * Keeps label and value pairs in owned entries, each with its own selected flag, and turns one
 * text into the other by a search from the front. Copying is deep: a list's assign empties the
 * target and takes a clone of each entry. The selection lives only in the flags, so selectedIndex
 * has to search for it.
 */
#include "qoChoiceList.h"

qoChoice::qoChoice() : selected(0) {}

qoChoice::~qoChoice() {}

qoChoice* qoChoice::clone() const {
  qoChoice* copy = new qoChoice();
  copy->assign(*this);
  return copy;
}

bool qoChoice::assign(const qoChoice& other) {
  value = other.value;
  label = other.label;
  selected = other.selected;
  return true;
}

qoChoiceList::qoChoiceList() {}

qoChoiceList::~qoChoiceList() { clear(); }

bool qoChoiceList::clear() {
  ::deleteOwnedItems(entries);
  title = qoStr("");
  return true;
}

qoChoiceList* qoChoiceList::clone() const {
  qoChoiceList* copy = new qoChoiceList();
  copy->assign(*this);
  return copy;
}

bool qoChoiceList::assign(const qoChoiceList& other) {
  // Without this test clear() would delete the very entries that are about to be copied.
  if (&other == this) return true;
  clear();
  for (int i = 0; i < other.entries.count(); ++i) entries.append(other.entries.get(i)->clone());
  title = other.title;
  return true;
}

qoChoice* qoChoiceList::add(qoStr label, qoStr value, uint8_t selected) {
  qoChoice* entry = new qoChoice();
  entry->label = label;
  entry->value = value;
  entry->selected = selected;
  entries.append(entry);
  return entry;
}

qoStr qoChoiceList::valueAt(int i) const {
  if (i < 0 || i >= entries.count()) return qoStr("");
  return entries.get(i)->value;
}

qoStr qoChoiceList::labelAt(int i) const {
  if (i < 0 || i >= entries.count()) return qoStr("");
  return entries.get(i)->label;
}

bool qoChoiceList::selectByValue(qoStr value) {
  for (int i = 0; i < entries.count(); ++i) {
    qoChoice* entry = entries.get(i);
    // The flag is written for each entry, so a text that matches none leaves the list with no
    // selection; the method answers true either way.
    entry->selected = entry->value == value ? 1 : 0;
  }
  return true;
}

bool qoChoiceList::selectByLabel(qoStr label) {
  for (int i = 0; i < entries.count(); ++i) {
    qoChoice* entry = entries.get(i);
    entry->selected = entry->label == label ? 1 : 0;
  }
  return true;
}

int qoChoiceList::indexOfValue(int value) const {
  qoStr text(value);
  for (int i = 0; i < entries.count(); ++i) {
    if (entries.get(i)->value == text) return i;
  }
  return -1;
}

int qoChoiceList::selectedIndex() const {
  for (int i = 0; i < entries.count(); ++i) {
    // Several entries can be marked, through add or through equal values; the first one counts.
    if (entries.get(i)->selected) return i;
  }
  return -1;
}

qoStr qoChoiceList::valueForLabel(qoStr label) const {
  for (int i = 0; i < entries.count(); ++i) {
    // An empty answer can also come from a match whose own value is empty.
    if (entries.get(i)->label == label) return entries.get(i)->value;
  }
  return qoStr("");
}

qoStr qoChoiceList::labelForValue(int value) const {
  qoStr text(value);
  for (int i = 0; i < entries.count(); ++i) {
    if (entries.get(i)->value == text) return entries.get(i)->label;
  }
  return qoStr("");
}
