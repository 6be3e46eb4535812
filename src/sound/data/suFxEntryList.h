#pragma once
// An instrument's effect sets, in order. The list owns its items: deleting
// through the list destroys the item with its units; take hands an item out.
// Key nodes point at an item's effect set, and indexOfMember turns such an
// address back into the item's index. Interface thread only.

#include <cstdint>

#include "suOwnedList.h"

class qoChoiceList;
class suFxSet;
class suFxSetItem;

class suFxEntryList {
public:
  suFxEntryList();
  suFxEntryList(const suFxEntryList&) = delete;
  suFxEntryList& operator=(const suFxEntryList&) = delete;
  // Deletes every item.
  virtual ~suFxEntryList();

  // Deletes every item and empties the list. True.
  virtual bool deleteAll();
  // deleteAll, then a clone of every item of other in its order. Copying
  // the list itself changes nothing. False when an item cannot be cloned
  // (the others are copied).
  virtual bool copyFrom(const suFxEntryList& other);
  // Answers the item; null, with the item deleted, for an index outside
  // 0 .. count or when the list cannot grow.
  virtual suFxSetItem* insertAt(int index, suFxSetItem* item);
  virtual suFxSetItem* append(suFxSetItem* item);
  // Null outside 0 .. count - 1.
  virtual suFxSetItem* at(int index) const;
  // The item leaves the list undeleted; null when there is none at index.
  virtual suFxSetItem* take(int index);
  // -1 when absent.
  virtual int indexOf(const suFxSetItem* item) const;
  // The index of the item whose effect set lies at that address; -1 for
  // none.
  virtual int indexOfMember(const suFxSet* effects) const;
  // False when there is no item at index.
  virtual bool deleteAt(int index);
  // False when the item is not in the list.
  virtual bool deleteEntry(suFxSetItem* item);
  // Item i (from 0) is named "FX%02d" of i + 1. True.
  virtual bool renumber();
  // Clears choices, then "OFF" with the value "0" and every item's name
  // with the value of its index + 1, none selected. True.
  virtual bool fillChoices(qoChoiceList& choices) const;
  // Every item's three-integer operation. True.
  virtual bool broadcast3(int32_t a, int32_t b, int32_t c);

  int count() const { return m_items.count(); }

private:
  suOwnedList<suFxSetItem> m_items;
};
