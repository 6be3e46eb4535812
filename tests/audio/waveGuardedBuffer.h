#pragma once

#include <cstdint>
#include <cstring>
#include <new>

#include "waveBuffer.h"

// A buffer whose blocks carry guard bytes behind their end, so a test sees
// any write past the block instead of corrupting the heap unnoticed.
class waveGuardedBuffer : public waveBuffer {
public:
  static const int kGuard = 64;
  static const uint8_t kGuardByte = 0xA5;

  // True when the bytes behind the current block are as they were made.
  bool guardIntact() const {
    if (!data) return true;
    for (int i = 0; i < kGuard; ++i)
      if (data[byteSize + i] != kGuardByte) return false;
    return true;
  }

protected:
  uint8_t* newBlock(int32_t bytes) override {
    uint8_t* p = new (std::nothrow) uint8_t[static_cast<size_t>(bytes) + kGuard];
    if (p) std::memset(p + bytes, kGuardByte, kGuard);
    return p;
  }
};
