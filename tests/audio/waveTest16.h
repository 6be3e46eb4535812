#pragma once
// Helpers of the level and edit tests: buffers sized after construction
// (so a guarded buffer's block carries its guard) and 16-bit frames set and
// read as their stored values.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "waveBuffer.h"
#include "waveOpContext.h"

inline void waveShape(waveBuffer& b, int32_t frames, double rate, int32_t code) {
  waveOpContext ctx;
  ASSERT_TRUE(b.setFormat(rate, code));
  ASSERT_TRUE(b.resizeTo(ctx, frames));
}

// 16-bit values as stored: mono (code 2) or interleaved stereo (code 7).
inline void waveSet16(waveBuffer& b, const std::vector<int16_t>& values, int32_t code = 2,
                  double rate = 44100.0) {
  waveShape(b, static_cast<int32_t>(values.size()) / (code == 7 ? 2 : 1), rate, code);
  if (!values.empty()) std::memcpy(b.data, values.data(), values.size() * 2);
}

inline std::vector<int16_t> waveGet16(const waveBuffer& b) {
  std::vector<int16_t> v(b.byteSize / 2);
  if (!v.empty()) std::memcpy(v.data(), b.data, v.size() * 2);
  return v;
}

inline std::vector<uint8_t> waveBlockBytes(const waveBuffer& b) {
  return b.data ? std::vector<uint8_t>(b.data, b.data + b.byteSize) : std::vector<uint8_t>();
}
