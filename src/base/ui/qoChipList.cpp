/*
 * Keeps a list of owned rectangles and finds the one under a point. Both ways of adding put the
 * new chip at the end and free it if that fails, so the list never shares a half-added chip with
 * the caller.
 */
#include "qoChipList.h"

#include <new>

#include "qoArea.h"
#include "qoTrace.h"

qoChipList::qoChipList() {}

qoChipList::~qoChipList() { ::deleteOwnedItems(chips); }

bool qoChipList::clear() { return ::deleteOwnedItems(chips); }

qoArea* qoChipList::addArea(int x, int y, int w, int h, qoArea* area) {
  if (!area) return nullptr;
  area->position.set(x, y);
  area->size.set(w, h);
  if (!chips.insert(chips.count(), area)) {
    // The caller handed the area over: nobody else frees it.
    delete area;
    return nullptr;
  }
  return area;
}

qoArea* qoChipList::addChip(int id, int x, int y, int w, int h) {
  qoArea* chip = new (std::nothrow) qoArea();
  if (!chip || !chips.insert(chips.count(), chip)) {
    // When only the append failed, the chip exists but belongs to nobody; after a failed
    // allocation this deletes null, which does nothing.
    delete chip;
    traceLog("E:%s:%d\n", "qoChipList", 67);
    return nullptr;
  }
  chip->id = id;
  chip->position.set(x, y);
  chip->size.set(w, h);
  return chip;
}

int qoChipList::indexAt(int x, int y) {
  // Runs backwards so that the chip appended last wins where two overlap.
  for (int i = chips.count() - 1; i >= 0; --i) {
    qoArea* chip = chips.get(i);
    if (chip && chip->hitTest(x, y)) return i;
  }
  return -1;
}

qoArea* qoChipList::chipAt(int x, int y) {
  int index = indexAt(x, y);
  return index < 0 ? nullptr : chips.get(index);
}

qoArea* qoChipList::chipByIndex(int index) {
  if (index < 0 || index >= chips.count()) return nullptr;
  return chips.get(index);
}
