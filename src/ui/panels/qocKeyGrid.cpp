/*
 * Draws a grid of fifteen keys and turns clicks into a selected key. The constructor gives the
 * cells their keys and placeCells their rectangles; drawControl places them again for the
 * control's present size, and cellAt tests clicks against those same rectangles. A cell's array
 * position is its key plus 7, which both the constructor and cellOfKey rely on.
 */
#include "qocKeyGrid.h"

#include <cstdlib>

#include "qoDraw.h"
#include "qocDrawFontBase.h"

static const int kGridCellWidth = 30;
static const int kGridCellHeight = 26;
static const int kGridStepX = 38;
static const int kGridStepY = 34;
static const int kGridKeys = 15;
static const COLORREF kGridGround = 0xFFFFFF;
static const COLORREF kGridSelectedFill = 0xFFC896;
static const COLORREF kGridCurrentFill = 0xDCDCDC;
static const int kGridNaturalGlyph = 44;
static const int kGridSharpGlyph = 45;
static const int kGridFlatGlyph = 46;
static const int kGridGlyphLeft = 8;
static const int kGridCountRight = 4;

qocKeyCell::qocKeyCell() : key(0) {}

qocKeyCell::~qocKeyCell() {}

qocKeyGrid::qocKeyGrid() : currentKey(0), selectedKey(0), musicFont(nullptr) {
  for (int i = 0; i < kGridKeys; ++i) cells[i].key = i - 7;
  // Gives the cells rectangles before the first drawing; for 200 x 120 the bottom row starts at
  // (9, 81) and the top row at (9, 13).
  placeCells(200, 120);
}

qocKeyGrid::~qocKeyGrid() {}

bool qocKeyGrid::placeCells(int width, int height) {
  // Five cells span 4 * 38 + 30 = 182 pixels and three rows 2 * 34 + 26 = 94, hence the centring;
  // 68 is the two row steps from the top row down to the bottom one. Key 3 is element 10: row 2,
  // column 0.
  int left = (width - 182) / 2;
  int bottom = (height - 94) / 2 + 68;
  for (int i = 0; i < kGridKeys; ++i) {
    int row = i / 5;  // 0 bottom, 2 top
    int column = i % 5;
    cells[i].rect.set(left + kGridStepX * column, bottom - kGridStepY * row, kGridCellWidth, kGridCellHeight);
  }
  return true;
}

qocKeyCell* qocKeyGrid::cellAt(int x, int y) {
  for (int i = 0; i < kGridKeys; ++i) {
    if (cells[i].rect.contains(x, y)) return &cells[i];
  }
  return nullptr;
}

qocKeyCell* qocKeyGrid::cellOfKey(int key) {
  if (key < -7 || key > 7) return nullptr;
  return &cells[key + 7];
}

bool qocKeyGrid::clickAt(int x, int y) {
  qocKeyCell* cell = cellAt(x, y);
  if (!cell) return false;
  // Stored before report, so whoever handles the event finds the new key.
  selectedKey = cell->key;
  report();
  return true;
}

bool qocKeyGrid::drawControl(qoDraw& d, int x, int y) {
  int w = size.width;
  int h = size.height;
  d.fillBox(x, y, w, h, kGridGround, 0);
  d.frame3d(x, y, w, h, 1);
  placeCells(w, h);
  if (qocKeyCell* cell = cellOfKey(currentKey))
    d.fillBox(x + cell->rect.x, y + cell->rect.y, kGridCellWidth, kGridCellHeight, kGridCurrentFill, 0);
  // Drawn after the current key's cell, so the selected colour remains when both keys are the
  // same.
  if (qocKeyCell* cell = cellOfKey(selectedKey))
    d.fillBox(x + cell->rect.x, y + cell->rect.y, kGridCellWidth, kGridCellHeight, kGridSelectedFill, 0);
  d.setFontFace("ＭＳ ゴシック", 12, 0, 0, 1);
  // The counts are single digits, 1 to 7, so the width of "7" gives them all the same left edge.
  qoSize seven = d.textSize("7");
  for (int i = 0; i < kGridKeys; ++i) {
    const qocKeyCell& cell = cells[i];
    int cx = x + cell.rect.x;
    int cy = y + cell.rect.y;
    int middle = cy + kGridCellHeight / 2;
    if (musicFont) {
      if (cell.key == 0) {
        musicFont->drawGlyphCentred(&d, cx + kGridCellWidth / 2, middle,
                                    musicFont->glyph(kGridNaturalGlyph), 0, 100);
      } else {
        musicFont->drawGlyph(&d, cx + kGridGlyphLeft, middle,
                             musicFont->glyph(cell.key > 0 ? kGridSharpGlyph : kGridFlatGlyph), 0, 1, 4,
                             100);
      }
    }
    if (cell.key != 0) {
      d.textOut(cx + kGridCellWidth - kGridCountRight - seven.width, cy + (kGridCellHeight - seven.height) / 2,
                qoStr(abs(cell.key)), 0);
    }
  }
  d.releaseFont();
  return true;
}
