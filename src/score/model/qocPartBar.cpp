#include "qocPartBar.h"

#include <new>

#include "qoaSettings.h"
#include "qocItem.h"
#include "qocScorePosition.h"

// Item order: start position, then type code, then row.
static int compareItemOrder(const void* a, const void* b) {
  const qocItem* x = *static_cast<qocItem* const*>(a);
  const qocItem* y = *static_cast<qocItem* const*>(b);
  if (x->startPos != y->startPos) return x->startPos < y->startPos ? -1 : 1;
  if (x->typeCode != y->typeCode) return x->typeCode < y->typeCode ? -1 : 1;
  if (x->startRow != y->startRow) return x->startRow < y->startRow ? -1 : 1;
  return 0;
}

qocPartBar::qocPartBar()
    : hasMeter(0), partFlag(0), resolution(0), endOnset(0), sixteenthTicks(0), extraFlag(0) {}

bool qocPartBar::removeFromList(qoPtrList<qocItem*>& list, qocItem* item) {
  for (int i = list.count() - 1; i >= 0; --i) {
    if (list.get(i) == item) {
      list.removeAt(i);
      break;
    }
  }
  return true;
}

qocPartBar::~qocPartBar() {
  clear();
}

qocPartBar* qocPartBar::clone() const {
  qocPartBar* copy = new (std::nothrow) qocPartBar();
  if (!copy) return nullptr;
  copy->resolution = resolution;
  copy->endOnset = endOnset;
  copy->sixteenthTicks = sixteenthTicks;
  copy->partFlag = partFlag;
  copy->copyMeterFrom(*this);
  for (int i = 0; i < items.count(); ++i) {
    qocItem* item = items.get(i)->clone();
    if (item) copy->items.append(item);
  }
  // An entry that reaches from its start to an end elsewhere belongs to the
  // range it spans, not to one bar: it is not copied.
  for (int i = 0; i < lyrics.count(); ++i) {
    const qocScorePositionBase* entry = lyrics.get(i);
    if (entry->startBar != entry->endBar || entry->startTick != entry->endTick) continue;
    qocScorePositionBase* lyric = entry->clone();
    if (lyric) copy->lyrics.append(lyric);
  }
  return copy;
}

bool qocPartBar::clear() {
  ::deleteOwnedItems(items);
  ::deleteOwnedItems(lyrics);
  partFlag = 0;
  return clearMeter();
}

bool qocPartBar::collectStaffContext(qocPartBarAux& context, int position) const {
  qoaSettings* settings = qoaSettings::instance();
  if (!settings || !settings->noteNameInput) return false;
  context.copyFrom(startContext);
  for (int i = 0; i < items.count(); ++i) {
    qocItem* item = items.get(i);
    if (item->startPos > position) break;
    if (item->typeCode == 59)
      context.addAccidental(item);
    else
      context.takeItem(item);
  }
  return true;
}

bool qocPartBar::clearMeter() {
  ::deleteOwnedItems(meterCopies);
  hasMeter = 0;
  return true;
}

bool qocPartBar::copyMeterFrom(const qocPartBar& other) {
  ::deleteOwnedItems(meterCopies);
  for (int i = 0; i < other.meterCopies.count(); ++i) {
    qocItem* copy = other.meterCopies.get(i)->clone();
    if (copy) meterCopies.append(copy);
  }
  return true;
}

bool qocPartBar::rebuildMeter() {
  ::deleteOwnedItems(meterCopies);
  for (int i = 0; i < items.count(); ++i) {
    qocItem* item = items.get(i);
    if (item->typeCode != 6) continue;
    qocItem* copy = item->clone();
    if (copy) meterCopies.append(copy);
  }
  hasMeter = meterCopies.count() > 0 ? 1 : 0;
  return true;
}

int qocPartBar::meterLength() const {
  int sum = 0;
  for (int i = 0; i < meterCopies.count(); ++i) sum += meterCopies.get(i)->durationTicks(resolution);
  return sum;
}

bool qocPartBar::setLyricBar(int index) {
  for (int i = 0; i < lyrics.count(); ++i) {
    qocScorePositionBase* entry = lyrics.get(i);
    // Judged before the start moves, so a stale bar index is not taken for
    // a range.
    bool range = entry->startBar != entry->endBar || entry->startTick != entry->endTick;
    bool cursorMoved = entry->startBar != entry->cursorBar || entry->startTick != entry->cursorTick;
    entry->startBar = index;
    if (!range) {
      entry->endBar = index;
      entry->endTick = entry->startTick;
    }
    if (!cursorMoved) {
      entry->cursorBar = index;
      entry->cursorTick = entry->startTick;
    }
  }
  return true;
}

bool qocPartBar::shiftLyricBars(int delta) {
  for (int i = 0; i < lyrics.count(); ++i) {
    qocScorePositionBase* entry = lyrics.get(i);
    entry->startBar += delta;
    entry->endBar += delta;
    entry->cursorBar += delta;
  }
  return true;
}

bool qocPartBar::removeItem(qocItem* item) {
  for (int i = items.count() - 1; i >= 0; --i) {
    if (items.get(i) == item) {
      delete items.removeAt(i);
      break;
    }
  }
  return true;
}

bool qocPartBar::removeItemsAt(int position, int row) {
  for (int i = items.count() - 1; i >= 0; --i) {
    qocItem* item = items.get(i);
    if (item->startPos == position && item->startRow == row) delete items.removeAt(i);
  }
  return true;
}

bool qocPartBar::addItem(qocItem* item) {
  item->setOwnerBar(this);
  items.append(item);
  return true;
}

bool qocPartBar::addItemSorted(qocItem* item) {
  addItem(item);
  return sortItems();
}

bool qocPartBar::sortItems() {
  items.sort(compareItemOrder);
  return true;
}

qocItem* qocPartBar::findItemAt(int position, int row) const {
  for (int i = items.count() - 1; i >= 0; --i) {
    qocItem* item = items.get(i);
    if (item->startPos == position && item->startRow == row) return item;
  }
  return nullptr;
}

qocItem* qocPartBar::partKeyItem() const {
  for (int i = 0; i < items.count(); ++i) {
    qocItem* item = items.get(i);
    if (item->typeCode >= 65 && item->typeCode <= 67) return nullptr;
    if (item->typeCode == 58) return item;
  }
  return nullptr;
}

bool qocPartBar::itemsAt(qoPtrList<qocItem*>& out, int position) const {
  out.clear();
  for (int i = 0; i < items.count(); ++i) {
    if (items.get(i)->startPos == position) out.append(items.get(i));
  }
  return true;
}

qocItem* qocPartBar::measureRest() const {
  for (int i = 0; i < items.count(); ++i) {
    if (items.get(i)->typeCode == 65) return items.get(i);
  }
  return nullptr;
}

bool qocPartBar::hasNoteLevelItems() const {
  for (int i = 0; i < items.count(); ++i) {
    if (!items.get(i)->isStandalone()) return true;
  }
  return false;
}

qocScorePositionBase* qocPartBar::addLyric(qocScorePositionBase* entry) {
  lyrics.append(entry);
  return entry;
}

qocScorePositionBase* qocPartBar::takeLyric(qocScorePositionBase* entry) {
  for (int i = lyrics.count() - 1; i >= 0; --i) {
    if (lyrics.get(i) == entry) return lyrics.removeAt(i);
  }
  return nullptr;
}

bool qocPartBar::removeLyric(qocScorePositionBase* entry) {
  qocScorePositionBase* taken = takeLyric(entry);
  delete taken;
  return taken != nullptr;
}
