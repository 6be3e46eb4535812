#pragma once
// The index of the user backups, "index.txt" in the user backup folder
// (folder kind 28, user side): one line "%04d\t%08d\t%06d" per backup with
// number, date and time, newest first. At most 20 backups are kept; the
// 21st takes the oldest one's number, so its file is overwritten. The index
// is the only lasting state: every user reloads it when it needs it.
// Interface thread only.

#include "qoPtrList.h"

class qocBackupFileEntry;

class qocBackupFileList {
public:
  qocBackupFileList();
  qocBackupFileList(const qocBackupFileList&) = delete;
  qocBackupFileList& operator=(const qocBackupFileList&) = delete;

  // Deletes the entries.
  virtual ~qocBackupFileList();
  // Deletes the entries; true.
  virtual bool clear();
  // Replaces the entries by the index's lines, newest first. A line whose
  // first field is empty is skipped; missing fields read as 0. False, with
  // the list empty, when the index cannot be opened.
  virtual bool load();
  // Writes every entry in list order; false (logged) when the index cannot
  // be written.
  virtual bool save();
  // Reloads the index and reserves the entry of a new backup, stamped now:
  // the first free number while fewer than 20 exist, else the oldest entry.
  // The entry stays the list's; none when it cannot be allocated. Nothing
  // is saved.
  virtual qocBackupFileEntry* newEntry();
  // The first entry with the number; none.
  virtual qocBackupFileEntry* find(int number);
  // The lowest number from 0 that no entry has.
  virtual int firstFreeNumber();

  qoPtrList<qocBackupFileEntry*> entries;  // owned
};
