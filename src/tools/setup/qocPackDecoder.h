#pragma once
// Expands the packed block of the setup data. The block: expanded length n
// (4 bytes), checksum of the expanded bytes (4, see checksum), code count
// k (2, signed), 10 reserved bytes, then k codes (length L, byte value,
// (L + 7) / 8 code bytes) and the bit stream, read from its first byte,
// most significant bit first. Each output byte is the value of the first
// code in table order whose bits come next in the stream; a code of length
// 0 matches at once and takes no bits.
//
// Nothing is read outside the block: a table that runs past its end fails
// the decoding, and a code whose bits would run past it does not match. n
// above maxLength fails before anything is allocated. After a failed
// expansion the output keeps its length n, the undecoded rest zero.
//
// The codes are found through a tree of the table (qocPackCodeTree), so
// the work grows with the block and the output, never with their product.
// A table that is not prefix-free can still make each code's search look
// far past the bits it takes; a block whose searches compare more than
// twice its stream's bits (plus lookAheadAllowance) is refused as corrupt.
// A block our packer writes compares each stream bit once.

#include <cstdint>

class qocPackCode;
class qocPackCodeTree;

class qocPackDecoder {
public:
  static constexpr int maxLength = 16 * 1024 * 1024;
  // Stream bits a block may compare beyond twice its stream's length.
  static constexpr int lookAheadAllowance = 64 * 1024;

  // Decodes at once; the outcome is not kept (read the output).
  qocPackDecoder(const void* block, int blockLength);
  qocPackDecoder(const qocPackDecoder&) = delete;
  qocPackDecoder& operator=(const qocPackDecoder&) = delete;

  // sum24 of the data.
  virtual int checksum(const uint8_t* data, int n);
  // Deletes the code table; count 0; true.
  virtual bool freeCodes();
  // The first code whose bits follow from the stream byte at position and
  // the bit mask on; none when no code does.
  virtual const qocPackCode* match(const uint8_t* position, int mask);
  // Reads k codes from table; the position behind them, none when k is
  // negative, the table cannot be allocated or it runs past the block.
  virtual const uint8_t* buildCodes(const uint8_t* table, int k);
  // n bytes from the stream into a new output; the position behind the
  // last byte used (non-null even for n = 0), none on failure.
  virtual const uint8_t* expand(const uint8_t* stream, int n);
  // Frees output and codes.
  virtual ~qocPackDecoder();
  // Output freed (length 0) and codes deleted; true.
  virtual bool reset();
  // True when the block expanded whole and its checksum matches.
  virtual bool decode(const void* block, int blockLength);

  // The block's checksum of n bytes: n & 0xFFFF plus every byte, kept to
  // 24 bits.
  static int sum24(const uint8_t* data, int n);

  uint8_t* output;        // owned
  int outputLength;
  qocPackCode* codes;     // owned array
  int codeCount;

private:
  const uint8_t* blockEnd;  // the first byte behind the block being decoded
  qocPackCodeTree* tree;    // owned; the table's codes, built with them
  int64_t compared;         // stream bits compared by match since expand began
};
