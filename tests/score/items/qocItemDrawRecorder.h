#pragma once
// Test helpers for item drawings: a music font with fixed glyph boxes and a
// drawing that records the glyphs, digit strings, lines and rectangles an
// item adds to it (and still adds them, so extents stay real).

#include <ostream>
#include <string>
#include <vector>

#include "imgData.h"
#include "imgItemGlyph.h"
#include "imgItemLine.h"
#include "qoGlyphMetrics.h"
#include "qoStr.h"
#include "qocDrawFontBase.h"

// Spacing unit 4, row height 4. Glyph boxes: 8 x 8, except the
// accidentals 44..48 (6 x 14), the parentheses 340 and 341 (4 x 14), the
// digits 32..41 (6 x 8), tenuto 322 (8 x 2) and the accents 321 and 312
// (8 x 6).
class qocTestMusicFont : public qocDrawFontBase {
 public:
  qocTestMusicFont() { resize(353); }
  int unitWidth() override { return 4; }
  int unitHeight() override { return 4; }
  bool buildGlyph(qoGlyphMetrics* glyph) override {
    int c = glyph->glyphIndex;
    int w = 8, h = 8;
    if (c >= 44 && c <= 48)
      w = 6, h = 14;
    else if (c == 340 || c == 341)
      w = 4, h = 14;
    else if (c >= 32 && c <= 41)
      w = 6, h = 8;
    else if (c == 322)
      h = 2;
    else if (c == 321 || c == 312)
      h = 6;
    glyph->boxWidth = w;
    glyph->boxHeight = h;
    glyph->mapWidth = w;
    glyph->mapHeight = h;
    return glyph->computeExtents();
  }
};

struct qocDrawCall {
  std::string what;  // "glyph", "digits", "line", "rect", "drawing"
  int x, y;
  int code;          // glyph code or first digit glyph
  int h, v;          // alignment codes (glyphs, digits)
  int a, b;          // line end or rectangle size
  std::string text;  // digits

  bool operator==(const qocDrawCall& o) const {
    return what == o.what && x == o.x && y == o.y && code == o.code && h == o.h && v == o.v &&
           a == o.a && b == o.b && text == o.text;
  }
};

inline qocDrawCall glyphCall(int x, int y, int code, int h = 4, int v = 4) {
  return {"glyph", x, y, code, h, v, 0, 0, ""};
}
inline qocDrawCall digitsCall(int x, int y, const std::string& text, int first, int h, int v) {
  return {"digits", x, y, first, h, v, 0, 0, text};
}
inline qocDrawCall lineCall(int x1, int y1, int x2, int y2) {
  return {"line", x1, y1, 0, 0, 0, x2, y2, ""};
}
inline qocDrawCall rectCall(int x, int y, int width, int height) {
  return {"rect", x, y, 0, 0, 0, width, height, ""};
}

inline std::ostream& operator<<(std::ostream& os, const qocDrawCall& c) {
  return os << c.what << "(" << c.x << "," << c.y << " code " << c.code << " align " << c.h << ","
            << c.v << " " << c.a << "," << c.b << " '" << c.text << "')";
}

// clear() forgets the calls, as it forgets the items.
class qocDrawRecorder : public imgData {
 public:
  using imgData::addGlyph;
  bool clear() override {
    calls.clear();
    return imgData::clear();
  }
  imgItemGlyph* addGlyph(int x, int y, qocDrawFontBase* font, int code, int horizontal,
                         int vertical, int scalePercent) override {
    calls.push_back(glyphCall(x, y, code, horizontal, vertical));
    return imgData::addGlyph(x, y, font, code, horizontal, vertical, scalePercent);
  }
  int addDigits(int x, int y, qoStr text, qocDrawFontBase* font, int firstDigit, int horizontal,
                int vertical) override {
    calls.push_back(digitsCall(x, y, text.text(), firstDigit, horizontal, vertical));
    return imgData::addDigits(x, y, text, font, firstDigit, horizontal, vertical);
  }
  imgItemLine* addLine(int x1, int y1, int x2, int y2, int dash, int gap) override {
    calls.push_back(lineCall(x1, y1, x2, y2));
    return imgData::addLine(x1, y1, x2, y2, dash, gap);
  }
  imgItemRect* addFilledRect(int x, int y, int width, int height) override {
    calls.push_back(rectCall(x, y, width, height));
    return imgData::addFilledRect(x, y, width, height);
  }
  // Frames (a marker that is not filled) are recorded as rectangles too.
  imgItemRect* addRect(int x, int y, int width, int height, int frameWidth, int dash,
                       int gap) override {
    calls.push_back(rectCall(x, y, width, height));
    return imgData::addRect(x, y, width, height, frameWidth, dash, gap);
  }
  // Recorded with the number of items it takes over as its code.
  bool addDrawing(int x, int y, imgData& source, int horizontal, int vertical) override {
    calls.push_back({"drawing", x, y, source.items.count(), horizontal, vertical, 0, 0, ""});
    return imgData::addDrawing(x, y, source, horizontal, vertical);
  }

  std::vector<qocDrawCall> calls;
};

// The glyphs a drawing holds by reference point and code (alignment 0, 0),
// its lines by their ends, in drawing order.
inline std::vector<qocDrawCall> placedGlyphsAndLines(const imgData& drawing) {
  std::vector<qocDrawCall> placed;
  for (int i = 0; i < drawing.items.count(); ++i) {
    const imgItem* item = drawing.items.get(i);
    if (const imgItemGlyph* glyph = dynamic_cast<const imgItemGlyph*>(item)) {
      placed.push_back(glyphCall(glyph->x, glyph->y, glyph->glyph->glyphIndex, 0, 0));
    } else if (const imgItemLine* line = dynamic_cast<const imgItemLine*>(item)) {
      placed.push_back(lineCall(line->x1, line->y1, line->x2, line->y2));
    }
  }
  return placed;
}
