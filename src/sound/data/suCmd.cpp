#include "suCmd.h"

#include <cstring>

void suCmd::splitDouble(double value, int32_t& lo, int32_t& hi) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  lo = (int32_t)(uint32_t)(bits & 0xFFFFFFFFu);
  hi = (int32_t)(uint32_t)(bits >> 32);
}

double suCmd::joinDouble(int32_t lo, int32_t hi) {
  uint64_t bits = ((uint64_t)(uint32_t)hi << 32) | (uint64_t)(uint32_t)lo;
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}
