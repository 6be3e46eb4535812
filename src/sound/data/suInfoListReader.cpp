/*
 * Loads an instrument index from disk into a list of records. readInfoFile checks the magic, the
 * version and the block header in file order, reads the block into memory and hands it to
 * readInfoList, which creates the records and fills each through readInfoRecord. Record versions
 * below 2 branch off to a layout with another field order. Read errors within a record collect in
 * the reader's failed flag, which is tested once at its end.
 */
#include "suInfoListReader.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "qoByteBuffer.h"
#include "qoFileHold.h"
#include "qoFileTyped.h"
#include "qoMemReader.h"
#include "qoStr.h"
#include "qoTrace.h"
#include "suInstInfo.h"

namespace {

const char kInfoReaderMagic[] = "QOSU-IINFS";  // stored with its NUL: 11 bytes


}  // namespace

suInfoListReader::suInfoListReader() {}

suInfoListReader::~suInfoListReader() {}

int suInfoListReader::readInfoRecord(qoMemReader* r, suInstInfo& info) const {
  if (!r) return 0;
  const int version = r->readUInt8();
  // The version byte is already consumed here, so readOldInfoRecord starts at the field after it.
  if (version < 2) return readOldInfoRecord(version, r, info);
  info.id.valid = true;
  info.id.date = r->readInt32();
  info.id.time = r->readInt32();
  for (int i = 0; i < suInstId::wordCount; ++i) info.id.uniqueWords[i] = r->readUInt32();
  info.storageArea = fromStoredSwap12A(r->readUInt8());
  info.headerFlag = r->readUInt8();
  info.name = r->readShortString();
  info.instKind = fromStoredInstKind(r->readUInt8());
  info.category = codeMap().readInstrumentCode(r->readInt16());
  info.group = codeMap().readCategory(r->readInt16());
  info.dataState = fromStoredDataState(r->readUInt8());
  info.distributable = r->readUInt8();
  info.space = r->readShortString();
  info.subfolder = r->readShortString();
  info.path = r->readShortString();
  // For version 2 the byte is not in the record, and dataFlag keeps the value it had before the
  // call.
  if (version >= 3) info.dataFlag = r->readUInt8();
  // The count was checked against the smallest record only; a record cut
  // short by the block's end holds zeros, not data.
  if (r->failed) {
    traceLog("E:%s:%d\n", "suInfoListReader", __LINE__);
    return kDamaged;
  }
  return 0;
}

int suInfoListReader::readOldInfoRecord(int version, qoMemReader* r, suInstInfo& info) const {
  if (!r) return 0;
  info.dataState = fromStoredDataState(r->readUInt8());
  info.id.valid = true;
  info.id.date = r->readInt32();
  info.id.time = r->readInt32();
  // The old records knew only content instruments.
  fromStoredKeep123D(r->readUInt8());
  info.instKind = 1;
  info.category = codeMap().readInstrumentCode(r->readInt16());
  info.group = codeMap().readCategory(r->readInt16());
  info.storageArea = fromStoredSwap12A(r->readUInt8());
  info.space = r->readShortString();
  info.subfolder = r->readShortString();
  info.name = r->readShortString();
  info.path = r->readShortString();
  // Version 0 ends after path, so distributable keeps its earlier value there.
  if (version == 1) info.distributable = r->readUInt8();
  info.headerFlag = 1;
  if (r->failed) {
    traceLog("E:%s:%d\n", "suInfoListReader", __LINE__);
    return kDamaged;
  }
  return 0;
}

int suInfoListReader::readInfoList(qoMemReader* r, qoPtrList<suInstInfo*>& list) const {
  if (!r) return 0;
  r->readUInt8();
  r->readInt32();
  const int count = r->readInt32();
  // Even an empty list stores these nine bytes.
  if (r->failed) {
    traceLog("E:%s:%d\n", "suInfoListReader", __LINE__);
    return kDamaged;
  }
  // Bounds the loop before anything is allocated: at 20 bytes a record, a count of 10 needs at
  // least 200 bytes left.
  int result = checkCount(r, count, kMinRecordBytes);
  if (result != 0) return result;
  for (int i = 0; i < count; ++i) {
    suInstInfo* info = new (std::nothrow) suInstInfo();
    if (!info) {
      traceLog("E:%s:%d\n", "suInfoListReader", __LINE__);
      return kDamaged;
    }
    // Appending before reading gives the record an owner at once, so the early return below does
    // not leak it.
    list.append(info);
    result = readInfoRecord(r, *info);
    if (result != 0) return result;
  }
  return 0;
}

int suInfoListReader::readInfoFile(qoStr path, qoPtrList<suInstInfo*>& list) const {
  ::deleteOwnedItems(list);
  FILE* file = fopen(path.text(), "rb");
  if (!file) {
    traceLog("E:%s:%d\n", "suInfoListReader", __LINE__);
    return kOpenFailed;
  }
  // Closes the file on each return that follows.
  qoFileHold closer(file);
  // Lengths are looked at before reading, so a short file is refused
  // without the read errors of the bytes it lacks.
  char magic[sizeof kInfoReaderMagic];
  // The length test comes first, so a short file never reaches the read, and the comparison sees a
  // fully filled magic.
  if (fileBytesLeft(file) < static_cast<long long>(sizeof magic) || !fileReadAll(file, magic, sizeof magic) ||
      memcmp(magic, kInfoReaderMagic, sizeof magic) != 0) {
    traceLog("E:%s:%d\n", "suInfoListReader", __LINE__);
    return kBadMagic;
  }
  // The mask keeps a stored version within 0 to 65535, so -1 can only mean that the two bytes are
  // not there.
  const int version = fileBytesLeft(file) < 2 ? -1 : fileReadInt16(file) & 0xFFFF;
  if (version != kFileVersion) {
    traceLog("E:%s:%d\n", "suInfoListReader", __LINE__);
    return kBadVersion;
  }
  // The block's size and checksum.
  if (fileBytesLeft(file) < 8) {
    traceLog("E:%s:%d\n", "suInfoListReader", __LINE__);
    return kDamaged;
  }
  qoByteBuffer block;
  int result = readBlock(file, block);
  if (result != 0) return result;
  qoMemReader r(block.data, block.size);
  return readInfoList(&r, list);
}
