#pragma once
// A variable parameter set whose type is selected by one number: its
// name, display names and types.

#include "mdefCellList.h"
#include "mdefListItemList.h"
#include "qoPtrList.h"
#include "qoStr.h"

class mdefListItem;
class mdefTableList;

// A type of a number-selected parameter set: its number, name, the items
// it sets and the panel layout of their bindings.
class mdefVarNoType {
public:
  mdefVarNoType();
  mdefVarNoType(int number, qoStr name);
  mdefVarNoType(const mdefVarNoType&) = delete;
  mdefVarNoType& operator=(const mdefVarNoType&) = delete;
  // Deletes items and layout.
  virtual ~mdefVarNoType();
  // Number, name and clones of other's items; the layout is not copied,
  // so it stays as it was. False (logged) when an item cannot be copied.
  virtual bool assign(const mdefVarNoType& other);
  // Without a layout; none (logged) when it cannot be made whole.
  virtual mdefVarNoType* clone() const;

  // One line of the type's item file after its header: control keyword,
  // number field, label, table name, an ignored field, low, high, base,
  // offset1, offset2. The item (of setName) and its cell are added as
  // mdefListItem::appendFromFields tells. None for a line whose first
  // field is empty (skipped), and (logged) when they cannot be made.
  mdefListItem* appendItemLine(const char* line, qoStr setName, const mdefTableList& tables);

  int number;  // as written in the list file
  qoStr name;
  mdefListItemList items;
  mdefCellList layout;
};

class mdefVarNoParamSet {
public:
  mdefVarNoParamSet();
  explicit mdefVarNoParamSet(qoStr name);
  mdefVarNoParamSet(const mdefVarNoParamSet&) = delete;
  mdefVarNoParamSet& operator=(const mdefVarNoParamSet&) = delete;
  virtual ~mdefVarNoParamSet();
  // The types held so far deleted, then name, labels and clones of other's
  // types; false (logged) when a type cannot be copied.
  virtual bool assign(const mdefVarNoParamSet& other);
  // None (logged) when it cannot be made whole.
  virtual mdefVarNoParamSet* clone() const;
  // By number, then name; true.
  virtual bool sort();
  // Deletes every type in list order; true.
  virtual bool deleteAll();
  // The set owns type from here; none (logged, type deleted) when it
  // cannot be kept.
  virtual mdefVarNoType* insertAt(int index, mdefVarNoType* type);
  virtual mdefVarNoType* append(mdefVarNoType* type);
  // None outside the list.
  virtual mdefVarNoType* get(int index) const;
  // The first type of that number; none when absent.
  virtual mdefVarNoType* findByNumber(int number) const;
  // Deletes the type; false outside the list.
  virtual bool removeAt(int index);
  // -1 when absent or none.
  virtual int indexOf(const mdefVarNoType* type) const;
  // One above the highest type number; 0 for an empty set.
  virtual int nextNumber() const;

  // A control names this set with displayName: when the labels differ
  // from it, it is appended to them after "/" (alone when they are
  // empty). True.
  bool addDisplayName(qoStr displayName);
  // One line of the set's "list.txt": type number, item file name, type
  // name. The new type is appended and itemFile takes its file name. None
  // (itemFile emptied) for a line starting "/" or with an empty first
  // field, and (logged) when the type cannot be made.
  mdefVarNoType* appendListLine(const char* line, qoStr* itemFile);

  int count() const { return types.count(); }

  qoStr name;
  qoStr labels;
  qoPtrList<mdefVarNoType*> types;  // owned
};
