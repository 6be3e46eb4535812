#include "qofDocWriter.h"

#include <cstring>

#include "qoByteBuffer.h"
#include "qoFileSafeWrite.h"
#include "qoTrace.h"
#include "qocScore.h"

static const char* const docWriterTag = "qofDocWriter";

qofDocWriter::qofDocWriter() {}

qofDocWriter::~qofDocWriter() {}

int qofDocWriter::writeContainer(qoStr path, const char* magic, bool magicField16, int major, int minor,
                                 const qoByteBuffer& payload) {
  int magicLength = (int)strlen(magic);
  if (magicField16 && magicLength > 16) {
    traceLog("E:%s:%d\n", docWriterTag, 1);
    return 3;
  }
  // The frame and the payload go to disk as one block, so the file is
  // either wholly the new container or still the old one.
  qoByteBuffer file;
  file.appendBytes(magic, magicLength);
  for (int i = magicLength; i < (magicField16 ? 16 : magicLength + 1); ++i) file.appendUInt8(0);
  file.appendUInt8((unsigned int)major);
  file.appendUInt8((unsigned int)minor);
  file.appendUInt32((unsigned int)payload.checksum());
  file.appendInt32(payload.size);
  file.appendBytes(payload.data, payload.size);
  if (file.failure()) {
    traceLog("E:%s:%d\n", docWriterTag, 2);
    return 3;
  }
  return fileWriteBlockSafely(path, file.data, file.size) ? 0 : 3;
}

// Builds a payload with build, then writes it as a container; a payload
// that fails touches no file.
template <class Build>
static int writeDocContainer(qoStr path, const char* magic, bool magicField16, int major, int minor, Build build) {
  qoByteBuffer payload;
  int result = build(payload);
  if (result != 0) return result;
  if (payload.failure()) {
    traceLog("E:%s:%d\n", docWriterTag, 3);
    return 3;
  }
  return qofDocWriter::writeContainer(path, magic, magicField16, major, minor, payload);
}

int qofDocWriter::writeScore(qoStr path, qocScore* score) {
  // The save-time section stamps the score; a save that fails anywhere
  // after it must leave the document as it was.
  // The payload hooks decide what a missing score means.
  qoStr savedBefore = score ? score->saveTime : qoStr();
  int result = writeDocContainer(path, "QOMV-SCORE", true, 9, 62, [&](qoByteBuffer& out) {
    int result = writeSaveTime(out, score);
    return result != 0 ? result : writeScoreBody(out, score);
  });
  if (result != 0 && score) score->saveTime = savedBefore;
  return result;
}

int qofDocWriter::writeSoundEnv(qoStr path) {
  return writeDocContainer(path, "QOMV-0900-ZKW", false, 9, 35,
                   [&](qoByteBuffer& out) { return writeSoundRack(out, false); });
}

int qofDocWriter::writePrint(qoStr path, qocPrintLayout* layout) {
  return writeDocContainer(path, "QOMV-0900-PRINT", false, 9, 10,
                   [&](qoByteBuffer& out) { return writePrintLayout(out, layout); });
}

int qofDocWriter::writeTitle(qoStr path, qocTitleBlock* title) {
  return writeDocContainer(path, "QOMV-0900-TITLE", false, 9, 0,
                   [&](qoByteBuffer& out) { return writeTitleBlock(out, title); });
}
