/*
 * Holds one trial placement and asks the item itself where it would stand there. The stored tick
 * and row stay unchanged; the placed values are worked out afresh on each call, with partIndex
 * turning the shown position into the score's index.
 */
#include "qocPasteItem.h"

#include <new>

#include "qoTrace.h"
#include "qocItem.h"
#include "qocScore.h"

qocPasteItem::qocPasteItem()
    : conductor(0),
      partPosition(0),
      bar(0),
      tick(0),
      row(0),
      extent(0),
      rowSpan(0),
      item(nullptr),
      source(nullptr) {}

qocPasteItem::~qocPasteItem() {}

qocPasteItem* qocPasteItem::clone() const {
  qocPasteItem* copy = new (std::nothrow) qocPasteItem();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocPasteItem", 25);
    return nullptr;
  }
  copy->conductor = conductor;
  copy->partPosition = partPosition;
  copy->bar = bar;
  copy->tick = tick;
  copy->row = row;
  copy->extent = extent;
  copy->rowSpan = rowSpan;
  copy->item = item;
  copy->source = source;
  return copy;
}

int qocPasteItem::placedX() const {
  return item ? item->adjustX(tick, row, partIndex(), bar) : tick;
}

int qocPasteItem::placedRow() const {
  return item ? item->adjustY(tick, row, partIndex(), bar) : row;
}

int qocPasteItem::placedEndRow() const {
  // Without an item this is the start row; rowSpan is not added.
  return item ? item->adjustY2(tick, row, partIndex(), bar) : row;
}

int qocPasteItem::partIndex() const {
  if (conductor) return 0;
  qocScore* score = qocScore::instance();
  // With three shown parts, positions 0 to 2 pass and 3 gives -1, which the placed methods hand on
  // to the item.
  if (!score || partPosition < 0 || partPosition >= score->shownParts.count()) return -1;
  return score->partIndex(score->shownParts.get(partPosition));
}
