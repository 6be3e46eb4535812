/*
 * Expands one packed block while the constructor runs and leaves the result in output. decode
 * checks the header, buildCodes copies the code table and has the tree built over it, and expand
 * asks match for one code after another. blockEnd bounds both table and stream, so it must be set
 * before either is read.
 */
#include "qocPackDecoder.h"

#include <cstring>
#include <new>

#include "qocPackCode.h"
#include "qocPackCodeTree.h"

static uint32_t littleEndian32(const uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | ((uint32_t)p[3] << 24);
}

static const int kHeaderSize = 20;

qocPackDecoder::qocPackDecoder(const void* block, int blockLength)
    : output(nullptr),
      outputLength(0),
      codes(nullptr),
      codeCount(0),
      blockEnd(nullptr),
      tree(new (std::nothrow) qocPackCodeTree()),
      compared(0) {
  // Virtual calls made during construction run this class's own versions, even when a derived
  // class overrides them.
  decode(block, blockLength);
}

int qocPackDecoder::sum24(const uint8_t* data, int n) {
  // Bytes 1, 2, 3 give 3 + 6 = 9; starting from the length makes one extra zero byte change the
  // sum too.
  int s = n & 0xFFFF;
  for (int i = 0; i < n; ++i) s = (s + data[i]) & 0xFFFFFF;
  return s;
}

int qocPackDecoder::checksum(const uint8_t* data, int n) { return sum24(data, n); }

bool qocPackDecoder::freeCodes() {
  // The tree refers to the codes by pointer and index, so it must not outlive them.
  if (tree) tree->clear();
  delete[] codes;
  codes = nullptr;
  codeCount = 0;
  return true;
}

const qocPackCode* qocPackDecoder::match(const uint8_t* position, int mask) {
  if (!tree || !position) return nullptr;
  int found = tree->find(position, mask, blockEnd, compared);
  return found >= 0 ? &codes[found] : nullptr;
}

const uint8_t* qocPackDecoder::buildCodes(const uint8_t* table, int k) {
  freeCodes();
  if (k < 0) return nullptr;
  codes = new (std::nothrow) qocPackCode[k > 0 ? k : 1];
  if (!codes) return nullptr;
  const uint8_t* p = table;
  for (int i = 0; i < k; ++i) {
    if (blockEnd - p < 2) {
      freeCodes();
      return nullptr;
    }
    qocPackCode& code = codes[i];
    code.length = p[0];
    code.value = p[1];
    // A length of 12 gives 19 / 8 = 2 bytes; the largest, 255, gives 32, which just fills bits.
    code.byteCount = (code.length + 7) / 8;
    p += 2;
    if (blockEnd - p < code.byteCount) {
      freeCodes();
      return nullptr;
    }
    memcpy(code.bits, p, code.byteCount);
    p += code.byteCount;
  }
  codeCount = k;
  if (!tree || !tree->build(codes, k)) {
    freeCodes();
    return nullptr;
  }
  return p;
}

const uint8_t* qocPackDecoder::expand(const uint8_t* stream, int n) {
  delete[] output;
  output = nullptr;
  outputLength = 0;
  if (n < 0 || n > maxLength) return nullptr;
  // Zeroed, so that the rest after a failure reads the same every time.
  output = new (std::nothrow) uint8_t[n > 0 ? n : 1]();
  if (!output) return nullptr;
  outputLength = n;
  const uint8_t* p = stream;
  int mask = 0x80;
  compared = 0;
  const int64_t streamBits = blockEnd > stream ? 8 * (int64_t)(blockEnd - stream) : 0;
  const int64_t mostCompared = 2 * streamBits + lookAheadAllowance;
  for (int i = 0; i < n; ++i) {
    const qocPackCode* code = match(p, mask);
    if (!code) return nullptr;
    if (compared > mostCompared) return nullptr;
    if (code->length == 0) {
      // Nothing taken: every later byte starts at the same bit and finds
      // the same code.
      memset(output + i, code->value, (size_t)(n - i));
      break;
    }
    output[i] = code->value;
    // Three bits taken from mask 0x02 pass 0x01, move to the next byte at 0x80 and end at 0x40.
    for (int j = 0; j < code->length; ++j) {
      mask >>= 1;
      if (mask == 0) {
        mask = 0x80;
        ++p;
      }
    }
  }
  return p;
}

qocPackDecoder::~qocPackDecoder() {
  // reset still uses the tree, so the tree is deleted after it.
  reset();
  delete tree;
}

bool qocPackDecoder::reset() {
  delete[] output;
  output = nullptr;
  outputLength = 0;
  return freeCodes();
}

bool qocPackDecoder::decode(const void* block, int blockLength) {
  reset();
  if (!block || blockLength < kHeaderSize) return false;
  const uint8_t* bytes = static_cast<const uint8_t*>(block);
  blockEnd = bytes + blockLength;
  // A stated length of 2^31 or more turns negative here and is caught by the range test below.
  int n = (int)littleEndian32(bytes);
  int sum = (int)littleEndian32(bytes + 4);
  int k = (int16_t)(bytes[8] | (bytes[9] << 8));
  // Refused before the table or the output is allocated.
  if (n < 0 || n > maxLength) return false;
  const uint8_t* stream = buildCodes(bytes + kHeaderSize, k);
  if (!stream) return false;
  const uint8_t* end = expand(stream, n);
  freeCodes();
  if (!end) return false;
  return checksum(output, n) == sum;
}
