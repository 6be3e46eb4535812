#pragma once
// The named tempo presets read from "tempo.txt" (settings folder), in file
// order, offered by the tempo selection. One program-wide service
// (createGlobal, instance()); interface thread only.
//
// File: one entry per line of at most 1024 bytes: the tempo as a decimal,
// a TAB, the name. Log numbers: 39 allocation, 59 file.

#include "qoPtrList.h"
#include "qoStr.h"

class qocTempoListEntry;

class qocTempoList {
public:
  qocTempoList();
  qocTempoList(const qocTempoList&) = delete;
  qocTempoList& operator=(const qocTempoList&) = delete;
  // Clears.
  virtual ~qocTempoList();
  // Deletes every entry. True.
  virtual bool clear();
  // Clears, then reads the file; false (logged) when it cannot be opened,
  // leaving the list empty.
  virtual bool load(qoStr path);
  // A new last entry, owned by the list; none (logged) when it cannot be
  // allocated.
  virtual qocTempoListEntry* add(int tempo, qoStr name);

  // None before createGlobal and after destroyGlobal.
  static qocTempoList* instance();
  // Replaces an earlier instance; false when it cannot be allocated.
  static bool createGlobal();
  static bool destroyGlobal();

  qoPtrList<qocTempoListEntry*> entries;  // owned
};
