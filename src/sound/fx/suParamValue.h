#pragma once
// One identified, typed number through which an effect unit hands over a
// stored parameter (copies between units, the sound source's files). Any
// stored kind reads back in any other form; every integer kind reads back
// unsigned. Texts and byte blocks are not held yet: nothing stores them.

#include <cstdint>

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

  suParamValue();
  explicit suParamValue(int id);
  virtual ~suParamValue();

  virtual bool resetWithId(int id);
  // Identifier, type code and value 0.
  virtual bool reset();
  virtual bool copyFrom(const suParamValue& other);

  virtual bool setByte(unsigned int value);
  virtual bool setByte2(unsigned int value);
  virtual bool setWord(unsigned int value);
  virtual bool setWord2(unsigned int value);
  // Keeps only the low 16 bits of value.
  virtual bool setLong(uint32_t value);
  virtual bool setLong2(uint32_t value);
  virtual bool setFloat(float value);
  virtual bool setDouble(double value);

  // Floating kinds are truncated toward zero, then cut to the width.
  virtual uint8_t getByte() const;
  virtual uint16_t getWord() const;
  virtual uint32_t getLong() const;
  virtual float getFloat() const;
  virtual double getDouble() const;

  int id;
  int typeCode;

private:
  uint64_t m_bits;  // the number in its own width, little-endian at the start
};
