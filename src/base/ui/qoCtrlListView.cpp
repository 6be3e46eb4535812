#include "qoCtrlListView.h"

#include <cstdio>
#include <new>

#include "qoColorSet.h"
#include "qoCtrlType1.h"
#include "qoDragCell.h"
#include "qoDraw.h"
#include "qoTextScan.h"
#include "qoTrace.h"
#include "qoWin.h"

// Colour numbers of the owner's set used here.
static const int kPanel = 1;
static const int kHeaderLine = 4;
static const int kBarTrack = 11;
static const int kListFace = 33;
static const int kHeaderText = 34;
static const int kHeaderTextDisabled = 35;
static const int kSelection = 36;

static const COLORREF kDropMark = 0x0000FF;  // pure red

// Notification codes posted with the list's id.
static const int kClicked = 1;
static const int kRowPressed = 8;
static const int kEmptyPressed = 9;
static const int kPressed = 10;
static const int kReleased = 12;
static const int kCellCommitted = 15;
static const int kRowsReordered = 18;

// ---- qoListColumn ----

qoListColumn::qoListColumn()
    : id(0), width(100), element(nullptr), cellWidth(0), cellHeight(0), x(0) {}

qoListColumn::~qoListColumn() { delete element; }

// One axis of adjustCellRect.
static void adjustSpan(int& pos, int& len, int wanted) {
  if (wanted > 0) {
    pos += (len - wanted) / 2;
    len = wanted;
  } else if (wanted < 0) {
    pos -= wanted;
    len += 2 * wanted;
  }
}

bool qoListColumn::adjustCellRect(int& x, int& y, int& w, int& h) {
  adjustSpan(x, w, cellWidth);
  adjustSpan(y, h, cellHeight);
  return true;
}

bool qoListColumn::pressCell(qoCtrlEvent* event) {
  if (!element) return false;
  return element->onMouseDown(event) != 0;
}

// ---- qoCtrlListView ----

qoCtrlListView::qoCtrlListView()
    : headerHeight(24),
      rowHeight(30),
      showHorizontalBar(false),
      showVerticalBar(true),
      notifyDoubleClick(false),
      stretchColumn(-1),
      stretchMinWidth(60),
      barSize(16),
      fontFace("MS UI Gothic"),
      fontSize(10),
      cellMode(false),
      cellModeColumn(0),
      cellModeIndex(-1),
      selectedRow(-1),
      pressedColumn(nullptr),
      lastRow(-1),
      cellPressed(false),
      pressNotified(false),
      dragging(false),
      reserved(false),
      dragFrom(0),
      dragTo(0) {}

qoCtrlListView::~qoCtrlListView() {
  // The drags may still call the columns' elements; they go first.
  drags.clear();
  for (int i = 0; i < columns.count(); ++i) delete columns.get(i);
  columns.clear();
}

bool qoCtrlListView::setOwner(qoColorSet* owner) {
  qoCtrl::setOwner(owner);
  return setFont("ＭＳ Ｐゴシック", 10);
}

// ---- Geometry helpers ----

int qoCtrlListView::inset() { return owner && owner->frameStyle == 1 ? 1 : 0; }

bool qoCtrlListView::horizontalBarShows() {
  return showHorizontalBar && horizontal.isScrollable();
}

bool qoCtrlListView::verticalBarShows() { return showVerticalBar && vertical.isScrollable(); }

int qoCtrlListView::verticalBarLength() {
  int inner = rect.height - 2 * inset();
  return inner - headerHeight - (horizontalBarShows() ? barSize : 0);
}

int qoCtrlListView::horizontalBarLength() {
  int inner = rect.width - 2 * inset();
  return inner - (verticalBarShows() ? barSize : 0);
}

int qoCtrlListView::scrollDragAxis() {
  if (vertical.dragging) return 2;
  if (horizontal.dragging) return 1;
  return 0;
}

qoListColumn* qoCtrlListView::columnAtX(int x, int* offset) {
  qoListColumn* column = columnAtOffset(x - rect.x);
  if (column && offset) *offset = x - rect.x - column->x;
  return column;
}

