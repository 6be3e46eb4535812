#pragma once
// Reads typed little-endian values one after another from a block of memory
// that someone else owns (and frees). A read never goes past the block:
// past its end every value reads as 0 and every text as empty, and failed
// is set so that the caller can tell.

#include <cstdint>

class qoStr;
class qoDecimal;

class qoMemReader {
public:
  qoMemReader();
  qoMemReader(const void* block, int size);
  // Reads on from where other stands: its cursor and the bytes it has left.
  qoMemReader(const qoMemReader& other);
  qoMemReader& operator=(const qoMemReader& other);

  virtual ~qoMemReader();
  // As the copy constructor.
  virtual bool assign(const qoMemReader& other);
  virtual bool attach(const void* block, int size);
  // n bytes into dst. When fewer remain, the remaining ones are copied, the
  // rest of dst is zero-filled, the reader stands at the end and the answer
  // is false.
  virtual bool read(void* dst, int n);
  // Up to and without a 0 byte (the end of the block ends it too).
  virtual qoStr readCString();
  virtual uint8_t readByte();
  virtual int16_t readInt16();
  virtual int32_t readInt32();
  // The same reads under unsigned types.
  virtual uint8_t readUInt8();
  virtual uint16_t readUInt16();
  virtual uint32_t readUInt32();
  // An IEEE single.
  virtual double readFloat();
  virtual double readDouble();
  // A length byte, then that many bytes.
  virtual qoStr readShortString();
  // A 4-byte length, then that many bytes; a negative length or one beyond
  // the block is refused: the empty text, the reader at the end, failed.
  virtual qoStr readLongString();
  // b0 + b1 * 256 + b2 * 65536.
  virtual int32_t readInt24();
  // A byte with the number of decimals, then the 4-byte mantissa.
  virtual qoDecimal readDecimal();

  const unsigned char* cursor;  // the next byte to read
  int size;                     // bytes of the block
  int position;                 // bytes read so far
  bool failed;                  // a read ran past the block since attaching
};
