#pragma once
// The directory of the linked sections of a memory stream, in the order
// added. Log tag "qoFsLinkList".

#include "qoPtrList.h"

// One section: stored as key (2 bytes), start (4), length (4), checksum (2).
class qoFsLink {
public:
  qoFsLink(int key, int start, int length, int checksum);
  virtual ~qoFsLink();

  int key;
  int start;     // position of the section's first byte in the memory stream
  int length;    // bytes
  int checksum;  // qoFsMem::checksum over the section
};

class qoFsLinkList {
public:
  qoFsLinkList();
  qoFsLinkList(const qoFsLinkList&) = delete;
  qoFsLinkList& operator=(const qoFsLinkList&) = delete;

  virtual ~qoFsLinkList();
  // Deletes every link.
  virtual bool clear();
  // Appends a new link; none (error 37) when it cannot be allocated.
  virtual qoFsLink* add(int key, int start, int length, int checksum);
  // The first link added with the key; none when there is none.
  virtual qoFsLink* find(int key);

  qoPtrList<qoFsLink*> links;  // owned
};
