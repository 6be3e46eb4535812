#pragma once
// The records of a module-definition editor page, each found by four
// integer keys, and the list that owns them. The list deletes what it
// holds, except a record handed out by detachAt. Interface thread only.

#include <cstdint>

#include "qoPtrList.h"
#include "qoStr.h"

class suKeyRecord {
public:
  suKeyRecord();
  suKeyRecord(int32_t key1, int32_t key2, int32_t key3, int32_t key4, qoStr name);
  suKeyRecord(const suKeyRecord&) = delete;
  suKeyRecord& operator=(const suKeyRecord&) = delete;
  virtual ~suKeyRecord();
  // The keys and the name. True.
  virtual bool copyFrom(const suKeyRecord& other);
  // None (logged) when it cannot be allocated.
  virtual suKeyRecord* clone() const;
  virtual bool hasKeys(int32_t k1, int32_t k2, int32_t k3, int32_t k4) const;

  int32_t key1;
  int32_t key2;
  int32_t key3;
  int32_t key4;
  qoStr name;
};

class suKeyRecordList {
public:
  suKeyRecordList();
  suKeyRecordList(const suKeyRecordList&) = delete;
  suKeyRecordList& operator=(const suKeyRecordList&) = delete;
  // Deletes every record.
  virtual ~suKeyRecordList();

  virtual int count() const;
  // None outside 0 .. count - 1.
  virtual suKeyRecord* at(int index) const;
  // -1 when absent.
  virtual int indexOf(const suKeyRecord* record) const;
  // Takes the record; outside 0 .. count (or when the list cannot grow) it
  // is deleted (logged) and none answered.
  virtual suKeyRecord* insertAt(int index, suKeyRecord* record);
  virtual suKeyRecord* append(suKeyRecord* record);
  // Puts record in the place of the one at index and answers that one,
  // now the caller's; none (record not taken) outside the list.
  virtual suKeyRecord* replaceAt(int index, suKeyRecord* record);
  // Removes and deletes; false outside the list.
  virtual bool removeAt(int index);
  // Deletes every record. True.
  virtual bool clear();
  // clear, then a clone of every record of the other in order; false
  // (logged) when one cannot be cloned (the others are copied).
  virtual bool copyFrom(const suKeyRecordList& other);

  // The record at index, removed from the list and not deleted; none, the
  // list unchanged, for an index outside it.
  virtual suKeyRecord* detachAt(int index);
  // The highest index whose record has all four keys; -1 when none.
  virtual int findLastIndex(int32_t k1, int32_t k2, int32_t k3, int32_t k4) const;
  // By key1, key2, key3, key4 ascending, then by name byte by byte as
  // unsigned bytes; records equal in all keep their order. True.
  virtual bool sortByKeys();
  // The first record with all four keys; none when none has them.
  virtual suKeyRecord* find(int32_t k1, int32_t k2, int32_t k3, int32_t k4) const;

private:
  qoPtrList<suKeyRecord*> m_records;  // owned
};
