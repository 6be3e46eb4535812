#pragma once
// The instruments an old workspace referred to and that could not be found
// or read: what the reference said of them and the last error. The
// workspace reader fills the list; the container reports it.

#include <cstdint>

#include "qoPtrList.h"
#include "qoStr.h"

class suPresetStore;

class suMissingInst {
public:
  suMissingInst();

  int32_t program;   // the 1-192 code, as the header names it
  int32_t category;  // the 1-18 code
  qoStr folder;      // the header's folder text
  qoStr name;
  int32_t error;
};

class suMissingInstList {
public:
  suMissingInstList();
  suMissingInstList(const suMissingInstList&) = delete;
  suMissingInstList& operator=(const suMissingInstList&) = delete;
  // Deletes every entry.
  virtual ~suMissingInstList();

  // Deletes every entry and empties the list. True.
  virtual bool deleteAll();
  // Takes entry; false (entry deleted) for null or when the list cannot
  // grow.
  virtual bool append(suMissingInst* entry);
  virtual int count() const;
  // Null outside the list.
  virtual suMissingInst* at(int index) const;
  // Deletes the entry at index; false outside the list.
  virtual bool removeAt(int index);
  // An entry of the header's two codes, folder and name and error,
  // appended. False when it cannot be made.
  virtual bool addMissing(const suPresetStore& header, int error);

private:
  qoPtrList<suMissingInst*> m_entries;
};
