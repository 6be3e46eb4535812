#pragma once
// One identified, typed value through which effect units, the sound
// source's files and the player hand over a stored parameter: a number of
// one of eight kinds, a text or a block of bytes. Any stored kind reads
// back in any other form; every integer kind reads back unsigned, so a
// writer of a signed byte sign-extends it when reading.

#include <cstdint>
#include <vector>

#include "qoStr.h"

class suParamValue {
public:
  // Type codes; 0 is empty. The two codes of a width read back alike.
  static constexpr int kByte = 1;
  static constexpr int kByte2 = 2;
  static constexpr int kWord = 3;
  static constexpr int kWord2 = 4;
  static constexpr int kLong = 5;
  static constexpr int kLong2 = 6;
  static constexpr int kFloat = 7;
  static constexpr int kDouble = 8;
  static constexpr int kText = 9;
  static constexpr int kBlock = 10;

  suParamValue();
  explicit suParamValue(int id);
  suParamValue(const suParamValue&) = delete;
  suParamValue& operator=(const suParamValue&) = delete;
  virtual ~suParamValue();

  // reset, then the identifier.
  virtual bool resetWithId(int id);
  // Identifier, type code and value 0, text empty, block freed.
  virtual bool reset();
  // reset, then identifier, kind, number, text and a copy of the block.
  virtual bool copyFrom(const suParamValue& other);
  // A new value (the caller owns it) filled by copyFrom.
  virtual suParamValue* clone() const;

  // Each setter changes the kind and its own storage only: an earlier text
  // or block stays until reset.
  virtual bool setByte(unsigned int value);
  virtual bool setByte2(unsigned int value);
  virtual bool setWord(unsigned int value);
  virtual bool setWord2(unsigned int value);
  // Keeps only the low 16 bits of value.
  virtual bool setLong(uint32_t value);
  virtual bool setLong2(uint32_t value);
  virtual bool setFloat(float value);
  virtual bool setDouble(double value);
  virtual bool setText(qoStr text);
  // n bytes from source (zeros for a null source); n of 0 leaves no block.
  // A negative n allocates nothing, answers false and keeps the value.
  virtual bool setBlock(const void* source, int n);

  // Floating kinds are truncated toward zero, then cut to the width; a
  // text is read as a decimal number.
  virtual uint8_t getByte() const;
  virtual uint16_t getWord() const;
  virtual uint32_t getLong() const;
  virtual float getFloat() const;
  virtual double getDouble() const;
  // Integers with "%d", floating kinds with "%lf", the text itself.
  virtual qoStr getText() const;
  // The block size for a block, else 0.
  virtual int blockSize() const;
  // False for no block or an empty one; else blockSize bytes copied.
  virtual bool getBlock(void* destination) const;

  int id;
  int typeCode;

private:
  uint64_t m_bits;  // the number in its own width, little-endian at the start
  qoStr m_text;
  std::vector<unsigned char> m_block;  // exactly the block size
};
