// Renders the screen's glyph font from the staged vector glyph families:
//   gen_glyphs.exe <stage folder>   writes <stage>\system\fonts\qomva.qbf
//
// Record n is glyph code n, drawn at the screen's 4 x 4 step by the print
// font itself (so a symbol has one shape on screen and on paper), black on
// white at six times the size and reduced to grey levels, then taken in
// with the glyph capture. Codes with a screen role but no print form get
// the drawings of genScreenGlyphs instead of the print placeholder.
//
// The file is what qoBmpData reads: "QOBMF" and a zero byte, a format byte,
// a 32-bit glyph count, 16-byte headers (32-bit pixel offset, two attribute
// bytes, width, height, box left, top, width, height, anchor 1 x, y,
// anchor 2 x, y, anchors in map pixels) and the pixel block, little-endian.
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "genScreenGlyphs.h"
#include "qoBitmap.h"
#include "qoBmpFont.h"
#include "qoFileTyped.h"
#include "qoGlyphMetrics.h"
#include "qoStr.h"
#include "qocDrawFontVect.h"
#include "qocGlyphCatalogue.h"
#include "qocNotationFontSet.h"
#include "qocScaledSize.h"

static const int kCodes = qocGlyphCatalogue::kCodeCount;
static const int kSuper = 6;
static const COLORREF kInk = RGB(0, 0, 0);
static const COLORREF kPaper = RGB(255, 255, 255);
// With this staff height (25.4 / 3 mm) the print font's device scale is 1:
// the screen counts as 96 dots per inch.
static const double kScreenStaffHeight = 8.466666666666667;

// Strokes thinner than a pixel at the 4 x 4 step (a half-size minus or
// bracket) average to a pale grey; the levels are stretched so the darkest
// pixel of every glyph is full ink and the symbol stays readable on screen.
static void deepenInk(qoBmpFont& r) {
  const int n = r.width * r.height;
  int darkest = 255;
  for (int i = 0; i < n; ++i)
    if (r.pixels[i] < darkest) darkest = r.pixels[i];
  if (darkest == 0 || darkest == 255) return;
  for (int i = 0; i < n; ++i)
    r.pixels[i] = (unsigned char)(255 - (255 - r.pixels[i]) * 255 / (255 - darkest));
}

// The record's pixels: paint draws the glyph kSuper times larger with its
// map's top-left corner at (0, 0); the block means become the grey levels.
template <typename Paint>
static bool renderRecord(qoBmpFont& record, Paint paint) {
  if (record.width <= 0 || record.height <= 0) return true;
  qoBitmap big;
  if (!big.create(record.width * kSuper, record.height * kSuper)) return false;
  big.clear(kPaper);
  if (!paint(big)) return false;
  qoBitmap small;
  if (!big.reduceInto(&small, kSuper) || !record.capture(small)) return false;
  deepenInk(record);
  return true;
}

static bool inByte(int v) { return v >= 0 && v <= 255; }

// Map-pixel anchors are stored relative to the centre, as the loader does.
static void setAnchors(qoBmpFont& r, int x1, int y1, int x2, int y2) {
  r.centreX = r.boxLeft + r.boxWidth / 2;
  r.centreY = r.boxTop + r.boxHeight / 2;
  r.anchor1.set(x1 - r.centreX, y1 - r.centreY);
  r.anchor2.set(x2 - r.centreX, y2 - r.centreY);
}

static bool printedRecord(int code, qocDrawFontVect& font, qoBmpFont& r) {
  qoGlyphMetrics* g = font.glyph(code);
  if (!g) return false;
  r.width = g->mapWidth;
  r.height = g->mapHeight;
  r.boxLeft = g->boxLeft;
  r.boxTop = g->boxTop;
  r.boxWidth = g->boxWidth;
  r.boxHeight = g->boxHeight;
  setAnchors(r, g->anchor1.x + g->centreX, g->anchor1.y + g->centreY,
             g->anchor2.x + g->centreX, g->anchor2.y + g->centreY);
  return renderRecord(r, [&](qoBitmap& big) {
    // Scaled by kSuper about the centre, the map's corner lands on (0, 0).
    return font.drawGlyph(&big, g->centreX * kSuper, g->centreY * kSuper, g, (int)kInk, 4, 4,
                          100 * kSuper);
  });
}

