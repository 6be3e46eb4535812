#pragma once
// Writes the workstation's instrument index: one file of "QOSU-IINFS"
// (NUL included), the file version 4 and one checksummed block holding
// the list record (byte 0, int32 0, int32 count, the records). The whole
// file is composed in memory and written through the safe writer, so a
// failed save keeps the file that was there byte for byte.

#include "qoPtrList.h"
#include "suCodec.h"

class qoByteBuffer;
class qoStr;
class suInstInfo;

class suInfoListWriter : public suCodec {
public:
  static const int kFileVersion = 4;
  static const int kRecordVersion = 3;
  // The new file could not be created; the old one is untouched.
  static const int kCreateFailed = 5;
  // The file could not be written completely (a write, the flush or the
  // replace failed, or the bytes could not be composed); the old one is
  // untouched and no temporary file is left.
  static const int kWriteFailed = 44;

  suInfoListWriter();
  ~suInfoListWriter() override;

  // Record version 3: byte 3, the identifier (date, time, five words),
  // storageArea (1 and 2 swapped), headerFlag, name, instKind (1, 5, 6
  // stored as 1, 4, 5), category (1-192) and group (1-18) as int16,
  // dataState (1-5), distributable, space, subfolder, path, dataFlag.
  // Codes outside their ranges are stored as 0. Nothing without a writer.
  // 0; 46 (kTextTooLong, nothing written) when the path, space or
  // subfolder is longer than the 255 bytes a short text holds.
  virtual int writeInfoRecord(qoByteBuffer* w, const suInstInfo& info) const;
  // Byte 0, int32 0, int32 count, then every record in list order (null
  // entries are left out and not counted). The first non-zero answer ends
  // it. 0.
  virtual int writeInfoList(qoByteBuffer* w, const qoPtrList<suInstInfo*>& list) const;
  // The whole file at path: 0 written; kWriteFailed when the list cannot be
  // composed (no file created); kCreateFailed or kWriteFailed from the file
  // steps. Logs one "E:" line on failure.
  virtual int writeInfoFile(qoStr path, const qoPtrList<suInstInfo*>& list) const;
};
