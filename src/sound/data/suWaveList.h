#pragma once
// The waves of an instrument (or the workstation's loose waves), in the
// order of insertion. The list owns its items: deleteAt and deleteItem
// destroy the item, takeAt hands it out. Interface thread only.

#include "qoStr.h"
#include "suOwnedList.h"

class qoChoiceList;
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
  // The default name of a new wave: "Wave" and the first free number
  // ("%02d"). Names whose non-digit bytes are "Wave" (digits anywhere) are
  // taken in ascending order of their numbers, and each number up to the
  // candidate, repeated ones included, moves it on. The numbers are ordered
  // as numbers, not by the names' bytes, so "Wave100" never hides a taken
  // "Wave11".
  virtual qoStr newWaveName() const;
  // Clears choices, then key 0 with noneText ("OFF" when empty) and key
  // i + 1 with "%04d %s" of i + 1 and the name for every item i, each
  // unselected. True.
  virtual bool fillChoices(qoChoiceList& choices, qoStr noneText) const;

  int count() const { return m_items.count(); }

private:
  suOwnedList<suWaveItem> m_items;
};