int qoCtrlListView::cornerSize() {
  return horizontal.isScrollable() && vertical.isScrollable() ? barSize : 0;
}

bool qoCtrlListView::pressScrollBar(int x, int y) {
  int left = rect.x + inset();
  int top = rect.y + inset();
  int innerW = rect.width - 2 * inset();
  int innerH = rect.height - 2 * inset();
  if (verticalBarShows()) {
    qoRect bar(left + innerW - barSize, top + headerHeight, barSize, verticalBarLength());
    if (bar.contains(x, y)) return vertical.beginDrag(y);
  }
  if (horizontalBarShows()) {
    qoRect bar(left, top + innerH - barSize, horizontalBarLength(), barSize);
    if (bar.contains(x, y)) return horizontal.beginDrag(x);
  }
  return false;
}

// ---- In-place editing through the window ----

bool qoCtrlListView::editCellText(qoCtrlEvent* event, int row, int columnId, qoStr text) {
  return editCellAt(event, row, columnId, text, "ＭＳ Ｐゴシック", 10);
}

bool qoCtrlListView::selectShown(int row) {
  select(row);
  updateScroll();
  if (row < 0 || selection() != row) return false;
  ensureSelectionVisible();
  return true;
}

bool qoCtrlListView::editCellAs(qoCtrlEvent* event, int row, int columnId, int editId,
                                qoStr text) {
  if (!event || !event->window) return false;
  int x = 0, y = 0, w = 0, h = 0;
  if (!cellRect(x, y, w, h, row, columnById(columnId))) return false;
  return event->window->beginTextEdit(editId, x, y, w, h, text, "ＭＳ Ｐゴシック", 10);
}

bool qoCtrlListView::editCellAt(qoCtrlEvent* event, int row, int columnId, qoStr text,
                                qoStr fontFace, int fontPoints) {
  if (!event || !event->window) return false;
  int x = 0, y = 0, w = 0, h = 0;
  if (!cellRect(x, y, w, h, row, columnById(columnId))) return false;
  return event->window->beginTextEdit(elementId, x, y, w, h, text, fontFace, fontPoints);
}

bool qoCtrlListView::editCellNumber(qoCtrlEvent* event, int row, int columnId, int number) {
  char digits[16];
  snprintf(digits, sizeof digits, "%d", number);
  return editCellText(event, row, columnId, digits);
}

bool qoCtrlListView::startCellDrag(qoCtrlEvent* event, int row, qoListColumn* column) {
  qoDragCell* drag = new (std::nothrow) qoDragCell();
  if (!drag) return false;
  if (!drags.append(drag)) {
    delete drag;
    return false;
  }
  if (drag->start(event, this, row, column)) return true;
  // A drag that could not start would only take the pointer's moves.
  drags.remove(drag);
  return false;
}

bool qoCtrlListView::setFont(qoStr face, int points) {
  fontFace = face;
  fontSize = points;
  return true;
}

bool qoCtrlListView::setNotifyDoubleClick(bool on) {
  notifyDoubleClick = on;
  return true;
}

// ---- Scrolling ----

bool qoCtrlListView::updateScroll() {
  vertical.setTotal(rowCount() * rowHeight + 2);
  if (cellMode) horizontal.setTotal(columnWidth(cellModeColumn) + 2);
  vertical.clampPosition();
  horizontal.clampPosition();
  return layoutScroll();
}

bool qoCtrlListView::layoutScroll() {
  int across = cellMode ? columnWidth(cellModeColumn) : rect.width;
  horizontal.setPage(across);
  vertical.setPage(rect.height - headerHeight - (horizontalBarShows() ? barSize : 0));
  if (verticalBarShows()) horizontal.setPage(across - barSize);
  return true;
}

bool qoCtrlListView::ensureSelectionVisible() {
  if (selection() < 0) return false;
  int top = selectedRow * rowHeight;
  if (top < vertical.position) {
    vertical.setPosition(top);
  } else if (top + rowHeight > vertical.position + vertical.page) {
    // A row taller than the view shows its top.
    if (rowHeight >= vertical.page) {
      vertical.setPosition(top);
    } else {
      vertical.setPosition(top + rowHeight - vertical.page);
    }
  }
  return vertical.clampPosition();
}

