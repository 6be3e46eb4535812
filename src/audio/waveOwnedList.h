#pragma once

#include <cstdint>

#include "qoPtrList.h"
#include "qoStr.h"

class waveNameTarget;
class waveOpContext;

// What the wave's sample list and sample-set list share: an owning list of
// named elements (names of a letter and a two-digit number) whose clear and
// edit operations hand elements to the edit's context instead of deleting
// them. Look-ups answer the first element in list order; names compare as
// unsigned bytes. Instantiated for waveSample and waveSampleSet only.
template <class T>
class waveOwnedList {
public:
  virtual ~waveOwnedList();
  waveOwnedList(const waveOwnedList&) = delete;
  waveOwnedList& operator=(const waveOwnedList&) = delete;

  int count() const;
  // Moves every element into the context, in list order; the list is empty.
  virtual bool clear(waveOpContext& ctx);
  // Takes ownership. An index outside 0 .. count, or a list that cannot
  // grow, deletes the element and answers null.
  virtual T* insertAt(int index, T* item);
  virtual T* append(T* item);
  // Null outside the list.
  virtual T* at(int index) const;
  // Out of the list without deleting; false when it is not in the list.
  virtual bool detach(T* item);
  // Out of the list without deleting; null outside the list.
  virtual T* takeAt(int index);
  // -1 when it is not in the list.
  virtual int indexOf(const T* item) const;
  // Removes and deletes at once; false outside the list.
  virtual bool deleteAt(int index);
  // The operation called delete (a keyword in C++): detach, then delete;
  // false when it is not in the list.
  virtual bool deleteItem(T* item);
  // The prefix letter and the first number, from 1, that the names leave
  // free, counting up past every name whose number does not exceed the
  // count so far ("%02d"). True.
  virtual bool uniqueName(qoStr& name) const;
  // Empties the target, then item 0 "波形全体" and every name as items
  // 1 .. n; false when the target refuses an item.
  virtual bool listNamesWhole(waveNameTarget& target) const;
  // The same with item 0 "OFF" and every element's own display text.
  virtual bool listNamesOff(waveNameTarget& target) const;
  // By name, as unsigned bytes; equal names keep their order.
  virtual bool sortByName();

protected:
  explicit waveOwnedList(char prefix);
  // Gives one element, already out of the list, to the context.
  virtual void handOver(waveOpContext& ctx, T* item) = 0;
  // What listNamesOff shows for an element: its name.
  virtual qoStr displayText(const T& item) const;
  // Stable sort by a less-than of two elements.
  bool sortWith(bool (*less)(const T* a, const T* b));
  // Calls gone(element, a, b) on every element (from the last to the first
  // when fromLast is set, else in list order) and hands each one that
  // answers true to the context.
  bool handOverWhere(waveOpContext& ctx, bool (*gone)(T& item, int32_t a, int32_t b), int32_t a,
                     int32_t b, bool fromLast);

  qoPtrList<T*> items;  // owned

private:
  char prefix;
};
