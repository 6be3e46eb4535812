/*
 * Keeps the pads in order and deletes them, but only points to drums through them. A pad is owned
 * once insert returns true; when it returns false the caller keeps it.
 */
#include "qocDrumPadList.h"

#include "qoTrace.h"
#include "qocDrumPad.h"

qocDrumPadList::qocDrumPadList() {}

qocDrumPadList::~qocDrumPadList() {
  deleteAll();
}

bool qocDrumPadList::deleteAll() {
  return ::deleteOwnedItems(pads);
}

bool qocDrumPadList::append(qocDrumPad* pad) {
  return insert(pads.count(), pad);
}

bool qocDrumPadList::insert(int index, qocDrumPad* pad) {
  if (!pad || index < 0 || index > pads.count()) return false;
  if (!pads.insert(index, pad)) {
    traceLog("E:%s:%d\n", "qocDrumPadList", 1);
    return false;
  }
  return true;
}

qocDrumPad* qocDrumPadList::at(int index) const {
  if (index < 0 || index >= pads.count()) return nullptr;
  return pads.get(index);
}

bool qocDrumPadList::remove(int index) {
  qocDrumPad* pad = at(index);
  if (!pad) return false;
  pads.removeAt(index);
  delete pad;
  return true;
}

int qocDrumPadList::indexOf(const qocDrumPad* pad) const {
  for (int i = 0; i < pads.count(); ++i) {
    if (pads.get(i) == pad) return i;
  }
  return -1;
}

bool qocDrumPadList::unlinkDrum(const qocDrumDef* def) {
  for (int i = 0; i < pads.count(); ++i) {
    // The loop goes on after a match because several pads may show the same drum. Only addresses
    // are compared, so def itself is not read.
    if (pads.get(i)->drum == def) pads.get(i)->drum = nullptr;
  }
  return true;
}
