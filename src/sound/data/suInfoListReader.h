#pragma once
// Reads the workstation's instrument index written by suInfoListWriter,
// and the older record versions 0 to 2 that earlier saves left. The list
// it fills owns the records it creates.
//
// Damaged input: a count the block cannot hold, a record running past the
// block and a block size past the end of the file end the read with 43
// (kDamaged) before anything more is made; a block whose bytes do not sum
// to its checksum answers 21.

#include "qoPtrList.h"
#include "suCodec.h"

class qoMemReader;
class qoStr;
class suInstInfo;

class suInfoListReader : public suCodec {
public:
  // The only file version read.
  static const int kFileVersion = 4;
  // The file cannot be opened.
  static const int kOpenFailed = 5;
  // The file does not begin with "QOSU-IINFS" and its NUL.
  static const int kBadMagic = 9;
  // A file version other than 4.
  static const int kBadVersion = 30;
  // Bytes of the smallest record (version 0 with empty texts): the bound a
  // stored count is checked against.
  static const int kMinRecordBytes = 20;

  suInfoListReader();
  ~suInfoListReader() override;

  // The record version, then versions 0 and 1 through readOldInfoRecord,
  // others the layout of suInfoListWriter::writeInfoRecord (dataFlag only
  // from version 3). The identifier is marked valid. 43 when the record
  // runs past the block; else 0 (also without a reader).
  virtual int readInfoRecord(qoMemReader* r, suInstInfo& info) const;
  // Versions 0 and 1: dataState, identifier date and time (valid, no
  // words), an old kind that is dropped (instKind 1), category, group,
  // storageArea, space, subfolder, name, path, and for version 1
  // distributable; headerFlag 1, dataFlag kept. 43 past the block, else 0.
  virtual int readOldInfoRecord(int version, qoMemReader* r, suInstInfo& info) const;
  // Skips the byte and the int32, reads the count and then that many
  // records, each appended to the list before it is read (a record that
  // fails stays in the list). 43 for a count the bytes left cannot hold,
  // checked before any record is made; else the first non-zero answer, or 0.
  virtual int readInfoList(qoMemReader* r, qoPtrList<suInstInfo*>& list) const;
  // Deletes the list's records, then reads the file: kOpenFailed,
  // kBadMagic, kBadVersion, the block's answer (21, 43) or readInfoList's.
  // What was read before a failure stays in the list. The file is closed on
  // every path.
  virtual int readInfoFile(qoStr path, qoPtrList<suInstInfo*>& list) const;
};
