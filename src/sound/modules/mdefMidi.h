#pragma once
// Reads a module definition file (the format of mdefFileFormat.h): the
// information record and the programs with their keys; a list of any other
// section must be empty (20003). Every operation answers 0 or a result code
// of mdefFileFormat; the first ends the reading.
//
// Nothing is trusted past the file's bytes: a value the file ends before
// is 20002, and so is a count that asks for more records than the bytes
// left could hold (checked before any record is made). A record is only
// taken whole: after an error the definition keeps the records read
// before it, and the information stays at its defaults unless it was read
// whole. Make one per file. Log tag "mdefMidi".

#include "mdefCodeMap.h"
#include "qoStr.h"

class mdefDef;
class mdefInfo;
class mdefKey;
class mdefProgram;
class mdefVendorInfo;
class qoMemReader;

class mdefMidi : public mdefCodeMap {
public:
  mdefMidi();
  mdefMidi(const mdefMidi&) = delete;
  mdefMidi& operator=(const mdefMidi&) = delete;

  ~mdefMidi() override;
  virtual int readInfo(qoMemReader& in, mdefInfo& info);
  virtual int readVendor(qoMemReader& in, mdefVendorInfo& vendor);
  virtual int readProgram(qoMemReader& in, mdefProgram& program);
  virtual int readKey(qoMemReader& in, mdefKey& key);
  // Resets the definition, then the body version byte, the information
  // record and the lists.
  virtual int readBody(qoMemReader& in, mdefDef& definition);
  // The whole file into the definition; a file that fails its magic or
  // version leaves the definition untouched.
  virtual int load(qoStr path, mdefDef& definition);
  // Only the information record, into info (reset first; left at its
  // defaults on any error). What follows the record is not looked at.
  virtual int loadHeader(qoStr path, mdefInfo& info);

protected:
  // The file's bytes and its magic and format version checked; the reader
  // then stands on the body. The caller frees *bytes (delete[]).
  int openFile(qoStr path, unsigned char** bytes, int* size);
  // A stored text; the empty text when the file ends first (in.failed).
  qoStr readText(qoMemReader& in);
  // A list's version byte and count; 20002 when the count is negative or
  // asks for more than the bytes left at minBytes per record.
  int readCount(qoMemReader& in, bool fourBytes, int minBytes, int* count);
  int readPrograms(qoMemReader& in, mdefDef& definition);

  mdefDef* m_definition;  // while reading; not owned
};
