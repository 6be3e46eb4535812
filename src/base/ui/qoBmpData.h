#pragma once
// A bitmap glyph set read from a "QOBMF" file: the glyphs in file order
// (glyph i is element i of glyphs()) and the one pixel block their maps lie
// in. Read-only: nothing writes the format. Log tag "qoBmpData".
//
// Layout, little-endian: "QOBMF" and a zero byte; a format byte; a 32-bit
// glyph count n; n headers of 16 bytes (32-bit pixel offset, then one byte
// each: two attributes, width, height, box left, top, width, height,
// anchor 1 x, y, anchor 2 x, y); the pixel block, as long as the sum of
// width x height over the glyphs.

#include "qoPtrList.h"

class qoBmpFont;
class qoStr;

class qoBmpData {
public:
  qoBmpData();
  qoBmpData(const qoBmpData&) = delete;
  qoBmpData& operator=(const qoBmpData&) = delete;

  virtual ~qoBmpData();
  // Frees the pixel block and every glyph; the format byte stays. True.
  virtual bool clear();
  // Replaces the content with the file's. False and an empty set when the
  // file cannot be opened (error 234), is not a glyph file (no line), or is
  // short or damaged: error 235 header cut short, 236 glyph count negative
  // or beyond the file, 237 pixel block cut short, 238 a glyph's pixels
  // outside the block.
  virtual bool load(qoStr path);

  const qoPtrList<qoBmpFont*>& glyphs() const { return glyphs_; }
  const unsigned char* pixelBlock() const { return block_; }
  int blockSize() const { return blockSize_; }
  int formatByte() const { return formatByte_; }

private:
  unsigned char* block_;
  int blockSize_;
  int formatByte_;
  qoPtrList<qoBmpFont*> glyphs_;
};
