#pragma once
// The drums of a drum part as a part settings record keeps them: an
// owning, ordered list of kit entries. Also the source of the drums a new
// drum part starts with.

#include "qoPtrList.h"

class qocDrumKitEntry;

class qocDrumKit {
public:
  // Empty.
  qocDrumKit();
  qocDrumKit(const qocDrumKit&) = delete;
  qocDrumKit& operator=(const qocDrumKit&) = delete;

  // Deletes the entries.
  virtual ~qocDrumKit();
  // Empties the kit and appends the ten drums of the default kit (bass
  // drum, snare, two cymbals, three hi-hats, three toms). False when an
  // entry cannot be allocated (the kit then holds those made so far).
  virtual bool setDefault();
  // Empties the kit and appends one entry for the instrument code, named
  // by the instrument name table: row 0, black head, stem up, no ornament.
  virtual bool setSingle(int code);
  virtual bool deleteAll();
  // deleteAll, then a clone of each of other's entries. False when a
  // clone cannot be allocated.
  virtual bool copyFrom(const qocDrumKit& other);
  // The kit takes the entry; false (entry not taken) for none.
  virtual bool append(qocDrumKitEntry* entry);
  // The kit takes the entry at 0..count; false (entry not taken) for none
  // or an index outside.
  virtual bool insert(int index, qocDrumKitEntry* entry);
  // None outside the kit.
  virtual qocDrumKitEntry* at(int index) const;
  // Removes and deletes; false when there is no such entry.
  virtual bool remove(int index);
  // By identity; -1 when absent.
  virtual int indexOf(const qocDrumKitEntry* entry) const;

  int count() const { return entries.count(); }

  qoPtrList<qocDrumKitEntry*> entries;  // owned
};
