#pragma once
// A music-font glyph placed in a drawing: its centre at (x, y) after
// alignment. The glyph record belongs to the font's glyph table.

#include "imgItem.h"

class qoGlyphMetrics;

class imgItemGlyph : public imgItem {
 public:
  imgItemGlyph();
  ~imgItemGlyph() override;

  int x, y;
  qoGlyphMetrics* glyph;  // not owned
  int scalePercent;       // 0 unscaled
};
