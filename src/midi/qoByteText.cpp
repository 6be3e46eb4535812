/*
 * Converts byte blocks to printable text and back, holding the latest result in an owned buffer.
 * The set methods release the old buffer, measure the result, allocate one byte more for the
 * closing zero and then convert. The Into methods write to a caller's buffer, sized beforehand
 * with the matching length method. Since the release comes first, the source must not lie in the
 * object's own data.
 */
#include "qoByteText.h"

#include <climits>
#include <new>

#include "qoTrace.h"

// One byte per character up to this value; above it an escaped pair.
static const int kLastSingle = 78;

static bool isSingle(unsigned char c) {
  // 78 + 30h is 7Eh, the last printable character, so this range covers exactly the bytes 0..78.
  return c >= 0x30 && c <= 0x7E;
}

static bool isHalf(unsigned char c) {
  return c >= 0x20 && c <= 0x2F;
}

// The bytes of at most length characters (a zero byte ends sooner); -1 when
// a character outside 20h..7Eh comes first.
static int countDecoded(const char* text, int length) {
  int singles = 0;
  int halves = 0;
  for (int i = 0; i < length && text[i] != '\0'; ++i) {
    const unsigned char c = (unsigned char)text[i];
    if (isSingle(c))
      ++singles;
    else if (isHalf(c))
      ++halves;
    else
      return -1;
  }
  // Two halves make a byte; an unpaired last one is not counted, just as decodeSpan keeps it in
  // high without writing it.
  return singles + halves / 2;
}

// Decodes at most length characters; false at the first invalid one.
static bool decodeSpan(unsigned char* out, const char* text, int length) {
  bool second = false;
  int high = 0;
  for (int i = 0; i < length && text[i] != '\0'; ++i) {
    const unsigned char c = (unsigned char)text[i];
    if (isSingle(c)) {
      *out++ = (unsigned char)(c - 0x30);
    } else if (isHalf(c)) {
      // The first half carries the high four bits: 79 is 4Fh, written as 24h 2Fh and read back as
      // 4 * 16 + 15.
      if (second)
        *out++ = (unsigned char)(high + (c - 0x20));
      else
        high = (c - 0x20) * 16;
      second = !second;
    } else {
      return false;
    }
  }
  return true;
}

qoByteText::qoByteText() : data(nullptr), size(0), capacity(0) {}

qoByteText::~qoByteText() {
  release();
}

bool qoByteText::release() {
  delete[] data;
  data = nullptr;
  size = 0;
  capacity = 0;
  return true;
}

int qoByteText::encodedLength(const unsigned char* bytes, int count) {
  int n = 0;
  for (int i = 0; i < count; ++i) n += bytes[i] <= kLastSingle ? 1 : 2;
  return n;
}

int qoByteText::decodedLength(const char* text) {
  const int n = countDecoded(text, INT_MAX);
  // 0 can mean an empty text or an invalid one; the result of decodeInto tells them apart.
  return n < 0 ? 0 : n;
}

bool qoByteText::setFromBytes(const unsigned char* bytes, int count) {
  release();
  if (count <= 0) return true;
  const int n = encodedLength(bytes, count);
  data = new (std::nothrow) unsigned char[n + 1];
  if (!data) {
    traceLog("E:%s:%d\n", "qoByteText", 94);
    return false;
  }
  encodeInto((char*)data, bytes, count);
  data[n] = 0;
  size = n;
  capacity = n + 1;
  return true;
}

bool qoByteText::encodeInto(char* destination, const unsigned char* bytes, int count) {
  for (int i = 0; i < count; ++i) {
    const unsigned char b = bytes[i];
    if (b <= kLastSingle) {
      *destination++ = (char)(b + 0x30);
    } else {
      *destination++ = (char)((b >> 4) | 0x20);
      *destination++ = (char)((b & 0x0F) | 0x20);
    }
  }
  return true;
}

bool qoByteText::setFromText(const char* text, int length) {
  release();
  if (!text || length <= 0) return true;
  const int n = countDecoded(text, length);
  if (n < 0) {
    traceLog("E:%s:%d\n", "qoByteText", 123);
    return false;
  }
  if (n == 0) return true;
  data = new (std::nothrow) unsigned char[n + 1];
  if (!data) {
    traceLog("E:%s:%d\n", "qoByteText", 129);
    return false;
  }
  // countDecoded has passed the same span, so no invalid character can turn up here and exactly n
  // bytes are written.
  decodeSpan(data, text, length);
  data[n] = 0;
  size = n;
  capacity = n + 1;
  return true;
}

bool qoByteText::decodeInto(unsigned char* destination, const char* text) {
  return decodeSpan(destination, text, INT_MAX);
}
