/*
 * Turns instruments, sound data, effects and ambiences into checksummed files. Each write method
 * lets a record writer fill one or two block buffers, then joins file header and blocks in a
 * single buffer, with an identifier record between them for instruments and sound data. Three of
 * the four hand that buffer to replaceFile; sound data goes through a stream opened by the host.
 * Any record error returns before the destination is touched, so callers see the record writer's
 * own code unchanged.
 */
#include "suFileWriter.h"

#include <new>

#include "qoByteBuffer.h"
#include "qoFileSafeWriter.h"
#include "qoFsFileW.h"
#include "qoStr.h"
#include "qoTextScan.h"
#include "qoTrace.h"
#include "muiMain.h"
#include "suAmbWriter.h"
#include "suAmbience.h"
#include "suDataWriter.h"
#include "suFx.h"
#include "suFxDesc.h"
#include "suFxWriter.h"
#include "suInstFile.h"
#include "suInstId.h"
#include "suObjWriter.h"
#include "suPresetStore.h"

// Allocation failure leaves a null writer instead of throwing. The write methods test the writer
// they need and answer 44 without it, so the other kinds of file can still be written.
suFileWriter::suFileWriter()
    : objWriter(new (std::nothrow) suObjWriter()),
      dataWriter(new (std::nothrow) suDataWriter()),
      fxWriter(new (std::nothrow) suFxWriter()),
      ambWriter(new (std::nothrow) suAmbWriter()) {}

suFileWriter::~suFileWriter() {
  delete objWriter;
  delete dataWriter;
  delete fxWriter;
  delete ambWriter;
}

// ---------------------------------------------------------------------------
// Composing a file in memory

int suFileWriter::putFileHeader(qoByteBuffer& out, const char* magic, int version) const {
  // The lengths follow from the magic: "QOSU-INST" takes 9 bytes, its NUL 1 and the version 2, so
  // what comes next starts at offset 12.
  out.appendCString(magic);
  out.appendUInt16(static_cast<unsigned int>(version));
  return 0;
}

int suFileWriter::putBlock(qoByteBuffer& out, const qoByteBuffer& block) const {
  // A negative size counts as empty. An empty block still writes its size and sum, 8 bytes in all,
  // so a reader finds the following block in its place.
  const int size = block.size > 0 ? block.size : 0;
  out.appendInt32(size);
  out.appendInt32(byteSum16(block.data, size));
  if (size > 0) out.appendBytes(block.data, size);
  return 0;
}

// Seven values of 4 bytes make 28, so in an instrument file the header block starts at offset 12 +
// 28 = 40. The order of the fields is part of the file format.
int suFileWriter::putIdRecord(qoByteBuffer& out, const suInstId& id) const {
  out.appendInt32(id.date);
  out.appendInt32(id.time);
  for (int i = 0; i < suInstId::wordCount; ++i) out.appendUInt32(id.uniqueWords[i]);
  return 0;
}

int suFileWriter::replaceFile(const qoStr& path, const qoByteBuffer& bytes) const {
  if (path.length() == 0) {
    traceLog("E:%s:%d\n", "suFileWriter", __LINE__);
    return kNotOpened;
  }
  // A buffer that could not grow holds a cut file: never let it replace one.
  if (bytes.failure()) {
    traceLog("E:%s:%d\n", "suFileWriter", __LINE__);
    return kNotWritten;
  }
  // The safe writer's steps told apart: a new file that cannot be made is
  // 5, a write or the replace that fails 44; either way the old file stays.
  qoFileSafeWriter out;
  if (!out.begin(path)) {
    traceLog("E:%s:%d\n", "suFileWriter", __LINE__);
    return kNotOpened;
  }
  // The commit is tried only after a complete write. Either failure abandons the new file before
  // answering.
  if (!out.write(bytes.data, bytes.size) || !out.commit()) {
    out.abandon();
    traceLog("E:%s:%d\n", "suFileWriter", __LINE__);
    return kNotWritten;
  }
  return 0;
}

// ---------------------------------------------------------------------------
// Files

int suFileWriter::writePresetHeader(qoByteBuffer* w, const suFxDesc& desc) {
  // No buffer counts as success with nothing written, so a 0 from here does not prove that a
  // header exists.
  if (!w) return 0;
  w->appendUInt8(0);
  w->appendShortString(desc.source);
  w->appendInt16(toStoredFxType(desc.typeCode));
  return 0;
}

