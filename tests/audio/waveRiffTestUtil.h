#pragma once
// Helpers of the WAVE file tests: WAVE files put together byte by byte
// from the RIFF layout, buffers of recognisable samples, and the folders
// the host's sox check shares with the tests.
#include <windows.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "../base/core/qoFsTestUtil.h"
#include "sampleType.h"
#include "waveBuffer.h"
#include "waveOpContext.h"

inline std::string waveLe(uint64_t v, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

inline uint32_t waveLe32At(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(bytes[at + i]);
  return v;
}

inline uint16_t waveLe16At(const std::string& bytes, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | (static_cast<uint8_t>(bytes[at + 1]) << 8));
}

// A chunk: id, the body's size (stated; the body's own by default), the
// body and, for an odd size, the pad byte.
inline std::string waveChunk(const std::string& id, const std::string& body, int64_t statedSize = -1,
                             bool pad = true) {
  uint64_t size = statedSize < 0 ? body.size() : static_cast<uint64_t>(statedSize);
  return id + waveLe(size, 4) + body + (pad && (body.size() & 1) ? std::string(1, '\0') : "");
}

// The 16 bytes of a format body.
inline std::string waveFmtBody(int tag, int channels, uint32_t rate, int bits) {
  int align = bits / 8 * channels;
  return waveLe(tag, 2) + waveLe(channels, 2) + waveLe(rate, 4) + waveLe(static_cast<uint64_t>(rate) * align, 4) +
         waveLe(align, 2) + waveLe(bits, 2);
}

// "RIFF", the size of the rest, "WAVE" and the chunks.
inline std::string waveRiff(const std::string& chunks) {
  return "RIFF" + waveLe(chunks.size() + 4, 4) + "WAVE" + chunks;
}

// A plain file: tag 1, the given layout and data bytes.
inline std::string wavePlainFile(int channels, uint32_t rate, int bits, const std::string& data) {
  return waveRiff(waveChunk("fmt ", waveFmtBody(1, channels, rate, bits)) + waveChunk("data", data));
}

// Bytes 0, 1, 2 ... scrambled, n of them: every integer layout holds any
// bytes, so a copy shows each byte in its place.
inline std::string waveByteRun(size_t n, unsigned seed = 1) {
  std::string s(n, '\0');
  uint32_t x = seed * 2654435761u + 12345u;
  for (size_t i = 0; i < n; ++i) {
    x = x * 1103515245u + 12345u;
    s[i] = static_cast<char>(x >> 16);
  }
  return s;
}

// frames frames of code at rate: any bytes for the integer codes, values
// within -1 .. +1 differing per channel for the float codes.
inline void waveFillTest(waveBuffer& buffer, int32_t frames, double rate, int32_t code, unsigned seed = 1) {
  waveOpContext ctx;
  buffer.setFormat(rate, code);
  buffer.resizeTo(ctx, frames);
  if (frames < 1) return;
  if (sampleTypeIsInteger(code)) {
    std::string bytes = waveByteRun(buffer.byteSize, seed);
    memcpy(buffer.data, bytes.data(), bytes.size());
    return;
  }
  const int samples = frames * sampleTypeChannels(code);
  for (int i = 0; i < samples; ++i) {
    double v = 0.9 * std::sin(0.37 * i + seed) * (i % 2 ? -1.0 : 1.0);
    if (sampleTypeBits(code) == 32) {
      float f = static_cast<float>(v);
      memcpy(buffer.data + 4 * i, &f, 4);
    } else {
      memcpy(buffer.data + 8 * i, &v, 8);
    }
  }
}

inline std::string waveBytesOf(const waveBuffer& buffer) {
  return buffer.data ? std::string(reinterpret_cast<const char*>(buffer.data), buffer.byteSize) : std::string();
}

// The folder named by the variable (set by ctest: the build's wave-in or
// wave-out folder, which tools/wave-check.py shares), or "" without it.
inline std::string waveHostFolder(const char* variable) {
  const char* env = std::getenv(variable);
  return env && *env ? std::string(env) : std::string();
}
