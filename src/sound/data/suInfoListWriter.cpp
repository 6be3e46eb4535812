/*
 * Composes the instrument index in memory and puts it on disk in one go. writeInfoFile has
 * writeInfoList build the block, then places the magic, version, size and checksum before it in a
 * second buffer. The file writer is not started until both buffers are complete, so a text that is
 * too long or a failed buffer ends the save before the path is touched.
 */
#include "suInfoListWriter.h"

#include "qoByteBuffer.h"
#include "qoFileSafeWriter.h"
#include "qoStr.h"
#include "qoTrace.h"
#include "suInstInfo.h"

namespace {

const char kInfoWriterMagic[] = "QOSU-IINFS";  // stored with its NUL: 11 bytes

}  // namespace

suInfoListWriter::suInfoListWriter() {}

suInfoListWriter::~suInfoListWriter() {}

int suInfoListWriter::writeInfoRecord(qoByteBuffer* w, const suInstInfo& info) const {
  if (!w) return 0;
  // The entry's place must read back as the file it names.
  if (info.path.length() > 255 || info.space.length() > 255 || info.subfolder.length() > 255) {
    traceLog("E:%s:%d\n", "suInfoListWriter", __LINE__);
    return kTextTooLong;
  }
  // The order of the fields must match suInfoListReader::readInfoRecord, because nothing in the
  // record names them.
  w->appendUInt8(kRecordVersion);
  w->appendInt32(info.id.date);
  w->appendInt32(info.id.time);
  for (int i = 0; i < suInstId::wordCount; ++i) w->appendUInt32(info.id.uniqueWords[i]);
  w->appendUInt8(toStoredSwap12A(info.storageArea));
  w->appendUInt8(info.headerFlag);
  w->appendShortString(info.name);
  w->appendUInt8(toStoredInstKind(info.instKind));
  w->appendInt16(codeMap().storeInstrumentCode(info.category));
  w->appendInt16(codeMap().storeCategory(info.group));
  w->appendUInt8(toStoredDataState(info.dataState));
  w->appendUInt8(info.distributable);
  w->appendShortString(info.space);
  w->appendShortString(info.subfolder);
  w->appendShortString(info.path);
  w->appendUInt8(info.dataFlag);
  return 0;
}

int suInfoListWriter::writeInfoList(qoByteBuffer* w, const qoPtrList<suInstInfo*>& list) const {
  if (!w) return 0;
  // Null entries are left out of the count as well as the records; counting them would make the
  // reader expect records that are not there.
  int count = 0;
  for (int i = 0; i < list.count(); ++i) {
    if (list.get(i)) ++count;
  }
  w->appendUInt8(0);
  w->appendInt32(0);
  w->appendInt32(count);
  for (int i = 0; i < list.count(); ++i) {
    const suInstInfo* info = list.get(i);
    if (!info) continue;
    int result = writeInfoRecord(w, *info);
    if (result != 0) return result;
  }
  return 0;
}

int suInfoListWriter::writeInfoFile(qoStr path, const qoPtrList<suInstInfo*>& list) const {
  qoByteBuffer block;
  int result = writeInfoList(&block, list);
  if (result != 0) return result;
  qoByteBuffer file;
  file.appendBytes(kInfoWriterMagic, sizeof kInfoWriterMagic);
  file.appendUInt16(kFileVersion);
  file.appendInt32(block.size);
  file.appendInt32(block.checksum());
  file.appendBytes(block.data, block.size);
  // A list that cannot be composed whole is not written at all.
  if (block.failure() || file.failure()) {
    traceLog("E:%s:%d\n", "suInfoListWriter", __LINE__);
    return kWriteFailed;
  }
  qoFileSafeWriter out;
  if (!out.begin(path)) {
    traceLog("E:%s:%d\n", "suInfoListWriter", __LINE__);
    return kCreateFailed;
  }
  // commit runs after a complete write only, and a failure of either gives the same answer.
  if (!out.write(file.data, file.size) || !out.commit()) {
    traceLog("E:%s:%d\n", "suInfoListWriter", __LINE__);
    return kWriteFailed;
  }
  return 0;
}
