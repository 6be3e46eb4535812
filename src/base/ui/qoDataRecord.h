#pragma once
// Base of every record kind that the binary stream layer writes and reads.
// A record's field i is the i-th raw write its write operation makes on the
// stream (see qoFsFmt.h for how many raw writes each typed write makes);
// keyIndex counts fields that way, so field maps and record search find the
// bytes of a named value.

class qoFsFmt;
class qoStr;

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
