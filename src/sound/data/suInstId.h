#pragma once
// Names one saved state of an instrument of the built-in sound source: the
// local date and time of the save and a fresh 128-bit unique value. The same
// identifier goes into the instrument file and its sound-data file, so a
// pair saved by different saves is told apart. A plain value; one thread at
// a time.

#include <cstdint>

class qoFsFmt;
struct _GUID;

class suInstId {
public:
  // Stored record: date, time and the five words, 32-bit little-endian.
  static constexpr int recordBytes = 28;
  static constexpr int wordCount = 5;

  // Cleared.
  suInstId();
  virtual ~suInstId();

  // Every field 0 / false. True.
  virtual bool clear();
  // All fields of other. True.
  virtual bool copyFrom(const suInstId& other);
  // The identifier of a new save: date and time renewed, a unique value made
  // unless one is held already, valid and not from a file. True.
  virtual bool create();
  // Date and time of the local clock; 19700101 and 0 when it cannot be read.
  // True.
  virtual bool stampNow();
  // The words from a newly generated unique identifier. True.
  virtual bool newUniqueValue();
  // Both valid, other's date above 0 and date, time and words equal;
  // fromFile is not compared.
  virtual bool equals(const suInstId& other) const;
  virtual bool notEquals(const suInstId& other) const;

  // The stored record (the flags are not stored); 0 or the stream's code.
  int write(qoFsFmt& out) const;
  // The stored record of a file of that format version: from 3 on it is
  // valid with date and time, from 5 on the words follow; fields not read
  // keep their values. 0 or the stream's code.
  int read(qoFsFmt& in, int version);

  // Tests stand in their own generator of unique identifiers; null restores
  // the system's. Answers the one before.
  typedef void (*uuidSource)(_GUID* out);
  static uuidSource installUuidSource(uuidSource fn);

  bool fromFile;  // the file that should hold it was opened for reading
  bool valid;     // carries a creation date and time
  int32_t date;   // year * 10000 + month * 100 + day
  int32_t time;   // hour * 10000 + minute * 100 + second
  uint32_t uniqueWords[wordCount];
};