// Both records are composed before the file buffer is started, since putBlock needs a block's
// final size and sum.
int suFileWriter::writeInstrument(const qoStr& path, const suInstFile* inst, const suInstId& id,
                                  const suPresetStore& header) {
  if (!inst) {
    traceLog("E:%s:%d\n", "suFileWriter", __LINE__);
    return kNothing;
  }
  if (!objWriter) return kNotWritten;
  qoByteBuffer head;
  int result = objWriter->writeInstHeader(&head, header);
  if (result != 0) return result;
  qoByteBuffer body;
  result = objWriter->writeInstBody(&body, *inst);
  if (result != 0) return result;
  qoByteBuffer file;
  putFileHeader(file, "QOSU-INST", kInstVersion);
  putIdRecord(file, id);
  putBlock(file, head);
  putBlock(file, body);
  // The blocks are tested on their own: putBlock would copy a cut block with a matching sum, and
  // the file buffer would show no failure. The file buffer's own failure is tested by replaceFile.
  if (head.failure() || body.failure()) {
    traceLog("E:%s:%d\n", "suFileWriter", __LINE__);
    return kNotWritten;
  }
  return replaceFile(path, file);
}

int suFileWriter::writeSoundData(const qoStr& key, suInstFile* inst, const suInstId& id) {
  if (!inst) {
    traceLog("E:%s:%d\n", "suFileWriter", __LINE__);
    return kNothing;
  }
  if (!dataWriter) return kNotWritten;
  qoByteBuffer summary;
  int result = dataWriter->writeDataSummary(&summary, *inst);
  if (result != 0) return result;
  qoByteBuffer body;
  result = dataWriter->writeDataBody(&body, *inst);
  if (result != 0) return result;
  qoByteBuffer file;
  putFileHeader(file, "QOSU-DATA", kDataVersion);
  putIdRecord(file, id);
  putBlock(file, summary);
  putBlock(file, body);
  // This path does not pass through replaceFile, so the file buffer has to be tested here along
  // with the two blocks.
  if (summary.failure() || body.failure() || file.failure()) {
    traceLog("E:%s:%d\n", "suFileWriter", __LINE__);
    return kNotWritten;
  }
  muiMain* host = muiMain::instance();
  // Without a host the stream stays null and the answer is 5, as when the host opens none. An
  // opened stream belongs to this method, which deletes it after the close.
  qoFsFileW* stream = host ? host->openSoundDataForWrite(key) : nullptr;
  if (!stream) {
    traceLog("E:%s:%d\n", "suFileWriter", __LINE__);
    return kNotOpened;
  }
  // The stream replaces the old data only when its close succeeds.
  const bool wrote = stream->writeRaw(file.data, file.size) == 0;
  const bool closed = stream->close() == 0;
  delete stream;
  if (!wrote || !closed) {
    traceLog("E:%s:%d\n", "suFileWriter", __LINE__);
    return kNotWritten;
  }
  return 0;
}

int suFileWriter::writeEffectPreset(const qoStr& path, const suFx& effect) {
  if (!fxWriter) return kNotWritten;
  qoByteBuffer block;
  // The preset header and the parameters share one block and so one sum. This file has no
  // identifier record: its block follows the version directly, at offset 11 + 1 + 2 = 14.
  writePresetHeader(&block, effect.descriptor);
  // A preset without its parameters would only fail when it is read.
  int result = fxWriter->writeFxParams(&block, effect);
  if (result != 0) {
    traceLog("E:%s:%d\n", "suFileWriter", __LINE__);
    return result;
  }
  qoByteBuffer file;
  putFileHeader(file, "QOSU-PRS-FX", kFxPresetVersion);
  putBlock(file, block);
  if (block.failure()) return kNotWritten;
  return replaceFile(path, file);
}

int suFileWriter::writeAmbiencePreset(const qoStr& path, const suAmbience& ambience) {
  if (!ambWriter) return kNotWritten;
  qoByteBuffer block;
  // The ambience record fills the whole block, with no preset header in front of it, unlike an
  // effect preset.
  int result = ambWriter->writeAmbience(&block, ambience);
  if (result != 0) return result;
  qoByteBuffer file;
  putFileHeader(file, "QOSU-PRS-AMB", kAmbPresetVersion);
  putBlock(file, block);
  if (block.failure()) return kNotWritten;
  return replaceFile(path, file);
}
