#pragma once
// The waves of an instrument (or the workstation's loose waves), in the
// order of insertion. The list owns its items: deleteAt and deleteItem
// destroy the item, takeAt hands it out. Interface thread only.

#include "suOwnedList.h"

class suWaveItem;

class suWaveList {
public:
  suWaveList();
  suWaveList(const suWaveList&) = delete;
  suWaveList& operator=(const suWaveList&) = delete;
  // Destroys every item.
  virtual ~suWaveList();

  // Destroys every item and empties the list. True.
  virtual bool deleteAll();
  // deleteAll, then a clone of every item of other in its order. Copying
  // the list itself changes nothing. False when an item cannot be cloned
  // (the others are copied).
  virtual bool copyFrom(const suWaveList& other);
  // Answers the item; null, with the item destroyed, for an index outside
  // 0 .. count or when the list cannot grow.
  virtual suWaveItem* insertAt(int index, suWaveItem* item);
  virtual suWaveItem* append(suWaveItem* item);
  // Null outside 0 .. count - 1.
  virtual suWaveItem* at(int index) const;
  // The item leaves the list undestroyed; null (list unchanged) when there
  // is none at index.
  virtual suWaveItem* takeAt(int index);
  // -1 when absent.
  virtual int indexOf(const suWaveItem* item) const;
  // False when there is no item at index.
  virtual bool deleteAt(int index);
  // False when the item is not in the list.
  virtual bool deleteItem(suWaveItem* item);

  int count() const { return m_items.count(); }

private:
  suOwnedList<suWaveItem> m_items;
};