int qoCtrlListView::scrollTo(int rows) {
  vertical.setPosition(vertical.position + rows * rowHeight);
  vertical.clampPosition();
  return vertical.isScrollable() ? 1 : 0;
}

// ---- Rows and selection ----

int qoCtrlListView::rowCountOp() { return rowCount(); }

int qoCtrlListView::selection() {
  return selectedRow >= 0 && selectedRow < rowCount() ? selectedRow : -1;
}

int qoCtrlListView::insertionRow() {
  int row = selection();
  return row >= 0 ? row + 1 : rowCount();
}

bool qoCtrlListView::select(int row) {
  if (row < 0 || row >= rowCount()) return clearSelection();
  selectedRow = row;
  return true;
}

bool qoCtrlListView::clearSelection() {
  selectedRow = -1;
  horizontal.setPosition(0);
  vertical.setPosition(0);
  return true;
}

bool qoCtrlListView::clear() {
  clearRows();
  // A drag may still refer to a column.
  drags.clear();
  cellPressed = false;
  for (int i = 0; i < columns.count(); ++i) delete columns.get(i);
  columns.clear();
  pressedColumn = nullptr;
  stretchColumn = -1;
  stretchMinWidth = 60;
  cellModeIndex = -1;
  return true;
}

// ---- Columns ----

bool qoCtrlListView::layoutColumns() {
  updateScroll();
  layoutScroll();
  qoListColumn* stretch = stretchColumn >= 0 ? columnById(stretchColumn) : nullptr;
  if (stretch) {
    int width = rect.width - fixedColumnsWidth();
    stretch->width = width < stretchMinWidth ? stretchMinWidth : width;
  }
  int x = 0;
  for (int i = 0; i < columns.count(); ++i) {
    qoListColumn* column = columns.get(i);
    column->x = x;
    x += column->width;
  }
  return true;
}

qoListColumn* qoCtrlListView::addColumn(int id, qoStr title, int width, qoCtrl* element) {
  qoListColumn* column = new (std::nothrow) qoListColumn();
  if (!column) return nullptr;
  column->id = id;
  column->title = title;
  column->width = width;
  column->element = element;
  if (element) {
    element->setOwner(owner);
    element->setOpaque(false);
  }
  if (!columns.insert(columns.count(), column)) {
    // The record takes the element with it, as the list would have.
    delete column;
    return nullptr;
  }
  return column;
}

bool qoCtrlListView::addTextColumns(const textColumn* specs, int count) {
  for (int i = 0; i < count; ++i) {
    const textColumn& spec = specs[i];
    qoCtrl* element = new (std::nothrow) qoCtrlType1();
    if (!element) {
      traceLog("E:%s:%d\n", "qoCtrlListView", 1);
      return false;
    }
    if (!addColumn(spec.id, spec.title, spec.width, element)) {
      traceLog("E:%s:%d\n", "qoCtrlListView", 2);
      return false;
    }
    setColumnAlignment(spec.id, spec.alignment);
  }
  return layoutColumns();
}

qoListColumn* qoCtrlListView::columnAt(int index) {
  if (index < 0 || index >= columns.count()) return nullptr;
  return columns.get(index);
}

qoListColumn* qoCtrlListView::columnById(int id) {
  int index = columnIndex(id);
  return index >= 0 ? columns.get(index) : nullptr;
}

qoListColumn* qoCtrlListView::columnAtOffset(int x) {
  for (int i = 0; i < columns.count(); ++i) {
    qoListColumn* column = columns.get(i);
    if (x >= column->x && x < column->x + column->width) return column;
  }
  return nullptr;
}

int qoCtrlListView::columnIndex(int id) {
  for (int i = 0; i < columns.count(); ++i) {
    if (columns.get(i)->id == id) return i;
  }
  return -1;
}

int qoCtrlListView::fixedColumnsWidth() {
  int sum = 0;
  for (int i = 0; i < columns.count(); ++i) {
    qoListColumn* column = columns.get(i);
    if (column->id != stretchColumn) sum += column->width;
  }
  // Room for the vertical bar.
  return sum + 20;
}

