#pragma once
// Drawing helpers the skin generators share, defined in genStore.cpp.

#include <windows.h>

class qoBitmap;

namespace genstore {

// A new image cleared to its key colour, which pixel (0, 0) keeps.
bool blank(qoBitmap& image, int width, int height, COLORREF key);
// Pixels whose centre lies within r of (cx, cy), or between r1 and r2.
void disc(qoBitmap& image, double cx, double cy, double r, COLORREF colour);
void ring(qoBitmap& image, double cx, double cy, double r1, double r2, COLORREF colour);
// Light fading from full at the centre to nothing at the radii, on black.
void glow(qoBitmap& image, double cx, double cy, double rx, double ry, COLORREF colour);
bool lamp(qoBitmap& image, int width, int height, COLORREF colour);
void bevel(qoBitmap& image, int x, int y, int w, int h, COLORREF face, bool pressed);
void stroke(qoBitmap& image, double x1, double y1, double x2, double y2, double half, int y0,
            int yEnd, COLORREF colour);
void arrowUp(qoBitmap& image, int x, int y, int rows, COLORREF colour);
void arrowDown(qoBitmap& image, int x, int y, int rows, COLORREF colour);
void arrowLeft(qoBitmap& image, int x, int y, int columns, COLORREF colour);
void arrowRight(qoBitmap& image, int x, int y, int columns, COLORREF colour);
// 5 x 7 glyphs, one row per byte, bit 4 the leftmost column.
extern const unsigned char kDigits5x7[10][7];
extern const unsigned char kLetters5x7[26][7];
void glyph5x7(qoBitmap& image, int x, int y, const unsigned char* rows, COLORREF colour);

}  // namespace genstore
