/*
 * Turns integers, doubles and texts into bytes of a stdio file and back. Numbers pass through one
 * pair of shift-based helpers, and all transfers end in fileWriteAll or fileReadAll, which loop
 * over short transfers and log failures. A text stored with its length is written length first,
 * and its bytes follow only if that succeeded.
 */
#include "qoFileTyped.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "qoStr.h"
#include "qoTrace.h"

static const char* const logTag = "qo";

// count must be 1 to 8, the size of the buffer. The low byte goes first: 0x1234 with count 2 is
// written as 34 12.
static bool writeLittleEndian(FILE* file, uint64_t value, int count) {
  unsigned char bytes[8];
  for (int i = 0; i < count; ++i) bytes[i] = (unsigned char)(value >> (8 * i));
  return fileWriteAll(file, bytes, count);
}

// Bytes the file lacks read as 0, so a short file gives a defined value.
static uint64_t readLittleEndian(FILE* file, int count) {
  unsigned char bytes[8] = {0};
  fileReadAll(file, bytes, count);
  uint64_t value = 0;
  for (int i = 0; i < count; ++i) value |= (uint64_t)bytes[i] << (8 * i);
  return value;
}

// Bytes from the position to the end of the file; -1 when unknown.
static long bytesLeft(FILE* file) {
  long position = ftell(file);
  int size = fileSizeOf(file);
  if (position < 0 || size < 0) return -1;
  return size - position;
}

bool fileWriteAll(FILE* file, const void* data, int n) {
  if (n <= 0) return true;
  if (!file || !data) {
    traceLog("E:%s:%d\n", logTag, 1504);
    return false;
  }
  const unsigned char* p = (const unsigned char*)data;
  while (n > 0) {
    // fwrite may take fewer bytes than asked. The loop goes on from there, and only a call that
    // takes nothing counts as a failure.
    size_t written = fwrite(p, 1, (size_t)n, file);
    if (written == 0) {
      traceLog("E:%s:%d\n", logTag, 1504);
      return false;
    }
    p += written;
    n -= (int)written;
  }
  return true;
}

bool fileWriteCString(FILE* file, const char* text) {
  if (!text) text = "";
  return fileWriteAll(file, text, (int)strlen(text) + 1);
}

bool fileWriteText16(FILE* file, const char* text) {
  if (!text) text = "";
  size_t n = strlen(text);
  if (n > 16) return false;
  char field[16] = {0};
  memcpy(field, text, n);
  return fileWriteAll(file, field, 16);
}

bool fileWriteByte(FILE* file, int value) {
  return writeLittleEndian(file, (uint32_t)value, 1);
}

bool fileWriteInt32(FILE* file, int value) {
  return writeLittleEndian(file, (uint32_t)value, 4);
}

bool fileWriteInt16(FILE* file, int value) {
  // The unsigned cast keeps the bit pattern of a negative value: -2 is stored as FE FF, and
  // fileReadInt16 turns it back into -2.
  return writeLittleEndian(file, (uint32_t)value, 2);
}

bool fileWriteShortStr(FILE* file, qoStr text) {
  // The length byte holds 0..255: a longer text is cut so that it matches.
  int n = text.length();
  if (n > 255) n = 255;
  if (!fileWriteByte(file, n)) return false;
  return fileWriteAll(file, text.text(), n);
}

bool fileWriteStr(FILE* file, qoStr text) {
  int n = text.length();
  if (!fileWriteInt32(file, n)) return false;
  return fileWriteAll(file, text.text(), n);
}

int fileSizeOf(FILE* file) {
  // A null file gives -1 here, so the test below fails before fseek is reached.
  long position = file ? ftell(file) : -1;
  if (position < 0 || fseek(file, 0, SEEK_END) != 0) {
    traceLog("W:%s:%d\n", logTag, 1661);
    return -1;
  }
  long size = ftell(file);
  if (size < 0) {
    traceLog("W:%s:%d\n", logTag, 1668);
    fseek(file, position, SEEK_SET);
    return -1;
  }
  if (fseek(file, position, SEEK_SET) != 0) {
    traceLog("W:%s:%d\n", logTag, 1674);
    return -1;
  }
  return (int)size;
}

bool fileReadAll(FILE* file, void* data, int n) {
  if (n <= 0) return true;
  if (!file || !data) {
    traceLog("E:%s:%d\n", logTag, 1694);
    return false;
  }
  unsigned char* p = (unsigned char*)data;
  while (n > 0) {
    size_t got = fread(p, 1, (size_t)n, file);
    if (got == 0) {
      traceLog("E:%s:%d\n", logTag, 1694);
      return false;
    }
    p += got;
    n -= (int)got;
  }
  return true;
}

qoStr fileReadCString(FILE* file) {
  std::string bytes;
  // A text cut off by the end of the file is still returned, but the failed read of its missing
  // NUL logs error 1694.
  char c;
  while (fileReadAll(file, &c, 1) && c != 0) bytes += c;
  return qoStr(bytes.c_str());
}

qoStr fileReadText16(FILE* file) {
  // The seventeenth byte stays 0 and ends a text that fills all 16.
  char field[17] = {0};
  fileReadAll(file, field, 16);
  return qoStr(field);
}

unsigned char fileReadByte(FILE* file) {
  return (unsigned char)readLittleEndian(file, 1);
}

short fileReadInt16(FILE* file) {
  return (short)(uint16_t)readLittleEndian(file, 2);
}

int fileReadInt32(FILE* file) {
  return (int)(uint32_t)readLittleEndian(file, 4);
}

double fileReadDouble(FILE* file) {
  // The bits are put together as an integer and then copied unchanged, so the stored byte order
  // does not depend on the host.
  uint64_t bits = readLittleEndian(file, 8);
  double value;
  memcpy(&value, &bits, sizeof value);
  return value;
}

qoStr fileReadShortStr(FILE* file) {
  char buffer[256] = {0};
  // The length byte is at most 255, so the closing NUL lands at the latest on the buffer's last
  // element.
  int n = fileReadByte(file);
  fileReadAll(file, buffer, n);
  buffer[n] = 0;
  return qoStr(buffer);
}

qoStr fileReadStr(FILE* file) {
  int n = fileReadInt32(file);
  // A length missing at the end of the file also reads as 0 and ends here, without error 1702.
  if (n == 0) return qoStr("");
  // A damaged length must not allocate a huge block or read past the file.
  long left = n > 0 ? bytesLeft(file) : -1;
  if (left < 0 || n > left) {
    traceLog("E:%s:%d\n", logTag, 1702);
    return qoStr("");
  }
  char* block = new char[(size_t)n + 1];
  // Zeros behind the bytes read keep the block terminated, even when the read comes up short.
  memset(block, 0, (size_t)n + 1);
  fileReadAll(file, block, n);
  qoStr text(block);
  delete[] block;
  return text;
}

long long fileBytesLeft(FILE* file) {
  long position = ftell(file);
  int size = fileSizeOf(file);
  // A position beyond the end, which fseek permits, gives 0 and not a negative count.
  if (position < 0 || size < 0 || size < position) return 0;
  return (long long)size - position;
}
