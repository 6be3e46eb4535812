#pragma once
// Accepted alternative sizes and checksums of package files: a copied file
// whose size or checksum differs from its entry still passes when a check
// for its path relative to the package folder accepts that value.

#include "qoPtrList.h"
#include "qoStr.h"

class qocFileCheck {
public:
  qocFileCheck();
  virtual ~qocFileCheck();
  // Opens fullPath and sets size and checksum (byteSum16); false when it
  // cannot be opened or read.
  virtual bool measure();

  qoStr fullPath;      // not stored in the setup data
  qoStr relativePath;  // relative to the package folder
  int size;
  int checksum;
};

// The owning list of the checks.
class qocFileCheckList {
public:
  qocFileCheckList();
  qocFileCheckList(const qocFileCheckList&) = delete;
  qocFileCheckList& operator=(const qocFileCheckList&) = delete;
  // Deletes every check.
  virtual ~qocFileCheckList();
  // Deletes every check; true.
  virtual bool deleteOwnedItems();
  // Takes the check; none for none (or when the list cannot grow, the
  // check then deleted).
  virtual qocFileCheck* append(qocFileCheck* check);
  // None outside the list.
  virtual qocFileCheck* at(int index) const;
  virtual int count() const;
  // The first check whose relative path equals the text byte for byte.
  virtual qocFileCheck* find(qoStr relativePath) const;
  // A check exists for path behind folder and its separator (see
  // relativePath) and accepts size, or checksum.
  virtual bool matchesSize(qoStr folder, qoStr path, int size) const;
  virtual bool matchesChecksum(qoStr folder, qoStr path, int checksum) const;

  qoPtrList<qocFileCheck*> items;  // owned
};
