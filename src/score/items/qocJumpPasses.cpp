/*
 * Turns pass sets between their outside forms and a bit mask, and draws them as glyphs. Text and
 * parameter edits both end in applyPassValue, so they share one range check and one rule for
 * ignored values. The stored form is a run of flag bytes covering the pass bits alone. Both
 * drawing routines test the "n" flag before the pass bits, so a mask holding both shows just the
 * "n" glyph.
 */
#include "qocJumpPasses.h"

#include "imgData.h"
#include "qoByteBuffer.h"
#include "qoGlyphMetrics.h"
#include "qoMemReader.h"
#include "qocDrawFontBase.h"

// The digit formula stops at pass 4: 197 + 5 would be 202, the "n" glyph.
static const int kPassDigitBase = 197;  // pass k is glyph 197 + k
static const int kPassNGlyph = 202;

int qocJumpPasses::passOfKey(qoStr key, int lastPass) {
  const char* text = key.text();
  // The tests run left to right: an empty key fails at text[0], so text[1] is not read past the
  // terminator.
  if (!text || text[0] < '1' || text[0] > '8' || text[1] != '\0') return 0;
  int pass = text[0] - '0';
  return pass <= lastPass ? pass : 0;
}

bool qocJumpPasses::hasPass(unsigned int mask, int pass) {
  // The range test comes before the shift, because a shift by a negative count is undefined.
  return pass >= 1 && pass <= 8 && (mask & (1u << (pass - 1))) != 0;
}

void qocJumpPasses::applyPassText(unsigned int& mask, int pass, qoStr value) {
  if (value.length() == 0 || value == "1") {
    applyPassValue(mask, pass, 1);
  } else if (value == "0") {
    applyPassValue(mask, pass, 0);
  }
}

void qocJumpPasses::applyPassValue(unsigned int& mask, int pass, int value) {
  if (pass < 1 || pass > 8) return;
  if (value == 1) {
    mask |= 1u << (pass - 1);
  } else if (value == 0) {
    mask &= ~(1u << (pass - 1));
  }
}

void qocJumpPasses::writeFlags(qoByteBuffer& out, unsigned int mask, int count) {
  for (int pass = 1; pass <= count; ++pass) out.appendInt8(hasPass(mask, pass) ? 1 : 0);
}

void qocJumpPasses::readFlags(qoMemReader& in, unsigned int& mask, int count) {
  for (int pass = 1; pass <= count; ++pass) {
    // Bits are added and not cleared, so the caller starts from an empty mask to get exactly the
    // stored set. A failed read is not reported here.
    if (in.readUInt8() != 0) mask |= 1u << (pass - 1);
  }
}

int qocJumpPasses::glyphWidth(qocDrawFontBase* font, int code) {
  qoGlyphMetrics* glyph = font ? font->glyph(code) : nullptr;
  return glyph ? glyph->boxWidth : 0;
}

int qocJumpPasses::glyphHeight(qocDrawFontBase* font, int code) {
  qoGlyphMetrics* glyph = font ? font->glyph(code) : nullptr;
  return glyph ? glyph->boxHeight : 0;
}

int qocJumpPasses::drawRow(imgData& drawing, int x, int y, qocDrawFontBase* font,
                           unsigned int mask, int step) {
  if (mask & kNFlag) {
    drawing.addGlyph(x, y, font, kPassNGlyph, 1, 6, 0);
    return x + glyphWidth(font, kPassNGlyph) + step;
  }
  for (int pass = 1; pass <= 4; ++pass) {
    if (!hasPass(mask, pass)) continue;
    drawing.addGlyph(x, y, font, kPassDigitBase + pass, 1, 6, 0);
    x += glyphWidth(font, kPassDigitBase + pass) + step;
  }
  return x;
}

void qocJumpPasses::drawStacked(imgData& drawing, int x, int y, qocDrawFontBase* font,
                                unsigned int mask) {
  if (mask & kNFlag) {
    drawing.addGlyph(x, y, font, kPassNGlyph, 1, 6, 0);
    return;
  }
  // Worked case for the stacking: with u 10, all glyphs 6 wide and x 100, pass 4 lands at 100 and
  // pass 3 at 89. After the second glyph x is 78, and adding 10 + 12 brings it back to 100 for
  // pass 2.
  int u = font ? font->unitWidth() : 0;
  int v = font ? font->unitHeight() : 0;
  int inRow = 0;
  for (int pass = 4; pass >= 1; --pass) {
    if (!hasPass(mask, pass)) continue;
    int code = kPassDigitBase + pass;
    int w = glyphWidth(font, code);
    drawing.addGlyph(x, y, font, code, 1, 6, 0);
    x -= u / 2 + w;
    if (++inRow == 2) {
      // The next row starts where this one did, one row higher.
      x += u + 2 * w;
      y -= v / 2 + glyphHeight(font, code);
      inRow = 0;
    }
  }
}
