#include "qofDocReader.h"

#include <cstdio>
#include <cstring>

#include "qoByteBuffer.h"
#include "qoFileTyped.h"
#include "qoMemReader.h"
#include "qoTextScan.h"
#include "qoTrace.h"
#include "qocScore.h"
#include "suRefFileLoad.h"

static const char* const docReaderTag = "qofDocReader";

// The frame checks in their order, on an open file; the payload is read
// into payload only once its length is known to fit the file.
static int loadDocFrame(FILE* file, const char* magic, bool magicField16, int newestVersion, qoByteBuffer& payload,
                     int* version) {
  int magicLength = (int)strlen(magic);
  if (magicField16 && magicLength > 16) return 5;
  // The NUL takes part in the comparison: a text field that goes on past
  // the magic is another magic.
  int fieldLength = magicField16 ? 16 : magicLength + 1;
  char field[256] = {0};
  if (fieldLength > (int)sizeof field || (int)fread(field, 1, fieldLength, file) != fieldLength) return 5;
  if (magicField16 ? strnlen(field, 16) != (size_t)magicLength || memcmp(field, magic, magicLength) != 0
                   : memcmp(field, magic, fieldLength) != 0)
    return 5;
  // A file that ends before its version bytes is no container at all.
  unsigned char versionBytes[2];
  if (fread(versionBytes, 1, 2, file) != 2) return 5;
  int stored = versionBytes[0] * 100 + versionBytes[1];
  if (version) *version = stored;
  if (stored > newestVersion) return 6;
  unsigned char head[8];
  if (fread(head, 1, sizeof head, file) != sizeof head) return 11;
  unsigned int checksum = head[0] | head[1] << 8 | head[2] << 16 | (unsigned int)head[3] << 24;
  int length = (int)(head[4] | head[5] << 8 | head[6] << 16 | (unsigned int)head[7] << 24);
  if (length <= 0) return 10;
  // Checked before anything is allocated: a damaged length must not make
  // the program ask for memory the file cannot fill.
  if ((long long)length > fileBytesLeft(file)) return 11;
  if (!payload.setSize(length)) {
    traceLog("E:%s:%d\n", docReaderTag, 1);
    return 11;
  }
  if ((int)fread(payload.data, 1, length, file) != length) return 11;
  // Compared as whole 4-byte values: a nonzero upper half never matches.
  if ((unsigned int)payload.checksum() != checksum) return 11;
  return 0;
}

int qofDocReader::loadContainer(qoStr path, const char* magic, bool magicField16, int newestVersion,
                                qoByteBuffer& payload, int* version) {
  payload.release();
  if (version) *version = 0;
  FILE* file = fopen(path.text(), "rb");
  if (!file) return 4;
  int result = loadDocFrame(file, magic, magicField16, newestVersion, payload, version);
  fclose(file);
  if (result != 0) payload.release();
  return result;
}

qofDocReader::qofDocReader() {}

qofDocReader::~qofDocReader() {}

int qofDocReader::readScore(qoWinStatus* progress, qoStr path, qocScore* score) {
  // Emptied first, so a failed read never leaves the old score half mixed
  // with the new one.
  if (score) score->reset();
  // Paths the score's sound records name are opened only beside it or in
  // the sound folders.
  suRefFileLoad refs(path);
  qoByteBuffer payload;
  int result = loadContainer(path, "QOMV-SCORE", true, 962, payload);
  if (result != 0) return result;
  result = bindWorkstation(progress);
  if (result != 0) return result;
  qoMemReader in(payload.data, payload.size);
  result = readSaveTime(in, score);
  return result != 0 ? result : readScorePayload(in, score);
}

int qofDocReader::readSoundEnv(qoWinStatus* progress, qoStr path) {
  suRefFileLoad refs(path);
  qoByteBuffer payload;
  int result = loadContainer(path, "QOMV-0900-ZKW", false, 935, payload);
  if (result != 0) return result;
  result = bindWorkstation(progress);
  if (result != 0) return result;
  qoMemReader in(payload.data, payload.size);
  return readSoundRack(in, false);
}

int qofDocReader::readPrint(qoStr path, qocPrintLayout* layout) {
  qoByteBuffer payload;
  int result = loadContainer(path, "QOMV-0900-PRINT", false, 910, payload);
  if (result != 0) return result;
  qoMemReader in(payload.data, payload.size);
  return readPrintLayout(in, layout);
}

int qofDocReader::readTitle(qoStr path, qocTitleBlock* title) {
  qoByteBuffer payload;
  int result = loadContainer(path, "QOMV-0900-TITLE", false, 900, payload);
  if (result != 0) return result;
  qoMemReader in(payload.data, payload.size);
  return readTitleBlock(in, title);
}
