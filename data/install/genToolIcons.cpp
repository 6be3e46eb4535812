// Draws the tool icon sheet "tool-icons.bmp" into <stage>\system\image.
//
// Layout read by the tool frames: cells of 24 x 24 pixels, 16 cells a row,
// cell n at (n % 16 * 24, n / 16 * 24); white (0xFFFFFF) is left out when a
// cell is drawn, so every background pixel is pure white and no icon pixel
// is. Cells: 0 none, 1 first page, 2 previous page, 3 next page, 4 last
// page, 5 zoom in, 6 zoom out; the rest of the row is empty.
#include <windows.h>

#include <cstdio>

#include "genInstall.h"
#include "qoBitmap.h"
#include "qoStr.h"

static const int cell = 24;
static const int cellsPerRow = 16;
static const COLORREF paper = RGB(255, 255, 255);
static const COLORREF ink = RGB(48, 56, 72);
static const COLORREF lens = RGB(200, 224, 248);

// A triangle pointing left (dir -1) or right (dir 1), drawn row by row so
// that both directions are exact mirror images: 15 rows around y 11, the
// middle row 8 pixels long from the tip at column tipX.
static void triangle(qoBitmap& sheet, int cellX, int tipX, int dir) {
  for (int k = -7; k <= 7; ++k) {
    int length = 8 - (k < 0 ? -k : k);
    int back = tipX - dir * 7;  // the straight side
    int left = dir < 0 ? back - length + 1 : back;
    sheet.fillBox(cellX + left, 11 + k, length, 1, ink, 0);
  }
}

static void bar(qoBitmap& sheet, int cellX, int left) {
  sheet.fillBox(cellX + left, 4, 3, 15, ink, 0);
}

// A lens with a handle toward the bottom right; plus adds the upright
// stroke of "+".
static void magnifier(qoBitmap& sheet, int cellX, bool plus) {
  sheet.fillEllipse(cellX + 3, 3, 13, 13, lens);
  sheet.ellipse(cellX + 3, 3, 13, 13, ink);
  sheet.ellipse(cellX + 4, 4, 11, 11, ink);
  sheet.lineWidth(cellX + 14, 14, cellX + 20, 20, ink, 3);
  sheet.fillBox(cellX + 6, 9, 7, 1, ink, 0);
  if (plus) sheet.fillBox(cellX + 9, 6, 1, 7, ink, 0);
}

static bool drawSheet(qoBitmap& sheet) {
  if (!sheet.create(cell * cellsPerRow, cell)) return false;
  sheet.clear(paper);
  // 1 first page: bar, then a triangle pointing left.
  bar(sheet, 1 * cell, 5);
  triangle(sheet, 1 * cell, 9, -1);
  // 2 previous page.
  triangle(sheet, 2 * cell, 8, -1);
  // 3 next page.
  triangle(sheet, 3 * cell, 15, 1);
  // 4 last page: a triangle pointing right, then a bar.
  triangle(sheet, 4 * cell, 14, 1);
  bar(sheet, 4 * cell, 16);
  // 5 zoom in, 6 zoom out.
  magnifier(sheet, 5 * cell, true);
  magnifier(sheet, 6 * cell, false);
  GdiFlush();
  return true;
}

bool writeToolIcons(qoStr stage) {
  qoStr folder = stage + "\\system\\image";
  if (!makeFolder(folder)) return false;
  qoBitmap sheet;
  if (!drawSheet(sheet)) {
    fprintf(stderr, "cannot create the sheet\n");
    return false;
  }
  return saveBitmap(sheet, folder + "\\tool-icons.bmp");
}