static bool screenRecord(int code, qocDrawFontVect& font, qoBmpFont& r) {
  genScreenGlyph s;
  if (!genScreenGlyphDraw(code, font, s)) return false;
  r.width = s.width;
  r.height = s.height;
  r.boxLeft = s.boxLeft;
  r.boxTop = s.boxTop;
  r.boxWidth = s.boxWidth;
  r.boxHeight = s.boxHeight;
  setAnchors(r, (int)std::lround(s.anchor1X), (int)std::lround(s.anchor1Y),
             (int)std::lround(s.anchor2X), (int)std::lround(s.anchor2Y));
  return renderRecord(r, [&](qoBitmap& big) {
    return big.fillOutlineScaled(0, 0, &s.outline, kSuper, kInk);
  });
}

static bool writeFont(const qoStr& path, const std::vector<std::unique_ptr<qoBmpFont>>& records) {
  FILE* f = fopen(path.text(), "wb");
  if (!f) {
    fprintf(stderr, "E:%s:%d %s\n", "genGlyphFont", __LINE__, path.text());
    return false;
  }
  bool ok = fileWriteAll(f, "QOBMF", 6) && fileWriteByte(f, 0) &&
            fileWriteInt32(f, (int)records.size());
  int offset = 0;
  for (const auto& r : records) {
    const int a1x = r->anchor1.x + r->centreX, a1y = r->anchor1.y + r->centreY;
    const int a2x = r->anchor2.x + r->centreX, a2y = r->anchor2.y + r->centreY;
    const int fields[12] = {0, 0, r->width, r->height, r->boxLeft, r->boxTop, r->boxWidth,
                            r->boxHeight, a1x, a1y, a2x, a2y};
    ok = ok && fileWriteInt32(f, offset);
    for (int v : fields) ok = ok && fileWriteByte(f, v);
    offset += r->width * r->height;
  }
  for (const auto& r : records)
    if (r->width > 0 && r->height > 0) ok = ok && fileWriteAll(f, r->pixels, r->width * r->height);
  if (fclose(f) != 0) ok = false;
  if (!ok) fprintf(stderr, "E:%s:%d %s\n", "genGlyphFont", __LINE__, path.text());
  return ok;
}

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: gen_glyphs <stage folder>\n");
    return 2;
  }
  const qoStr fonts = qoStr(argv[1]) + "\\system\\fonts";
  qocNotationFontSet set;
  qocDrawFontVect font;
  if (!set.load(fonts + "\\default.qovfont") || !font.load(set) ||
      !font.setSize(qocScaledSize(4, 4), kScreenStaffHeight)) {
    fprintf(stderr, "E:%s:%d the glyph families in %s do not load\n", "genGlyphFont", __LINE__,
            fonts.text());
    return 1;
  }
  std::vector<std::unique_ptr<qoBmpFont>> records;
  for (int code = 0; code < kCodes; ++code) {
    records.emplace_back(new qoBmpFont());
    qoBmpFont& r = *records.back();
    const bool screenOnly = qocGlyphCatalogue::role(code) == qocGlyphCatalogue::kScreenOnly;
    const bool made = screenOnly ? screenRecord(code, font, r) : printedRecord(code, font, r);
    // Every header field is one unsigned byte in the file.
    const int fields[12] = {r.width,
                            r.height,
                            r.boxLeft,
                            r.boxTop,
                            r.boxWidth,
                            r.boxHeight,
                            r.anchor1.x + r.centreX,
                            r.anchor1.y + r.centreY,
                            r.anchor2.x + r.centreX,
                            r.anchor2.y + r.centreY,
                            0,
                            0};
    bool fits = true;
    for (int v : fields) fits = fits && inByte(v);
    if (!made || !fits) {
      fprintf(stderr, "E:%s:%d code %d (map %d x %d, box %d %d %d %d)\n", "genGlyphFont",
              __LINE__, code, r.width, r.height, r.boxLeft, r.boxTop, r.boxWidth, r.boxHeight);
      return 1;
    }
  }
  return writeFont(fonts + "\\qomva.qbf", records) ? 0 : 1;
}
