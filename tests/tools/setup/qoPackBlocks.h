#pragma once
// Packed blocks made by hand for the decoder's tests: codes written as
// their bit sequences ("0110", first stream bit first) and streams as bit
// strings, so that every byte of a block is the test's own.
#include <cstdint>
#include <string>
#include <vector>

typedef std::vector<uint8_t> Bytes;

struct HandCode {
  std::string bits;  // '0' and '1', the code's first bit first
  uint8_t value;
};

inline void putInt32(Bytes& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back((uint8_t)(v >> (8 * i)));
}

// The decoder's checksum: n & 0xFFFF plus every byte, kept to 24 bits.
inline uint32_t handSum24(const std::string& data) {
  uint32_t s = data.size() & 0xFFFF;
  for (unsigned char c : data) s = (s + c) & 0xFFFFFF;
  return s;
}

// Code bits least significant first in each code byte.
inline Bytes codeBytes(const std::string& bits) {
  Bytes bytes((bits.size() + 7) / 8, 0);
  for (size_t j = 0; j < bits.size(); ++j)
    if (bits[j] == '1') bytes[j / 8] |= (uint8_t)(1 << (j % 8));
  return bytes;
}

// Stream bits most significant first; the last byte is padded with zeros.
inline Bytes streamBytes(const std::string& bits) {
  Bytes bytes((bits.size() + 7) / 8, 0);
  for (size_t j = 0; j < bits.size(); ++j)
    if (bits[j] == '1') bytes[j / 8] |= (uint8_t)(0x80 >> (j % 8));
  return bytes;
}

inline Bytes handBlock(int32_t n, uint32_t checksum, int16_t k, const std::vector<HandCode>& codes,
                       const std::string& streamBits) {
  Bytes b;
  putInt32(b, (uint32_t)n);
  putInt32(b, checksum);
  b.push_back((uint8_t)k);
  b.push_back((uint8_t)((uint16_t)k >> 8));
  b.insert(b.end(), 10, 0xEE);  // reserved: never read
  for (const HandCode& c : codes) {
    b.push_back((uint8_t)c.bits.size());
    b.push_back(c.value);
    Bytes bits = codeBytes(c.bits);
    b.insert(b.end(), bits.begin(), bits.end());
  }
  Bytes stream = streamBytes(streamBits);
  b.insert(b.end(), stream.begin(), stream.end());
  return b;
}

// The block of text under codes, its stream being the codes of its bytes.
inline Bytes handBlockOf(const std::string& text, const std::vector<HandCode>& codes) {
  std::string bits;
  for (unsigned char c : text) {
    for (const HandCode& code : codes) {
      if (code.value == c) {
        bits += code.bits;
        break;
      }
    }
  }
  return handBlock((int32_t)text.size(), handSum24(text), (int16_t)codes.size(), codes, bits);
}

// A block of the largest table: count - 1 codes of 255 bits, each 254 zero
// bits and then lastBit, and last a code of lastLength zero bits standing
// for 'z'; the stream is zero bits only, n bytes of 'z' when each takes
// lastLength bits. A decoder that compares every code in turn compares
// about n * count * 255 bits.
inline Bytes longCodeBlock(int count, int lastBit, int lastLength, int n) {
  Bytes b;
  std::string expected(n, 'z');
  putInt32(b, (uint32_t)n);
  putInt32(b, handSum24(expected));
  b.push_back((uint8_t)count);
  b.push_back((uint8_t)((uint16_t)count >> 8));
  b.insert(b.end(), 10, 0);
  for (int i = 0; i < count - 1; ++i) {
    b.push_back(255);
    b.push_back((uint8_t)i);
    b.insert(b.end(), 31, 0);
    b.push_back((uint8_t)(lastBit << 6));  // bit 254 is 0x40 of byte 31
  }
  b.push_back((uint8_t)lastLength);
  b.push_back('z');
  b.insert(b.end(), (lastLength + 7) / 8, 0);
  b.insert(b.end(), ((int64_t)n * lastLength + 7) / 8, 0);
  return b;
}
