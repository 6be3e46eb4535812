#pragma once
// The catalogue of the module definitions at hand: for every ".mdef" file
// of a folder (sub-folders too) its information record, without the rest
// of the definition, and the file's path at the same index. Lookups run
// from the first record and compare texts byte for byte, so of two files
// with the same name the one listed first wins. Records and paths are
// added, removed and emptied together, so a record's path is always its
// own file's. Slot order of the virtual operations is part of the
// contract. Interface thread only.

#include "qoPtrList.h"
#include "qoStr.h"
#include "qoStrList.h"

class mdefInfo;

class mdefSet {
public:
  mdefSet();
  mdefSet(const mdefSet&) = delete;
  mdefSet& operator=(const mdefSet&) = delete;

  // The file's information record with its file title (the name without
  // folder and extension), owned by the caller; none for a file that does
  // not read (nothing reported).
  virtual mdefInfo* loadInfo(qoStr path);
  virtual ~mdefSet();
  // Replaces the content with the folder's definitions in the order the
  // folder lists them; files that do not read are left out. False, and the
  // set empty, for an empty folder text.
  virtual bool loadFolder(qoStr folder);
  // Deletes every record and empties the paths. True.
  virtual bool deleteAll();
  // The set takes the record, with the path of its file (empty when it has
  // none); false (record deleted, logged) when it cannot, or for insertAt
  // an index outside 0..count.
  virtual bool append(mdefInfo* record, qoStr path = qoStr(""));
  virtual bool insertAt(int index, mdefInfo* record, qoStr path = qoStr(""));
  // None outside the list.
  virtual mdefInfo* at(int index) const;
  // The first record whose short name is the text; none when none is. The
  // score's text readers know this lookup as findByShortName.
  virtual mdefInfo* findByLabel(qoStr text) const;
  // The first record whose name is the text; none when none is.
  virtual mdefInfo* findByName(qoStr text) const;
  // Deletes the record at the index and drops its path; false, nothing
  // changed, outside the list.
  virtual bool removeAt(int index);
  // -1 when the record is not in the set.
  virtual int indexOf(const mdefInfo* record) const;
  virtual int count() const;
  // The path the record was listed from; empty for a record not in the
  // set or added without one.
  virtual qoStr pathOf(const mdefInfo* record) const;

  qoPtrList<mdefInfo*> records;  // owned
  qoStrList paths;               // the records' files, same order
};
