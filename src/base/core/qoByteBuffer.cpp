#include "qoByteBuffer.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <new>

#include "qoDecimal.h"
#include "qoStr.h"
#include "qoTextScan.h"

// The low `count` bytes of value, least significant first, whatever the host.
static bool appendLittleEndian(qoByteBuffer* buffer, uint64_t value, int count) {
  unsigned char bytes[8];
  for (int i = 0; i < count; ++i) bytes[i] = (unsigned char)(value >> (8 * i));
  return buffer->appendBytes(bytes, count);
}

qoByteBuffer::qoByteBuffer()
    : data(nullptr), size(0), capacity(0), growthStep(4096), m_failure(false), m_allocated(0) {}

qoByteBuffer::~qoByteBuffer() {
  delete[] data;
}

bool qoByteBuffer::release() {
  delete[] data;
  data = nullptr;
  size = 0;
  capacity = 0;
  m_allocated = 0;
  m_failure = false;
  return true;
}

bool qoByteBuffer::setSize(int n) {
  if (n < 0) n = 0;
  if (n > capacity) {
    int newCapacity = n > INT_MAX - growthStep ? INT_MAX : n + growthStep;
    if (newCapacity > m_allocated) {
      // At least doubled: a buffer filled by small appends (a whole score
      // saved into one) then copies its bytes a bounded number of times
      // instead of once per growth step.
      long long doubled = 2LL * m_allocated;
      int roomy = doubled > INT_MAX ? INT_MAX : (int)doubled;
      int blockSize = roomy > newCapacity ? roomy : newCapacity;
      unsigned char* block = new (std::nothrow) unsigned char[blockSize];
      if (!block && blockSize > newCapacity) block = new (std::nothrow) unsigned char[blockSize = newCapacity];
      if (!block) {
        m_failure = true;
        return false;
      }
      int keep = n < size ? n : size;
      if (keep > 0) memcpy(block, data, keep);
      delete[] data;
      data = block;
      m_allocated = blockSize;
    }
    capacity = newCapacity;
  }
  size = n;
  return true;
}

int qoByteBuffer::checksum() const {
  return byteSum16(data, size);
}

bool qoByteBuffer::appendBytes(const void* p, int n) {
  // Nothing more after a failure: the bytes behind it would not be where a
  // reader expects them.
  if (m_failure) return false;
  if (n <= 0) return true;
  int at = size;
  // A size past INT_MAX would wrap and write before the block.
  if (!p || n > INT_MAX - at || !setSize(at + n)) {
    m_failure = true;
    return false;
  }
  memcpy(data + at, p, n);
  return true;
}

bool qoByteBuffer::appendCString(const char* text) {
  if (!text) text = "";
  return appendBytes(text, (int)strlen(text) + 1);
}

bool qoByteBuffer::appendInt8(int value) {
  return appendLittleEndian(this, (uint32_t)value, 1);
}

bool qoByteBuffer::appendInt16(int value) {
  return appendLittleEndian(this, (uint32_t)value, 2);
}

bool qoByteBuffer::appendInt32(int value) {
  return appendLittleEndian(this, (uint32_t)value, 4);
}

bool qoByteBuffer::appendUInt8(unsigned int value) {
  return appendLittleEndian(this, value, 1);
}

bool qoByteBuffer::appendUInt16(unsigned int value) {
  return appendLittleEndian(this, value, 2);
}

bool qoByteBuffer::appendUInt32(unsigned int value) {
  return appendLittleEndian(this, value, 4);
}

bool qoByteBuffer::appendFloat(float value) {
  uint32_t bits;
  memcpy(&bits, &value, sizeof bits);
  return appendLittleEndian(this, bits, 4);
}

bool qoByteBuffer::appendDouble(double value) {
  uint64_t bits;
  memcpy(&bits, &value, sizeof bits);
  return appendLittleEndian(this, bits, 8);
}

bool qoByteBuffer::appendShortString(qoStr text) {
  // The length byte holds 0..255: longer texts are cut so that it matches,
  // and never between a lead byte and its trail byte.
  int n = text.length();
  if (n > 255) {
    const char* bytes = text.text();
    int kept = 0;
    while (kept < 255) {
      int step = isLeadByte(bytes[kept]) && bytes[kept + 1] ? 2 : 1;
      if (kept + step > 255) break;
      kept += step;
    }
    n = kept;
  }
  if (!appendUInt8((unsigned int)n)) return false;
  return appendBytes(text.text(), n);
}

bool qoByteBuffer::appendString(qoStr text) {
  int n = text.length();
  if (!appendInt32(n)) return false;
  return appendBytes(text.text(), n);
}

bool qoByteBuffer::appendInt24(int value) {
  return appendLittleEndian(this, (uint32_t)value, 3);
}

bool qoByteBuffer::appendDecimal(qoDecimal value) {
  if (!appendInt8(value.decimals)) return false;
  return appendInt32(value.mantissa);
}