bool qoCtrlListView::setStretchColumn(int id, int minWidth) {
  stretchColumn = id;
  stretchMinWidth = minWidth;
  return layoutScroll();
}

qoCtrl* qoCtrlListView::columnElement(int id) {
  qoListColumn* column = columnById(id);
  return column ? column->element : nullptr;
}

bool qoCtrlListView::setColumnAlignment(int id, int alignment) {
  qoCtrl* element = columnElement(id);
  if (!element) return false;
  return element->setAlignment(alignment);
}

bool qoCtrlListView::setColumnOpaque(int id, bool on) {
  qoCtrl* element = columnElement(id);
  if (!element) return false;
  return element->setOpaque(on);
}

bool qoCtrlListView::setColumnCellSize(int id, int w, int h) {
  qoListColumn* column = columnById(id);
  if (!column) return false;
  column->cellWidth = w;
  column->cellHeight = h;
  return true;
}

bool qoCtrlListView::setCellMode(int columnId) {
  cellMode = true;
  cellModeColumn = columnId;
  cellModeIndex = columnIndex(columnId);
  return true;
}

bool qoCtrlListView::clearCellMode() {
  cellMode = false;
  cellModeColumn = 0;
  cellModeIndex = -1;
  return true;
}

bool qoCtrlListView::cellRect(int& x, int& y, int& w, int& h, int row, qoListColumn* column) {
  if (!column) return false;
  x = rect.x + column->x + inset();
  y = rect.y + headerHeight + row * rowHeight - vertical.position + inset();
  w = column->width;
  h = rowHeight;
  return true;
}

bool qoCtrlListView::cellRectById(int& x, int& y, int& w, int& h, int row, int columnId) {
  return cellRectAdjusted(x, y, w, h, row, columnById(columnId));
}

bool qoCtrlListView::cellRectAdjusted(int& x, int& y, int& w, int& h, int row,
                                      qoListColumn* column) {
  if (!cellRect(x, y, w, h, row, column)) return false;
  return column->adjustCellRect(x, y, w, h);
}

int qoCtrlListView::commitCellText(qoCtrlEvent* event, qoStr text) {
  if (!pressedColumn) return 0;
  int answer = onCellChanged(selectedRow, pressedColumn->id, text);
  if (answer == 1 && event) event->notify((WPARAM)elementId, (LPARAM)kCellCommitted);
  return answer;
}

// ---- Row reordering ----

bool qoCtrlListView::beginRowDrag(qoCtrlEvent* event) {
  if (dragging || selection() < 0 || !event) return false;
  dragFrom = dragTo = selectedRow;
  dragging = true;
  event->captureMouse();
  return true;
}

bool qoCtrlListView::trackRowDrag(qoCtrlEvent* event) {
  if (!dragging || !event) return false;
  int to = (event->y + vertical.position + rowHeight / 2 - rect.y - headerHeight) / rowHeight;
  int rows = rowCount();
  if (to < 0) to = 0;
  if (to > rows) to = rows;
  dragTo = to;
  return true;
}

bool qoCtrlListView::endRowDrag(qoCtrlEvent* event) {
  if (!dragging) return false;
  bool moving = isDropMove();
  if (moving) moveRow(dragTo, dragFrom);
  dragging = false;
  if (event) {
    event->releaseMouse();
    if (moving) event->notify((WPARAM)elementId, (LPARAM)kRowsReordered);
  }
  return true;
}

bool qoCtrlListView::drawDropMark(qoDraw* draw) {
  int y = headerHeight - vertical.position + dragTo * rowHeight;
  return draw->fillBox(0, y - 1, draw->width(), 3, kDropMark, 0);
}

bool qoCtrlListView::isDropMove() {
  int rows = rowCount();
  if (!dragging) return false;
  if (dragFrom < 0 || dragFrom >= rows || dragTo < 0 || dragTo > rows) return false;
  return dragTo != dragFrom && dragTo != dragFrom + 1;
}

int qoCtrlListView::dropIndex(int to, int from) { return to >= from ? to - 1 : to; }

bool qoCtrlListView::spareRowsHook() { return true; }

bool qoCtrlListView::clearRows() { return true; }

int qoCtrlListView::rowCount() { return 0; }

