#pragma once
// A vector glyph set read from a "QOVF0001" file; glyph i is element i of
// glyphs. Read-only: nothing writes the format. Log tag "qoVectData".
//
// Layout, little-endian, doubles as 8-byte IEEE values: "QOVF0001" and a
// zero byte; a 32-bit glyph count; per glyph ten doubles (width, height, box
// left, top, width, height, anchor 1 x, y, anchor 2 x, y), a 32-bit contour
// count and the contours; per contour a 32-bit point count and 17-byte points
// (a kind byte, x, y).

#include <windows.h>

#include <cstdio>

#include "qoPtrList.h"

class qoBitmap;
class qoDraw;
class qoGlyphMetrics;
class qoOutline;
class qoStr;
class qoVectFont;

class qoVectData {
public:
  qoVectData();
  qoVectData(const qoVectData&) = delete;
  qoVectData& operator=(const qoVectData&) = delete;

  // Cannot be opened: error 38, false; otherwise read's answer.
  virtual bool load(qoStr path);
  // Replaces the content with the glyphs of a file opened for binary reading
  // at the magic. Not a glyph file: false, no line. Short or damaged: error
  // 40 glyph count negative or beyond the file, 41 glyph record, 42 contour
  // count, 43 point records cut short or beyond the file; false, the set
  // empty. Out of memory: false, the glyphs completed before stay.
  virtual bool read(FILE* file);
  virtual ~qoVectData();
  virtual bool clear();
  // None when index is outside the set.
  virtual qoVectFont* glyph(int index) const;
  // metrics (all but the glyph index) and outline of glyph index scaled to
  // width x height pixels; outline points are relative to the image's
  // top-left corner, without the margin. Index outside the set: error 44.
  virtual bool measure(qoGlyphMetrics& metrics, qoOutline& outline, double width, double height,
                       int index, int segments);
  virtual bool fillGlyph(qoDraw& surface, int x, int y, int index, double scale,
                         COLORREF colour);
  virtual bool renderImage(qoBitmap& target, int index, double scale);

  qoPtrList<qoVectFont*> glyphs;
};
