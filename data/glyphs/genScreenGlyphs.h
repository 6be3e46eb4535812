#pragma once
// Drawings of the glyph codes that have a screen role but no print form
// (the print font shows its placeholder for them), made as outlines at the
// screen's 4 x 4 step so they are rendered like every printed code.

#include "qoOutline.h"

class qocDrawFontVect;

struct genScreenGlyph {
  qoOutline outline;  // map pixels, inside a one-pixel margin
  int width = 0;      // the map
  int height = 0;
  int boxLeft = 0;    // the visible box within the map
  int boxTop = 0;
  int boxWidth = 0;
  int boxHeight = 0;
  double anchor1X = 0, anchor1Y = 0;  // map pixels
  double anchor2X = 0, anchor2Y = 0;
};

// True for 5, 6, 49, 173..177, 238..253 and 345..347 (the codes drawn
// here); false for others or when a glyph the drawing borrows from the
// loaded font is missing.
bool genScreenGlyphDraw(int code, qocDrawFontVect& font, genScreenGlyph& out);