// ---- Drawing ----

bool qoCtrlListView::drawCellCustom(qoDraw*, int, qoListColumn*, int, int, int, int) {
  return false;
}

bool qoCtrlListView::cellText(qoStr& out, int, qoListColumn*) {
  out = "";
  return true;
}

bool qoCtrlListView::drawCellOverride(qoDraw*, int, qoListColumn*, int, int, int, int) {
  return false;
}

bool qoCtrlListView::drawCell(qoDraw* draw, int row, qoListColumn* column, int x, int y, int w,
                              int h) {
  if (!column) return false;
  column->adjustCellRect(x, y, w, h);
  if (drawCellCustom(draw, row, column, x, y, w, h)) return true;
  qoCtrl* element = column->element;
  if (!element) return true;
  qoStr text;
  if (!cellText(text, row, column)) text = "";
  element->setText(text);
  if (drawCellOverride(draw, row, column, x, y, w, h)) return true;
  return element->drawAt(draw, x, y, w, h);
}

bool qoCtrlListView::draw(qoDraw* draw, int originX, int originY) {
  return qoCtrl::draw(draw, originX, originY);
}

bool qoCtrlListView::drawAt(qoDraw* draw, int x, int y, int w, int h) {
  if (!draw || !owner) return false;
  const int in = inset();
  if (in) drawFrame(draw, x, y, w, h, owner->colour(kPanel), owner->colour(kListFace));
  int innerW = w - 2 * in;
  int innerH = h - 2 * in;
  if (innerW <= 0 || innerH <= 0) return true;

  // 1-2: the surface with the list face.
  if (!surface.device() || surface.width() != innerW || surface.height() != innerH) {
    if (!surface.create(innerW, innerH)) return false;
  }
  qoDraw* s = &surface;
  s->fillBox(0, 0, innerW, innerH, owner->colour(kListFace), 0);
  if (in) drawInnerShadow(s, 0, 0, innerW, innerH, owner->colour(kListFace));

  // 3: the rows that show.
  s->setFontFace(fontFace, fontSize, 0, 0, 1);
  const int rows = rowCount();
  const int firstTop = headerHeight - vertical.position;
  qoListColumn* modeColumn = cellMode ? columnById(cellModeColumn) : nullptr;
  for (int row = 0; row < rows; ++row) {
    int top = firstTop + row * rowHeight;
    if (top + rowHeight <= headerHeight) continue;
    if (top >= innerH) break;
    if (row == selectedRow) {
      s->fillBox(1, top + 1, innerW - 2, rowHeight - 2, owner->colour(kSelection), 0);
    }
    if (cellMode) {
      if (!modeColumn) continue;
      int cellW = modeColumn->width;
      if (cellW <= 0 || rowHeight <= 0) continue;
      if (!rowSurface.device() || rowSurface.width() != cellW ||
          rowSurface.height() != rowHeight) {
        if (!rowSurface.create(cellW, rowHeight)) continue;
      }
      rowSurface.fillBox(0, 0, cellW, rowHeight, owner->colour(kListFace), 0);
      rowSurface.setFontFace(fontFace, fontSize, 0, 0, 1);
      drawCell(&rowSurface, row, modeColumn, 0, 0, cellW, rowHeight);
      int left = modeColumn->x - horizontal.position;
      s->blit(left, top, &rowSurface, 0, 0, cellW, rowHeight, 0, 100, 0);
      if (row == selectedRow) {
        COLORREF mark = owner->colour(kSelection);
        s->fillBox(left, top, 1, rowHeight, mark, 0);
        s->fillBox(left + cellW - 1, top, 1, rowHeight, mark, 0);
      }
      continue;
    }
    for (int i = 0; i < columns.count(); ++i) {
      qoListColumn* column = columns.get(i);
      drawCell(s, row, column, column->x - horizontal.position, top, column->width, rowHeight);
    }
  }

  // 4: the header band and the titles.
  COLORREF panel = owner->colour(kPanel);
  if (owner->frameStyle == 1) {
    s->fillBox(0, 0, innerW, headerHeight, panel, 0);
    s->frame3dColours(0, 0, innerW, headerHeight, 0, colorAddClamped(panel, 50),
                      colorAddClamped(panel, -50));
  } else if (owner->frameStyle == 2 && vertical.position > 0) {
    s->fillBox(0, 0, innerW, headerHeight, panel, 0);
    s->fillBox(0, headerHeight - 1, innerW, 1, owner->colour(kHeaderLine), 0);
  }
  COLORREF titleColour = owner->colour(disabled ? kHeaderTextDisabled : kHeaderText);
  for (int i = 0; i < columns.count(); ++i) {
    qoListColumn* column = columns.get(i);
    if (column->title.length() == 0) continue;
    qoSize size = s->textSize(column->title);
    int tx = column->x - horizontal.position + (column->width - size.width) / 2;
    int ty = (headerHeight - size.height) / 2;
    s->textOut(tx, ty, column->title, titleColour);
  }

  // 5: where a dragged row would land.
  if (isDropMove()) drawDropMark(s);

  // 6: the corner box and the bars.
  int corner = cornerSize();
  COLORREF track = owner->colour(kBarTrack);
  if (corner > 0) s->fillBox(innerW - corner, innerH - corner, corner, corner, track, 0);
  COLORREF thumb = owner->frameStyle == 1 ? colorAddClamped(panel, 10)
                                          : colorAddClamped(track, 50);
  bool hShows = horizontalBarShows();
  bool vShows = verticalBarShows();
  if (showHorizontalBar) {
    horizontal.drawHorizontal(*s, 0, innerH - barSize, innerW - (vShows ? barSize : 0), barSize,
                              track, thumb);
  }
  if (showVerticalBar) {
    vertical.drawVertical(*s, innerW - barSize, headerHeight, barSize,
                          innerH - headerHeight - (hShows ? barSize : 0), track, thumb);
  }

  // 7: onto the target.
  return draw->blit(x + in, y + in, s, 0, 0, innerW, innerH, 0, 100, 0);
}

