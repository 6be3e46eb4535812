#pragma once
// The cells of a panel layout (a control's or a variable parameter
// type's). Each cell holds its own binding; a removed segment or parameter
// is passed to every binding.

#include "qoPtrList.h"
#include "qoStr.h"

class mdefCell;
class mdefKind;
class mdefParam;
class mdefSegment;
class qoRect;

class mdefCellList {
public:
  mdefCellList();
  mdefCellList(const mdefCellList&) = delete;
  mdefCellList& operator=(const mdefCellList&) = delete;
  // Deletes the elements first.
  virtual ~mdefCellList();
  // Deletes every element in list order; true.
  virtual bool deleteAll();
  // Deletes the elements, then appends a clone of every element of other;
  // false (logged) when a clone cannot be made.
  virtual bool assign(const mdefCellList& other);
  // A new cell: label copied, rect copied when given (else the empty
  // rectangle), binding (may be none) taken over. None (logged, the
  // binding deleted) when it cannot be made or, for insertNew, the index
  // lies outside 0..count.
  virtual mdefCell* appendNew(qoStr label, const qoRect* rect, mdefKind* binding);
  virtual mdefCell* insertNew(int index, qoStr label, const qoRect* rect, mdefKind* binding);
  // None outside the list.
  virtual mdefCell* get(int index) const;
  // Deletes the element; false outside the list.
  virtual bool removeAt(int index);
  // -1 when absent or none.
  virtual int indexOf(const mdefCell* entry) const;
  // Passed to the binding of every cell that has one; true.
  virtual bool forgetPrimary(const mdefSegment* segment);
  virtual bool forgetSecondary(const mdefParam* param);

  int count() const { return items.count(); }

  qoPtrList<mdefCell*> items;  // owned
};
