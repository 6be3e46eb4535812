#include "qocLayoutItemSorter.h"

#include "qocItem.h"

qocLayoutItemSorter::qocLayoutItemSorter()
    : part(nullptr),
      previousBarNumber(-1),
      currentPosition(0),
      attackPosition(0),
      barStarted(false),
      clef(nullptr),
      partKey(nullptr),
      arpeggio(nullptr),
      tremolo(nullptr),
      multiRest(nullptr) {}

qocLayoutItemSorter::~qocLayoutItemSorter() {}

bool qocLayoutItemSorter::takesNoteKey(const qocItem* item) const {
  if (!item || item->typeCode != 59 || item->startPos != currentPosition) return false;
  return noteAtRow(item->startRow) != nullptr;
}

bool qocLayoutItemSorter::takesStrayNoteKey(const qocItem* item) const {
  if (!item || item->typeCode != 59 || item->startPos != currentPosition) return false;
  return noteAtRow(item->startRow) == nullptr;
}

qocItem* qocLayoutItemSorter::noteAtRow(int row) const {
  for (int i = 0; i < notes.count(); ++i) {
    qocItem* note = notes.get(i);
    if (note && note->startRow == row) return note;
  }
  return nullptr;
}