// ---- Presses and notifications ----

bool qoCtrlListView::onRowPressed(qoCtrlEvent* event) {
  return event && event->notify((WPARAM)elementId, (LPARAM)kRowPressed);
}

bool qoCtrlListView::onEmptyPressed(qoCtrlEvent* event) {
  return event && event->notify((WPARAM)elementId, (LPARAM)kEmptyPressed);
}

bool qoCtrlListView::onCellPressed(qoCtrlEvent*, int, qoListColumn*) { return false; }

// Puts the column's element on the cell (it serves every cell of its
// column); null when the column has no element.
static qoCtrl* placeElement(qoCtrlListView* list, int row, qoListColumn* column) {
  if (!column || !column->element) return nullptr;
  int x = 0, y = 0, w = 0, h = 0;
  list->cellRectAdjusted(x, y, w, h, row, column);
  column->element->setBounds(x, y, w, h);
  return column->element;
}

int qoCtrlListView::cellMouseDown(qoCtrlEvent* event, int row, qoListColumn* column) {
  qoCtrl* element = placeElement(this, row, column);
  if (!element) return 0;
  int answer = element->onMouseDown(event);
  if (answer != 0) onCellChanged(row, column->id, element->text());
  // The element expects the pointer's later moves and its release.
  cellPressed = true;
  lastRow = row;
  drags.startCapture(event);
  return answer != 0 ? 1 : 0;
}

int qoCtrlListView::cellMouseMove(qoCtrlEvent* event, int row, qoListColumn* column) {
  qoCtrl* element = placeElement(this, row, column);
  if (!element) return 0;
  int answer = element->onMouseMove(event);
  if (answer != 0) onCellChanged(row, column->id, element->text());
  return answer != 0 ? 1 : 0;
}

int qoCtrlListView::cellMouseUp(qoCtrlEvent* event, int row, qoListColumn* column) {
  qoCtrl* element = placeElement(this, row, column);
  if (!element) return 0;
  int answer = element->onMouseUp(event);
  if (answer != 0) onCellChanged(row, column->id, element->text());
  return answer != 0 ? 1 : 0;
}

int qoCtrlListView::onCellChanged(int, int, qoStr) { return 0; }

bool qoCtrlListView::onCellDragMoved(qoCtrlEvent*, int, int, qoCtrl*) { return false; }

