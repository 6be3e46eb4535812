#pragma once
// Our packer of setup data blocks: the form qocPackDecoder reads, with a
// Huffman code over the byte values that occur. The table lists the codes
// shortest first, so the decoder finds the frequent bytes early. A single
// byte value gets a code of one bit; no data gives an empty table.

#include <cstdint>

class qoByteBuffer;

class qocPackEncoder {
public:
  qocPackEncoder();
  virtual ~qocPackEncoder();
  // Appends the packed block of n bytes to out. False for n outside
  // 0..qocPackDecoder::maxLength and when out cannot grow.
  virtual bool encode(const uint8_t* data, int n, qoByteBuffer& out);
};
