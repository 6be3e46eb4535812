// Composition of bitmap glyphs into the pixel memory.
#include "qoBitmap.h"

#include "qoBmpFont.h"

// Map position (j, i) lands on (x + j - cx, y + i - cy), and each target pixel is range-checked
// because pixelAddress does no check itself.
bool qoBitmap::composeGlyph(int x, int y, const unsigned char* map, int w, int h, int cx,
                            int cy, COLORREF colour) {
  if (!map || !pixels_) return true;
  GdiFlush();
  // COLORREF keeps red in its low byte while memory holds blue first, so the order is turned round
  // to match d[k].
  const int c[3] = {(int)((colour >> 16) & 0xFF), (int)((colour >> 8) & 0xFF),
                    (int)(colour & 0xFF)};
  for (int i = 0; i < h; ++i) {
    int dy = y + i - cy;
    if (dy < 0 || dy >= size_.height) continue;
    for (int j = 0; j < w; ++j) {
      int v = map[i * w + j];
      int dx = x + j - cx;
      // Paper has to be skipped: at v = 255 the sum would be c + d and tint the background.
      if (v == 255 || dx < 0 || dx >= size_.width) continue;
      unsigned char* d = pixelAddress(dx, dy);
      for (int k = 0; k < 3; ++k) {
        // With c = 40, d = 200 and v = 102 this gives 40 + 80 = 120.
        int value = c[k] + d[k] * v / 255;
        d[k] = (unsigned char)(value > 255 ? 255 : value);
      }
    }
  }
  return true;
}

bool qoBitmap::drawGlyph(int x, int y, qoBmpFont* glyph, COLORREF colour) {
  if (!glyph) return true;
  return composeGlyph(x, y, glyph->pixels, glyph->width, glyph->height, glyph->centreX,
                      glyph->centreY, colour);
}
