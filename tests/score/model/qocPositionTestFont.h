#pragma once
// A screen font with exact measurements for the lyric position tests: a
// double-byte character is wideWidth pixels wide (10 unless set), a single
// byte 5; ascent 9, line height 12; columns of 10. Glyph 5 is glyph5Width
// pixels wide.

#include "qoGlyphMetrics.h"
#include "qoStr.h"
#include "qocDrawFontBmp.h"

class PositionTestFont : public qocDrawFontBmp {
public:
  PositionTestFont() {
    cellWidth = 10;
    alignIndent = 3;
    textGap = 0;
    lineGap = 2;
    slurHeight = 6;
    resize(353);
  }
  int textWidth(qoStr text) override {
    int w = 0;
    for (int i = 0; i < text.mbLength(); ++i) w += text.mbCharAt(i).length() == 2 ? wideWidth : 5;
    return w;
  }
  int textAscent() override { return 9; }
  int textLineHeight() override { return 12; }
  bool buildGlyph(qoGlyphMetrics* glyph) override {
    if (glyph->glyphIndex == 5) {
      glyph->mapWidth = glyph5Width;
      glyph->boxWidth = glyph5Width;
      glyph->mapHeight = glyph->boxHeight = 4;
    }
    return true;
  }

  int wideWidth = 10;
  int glyph5Width = 8;
};
