/*
 * Keeps the port choices in insertion order and owns them: a choice is deleted on removal, on
 * clearing, or at once when it cannot be inserted. Appending and copying both run through
 * insertAt, so a refused choice is freed and logged in one place. Lookups are linear and answer
 * the first match.
 */
#include "muiNameIdList.h"

#include "muiPortChoice.h"
#include "qoTrace.h"

muiNameIdList::muiNameIdList() {}

muiNameIdList::~muiNameIdList() {
  deleteAll();
}

bool muiNameIdList::deleteAll() {
  for (int i = 0; i < choices.count(); ++i) delete choices.get(i);
  choices.clear();
  return true;
}

bool muiNameIdList::copyFrom(const muiNameIdList& other) {
  // Copying a list onto itself must stop here, since deleteAll would destroy the source before it
  // is read.
  if (&other == this) return true;
  deleteAll();
  bool whole = true;
  for (int i = 0; i < other.choices.count(); ++i) {
    const muiPortChoice* choice = other.choices.get(i);
    // A failed clone goes on as null, which insertAt refuses and logs. The loop continues, so a
    // false result can leave a shorter list.
    if (!append(choice ? choice->clone() : nullptr)) whole = false;
  }
  return whole;
}

bool muiNameIdList::append(muiPortChoice* choice) {
  return insertAt(choices.count(), choice) != nullptr;
}

muiPortChoice* muiNameIdList::insertAt(int index, muiPortChoice* choice) {
  // The list itself checks no index.
  if (index < 0) index = 0;
  // The count itself is a valid place: with 3 choices, index 3 appends and index 7 becomes 3.
  if (index > choices.count()) index = choices.count();
  if (!choice || !choices.insert(index, choice)) {
    delete choice;
    traceLog("E:%s:%d\n", "muiNameIdList", 1);
    return nullptr;
  }
  return choice;
}

bool muiNameIdList::removeAt(int index) {
  if (index < 0 || index >= choices.count()) return false;
  delete choices.removeAt(index);
  return true;
}

int muiNameIdList::indexOf(const muiPortChoice* choice) const {
  for (int i = 0; i < choices.count(); ++i)
    if (choices.get(i) == choice) return i;
  return -1;
}

muiPortChoice* muiNameIdList::at(int index) const {
  if (index < 0 || index >= choices.count()) return nullptr;
  return choices.get(index);
}

int muiNameIdList::count() const {
  return choices.count();
}

int muiNameIdList::findByNameAndPort(qoStr name, int portIndex) const {
  for (int i = 0; i < choices.count(); ++i) {
    const muiPortChoice* choice = choices.get(i);
    if (choice->name == name && choice->portIndex == portIndex) return i;
  }
  return -1;
}
