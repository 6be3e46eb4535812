#pragma once
// The variations of a normal part as a part settings record keeps them:
// an owning, ordered list.

#include "qoPtrList.h"

class qocVariationSettings;

class qocVariationSettingsList {
public:
  // Empty.
  qocVariationSettingsList();
  qocVariationSettingsList(const qocVariationSettingsList&) = delete;
  qocVariationSettingsList& operator=(const qocVariationSettingsList&) = delete;

  // Deletes the entries.
  virtual ~qocVariationSettingsList();
  // Deletes every entry, then appends a clone of each of other's. False
  // when a clone cannot be allocated.
  virtual bool copyFrom(const qocVariationSettingsList& other);
  // Deletes every entry; true.
  virtual bool clear();
  virtual bool deleteAll();
  // Removes and deletes every entry without a name whose first and second
  // values are both 0. True.
  virtual bool removeBlank();
  // The list takes the entry; false (entry not taken) for none.
  virtual bool append(qocVariationSettings* entry);
  // The list takes the entry at 0..count; false (entry not taken) for none
  // or an index outside.
  virtual bool insert(int index, qocVariationSettings* entry);
  // None outside the list.
  virtual qocVariationSettings* at(int index) const;
  // Removes and deletes; false when there is no such entry.
  virtual bool remove(int index);
  // By identity; -1 when absent.
  virtual int indexOf(const qocVariationSettings* entry) const;

  int count() const { return entries.count(); }

  qoPtrList<qocVariationSettings*> entries;  // owned
};
