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

bool muiNameIdList::append(muiPortChoice* choice) {
  if (!choice || !choices.insert(choices.count(), choice)) {
    delete choice;
    traceLog("E:%s:%d\n", "muiNameIdList", 1);
    return false;
  }
  return true;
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
