/*
 * Holds one number, text or byte block and converts it on reading, not on writing. A setter
 * records a type code and puts the raw bits in m_bits, or the text or block in its own member; the
 * getters switch on that code. getLong and getDouble carry the numeric conversions, and the
 * narrower getters build on them. These two call each other but never in a loop: getLong defers
 * only for floating kinds, getDouble only for integer kinds.
 */
#include "suParamValue.h"

#include <cstdio>
#include <cstring>

#include "qoTrace.h"

namespace {

// A floating value truncated toward zero and kept in 32 bits, so that -1.7
// reads back as -1 and its low byte as 0xFF. Out-of-range values saturate
// instead of being undefined.
uint32_t paramTruncated(double v) {
  // Only NaN differs from itself. It must leave here because both range tests below are false for
  // it and the cast would be undefined.
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return 0x7FFFFFFFu;
  if (v <= -2147483648.0) return 0x80000000u;
  // Going through int32_t keeps the sign bits: -1.7 becomes -1, then 0xFFFFFFFF. Casting -1.7
  // straight to unsigned would be undefined.
  return (uint32_t)(int32_t)v;
}

// Relies on the six integer codes being consecutive, 1 to 6.
bool paramIsIntegerKind(int code) { return code >= suParamValue::kByte && code <= suParamValue::kLong2; }

}  // namespace

suParamValue::suParamValue() : id(0), typeCode(0), m_bits(0) { reset(); }

suParamValue::suParamValue(int valueId) : id(0), typeCode(0), m_bits(0) { resetWithId(valueId); }

suParamValue::~suParamValue() { reset(); }

bool suParamValue::resetWithId(int valueId) {
  reset();
  id = valueId;
  return true;
}

bool suParamValue::reset() {
  id = 0;
  typeCode = 0;
  m_bits = 0;
  m_text.clear();
  // Swapping with an empty vector gives the memory back; clear would keep the capacity.
  std::vector<unsigned char>().swap(m_block);
  return true;
}

bool suParamValue::copyFrom(const suParamValue& other) {
  // Copying onto itself must stop here, since reset would wipe the source first.
  if (&other == this) return true;
  reset();
  id = other.id;
  typeCode = other.typeCode;
  m_bits = other.m_bits;
  m_text = other.m_text;
  m_block = other.m_block;
  return true;
}

suParamValue* suParamValue::clone() const {
  suParamValue* copy = new suParamValue();
  copy->copyFrom(*this);
  return copy;
}

bool suParamValue::setByte(unsigned int value) {
  typeCode = kByte;
  m_bits = (uint8_t)value;
  return true;
}

bool suParamValue::setByte2(unsigned int value) {
  setByte(value);
  typeCode = kByte2;
  return true;
}

bool suParamValue::setWord(unsigned int value) {
  typeCode = kWord;
  m_bits = (uint16_t)value;
  return true;
}

bool suParamValue::setWord2(unsigned int value) {
  setWord(value);
  typeCode = kWord2;
  return true;
}

bool suParamValue::setLong(uint32_t value) {
  typeCode = kLong;
  // 0x12345 is stored as 0x2345; setLong2 keeps all 32 bits.
  m_bits = value & 0xFFFFu;
  return true;
}

bool suParamValue::setLong2(uint32_t value) {
  typeCode = kLong2;
  m_bits = value;
  return true;
}

bool suParamValue::setFloat(float value) {
  typeCode = kFloat;
  uint32_t raw;
  std::memcpy(&raw, &value, sizeof raw);
  m_bits = raw;
  return true;
}

bool suParamValue::setDouble(double value) {
  typeCode = kDouble;
  std::memcpy(&m_bits, &value, sizeof m_bits);
  return true;
}

bool suParamValue::setText(qoStr text) {
  typeCode = kText;
  m_text = text;
  return true;
}

bool suParamValue::setBlock(const void* source, int n) {
  if (n < 0) {
    traceLog("E:%s:%d\n", "suParamValue", __LINE__);
    return false;
  }
  typeCode = kBlock;
  // Filled aside and swapped in last, so source may point into the block being replaced.
  std::vector<unsigned char> block(n, 0);
  if (source && n > 0) std::memcpy(block.data(), source, n);
  m_block.swap(block);
  return true;
}

int suParamValue::blockSize() const { return typeCode == kBlock ? (int)m_block.size() : 0; }

bool suParamValue::getBlock(void* destination) const {
  if (typeCode != kBlock || m_block.empty() || !destination) return false;
  std::memcpy(destination, m_block.data(), m_block.size());
  return true;
}

qoStr suParamValue::getText() const {
  if (typeCode == kText) return m_text;
  char text[96];
  if (paramIsIntegerKind(typeCode)) {
    // "%d" of the stored bits: a 32-bit value above 0x7FFFFFFF reads as the
    // negative number of the same bits.
    std::snprintf(text, sizeof text, "%d", (int)getLong());
  } else {
    // An empty value and a block also come here; getDouble gives 0 for them and the text is
    // "0.000000".
    std::snprintf(text, sizeof text, "%lf", getDouble());
  }
  return qoStr(text);
}

uint32_t suParamValue::getLong() const {
  switch (typeCode) {
    case kByte:
    case kByte2:
      return (uint8_t)m_bits;
    case kWord:
    case kWord2:
      return (uint16_t)m_bits;
    case kLong:
    case kLong2:
      return (uint32_t)m_bits;
    case kFloat:
    case kDouble:
      return paramTruncated(getDouble());
    case kText:
      return (uint32_t)m_text.toInt();
    default:
      return 0;
  }
}

// 300.7 truncates to 300, whose low byte is 44.
uint8_t suParamValue::getByte() const { return (uint8_t)getLong(); }

uint16_t suParamValue::getWord() const { return (uint16_t)getLong(); }

double suParamValue::getDouble() const {
  if (paramIsIntegerKind(typeCode)) return (double)getLong();
  switch (typeCode) {
    case kFloat: {
      uint32_t raw = (uint32_t)m_bits;
      float f;
      std::memcpy(&f, &raw, sizeof f);
      return f;
    }
    case kDouble: {
      double d;
      std::memcpy(&d, &m_bits, sizeof d);
      return d;
    }
    case kText:
      return m_text.toDouble();
    default:
      return 0.0;
  }
}

float suParamValue::getFloat() const { return (float)getDouble(); }
