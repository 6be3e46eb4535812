#pragma once
// Base of every record kind that the binary stream layer writes and reads,
// and the owning list that a record store keeps per kind.
// A record's field i is the i-th raw write its write operation makes on the
// stream (see qoFsFmt.h for how many raw writes each typed write makes);
// keyIndex counts fields that way, so field maps and record search find the
// bytes of a named value.

#include "qoPtrList.h"

class qoFsFmt;
class qoStr;
class qoDataRecord;

// The same type as in qoFsFmt.h: the stream layer reads and writes it.
typedef qoPtrList<qoDataRecord*> qoDataRecordPtrList;

class qoDataRecord {
public:
  virtual ~qoDataRecord();
  // A new record of the same kind and content, owned by the caller; the base
  // answers none.
  virtual qoDataRecord* clone() const;
  // The base writes and reads nothing and answers true.
  virtual bool write(qoFsFmt& stream) const;
  virtual bool read(qoFsFmt& stream);
  // The field number that holds the named value, -1 when there is none.
  virtual int keyIndex(qoStr name) const;
};

// Records of one kind in the order added; the list owns them.
class qoDataRecordList {
public:
  qoDataRecordList();
  qoDataRecordList(const qoDataRecordList&) = delete;
  qoDataRecordList& operator=(const qoDataRecordList&) = delete;

  virtual ~qoDataRecordList();
  // Deletes every record and empties the list; true.
  virtual bool clear();
  // Ownership of r passes to the list; answers r.
  virtual qoDataRecord* append(qoDataRecord* r);
  virtual int count() const;
  // No range test: 0 <= i < count is the caller's to keep.
  virtual qoDataRecord* at(int i) const;

  qoDataRecordPtrList records;
};
