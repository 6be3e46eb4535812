/*
 * Lays cells out in rows and passes drawing and hit tests on to them. rebuild deletes the old
 * cells, resets the layout position and calls the derived class's fill to add new ones, then
 * measures the result. The add operations end in addCellRow, which places the cell, makes this
 * list its owner and advances the position.
 */
#include "qoCellList.h"

#include "qoCell.h"
#include "qoTrace.h"

static const int kRowHeight = 20;
static const int kCellGap = 4;
static const int kMargin = 4;

qoCellList::qoCellList()
    : style(2),
      posX(kMargin),
      posY(kMargin),
      rowHeight(0),
      contentWidth(0),
      contentHeight(0),
      built(0),
      host(nullptr),
      generation(0) {}

qoCellList::~qoCellList() {
  ::deleteOwnedItems(cells);
}

int qoCellList::leftMargin() const {
  return (style == 1 ? 2 : 0) + kMargin;
}

int qoCellList::topMargin() const {
  return (style == 1 ? 2 + 24 : 0) + kMargin;
}

bool qoCellList::setStyle(int value) {
  // Cells already placed do not move; the new margins show after a rebuild.
  style = value == 1 ? 1 : 2;
  return true;
}

bool qoCellList::rebuild() {
  ::deleteOwnedItems(cells);
  // holds compares addresses only, and a new cell may get the address of a deleted one; this count
  // tells the two apart.
  ++generation;
  posX = leftMargin();
  posY = topMargin();
  rowHeight = 0;
  fill();
  int right = 0;
  int bottom = 0;
  for (int i = 0; i < cells.count(); ++i) {
    qoCell* cell = cells.get(i);
    if (cell->x + cell->width > right) right = cell->x + cell->width;
    if (cell->y + cell->height > bottom) bottom = cell->y + cell->height;
  }
  contentWidth = right + kMargin;
  contentHeight = bottom + kMargin;
  built = 1;
  return true;
}

bool qoCellList::fill() {
  return true;
}

bool qoCellList::onCellCommand(int, int) {
  return true;
}

qoCell* qoCellList::addCell(qoCell* cell, int width) {
  return addCellRow(cell, -1, width, kRowHeight, true);
}

qoCell* qoCellList::addCellWithId(qoCell* cell, int id, int width) {
  return addCellRow(cell, id, width, kRowHeight, true);
}

qoCell* qoCellList::addCellSized(qoCell* cell, int id, int width, int height) {
  return addCellRow(cell, id, width, height, true);
}

qoCell* qoCellList::addCellRow(qoCell* cell, int id, int width, int height, bool countsForRow) {
  if (!cell) {
    traceLog("E:%s:%d\n", "qoCellList", 1);
    return nullptr;
  }
  cell->id = id;
  cell->x = posX;
  cell->y = posY;
  cell->width = width;
  cell->height = height;
  cell->owner = this;
  cells.append(cell);
  posX += width + kCellGap;
  // A cell that does not count leaves the row height alone, so it can hang down beside the rows
  // that follow.
  if (countsForRow && height > rowHeight) rowHeight = height;
  return cell;
}

bool qoCellList::moveToColumn(int width) {
  // Measured from the margin and not from the current position, so columns line up whatever the
  // widths of the cells before them.
  posX = leftMargin() + width + 3;
  return true;
}

bool qoCellList::endRow(int gap) {
  // A row whose tallest counting cell is 60 high moves down 64 with the default gap; a row without
  // cells still moves 24.
  int height = rowHeight > kRowHeight ? rowHeight : kRowHeight;
  posY += height + (gap == -1 ? kCellGap : gap);
  posX = leftMargin();
  rowHeight = 0;
  return true;
}

qoCell* qoCellList::cellById(int id) const {
  // -1 marks the cells without an id (labels): it finds none of them.
  if (id == -1) return nullptr;
  for (int i = 0; i < cells.count(); ++i) {
    qoCell* cell = cells.get(i);
    if (cell && cell->id == id) return cell;
  }
  return nullptr;
}

bool qoCellList::drawCells(qoDraw& target, int ox, int oy) {
  for (int i = 0; i < cells.count(); ++i)
    if (qoCell* cell = cells.get(i)) cell->draw(target, ox, oy);
  return true;
}

qoCell* qoCellList::cellAt(int x, int y) const {
  // The reverse of the drawing order: where cells overlap, the one drawn on top gets the press.
  for (int i = cells.count() - 1; i >= 0; --i) {
    qoCell* cell = cells.get(i);
    if (cell && cell->contains(x - cell->x, y - cell->y)) return cell;
  }
  return nullptr;
}

bool qoCellList::holds(const qoCell* cell) const {
  if (!cell) return false;
  for (int i = 0; i < cells.count(); ++i)
    if (cells.get(i) == cell) return true;
  return false;
}
