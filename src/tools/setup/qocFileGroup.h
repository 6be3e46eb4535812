#pragma once
// A file group of the setup data: a folder relative to the package folder
// and to the install folder (empty: directly in them) and its entries, a
// flattened folder tree (qocFileEntry).

#include "qoPtrList.h"
#include "qoStr.h"

class qocFileEntry;

// The owning list of a group's entries.
class qocFileList {
public:
  qocFileList();
  qocFileList(const qocFileList&) = delete;
  qocFileList& operator=(const qocFileList&) = delete;
  // Deletes every entry.
  virtual ~qocFileList();
  // Deletes every entry; true.
  virtual bool deleteOwnedItems();
  // Takes the entry; none for none (or when the list cannot grow, the entry
  // then deleted).
  virtual qocFileEntry* append(qocFileEntry* entry);
  // None outside the list.
  virtual qocFileEntry* at(int index) const;
  virtual int count() const;

  qoPtrList<qocFileEntry*> items;  // owned
};

class qocFileGroup {
public:
  qocFileGroup();
  qocFileGroup(const qocFileGroup&) = delete;
  qocFileGroup& operator=(const qocFileGroup&) = delete;
  virtual ~qocFileGroup();
  // A new entry of that kind and name, appended; none when it cannot be
  // made.
  virtual qocFileEntry* addEntry(int kind, qoStr name);

  qoStr folderPath;   // not stored in the setup data
  qoStr groupFolder;
  qocFileList files;
};
