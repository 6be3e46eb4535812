#pragma once
// Writes a module definition file (the format of mdefFileFormat.h): the
// information record and the programs with their keys; every other list is
// written empty. Every operation answers 0 or a result code of
// mdefFileFormat; the first ends the writing, and save then leaves an
// earlier file at the path as it was. Make one per file. Log tag
// "mdefMidiEdit".

#include "mdefCodeMap.h"
#include "qoStr.h"

class mdefDef;
class mdefInfo;
class mdefKey;
class mdefProgram;
class mdefVendorInfo;
class qoByteBuffer;

class mdefMidiEdit : public mdefCodeMap {
public:
  mdefMidiEdit();
  mdefMidiEdit(const mdefMidiEdit&) = delete;
  mdefMidiEdit& operator=(const mdefMidiEdit&) = delete;

  ~mdefMidiEdit() override;
  virtual int writeInfo(qoByteBuffer& out, const mdefInfo& info);
  virtual int writeVendor(qoByteBuffer& out, const mdefVendorInfo& vendor);
  virtual int writeProgram(qoByteBuffer& out, const mdefProgram& program);
  virtual int writeKey(qoByteBuffer& out, const mdefKey& key);
  // The body version byte, the information record and the lists.
  virtual int writeBody(qoByteBuffer& out, const mdefDef& definition);
  // The whole file, replacing one at path only once every byte is ready.
  virtual int save(qoStr path, const mdefDef& definition);

protected:
  // A stored text: its length byte and bytes; 20004 past 255 bytes, since
  // cutting could split a double-byte character.
  int writeText(qoByteBuffer& out, qoStr text);
  int writePrograms(qoByteBuffer& out, const mdefDef& definition);

  const mdefDef* m_definition;  // while writing; not owned
};
