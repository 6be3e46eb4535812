#pragma once
// Where each field of one written record lies, and the query entries of
// record search. While a record is written the map observes the stream;
// closed with add(0), a record of k raw writes has k + 1 offsets: 0, the end
// of each raw write relative to the record's start, and last its size.
// Offset i and i + 1 bound the bytes of field i.

#include "qoFsFmt.h"
#include "qoStr.h"

class qoFsFieldMap : public qoFsObserver {
public:
  qoFsFieldMap();
  ~qoFsFieldMap() override;
  // Appends the current total to the offsets, then adds n to it.
  void add(int n) override;

  int start;                // stream position where the record begins
  qoPtrList<int> offsets;
  int total;                // bytes written so far for this record
};

// One entry of the query array of qoFsFmt::findRecords: the caller fills
// the name; the search sets the rest. The wanted bytes are the query's own
// copy, readable after the search and in copies of the query.
class qoFsFieldQuery {
public:
  qoFsFieldQuery();
  qoFsFieldQuery(const qoFsFieldQuery& other);
  qoFsFieldQuery& operator=(const qoFsFieldQuery& other);
  ~qoFsFieldQuery();

  qoStr name;
  const unsigned char* fieldStart;  // cursors into the stored offset table
  const unsigned char* fieldEnd;
  int fieldIndex;
  const unsigned char* wanted;      // the prototype's bytes of the field
  int wantedLength;

private:
  friend class qoFsFmt;
  // Copies n bytes as the wanted bytes; false when they cannot be kept.
  bool keepWanted(const unsigned char* bytes, int n);

  unsigned char* m_kept;  // owned block that wanted points to, or none
};
