#pragma once
// Test impulses as RIFF WAVE files, written byte by byte from the format's
// description (not through the program's own writer, so that its reader is
// checked against an independent source): PCM 16-bit or IEEE float 32-bit,
// one or two channels; files in a scratch folder of their own.
//
//   irwave::Folder dir;
//   std::string f = dir.file("room.wav");
//   irwave::write(f, {{1.0, 0.5, 0.25}, {0.5, 0.5, 0.0}}, 44100, irwave::kFloat32);
//
// Header-only.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "../../base/core/qoFsTestUtil.h"

namespace irwave {

enum Encoding { kPcm16, kFloat32 };

// One vector of samples (nominal -1 .. +1) per channel, 1 or 2 of them, all
// as long as the first. PCM samples are rounded and kept to the 16-bit
// range. False when the file cannot be written or the channels are wrong.
inline bool write(const std::string& path, const std::vector<std::vector<double>>& channels, int rate,
                  Encoding encoding) {
  const size_t nch = channels.size();
  if (nch < 1 || nch > 2) return false;
  const size_t frames = channels[0].size();
  for (const auto& c : channels) {
    if (c.size() != frames) return false;
  }
  const uint16_t bytesPerSample = encoding == kPcm16 ? 2 : 4;
  const uint16_t blockAlign = (uint16_t)(bytesPerSample * nch);
  const uint32_t dataBytes = (uint32_t)(frames * blockAlign);
  std::vector<uint8_t> out;
  auto put = [&out](const void* p, size_t n) {
    const uint8_t* b = static_cast<const uint8_t*>(p);
    out.insert(out.end(), b, b + n);
  };
  auto put32 = [&put](uint32_t v) {
    const uint8_t b[4] = {(uint8_t)v, (uint8_t)(v >> 8), (uint8_t)(v >> 16), (uint8_t)(v >> 24)};
    put(b, 4);
  };
  auto put16 = [&put](uint16_t v) {
    const uint8_t b[2] = {(uint8_t)v, (uint8_t)(v >> 8)};
    put(b, 2);
  };
  // A float file carries the extension size (0) and a "fact" chunk with
  // its frame count, as formats other than PCM must.
  const bool pcm = encoding == kPcm16;
  const uint32_t fmtBytes = pcm ? 16 : 18;
  const uint32_t factBytes = pcm ? 0 : 12;
  put("RIFF", 4);
  put32(4 + 8 + fmtBytes + factBytes + 8 + dataBytes);
  put("WAVE", 4);
  put("fmt ", 4);
  put32(fmtBytes);
  put16(pcm ? 1 : 3);  // PCM, IEEE float
  put16((uint16_t)nch);
  put32((uint32_t)rate);
  put32((uint32_t)rate * blockAlign);
  put16(blockAlign);
  put16((uint16_t)(bytesPerSample * 8));
  if (!pcm) {
    put16(0);
    put("fact", 4);
    put32(4);
    put32((uint32_t)frames);
  }
  put("data", 4);
  put32(dataBytes);
  for (size_t i = 0; i < frames; ++i) {
    for (size_t c = 0; c < nch; ++c) {
      const double v = channels[c][i];
      if (encoding == kPcm16) {
        double s = std::round(v * 32767.0);
        if (s > 32767.0) s = 32767.0;
        if (s < -32768.0) s = -32768.0;
        put16((uint16_t)(int16_t)s);
      } else {
        const float f = (float)v;
        uint32_t bits;
        std::memcpy(&bits, &f, 4);
        put32(bits);
      }
    }
  }
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool ok = std::fwrite(out.data(), 1, out.size(), file) == out.size();
  return std::fclose(file) == 0 && ok;
}

// Bytes as they stand (a damaged or foreign file).
inline bool writeBytes(const std::string& path, const std::string& bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && ok;
}

// The scratch folder of the file tests: files made through file() go with it.
using Folder = qoFsTempFolder;

}  // namespace irwave
