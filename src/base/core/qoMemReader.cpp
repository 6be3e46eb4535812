/*
 * Decodes values from a borrowed block by passing each of them through read, which alone copies
 * bytes and zero-fills what is lacking. The cursor and position advance together while size stays,
 * so size - position is what is left. A failure sticks in failed until the reader is attached or
 * assigned anew, so a caller can read a whole record and test once.
 */
#include "qoMemReader.h"

#include <cstring>
#include <new>
#include <string>

#include "qoDecimal.h"
#include "qoStr.h"

// Built by shifting, so neither the machine's byte order nor alignment matters: the bytes 34 12
// (hex) give 0x1234.
static uint32_t littleEndian(const unsigned char* bytes, int count) {
  uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
  return value;
}

qoMemReader::qoMemReader() : cursor(nullptr), size(0), position(0), failed(false) {}

qoMemReader::qoMemReader(const void* block, int size)
    : cursor(static_cast<const unsigned char*>(block)), size(size), position(0), failed(false) {}

qoMemReader::qoMemReader(const qoMemReader& other) : qoMemReader() {
  assign(other);
}

qoMemReader& qoMemReader::operator=(const qoMemReader& other) {
  assign(other);
  return *this;
}

qoMemReader::~qoMemReader() {}

bool qoMemReader::assign(const qoMemReader& other) {
  // The other's cursor has already moved by its position: only what it
  // has left lies ahead of it.
  int left = other.size - other.position;
  cursor = other.cursor;
  size = left > 0 ? left : 0;
  position = 0;
  failed = false;
  return true;
}

bool qoMemReader::attach(const void* block, int size) {
  cursor = static_cast<const unsigned char*>(block);
  this->size = size;
  position = 0;
  failed = false;
  return true;
}

bool qoMemReader::read(void* dst, int n) {
  // Reading nothing succeeds even at the end and leaves failed alone, which lets empty strings
  // close a block.
  if (n == 0) return true;
  if (n < 0) {
    failed = true;
    return false;
  }
  // Without a block nothing is left, whatever size says.
  int left = cursor ? size - position : 0;
  if (left >= n) {
    memcpy(dst, cursor, n);
    cursor += n;
    position += n;
    return true;
  }
  // Whatever remains is still the value's first bytes; nothing is read
  // beyond the block.
  if (left < 0) left = 0;
  if (left > 0) memcpy(dst, cursor, left);
  memset(static_cast<unsigned char*>(dst) + left, 0, n - left);
  cursor += left;
  position += left;
  failed = true;
  return false;
}

qoStr qoMemReader::readCString() {
  std::string text;
  for (;;) {
    // Past the end readByte answers 0, which is what stops this loop on an unterminated text;
    // failed is then set.
    uint8_t c = readByte();
    if (c == 0) break;
    text += (char)c;
  }
  return qoStr(text.c_str());
}

uint8_t qoMemReader::readByte() {
  unsigned char b[1];
  read(b, 1);
  return b[0];
}

int16_t qoMemReader::readInt16() {
  unsigned char b[2];
  read(b, 2);
  return (int16_t)littleEndian(b, 2);
}

int32_t qoMemReader::readInt32() {
  unsigned char b[4];
  read(b, 4);
  return (int32_t)littleEndian(b, 4);
}

uint8_t qoMemReader::readUInt8() {
  return readByte();
}

uint16_t qoMemReader::readUInt16() {
  return (uint16_t)readInt16();
}

uint32_t qoMemReader::readUInt32() {
  return (uint32_t)readInt32();
}

double qoMemReader::readFloat() {
  unsigned char b[4];
  read(b, 4);
  // The bits are copied into the float, because reading them through a cast pointer would break
  // the aliasing rules.
  uint32_t bits = littleEndian(b, 4);
  float value;
  memcpy(&value, &bits, sizeof value);
  return value;
}

double qoMemReader::readDouble() {
  unsigned char b[8];
  read(b, 8);
  uint64_t bits = ((uint64_t)littleEndian(b + 4, 4) << 32) | littleEndian(b, 4);
  double value;
  memcpy(&value, &bits, sizeof value);
  return value;
}

qoStr qoMemReader::readShortString() {
  char buffer[256];
  int n = readByte();
  // The length byte is at most 255, so the text and its terminator fit the 256 bytes; a short
  // block leaves zeros behind the text.
  read(buffer, n);
  buffer[n] = '\0';
  return qoStr(buffer);
}

qoStr qoMemReader::readLongString() {
  int n = readInt32();
  int left = cursor ? size - position : 0;
  // Checked before the allocation, so a damaged length cannot ask for a huge buffer.
  if (n < 0 || n > left) {
    // Damaged: nothing after the length can be trusted.
    if (left > 0) {
      cursor += left;
      position += left;
    }
    failed = true;
    return qoStr("");
  }
  char* buffer = new (std::nothrow) char[(size_t)n + 1];
  if (!buffer) {
    failed = true;
    return qoStr("");
  }
  read(buffer, n);
  buffer[n] = '\0';
  qoStr text(buffer);
  delete[] buffer;
  return text;
}

int32_t qoMemReader::readInt24() {
  unsigned char b[3];
  read(b, 3);
  // No sign extension: FF FF FF gives 16777215, not -1.
  return (int32_t)littleEndian(b, 3);
}

qoDecimal qoMemReader::readDecimal() {
  qoDecimal value;
  // Two statements fix the order of the reads: the decimals byte comes first in the block.
  value.setDecimals(readByte());
  value.mantissa = readInt32();
  return value;
}
