#pragma once
// The performance items of a performance instrument document, in order,
// each owned by the list. Slot order of the virtual operations is part of
// the contract. Interface thread only.

#include <cstdint>

#include "qoStr.h"
#include "suOwnedList.h"

class qoChoiceList;
class suPerfItem;
class suVarSet;

class suPerfItemList {
public:
  suPerfItemList();
  // Deletes every item.
  virtual ~suPerfItemList();
  suPerfItemList(const suPerfItemList&) = delete;
  suPerfItemList& operator=(const suPerfItemList&) = delete;

  // Deletes every item. True.
  virtual bool clear();
  // clear, then a clone of every item of other, in order. False (logged)
  // when one cannot be cloned (the others are copied).
  virtual bool copyFrom(const suPerfItemList& other);
  // Takes the item; null (item deleted, logged) outside 0 .. count.
  virtual suPerfItem* insertAt(int index, suPerfItem* item);
  virtual suPerfItem* append(suPerfItem* item);
  // Null outside 0 .. count - 1.
  virtual suPerfItem* at(int index) const;
  // Removes the item without deleting it; null when there is none there.
  virtual suPerfItem* take(int index);
  // -1 when absent.
  virtual int indexOf(const suPerfItem* item) const;
  // Remove and delete; false when there is none there.
  virtual bool removeAt(int index);
  virtual bool remove(suPerfItem* item);
  // The prefix followed by the first free number of the unbroken run from
  // 00 among the names made of the prefix and digits, "%02d". Numbers
  // compare as numbers, so a taken name is never handed out.
  virtual qoStr uniqueName(const qoStr& prefix) const;
  // The control's entries: every item's name with its position from 0 as
  // value; no "OFF" entry. True.
  virtual bool fillChoices(qoChoiceList& control) const;
  // By name, as unsigned bytes; equal names keep their order. False
  // (logged, order unchanged) without memory.
  virtual bool sortByName();
  // Every item's wave rebuilds its marks' copies of the samples. True.
  virtual bool refreshWaveMarks();
  // Every item assigned to oldSet is assigned to newSet (null unassigns).
  // True.
  virtual bool replaceVarSet(const suVarSet* oldSet, suVarSet* newSet);
  // The three integers to every item's notifyA (forwardA) or notifyB
  // (forwardB). True.
  virtual bool forwardA(int32_t a, int32_t b, int32_t c);
  virtual bool forwardB(int32_t a, int32_t b, int32_t c);

  int count() const { return m_items.count(); }

private:
  suOwnedList<suPerfItem> m_items;
};