bool qoCtrlListView::onCellDragEnded(qoCtrlEvent*, int, int, qoCtrl*) { return false; }

bool qoCtrlListView::spareCellHook() { return false; }

int qoCtrlListView::columnWidth(int id) {
  qoListColumn* column = columnById(id);
  return column ? column->width : 0;
}

bool qoCtrlListView::spareListHookA() { return false; }

bool qoCtrlListView::spareListHookB() { return false; }

bool qoCtrlListView::moveRow(int, int) { return false; }

bool qoCtrlListView::setBounds(int x, int y, int w, int h) {
  qoCtrl::setBounds(x, y, w, h);
  return layoutScroll();
}

bool qoCtrlListView::setBoundsAndScroll(int x, int y, int w, int h) {
  setBounds(x, y, w, h);
  return layoutScroll();
}

bool qoCtrlListView::spareListHookC() { return true; }

bool qoCtrlListView::spareListHookD() { return true; }

bool qoCtrlListView::spareListHookE() { return true; }

bool qoCtrlListView::spareListHookF() { return true; }

// ---- Events ----

bool qoCtrlListView::onKeyDown(uint8_t key) {
  int row = selection();
  if (row < 0) return false;
  if (key == VK_UP) {
    if (row > 0) selectedRow = row - 1;
  } else if (key == VK_DOWN) {
    if (row < rowCount() - 1) selectedRow = row + 1;
  } else {
    return false;
  }
  ensureSelectionVisible();
  return true;
}

int qoCtrlListView::onMouseDown(qoCtrlEvent* event) {
  if (!event) return 0;
  if (pressScrollBar(event->x, event->y)) return 3;
  if (event->y < rect.y + headerHeight) {
    clearSelection();
    onEmptyPressed(event);
    return 9;
  }
  qoListColumn* column = columnAtOffset(event->x - rect.x + horizontal.position);
  pressedColumn = column;
  if (!column) return 8;
  int row = (event->y - rect.y - headerHeight + vertical.position) / rowHeight;
  if (row < 0 || row >= rowCount()) {
    clearSelection();
    onEmptyPressed(event);
    onCellPressed(event, row, column);
    return 9;
  }
  bool wasSelected = selectedRow == row;
  select(row);
  onRowPressed(event);
  if (!onCellPressed(event, row, column) && wasSelected) {
    if (cellMouseDown(event, row, column) == 1) return 8;
  }
  pressNotified = true;
  event->notify((WPARAM)elementId, (LPARAM)kPressed);
  if (notifyDoubleClick && event->doubleClick) {
    event->notify((WPARAM)elementId, (LPARAM)kClicked);
  }
  return 8;
}

int qoCtrlListView::onMouseMove(qoCtrlEvent* event) {
  if (!event) return 0;
  if (cellPressed) {
    cellMouseMove(event, lastRow, pressedColumn);
    return 1;
  }
  if (dragging) {
    trackRowDrag(event);
    return 1;
  }
  switch (scrollDragAxis()) {
    case 2:
      vertical.dragTo(verticalBarLength(), event->y);
      return 2;
    case 1:
      horizontal.dragTo(horizontalBarLength(), event->x);
      return 2;
    default:
      return drags.moveFor(event);
  }
}

int qoCtrlListView::onMouseUp(qoCtrlEvent* event) {
  if (!event) return 0;
  int answer = 0;
  if (pressNotified) {
    pressNotified = false;
    event->notify((WPARAM)elementId, (LPARAM)kReleased);
    answer = 1;
  }
  if (cellPressed) {
    cellPressed = false;
    cellMouseUp(event, lastRow, pressedColumn);
    lastRow = -1;
    // The capture drag of the press ends here too; left in the list it
    // would keep taking every later move of this pointer.
    drags.finishFor(event);
    return 1;
  }
  if (dragging) {
    endRowDrag(event);
    return 1;
  }
  int axis = scrollDragAxis();
  if (axis == 2) vertical.endDrag();
  if (axis == 1) horizontal.endDrag();
  if (drags.finishFor(event) != 0 || axis != 0) answer = 1;
  return answer;
}
