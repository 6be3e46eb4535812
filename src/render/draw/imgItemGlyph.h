#pragma once
// A music-font glyph placed in a drawing: its centre at (x, y) after
// alignment. The glyph record belongs to the font's glyph table.

#include "imgItem.h"

class qoGlyphMetrics;

class imgItemGlyph : public imgItem {
 public:
  imgItemGlyph();
  ~imgItemGlyph() override;
  imgItem* clone() override;
  bool move(int dx, int dy) override;
  // x, y and the corners; the glyph and its percent stay.
  bool scale(double sx, double sy) override;
  // Ink codes 1 left, 2 right, 5 top, 6 bottom edge at the anchor; cell
  // codes 7 left, 8 right, 10 top, 11 bottom edge of the cell there.
  bool align(int horizontal, int vertical) override;
  // Through the glyph table with the glyph's centre on the anchor.
  bool draw(qoDraw* target, int x, int y, qocDrawFontBase* glyphs, int colour,
            imgData& owner) override;
  virtual bool copyFrom(const imgItemGlyph& other);

  int x, y;
  qoGlyphMetrics* glyph;  // not owned
  int scalePercent;       // 0 unscaled
};
