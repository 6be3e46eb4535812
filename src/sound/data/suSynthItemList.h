#pragma once
// The items of a synthesizer tone, in order, each owned by the list, which
// looks them up by their two keys and forwards its operations to every
// item in order. Slot order of the virtual operations is part of the
// contract.

#include <cstdint>

#include "qoPtrList.h"
#include "suOwnedList.h"
#include "suSynthItem.h"

class suSynthItemList;

// A value handed to every item of a list through one of the item setters.
struct suSynthItemHandle {
  suSynthItemList* list;
  const void* value;
};

class suSynthItemList {
public:
  suSynthItemList();
  suSynthItemList(const suSynthItemList&) = delete;
  suSynthItemList& operator=(const suSynthItemList&) = delete;
  // Deletes the items.
  virtual ~suSynthItemList();

  // Each forward calls the item operation of the same name on every item in
  // order. True; false when an item answered false (the walk goes on).
  virtual bool forward6(intptr_t a, intptr_t b, intptr_t c, intptr_t d, intptr_t e, intptr_t f);
  virtual bool forwardA();
  // startFirst on the first item, startOther on every other.
  virtual bool startAll();
  // restart on items 2 .. n.
  virtual bool restartOthers();
  virtual bool forward2(double* out, int count);
  // Deletes every item. True.
  virtual bool clear();
  // clear, then a clone of every item of other appended; false when one
  // could not be cloned (the others are). Copying the list itself changes
  // nothing.
  virtual bool copyFrom(const suSynthItemList& other);
  // Takes the item; null (item deleted) outside 0 .. count.
  virtual suSynthItem* insertAt(int index, suSynthItem* item);
  virtual suSynthItem* append(suSynthItem* item);
  // Null outside 0 .. count - 1.
  virtual suSynthItem* at(int index) const;
  // -1 when absent.
  virtual int indexOf(const suSynthItem* item) const;
  // The first item whose key (key2 query) is k; -1 when none.
  virtual int indexOfKey(const void* k) const;
  virtual int indexOfKey2(const void* k) const;
  // Removes and deletes every item of this list that named holds. True.
  virtual bool removeAll(const qoPtrList<suSynthItem*>& named);
  // Deletes the item; false outside the range or when absent.
  virtual bool removeAt(int index);
  virtual bool remove(suSynthItem* item);
  // Every item of the handle's list gets the value through setFromHandle1.
  // True (also for a null handle or list).
  virtual bool setAllFromHandle1(const suSynthItemHandle* handle);
  // The key of every item whose key is k becomes null. True.
  virtual bool dropKey(const void* k);
  virtual bool containsKey(const void* k) const;
  // As setAllFromHandle1, through setFromHandle2.
  virtual bool setAllFromHandle2(const suSynthItemHandle* handle);
  // setFromHandle2(null) on every item whose key2 is k. True.
  virtual bool clearKey2(const void* k);
  virtual bool containsKey2(const void* k) const;
  virtual bool forwardB();
  virtual bool forward4(intptr_t a, intptr_t b, intptr_t c, intptr_t d);
  virtual bool forwardC();
  virtual bool forward4b(intptr_t a, intptr_t b, intptr_t c, intptr_t d);

  int count() const { return m_items.count(); }

private:
  suOwnedList<suSynthItem> m_items;
};
