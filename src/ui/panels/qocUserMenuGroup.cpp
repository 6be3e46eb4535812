/*
 * Holds the cells of one tab and owns them from addCell until clearCells deletes them. Cells
 * arrive ready made, or are built around an item or an item text. layoutCells places them side by
 * side from x 0, and hitCell turns a pointer position into those same coordinates, so a layout
 * must come before hit testing. selectedCell only points into cells and is dropped together with
 * them.
 */
#include "qocUserMenuGroup.h"

#include <new>

#include "qoDraw.h"
#include "qoTrace.h"
#include "qocItem.h"
#include "qocItemFactory.h"
#include "qocUserMenuSymbolFace.h"

static const char* const kGroupTag = "qocUserMenuGroup";
static const int kDefaultCellWidth = 20;
static const int kLeastCellWidth = 10;
static const int kLeastTabWidth = 20;
static const int kTabPadding = 8;

qocUserMenuGroup::qocUserMenuGroup()
    : qocUserMenuEntry(kGroup), cellWidth(kDefaultCellWidth), selectedCell(nullptr) {
  reset();
}

qocUserMenuGroup::~qocUserMenuGroup() {
  clearCells();
}

bool qocUserMenuGroup::reset() {
  qocUserMenuEntry::reset();
  clearCells();
  label.clear();
  groupKey.clear();
  cellWidth = kDefaultCellWidth;
  return true;
}

bool qocUserMenuGroup::copyFrom(const qocUserMenuEntry* other) {
  if (!other) return reset();
  // Without this check a group copied onto itself would delete its cells before cloning them.
  if (other == this) return true;
  qocUserMenuEntry::copyFrom(other);
  clearCells();
  const qocUserMenuGroup* group = static_cast<const qocUserMenuGroup*>(other);
  copyFields(group);
  for (int i = 0; i < group->cells.count(); ++i) {
    qocUserMenuFace* copy = group->cells.get(i)->clone();
    // A null clone is not stored, because the loops over cells use each element without a check.
    if (copy) cells.append(copy);
  }
  return true;
}

int qocUserMenuGroup::preferredWidth(qoDraw* d, int) {
  int textWidth = d ? d->textSize(labelText()).width : 0;
  int width = textWidth + kTabPadding;
  // A label 30 wide gives 38; the "-" of an empty label, if 5 wide, gives 13 and is raised to 20.
  return width < kLeastTabWidth ? kLeastTabWidth : width;
}

bool qocUserMenuGroup::draw(qoDraw* d, COLORREF textColour) {
  drawCentredText(d, labelText().text(), textColour);
  return true;
}

qoStr qocUserMenuGroup::labelText() const {
  return label.length() == 0 ? qoStr("-") : label;
}

bool qocUserMenuGroup::copyFields(const qocUserMenuGroup* other) {
  if (!other) return false;
  groupKey = other->groupKey;
  label = other->label;
  cellWidth = other->cellWidth;
  return true;
}

bool qocUserMenuGroup::setCellWidth(int width) {
  cellWidth = width < kLeastCellWidth ? kLeastCellWidth : width;
  return true;
}

int qocUserMenuGroup::indexInList(qocUserMenuFaceList list, const qocUserMenuFace* cell) const {
  for (int i = 0; i < list.count(); ++i)
    if (list.get(i) == cell) return i;
  return -1;
}

bool qocUserMenuGroup::collectSavable(qocUserMenuFaceList& out) const {
  out.clear();
  for (int i = 0; i < cells.count(); ++i) {
    qocUserMenuFace* cell = cells.get(i);
    // The list only borrows the cells: the group still owns them, and out must not be used once
    // they are cleared.
    if (cell->kind == qocUserMenuFace::kSymbol || cell->kind == qocUserMenuFace::kFramed)
      out.append(cell);
  }
  return true;
}

bool qocUserMenuGroup::clearCells() {
  // Dropped first, since it would point to a deleted cell afterwards.
  selectedCell = nullptr;
  return ::deleteOwnedItems(cells);
}

qocUserMenuFace* qocUserMenuGroup::addCell(qocUserMenuFace* cell) {
  if (!cell) return nullptr;
  cells.append(cell);
  return cell;
}

qocUserMenuFace* qocUserMenuGroup::addItem(qocItem* item) {
  qocUserMenuSymbolFace* cell = new (std::nothrow) qocUserMenuSymbolFace();
  if (!cell) {
    traceLog("E:%s:%d\n", kGroupTag, 1);
    // The item was handed over with the call, so it is deleted when there is no cell to take it;
    // the caller must not delete it in either case.
    delete item;
    return nullptr;
  }
  cell->setItem(item);
  return addCell(cell);
}

qocUserMenuFace* qocUserMenuGroup::addItemText(qoStr text) {
  qocItemFactory* factory = qocItemFactory::instance();
  return addItem(factory ? factory->createFromText(text) : nullptr);
}

qocUserMenuFace* qocUserMenuGroup::hitCell(const qoRect& area, int x, int y) const {
  // With area.x 100 a pointer at x 145 becomes 45, which falls in the second cell when the first
  // is 40 wide.
  int px = x - area.x;
  int py = y - area.y;
  for (int i = 0; i < cells.count(); ++i) {
    qocUserMenuFace* cell = cells.get(i);
    if (cell->rect.contains(px, py)) return cell;
  }
  return nullptr;
}

qocUserMenuFace* qocUserMenuGroup::cellAt(int index) const {
  if (index < 0 || index >= cells.count()) return nullptr;
  return cells.get(index);
}

int qocUserMenuGroup::indexOfCell(const qocUserMenuFace* cell) const {
  return indexInList(cells, cell);
}

bool qocUserMenuGroup::layoutCells(int height, qocDrawFontBmp* font) {
  int x = 0;
  for (int i = 0; i < cells.count(); ++i) {
    qocUserMenuFace* cell = cells.get(i);
    cell->setRect(x, 0, cellWidth, height, font);
    // Advances by the width the cell chose, not by cellWidth. With cellWidth 20, a symbol cell
    // with a glyph narrower than 20 takes 40 and a separator takes 8, so the cell after those two
    // starts at x 48.
    x += cell->rect.width;
  }
  return true;
}
