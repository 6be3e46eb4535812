#include "qofDocReader.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "qoFileTyped.h"
#include "qoTextScan.h"

// Reads the frame of a container whose magic is written as its text and
// one NUL; the payload is read and checked but not kept.
static int readTextMagicFrame(qoStr path, const char* magic, int newestVersion) {
  FILE* file = fopen(path.text(), "rb");
  if (!file) return 4;
  int magicLength = (int)strlen(magic);
  for (int i = 0; i <= magicLength; ++i) {
    int c = fgetc(file);
    // The magic ends with its NUL: a file that ends first, or another byte,
    // does not carry it.
    if (c == EOF || c != (unsigned char)magic[i]) {
      fclose(file);
      return 5;
    }
  }
  int major = fgetc(file);
  int minor = fgetc(file);
  if (major == EOF || minor == EOF || major * 100 + minor > newestVersion) {
    fclose(file);
    return major == EOF || minor == EOF ? 11 : 6;
  }
  unsigned char head[8];
  if (fread(head, 1, sizeof head, file) != sizeof head) {
    fclose(file);
    return 11;
  }
  unsigned int checksum = head[0] | head[1] << 8 | head[2] << 16 | (unsigned int)head[3] << 24;
  int length = (int)(head[4] | head[5] << 8 | head[6] << 16 | (unsigned int)head[7] << 24);
  if (length < 0) {
    fclose(file);
    return 11;
  }
  unsigned char* payload = new (std::nothrow) unsigned char[length > 0 ? length : 1];
  if (!payload) {
    fclose(file);
    return 11;
  }
  int got = length > 0 ? (int)fread(payload, 1, length, file) : 0;
  fclose(file);
  // Compared as whole 4-byte values: a nonzero upper half never matches.
  int result = got == length && (unsigned int)byteSum16(payload, length) == checksum ? 0 : 11;
  delete[] payload;
  return result;
}

qofDocReader::qofDocReader() {}

qofDocReader::~qofDocReader() {}

int qofDocReader::readSoundEnv(qoWinStatus*, qoStr path) {
  return readTextMagicFrame(path, "QOMV-0900-ZKW", 935);
}
