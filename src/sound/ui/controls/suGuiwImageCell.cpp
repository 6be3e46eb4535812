/*
 * Shows one cell of an image strip as a box with a drop-down arrow. setImage works out the grid
 * and passes the selection through setValue, which keeps it inside that grid. drawAt paints the
 * background, the selected cell and the arrow in that order, and drawCell turns an index into a
 * position in the strip.
 */
#include "suGuiwImageCell.h"

#include "qoBitmap.h"
#include "qoColorSet.h"
#include "suGuiwControl.h"

suGuiwImageCell::suGuiwImageCell()
    : inset(6),
      strip(nullptr),
      cellWidth(0),
      cellHeight(0),
      columns(0),
      rows(0),
      count(0),
      selected(0) {
  kind = suGuiwControl::kKindImageCell;
}

bool suGuiwImageCell::copyFrom(const qoCtrl* other) {
  const suGuiwImageCell* cell = dynamic_cast<const suGuiwImageCell*>(other);
  if (!cell) return false;
  inset = cell->inset;
  strip = cell->strip;
  cellWidth = cell->cellWidth;
  cellHeight = cell->cellHeight;
  columns = cell->columns;
  rows = cell->rows;
  count = cell->count;
  selected = cell->selected;
  return true;
}

bool suGuiwImageCell::setImage(qoBitmap* image, int width, int height) {
  strip = image;
  // Cleared before the strip is looked at, so a null strip ends with no cells.
  columns = rows = count = 0;
  cellWidth = width;
  cellHeight = height;
  if (strip) {
    if (cellWidth == 0) cellWidth = strip->width();
    if (cellHeight == 0) cellHeight = strip->height();
    // A strip of no width or height still leaves no cell to divide by.
    columns = cellWidth > 0 ? strip->width() / cellWidth : 0;
    rows = cellHeight > 0 ? strip->height() / cellHeight : 0;
    // A strip of 100 x 40 in cells of 16 x 20 gives 6 columns and 2 rows, so 12 cells.
    count = columns * rows;
  }
  // The old selection may lie beyond the new grid: with 12 cells, 20 becomes 11.
  return setValue(selected);
}

bool suGuiwImageCell::setValue(int index) {
  // The order of the two tests matters: without cells the first one yields -1, which the second
  // lifts to 0.
  if (index > count - 1) index = count - 1;
  if (index < 0) index = 0;
  selected = index;
  return true;
}

int suGuiwImageCell::value() { return selected; }

bool suGuiwImageCell::drawAt(qoDraw* draw, int x, int y, int w, int h) {
  if (!draw) return false;
  drawBackground(draw, x, y, w, h, suGuiwControl::colour(this, qoColorSet::kSoundBackground),
                 suGuiwControl::colour(this, qoColorSet::kSoundFace));
  drawCell(draw, x + 1, y + 1, w - 2, h - 2, selected);
  COLORREF arrow = suGuiwControl::colour(
      this, disabled || readOnly ? qoColorSet::kSoundDisabled : qoColorSet::kSoundArrow);
  return draw->fillArrowHeadV(x + w - 11, y + (h - 2) / 2 + 2, 4, arrow);
}

bool suGuiwImageCell::drawCell(qoDraw* draw, int x, int y, int w, int h, int index) {
  // count is columns x rows, so an index below it means columns is above 0 and can divide below.
  if (!draw || !strip || index < 0 || index >= count) return false;
  if (opaque) {
    x += inset;
    w -= 2 * inset;
  }
  // With 6 columns of 16 x 20 cells, index 8 is column 2 of row 1, cut from (32, 20).
  int sx = cellWidth * (index % columns);
  int sy = cellHeight * (index / columns);
  int cy = y + (h - cellHeight) / 2;
  if (disabled) {
    return draw->blit(x, cy, strip, sx, sy, cellWidth, cellHeight, 105, 0,
                      (int)suGuiwControl::colour(this, qoColorSet::kSoundDisabled));
  }
  return draw->blit(x, cy, strip, sx, sy, cellWidth, cellHeight, 100, 0, 0);
}
