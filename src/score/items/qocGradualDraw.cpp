/*
 * Draws the lettering, small text, dashes and handles of an item into a drawing model. Letters are
 * not drawn as text but mapped to glyph codes of the drawing font, and gradualEachLetter does this
 * mapping for both drawing and measuring. The two therefore agree: the x that drawLetters returns
 * is its starting x plus lettersWidth of the same text and font.
 */
#include "qocGradualDraw.h"

#include "imgData.h"
#include "qoFontDesc.h"
#include "qoGlyphMetrics.h"
#include "qocDrawFontBase.h"

static const int kGradualLetterBase = 94;
static const int kGradualDigitBase = 150;
static const int kGradualOtherGlyph = kGradualLetterBase + 27;  // "." and anything else

// The gap from 0xA0 to 0xDF matters: Shift-JIS has its one-byte katakana there, which must not
// swallow the byte after them.
static bool gradualLeadByte(unsigned char c) {
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// Walks the text as characters; a Shift-JIS pair is one character. code 0
// stands for a blank.
template <typename Visit>
static void gradualEachLetter(qoStr text, Visit visit) {
  const char* p = text.text();
  for (int i = 0; p && p[i]; ++i) {
    // Unsigned, because bytes from 0x81 up would be negative in a signed char and miss the lead
    // byte test.
    unsigned char c = (unsigned char)p[i];
    // Upper and lower case share glyphs: "C" and "c" both give 94 + 2 = 96, and "7" gives 157. A
    // two-byte character gives this one fallback code, 121.
    int code = kGradualOtherGlyph;
    if (c >= 'A' && c <= 'Z') code = kGradualLetterBase + (c - 'A');
    else if (c >= 'a' && c <= 'z') code = kGradualLetterBase + (c - 'a');
    else if (c >= '0' && c <= '9') code = kGradualDigitBase + (c - '0');
    else if (c == ' ') code = 0;
    else if (gradualLeadByte(c) && p[i + 1]) ++i;
    visit(code);
  }
}

static int gradualGlyphWidth(qocDrawFontBase* font, int code) {
  qoGlyphMetrics* glyph = font ? font->glyph(code) : nullptr;
  // A missing glyph counts as 0 wide, so the next letter starts at the same x.
  return glyph ? glyph->boxWidth : 0;
}

qocGradualDraw::qocGradualDraw() {}

qocGradualDraw::~qocGradualDraw() {}

int qocGradualDraw::drawLetters(imgData& drawing, int x, int y, qoStr text, qocDrawFontBase* font,
                                int vertical) {
  int ux = font ? font->unitWidth() : 0;
  gradualEachLetter(text, [&](int code) {
    if (code == 0) {
      // A blank has no glyph and only moves on by two units: 10 pixels for a unit width of 5.
      x += 2 * ux;
      return;
    }
    // Left edge at x: the drawing model places glyphs by their edges.
    drawing.addGlyph(x, y, font, code, 1, vertical, 0);
    x += gradualGlyphWidth(font, code);
  });
  return x;
}

int qocGradualDraw::lettersWidth(qoStr text, qocDrawFontBase* font) {
  int ux = font ? font->unitWidth() : 0;
  int width = 0;
  gradualEachLetter(text, [&](int code) { width += code == 0 ? 2 * ux : gradualGlyphWidth(font, code); });
  return width;
}

bool qocGradualDraw::setSmallFont(imgData& drawing, qocDrawFontBase* font) {
  double scale = font ? font->printTextScale : 1.0;
  drawing.addFont(qoFontSpec("ＭＳ Ｐゴシック", 8, 0, 0, 1), scale);
  return true;
}

int qocGradualDraw::drawSmallText(imgData& drawing, int x, int y, qoStr text) {
  // The answer is the text's width, not the x behind it as in drawLetters.
  int width = drawing.measureText(text).width;
  drawing.addText(x, y + 1, text, 1, 4);
  return width;
}

bool qocGradualDraw::drawDashes(imgData& drawing, int x1, int x2, int y, int dash) {
  // An empty or reversed span draws nothing and still counts as success.
  if (x1 < x2) drawing.addLine(x1, y, x2, y, dash, dash);
  return true;
}

bool qocGradualDraw::drawHandle(imgData& drawing, int x, int y, bool filled) {
  return drawing.addMarker(x, y, filled);
}
