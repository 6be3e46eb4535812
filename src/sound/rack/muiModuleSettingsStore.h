#pragma once
// The rack's store of module settings while a module's slot is inactive or
// gone: one settings record per module, keyed by the module's short name
// (the record's name), so that a module of the same definition takes them
// back. What a record holds beyond its key is the module's to write and
// read. Keys compare byte for byte, case included. Interface thread only.

#include "midiModuleState.h"
#include "qoPtrList.h"
#include "qoStr.h"

class muiModuleSettingsStore {
public:
  muiModuleSettingsStore();
  muiModuleSettingsStore(const muiModuleSettingsStore&) = delete;
  muiModuleSettingsStore& operator=(const muiModuleSettingsStore&) = delete;
  // Deletes every record.
  virtual ~muiModuleSettingsStore();

  // Deletes every record and empties the list. True.
  virtual bool clear();
  // A new empty record of that key, appended (a key already there is not
  // looked for: callers find before they add); none (logged) without
  // memory.
  virtual midiModuleState* add(qoStr key);
  // None outside 0 .. count - 1.
  virtual midiModuleState* at(int index) const;
  // The first record of that key; none.
  virtual midiModuleState* find(qoStr key) const;
  // The index of the first record of that key; -1.
  virtual int indexOf(qoStr key) const;
  // The first record of that key is taken out and deleted; true whether
  // or not there was one.
  virtual bool remove(qoStr key);
  virtual int count() const;

  qoPtrList<midiModuleState*> records;  // owned
};
