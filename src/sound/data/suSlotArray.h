#pragma once
// A fixed-capacity array of voices, three of which the synth instrument
// keeps. Capacity is set once by allocate; a voice the array cannot hold
// (full on append, a bad index on insertAt, pushed out of the end by
// insertAt) is destroyed, so none is lost. Removing a voice hands it back
// to the caller without destroying it, and the destructor frees only the
// storage: the voices held are the owner's to destroy.

#include <memory>

// What the array needs of a voice: its root key and its code (the integer
// field before the key). The tone voice implements it.
class suSlotItem {
public:
  virtual ~suSlotItem() {}
  virtual int slotKey() const = 0;
  virtual int slotCode() const = 0;
};

class suSlotArray {
public:
  suSlotArray() {}
  suSlotArray(const suSlotArray&) = delete;
  suSlotArray& operator=(const suSlotArray&) = delete;
  virtual ~suSlotArray() {}

  // Count 0, storage freed, capacity 0. True.
  virtual bool release();
  // release, then an empty array of that capacity. False (logged), with
  // capacity 0, for a negative capacity.
  virtual bool allocate(int capacity);
  // Count 0, storage kept. True.
  virtual bool clear();
  // Stores the item at the end and answers it; when full (or for null)
  // the item is destroyed and null answered.
  virtual suSlotItem* append(suSlotItem* item);
  // For 0 <= index < count: the last item is destroyed, the items from
  // index move up one place and the new item takes index; the count stays.
  // Any other index destroys the item and answers null.
  virtual suSlotItem* insertAt(int index, suSlotItem* item);
  // Null outside 0..count - 1.
  virtual suSlotItem* get(int index) const;
  // -1 when absent.
  virtual int indexOf(const suSlotItem* item) const;
  // The first item with that root key; -1 when none.
  virtual int indexOfKey(int key) const;
  // removeAt of the item's index; null when absent.
  virtual suSlotItem* removeItem(suSlotItem* item);
  // Answers the item and moves the last item into its place (count - 1);
  // the item is not destroyed. Null for a bad index or an empty array.
  virtual suSlotItem* removeAt(int index);
  // removeAt of the first item with that key; null when none.
  virtual suSlotItem* removeByKey(int key);
  virtual suSlotItem* findByKey(int key) const;
  virtual suSlotItem* findByCode(int code) const;
  // Nothing to check. True.
  virtual bool validate() { return true; }

  int count() const { return m_count; }
  int capacity() const { return m_capacity; }

private:
  std::unique_ptr<suSlotItem*[]> m_items;
  int m_count = 0;
  int m_capacity = 0;
};
