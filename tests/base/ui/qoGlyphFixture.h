/*
 * Builds glyph files on disk so that the readers can be tested on good and on damaged input. A
 * test fills BmpGlyph or VectGlyph records and hands them to the matching writer, which puts out a
 * signature, a count and then the glyphs. cutFile and patchInt32 then read the whole file into
 * memory, change it and write it back, so they need a file that already exists. Every writer
 * answers false when opening, writing or closing fails.
 */
#pragma once
// Writers of small glyph files for the tests, field by field in the layouts
// the readers take ("QOBMF" bitmap glyphs, "QOVF0001" vector glyphs), and
// helpers that damage a written file: cut it short or overwrite a field.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "qoFileTyped.h"

namespace glyphfix {

// In the file the offset takes 4 bytes and every other field a single byte, so an entry is 16
// bytes long. The entries start after an 11-byte header: entry i is at 11 + 16 * i.
struct BmpGlyph {
  uint32_t offset;
  int attribute1, attribute2;
  int width, height;
  int boxLeft, boxTop, boxWidth, boxHeight;
  int anchor1x, anchor1y, anchor2x, anchor2y;
};

// count < 0 writes the number of glyphs given.
inline bool writeBmpFile(const std::string& path, int format, const std::vector<BmpGlyph>& glyphs,
                         const std::vector<unsigned char>& pixels, int count = -1) {
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = fileWriteAll(f, "QOBMF", 6);  // the five characters and their zero
  ok = ok && fileWriteByte(f, format);
  // An explicit count may disagree with the entries that follow, which gives a file whose header
  // promises too much or too little.
  ok = ok && fileWriteInt32(f, count < 0 ? (int)glyphs.size() : count);
  for (const BmpGlyph& g : glyphs) {
    ok = ok && fileWriteInt32(f, (int)g.offset);
    const int bytes[12] = {g.attribute1, g.attribute2, g.width,    g.height,
                           g.boxLeft,    g.boxTop,     g.boxWidth, g.boxHeight,
                           g.anchor1x,   g.anchor1y,   g.anchor2x, g.anchor2y};
    for (int b : bytes) ok = ok && fileWriteByte(f, b);
  }
  ok = ok && fileWriteAll(f, pixels.data(), (int)pixels.size());
  // fclose comes first so that the file is closed even after a failed write; its own result counts
  // because buffered data may only be written then.
  return fclose(f) == 0 && ok;
}

struct VectPoint {
  int kind;
  double x, y;
};

struct VectGlyph {
  double width = 1.0, height = 1.0;
  double boxLeft = 0.0, boxTop = 0.0, boxWidth = 1.0, boxHeight = 1.0;
  double anchor1x = 0.0, anchor1y = 0.0, anchor2x = 0.0, anchor2y = 0.0;
  std::vector<std::vector<VectPoint>> contours;
};

// Writes the low byte first whatever the machine's byte order: 1.0 becomes six zero bytes, then F0
// and 3F.
inline bool writeDouble(FILE* f, double v) {
  uint64_t bits;
  memcpy(&bits, &v, sizeof bits);
  unsigned char bytes[8];
  for (int i = 0; i < 8; ++i) bytes[i] = (unsigned char)(bits >> (8 * i));
  return fileWriteAll(f, bytes, 8);
}

inline bool writeVectFile(const std::string& path, const std::vector<VectGlyph>& glyphs) {
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return false;
  // Nine bytes: the eight characters and their closing zero.
  bool ok = fileWriteAll(f, "QOVF0001", 9);
  ok = ok && fileWriteInt32(f, (int)glyphs.size());
  for (const VectGlyph& g : glyphs) {
    const double fields[10] = {g.width,   g.height,    g.boxLeft,  g.boxTop,   g.boxWidth,
                               g.boxHeight, g.anchor1x, g.anchor1y, g.anchor2x, g.anchor2y};
    for (double v : fields) ok = ok && writeDouble(f, v);
    ok = ok && fileWriteInt32(f, (int)g.contours.size());
    for (const std::vector<VectPoint>& c : g.contours) {
      ok = ok && fileWriteInt32(f, (int)c.size());
      for (const VectPoint& p : c) {
        ok = ok && fileWriteByte(f, p.kind);
        ok = ok && writeDouble(f, p.x);
        ok = ok && writeDouble(f, p.y);
      }
    }
  }
  return fclose(f) == 0 && ok;
}

inline std::vector<unsigned char> readBytes(const std::string& path) {
  std::vector<unsigned char> bytes;
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return bytes;
  // An int, so that EOF stays distinct from the byte 0xFF.
  int c;
  while ((c = fgetc(f)) != EOF) bytes.push_back((unsigned char)c);
  fclose(f);
  return bytes;
}

inline bool writeBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = fileWriteAll(f, bytes.data(), (int)bytes.size());
  return fclose(f) == 0 && ok;
}

// Keeps the first n bytes of the file.
inline bool cutFile(const std::string& path, size_t n) {
  std::vector<unsigned char> bytes = readBytes(path);
  // A length at or beyond the end leaves the contents unchanged.
  if (n < bytes.size()) bytes.resize(n);
  return writeBytes(path, bytes);
}

// Overwrites the 4 bytes at offset with value, little-endian.
inline bool patchInt32(const std::string& path, size_t offset, int32_t value) {
  std::vector<unsigned char> bytes = readBytes(path);
  // All 4 bytes must lie inside the file: with 11 bytes, offset 7 is the last one accepted. A
  // missing file reads as empty and is refused too.
  if (offset + 4 > bytes.size()) return false;
  for (int i = 0; i < 4; ++i) bytes[offset + i] = (unsigned char)((uint32_t)value >> (8 * i));
  return writeBytes(path, bytes);
}

}  // namespace glyphfix
