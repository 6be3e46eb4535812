// Draws the score screen's shared pictures into the image folder:
// "graph-icon.bmp" (32 x 32 icons, 16 to a column, icon n at column n / 16,
// row n % 16), "graph-selector.bmp" (the frame laid over a chosen graph
// icon) and "item-marker.bmp" (a 9 x 11 arrow pointing right at an item,
// painted as a silhouette in any colour). The key colour is pixel (0, 0).
#include <windows.h>

#include <cstdio>

#include "genPictures.h"
#include "genDrawData.h"
#include "qoBitmap.h"

static const COLORREF kDrawKey = RGB(255, 0, 255);
static const int kIcon = 32;
static const int kIconColumns = 2;  // icons 0..31

// A small chart per icon: a framed plot with a curve or bars of its own, so
// that every icon is told apart.
static void graphIcon(qoBitmap& image, int n, int left, int top) {
  static const COLORREF inks[4] = {RGB(30, 80, 170), RGB(30, 130, 60), RGB(170, 60, 30),
                                   RGB(80, 80, 80)};
  COLORREF ink = inks[(n / 4) % 4];
  image.fillBox(left + 2, top + 2, 28, 28, RGB(250, 250, 250), 0);
  image.rectangle(left + 2, top + 2, 28, 28, RGB(110, 110, 110));
  if (n % 2 == 0) {
    // Bars whose heights follow the icon's number.
    for (int b = 0; b < 5; ++b) {
      int height = 4 + (n * 7 + b * 5) % 20;
      image.fillBox(left + 5 + b * 5, top + 28 - height, 3, height, ink, 0);
    }
  } else {
    // A polyline whose slope and bend follow the icon's number.
    int prevX = left + 4, prevY = top + 26 - (n % 5) * 4;
    for (int s = 1; s <= 6; ++s) {
      int px = left + 4 + s * 4;
      int py = top + 26 - ((n * 3 + s * (n % 7 + 1)) % 21);
      image.line(prevX, prevY, px, py, ink);
      image.line(prevX, prevY + 1, px, py + 1, ink);
      prevX = px;
      prevY = py;
    }
  }
}

static bool drawGraphIcons(qoBitmap& image) {
  if (!image.create(kIcon * kIconColumns, kIcon * 16)) return false;
  image.clear(kDrawKey);
  for (int n = 0; n < 16 * kIconColumns; ++n)
    graphIcon(image, n, kIcon * (n / 16), kIcon * (n % 16));
  return true;
}

// A two-pixel blue frame a little larger than an icon, keyed inside.
static bool drawGraphSelector(qoBitmap& image) {
  if (!image.create(36, 36)) return false;
  image.clear(kDrawKey);
  image.rectangle(1, 1, 34, 34, RGB(40, 90, 220));
  image.rectangle(2, 2, 32, 32, RGB(40, 90, 220));
  return true;
}

// Rows 1..9 hold a triangle with its base on the left and its point at the
// right edge (x 8, row 5); the corner pixel stays the white key.
static bool drawItemMarker(qoBitmap& image) {
  if (!image.create(9, 11)) return false;
  image.clear(RGB(255, 255, 255));
  for (int row = 1; row <= 9; ++row) {
    int off = row < 5 ? 5 - row : row - 5;
    image.fillBox(0, row, 9 - 2 * off, 1, RGB(0, 0, 0), 0);
  }
  return true;
}

int genDrawDataFiles(const qoStr& folder) {
  static const genPicture pictures[] = {{"graph-icon.bmp", drawGraphIcons},
                                        {"graph-selector.bmp", drawGraphSelector},
                                        {"item-marker.bmp", drawItemMarker}};
  return writePictures(folder, pictures, (int)(sizeof pictures / sizeof pictures[0]));
}
