#pragma once
// A variable parameter set whose type is selected by an MSB/LSB pair
// (an effect block's type): its name, display names and types.

#include "mdefCellList.h"
#include "mdefListItemList.h"
#include "qoPtrList.h"
#include "qoStr.h"

class mdefListItem;
class mdefTableList;

// A type of an MSB/LSB-selected parameter set: its number, name,
// select MSB and LSB, the items it sets and the panel layout of their
// bindings.
class mdefVarMsbLsbType {
public:
  mdefVarMsbLsbType();
  mdefVarMsbLsbType(int number, qoStr name, int msb, int lsb);
  mdefVarMsbLsbType(const mdefVarMsbLsbType&) = delete;
  mdefVarMsbLsbType& operator=(const mdefVarMsbLsbType&) = delete;
  // Deletes items and layout.
  virtual ~mdefVarMsbLsbType();
  // Number, name, MSB, LSB and clones of other's items; the layout is not
  // copied, so it stays as it was. False (logged) when an item cannot be
  // copied.
  virtual bool assign(const mdefVarMsbLsbType& other);
  // Without a layout; none (logged) when it cannot be made whole.
  virtual mdefVarMsbLsbType* clone() const;

  // One line of the type's item file after its header: number field, low,
  // high, base, offset1, an ignored field, control keyword, label, table
  // name. The item (of setName) and its cell are added as
  // mdefListItem::appendFromFields tells; none (logged) when they cannot
  // be made.
  mdefListItem* appendItemLine(const char* line, qoStr setName, const mdefTableList& tables);

  int number;  // place in the list file, the first type being 1
  qoStr name;
  int msb;
  int lsb;
  mdefListItemList items;
  mdefCellList layout;
};

class mdefVarMsbLsbParamSet {
public:
  mdefVarMsbLsbParamSet();
  explicit mdefVarMsbLsbParamSet(qoStr name);
  mdefVarMsbLsbParamSet(const mdefVarMsbLsbParamSet&) = delete;
  mdefVarMsbLsbParamSet& operator=(const mdefVarMsbLsbParamSet&) = delete;
  virtual ~mdefVarMsbLsbParamSet();
  // The types held so far deleted, then name, labels and clones of other's
  // types; false (logged) when a type cannot be copied.
  virtual bool assign(const mdefVarMsbLsbParamSet& other);
  // None (logged) when it cannot be made whole.
  virtual mdefVarMsbLsbParamSet* clone() const;
  // By number, then MSB, then LSB, then name; true.
  virtual bool sort();
  // Deletes every type in list order; true.
  virtual bool deleteAll();
  // The set owns type from here; none (logged, type deleted) when it
  // cannot be kept.
  virtual mdefVarMsbLsbType* insertAt(int index, mdefVarMsbLsbType* type);
  virtual mdefVarMsbLsbType* append(mdefVarMsbLsbType* type);
  // None outside the list.
  virtual mdefVarMsbLsbType* get(int index) const;
  // The first type of that MSB and LSB; none when absent.
  virtual mdefVarMsbLsbType* findByMsbLsb(int msb, int lsb) const;
  // Deletes the type; false outside the list.
  virtual bool removeAt(int index);
  // -1 when absent or none.
  virtual int indexOf(const mdefVarMsbLsbType* type) const;
  // One above the highest type number; 0 for an empty set.
  virtual int nextNumber() const;

  // A control names this set with displayName: when the labels differ
  // from it, it is appended to them after "/" (alone when they are
  // empty). True.
  bool addDisplayName(qoStr displayName);
  // One line of the set's "list.txt": MSB and LSB (two hexadecimal digits
  // each), item file name, type name. The new type, numbered after those
  // taken so far, is appended and itemFile takes its file name. None
  // (itemFile emptied) for a line starting "/" or with an empty first
  // field, and (logged) when the type cannot be made.
  mdefVarMsbLsbType* appendListLine(const char* line, qoStr* itemFile);

  int count() const { return types.count(); }

  qoStr name;
  qoStr labels;
  qoPtrList<mdefVarMsbLsbType*> types;  // owned
};
