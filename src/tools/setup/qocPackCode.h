#pragma once
// One prefix code of a packed block's code table: the byte value it stands
// for and its bits, bit j of the code in bit (j mod 8) of byte j / 8.

#include <cstdint>

class qocPackCode {
public:
  qocPackCode();
  virtual ~qocPackCode();

  uint8_t value;      // the byte the code stands for
  int length;         // bits, 0..255
  uint8_t bits[32];   // least significant bit first
  int byteCount;      // (length + 7) / 8
};
