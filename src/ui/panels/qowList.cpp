/*
 * Puts the grid base under a second set of names and supplies its mouse, editing, colour and
 * tree-row behaviour. Grid virtuals are overridden to call hooks that a subclass fills in, while
 * many list-named methods simply forward to the grid. A press records its row and column in shared
 * fields, which later moves and the release read back. Mouse positions arrive in window
 * coordinates and become document coordinates by adding the scroll position before a row or column
 * is looked up.
 */
#include "qowList.h"

#include "qoDraw.h"
#include "qoTrace.h"
#include "qocInterfaceBitmapSource.h"

static const char* const kListTag = "qowList";
static const char* const kCellFace = "ＭＳ ゴシック";
static const int kTreeColumn = 16;
static const int kMaxShiftValues = 32;

// The members initialised here are references to the grid's own fields, so a write through either
// name is seen through the other.
qowList::qowList()
    : filler(fillerColumn),
      horizontalExtent(fitWidthToColumns),
      cellEditor(editField),
      ownerEditFlag(editWatcher),
      selected(muiWinList::selectedRow),
      deselectOnFocusLoss(clearOnFocusLoss),
      rebuilding(updating),
      draggedRow(dragSource),
      dropPosition(dropRow),
      tracking(dragging),
      pressModifiers(pressKeys),
      textHeight(headerTextHeight) {
  className = "qowList";
  style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_HSCROLL | WS_VSCROLL;
  exStyle = WS_EX_CLIENTEDGE;
  storedSize.set(800, 480);
}

// ---- Building ----

bool qowList::rebuild() { return reset(); }

// The style is copied before the grid resets, so columns made during the reset already see the new
// one. Without a source or a store, the style held so far stays.
bool qowList::reset() {
  if (qocInterfaceBitmapSource* source = qocInterfaceBitmapSource::instance()) {
    if (const qocBitmapStore* shared = source->listStyle()) listStyle = *shared;
  }
  return muiWinList::reset();
}

bool qowList::onCreate() {
  qoWin::onCreate();
  return rebuild();
}

bool qowList::afterReset() { return addColumns(); }

bool qowList::beforeDestroy() { return onClosing(); }

int qowList::preferredWidth() { return totalWidth(); }

// ---- Hooks ----

bool qowList::clearRows() { return true; }

qoStr qowList::cellText(int, int) { return qoStr(""); }

qoStr& qowList::cellText(qoStr& out, int columnId, int row) {
  out = cellText(columnId, row);
  return out;
}

bool qowList::addColumns() { return true; }

bool qowList::onClosing() { return true; }

// onMouseMove calls this hook only while tracking, so the base answer asks for a redraw on every
// tracked move.
bool qowList::onCellDrag(int, int, int, int, int, int) { return tracking; }

bool qowList::onChildCommand(int, int) { return true; }

bool qowList::onChildNotify(int, int, LPARAM) { return true; }

bool qowList::onRowMoved(int, int) { return true; }

bool qowList::moveRow(int target, int source) { return onRowMoved(target, source); }

// ---- Geometry and values ----

int qowList::visibleRowCount() { return visibleRows(); }

int qowList::rowAtY(int y) {
  int height = rowHeight();
  // The header test must come before the division, which truncates toward zero: with a height of
  // 18, a y 5 pixels above the rows would give -5 / 18 = 0 and hit the first row. With a header of
  // 20, y 60 gives 40 / 18 = row 2.
  if (height <= 0 || y < headerHeight) return -1;
  int row = (y - headerHeight) / height;
  return row < rowCount() ? row : -1;
}

int qowList::columnAtX(int x) { return columnAt(x); }

bool qowList::selectAtY(int y) { return selectRow(rowAtY(y)); }

bool qowList::shiftWithinBounds(qoPtrList<int>& values, int low, int high, int delta) {
  if (values.count() > kMaxShiftValues) return false;
  return shiftValues(values, low, high, delta);
}

bool qowList::ignoreValues(qoPtrList<int>& values) { return values.clear(); }

int qowList::valueFromPosition(int w, int p, int lo, int hi) { return trackValue(w, p, lo, hi); }

int qowList::valueFromPositionAlt(int w, int p, int lo, int hi) {
  return trackValue2(w, p, lo, hi);
}

// ---- Notifications ----

bool qowList::postNotify(int code, int value) { return notifyParent(code, value); }

bool qowList::sendNotify(int code, int value) { return notifyParentNow(code, value); }

// ---- Selection, drags and tracking ----

int qowList::selectedRow() { return selection(); }

bool qowList::selectRow(int row) { return select(row); }

bool qowList::showSelection() { return showSelectedRow(); }

bool qowList::showSelectedRow() {
  if (selected < 0) return true;
  int height = rowHeight();
  int top = rowTop(selected);
  int firstShown = vScroll.nPos + headerHeight;
  int lastShown = vScroll.nPos + clientSize.height;
  // The header covers the top of the view, so the target is the row's top less the header height.
  // With a header of 20, a client height of 200 and a scroll position of 100, rows show from 120
  // to 300; a row from 290 to 308 is cut off, and scrolling to 270 puts it right under the header.
  if (top < firstShown || top + height > lastShown) setScrollPos(hScroll.nPos, top - headerHeight);
  redraw();
  return true;
}

bool qowList::beginDrag(int row) { return beginRowDrag(row); }

bool qowList::endDrag(int target) { return endRowDrag(target); }

bool qowList::beginRowDrag(int row) {
  // Unlike the grid's drag, no cell tracking starts with it.
  if (draggedRow >= 0) return false;
  draggedRow = row;
  captureMouse();
  return true;
}

bool qowList::endRowDrag(int drop) {
  if (draggedRow < 0) return false;
  // The qualified call is needed: the virtual endDrag is overridden to come back here and would
  // recurse.
  return muiWinList::endDrag(drop);
}

bool qowList::beginTracking() {
  if (tracking) return true;
  tracking = true;
  captureMouse();
  return true;
}

bool qowList::endTracking() {
  // The capture is released only if tracking took it, so an ordinary button release leaves the
  // capture alone.
  if (!tracking) return true;
  tracking = false;
  releaseMouse();
  return true;
}

// ---- Cell editing ----

bool qowList::beginEdit() { return beginCellEdit(); }

bool qowList::beginCellEdit() {
  // The owner hears of the edit only once the editor is open.
  if (cellEditor.hwnd) cellEditor.destroyWindow();
  // The pointer is taken away so that the grid's beginEdit finds no flag to raise, and is put back
  // whether or not the editor opened. A return between the two assignments would cut the owner off
  // from all later edits.
  bool* flag = ownerEditFlag;
  ownerEditFlag = nullptr;
  bool opened = muiWinList::beginEdit();
  ownerEditFlag = flag;
  if (opened && ownerEditFlag) *ownerEditFlag = true;
  return opened;
}

bool qowList::closeCellEditor() { return cancelEdit(); }

bool qowList::onCommand(WPARAM wParam, LPARAM lParam) {
  // Menus and accelerators carry no control window.
  if (lParam == 0) return qoWin::onCommand(wParam, lParam);
  // The low word is the control id and the high word its code: 0x000203E8 is control 1000 with
  // code 2, which goes to onChildNotify.
  int child = LOWORD(wParam);
  int code = HIWORD(wParam);
  if (code == 0) {
    onChildCommand(child, selected);
  } else {
    onChildNotify(child, code, lParam);
  }
  redraw();
  return true;
}

bool qowList::onCommandId(WPARAM wParam, LPARAM lParam) {
  return qoWin::onCommandId(wParam, lParam);
}

// ---- Mouse ----

bool qowList::onButtonDown(int x, int y, int button, int modifiers) {
  setFocus();
  if (columns.count() == 0) return true;
  pressModifiers = modifiers;
  markedRows.clear();
  int docX = x + hScroll.nPos;
  int docY = y + vScroll.nPos;
  // The header stays put while the rows scroll under it.
  int row = y < textHeight + 4 ? -1 : rowAtY(docY);
  // Row -1 stands for the header and for the space past the last row alike; both close the editor
  // and clear the selection.
  if (row < 0) closeCellEditor();
  // Compared before selected is overwritten, because the press hooks are told whether the row
  // changed.
  bool changed = row != selected;
  selected = row;
  redraw();
  // The row hook goes first. When it handles the press, the pressed column becomes -1, so tracked
  // moves stop at their column check and no cell hook runs for them.
  if (onRowPress(row, button, modifiers)) {
    pressedRow = row;
    pressedColumn = -1;
    pressedColumnId = -1;
    return true;
  }
  int index = columnAtX(docX);
  pressedColumn = index;
  pressedColumnId = columnId(index);
  pressedRow = row;
  if (index < 0) return true;
  qowListColumn* column = columns.get(index);
  if (row < 0) {
    onHeaderPress(column->id, column->width - 8, rowHeight(), docX - column->left - 4, y, button,
                  modifiers, changed);
    return true;
  }
  if (changed) closeCellEditor();
  // Press and drag hooks get the cell's inner box, 4 pixels in from each side. In a column 100
  // wide at left 200, a press at document x 230 arrives as width 92 and x 26.
  onCellPress(column->id, row, column->width - 8, rowHeight(), docX - column->left - 4,
              docY - rowTop(row), button, modifiers, changed);
  redraw();
  return true;
}

bool qowList::onMouseMove(int x, int y, int) {
  if (columns.count() == 0 || cellEditor.hwnd) return true;
  int height = rowHeight();
  // The height is a divisor below, so zero must leave here.
  if (height <= 0) return true;
  int docX = x + hScroll.nPos;
  int docY = y + vScroll.nPos;
  // The nearest gap between rows: 0 before the first, rowCount after the last.
  int drop = (docY - headerHeight + height / 2) / height;
  // Adding half a row rounds to the nearest gap: with a height of 20, 35 pixels below the header
  // gives 45 / 20 = 2, and 25 gives 35 / 20 = 1. Far above the rows the sum is negative, and -30 /
  // 20 would give -1.
  if (docY - headerHeight + height / 2 < 0) drop = 0;
  int count = rowCount();
  if (drop > count) drop = count;
  // Kept up to date on each move that gets this far, since onButtonUp takes the drop position from
  // here and does not work it out again.
  dropPosition = drop;
  if (tracking) {
    if (pressedColumn < 0 || pressedColumn >= columns.count()) return true;
    qowListColumn* column = columns.get(pressedColumn);
    // Coordinates are relative to the pressed cell, not the one under the pointer, so they can be
    // negative or exceed the cell's size.
    if (onCellDrag(column->id, pressedRow, column->width - 8, height, docX - column->left - 4,
                   docY - rowTop(pressedRow)))
      redraw();
    return true;
  }
  // During a row drag the space past the last row counts too, because the gap after the last row
  // is a valid drop position.
  if (columnAtX(docX) >= 0 && (rowAtY(docY) >= 0 || draggedRow >= 0)) redraw();
  return true;
}

bool qowList::onButtonUp(int x, int y, int button, int modifiers) {
  if (draggedRow >= 0) endRowDrag(dropPosition);
  // Released before the editing test: a capture left on would take the
  // clicks meant for the editor.
  endTracking();
  if (columns.count() == 0 || cellEditor.hwnd) return true;
  // The row hook gets the row that was pressed, while onCellRelease below gets the row under the
  // pointer; after a drag the two can differ.
  if (onRowRelease(pressedRow, button, modifiers)) return true;
  int docX = x + hScroll.nPos;
  int docY = y + vScroll.nPos;
  int index = columnAtX(docX);
  if (index < 0) return true;
  qowListColumn* column = columns.get(index);
  int row = y < textHeight + 4 ? -1 : rowAtY(docY);
  onCellRelease(column->id, row, column->width, rowHeight(), docX - column->left,
                docY - rowTop(row), button, modifiers);
  return true;
}

bool qowList::onDoubleClick(int x, int y, int button, int modifiers) {
  if (columns.count() == 0) return true;
  int docX = x + hScroll.nPos;
  int docY = y + vScroll.nPos;
  int row = y < textHeight + 4 ? -1 : rowAtY(docY);
  // Unlike a press, a double click outside the rows leaves the selection as it was.
  if (row >= 0) selected = row;
  int index = columnAtX(docX);
  if (index >= 0) {
    qowListColumn* column = columns.get(index);
    onCellDoubleClick(column->id, row, column->width, rowHeight(), docX - column->left,
                      docY - rowTop(row), button, modifiers);
  }
  redraw();
  return true;
}

bool qowList::onWheel(int steps, int modifiers) {
  // The editor sits over one cell, so it is closed before the rows move under it.
  closeCellEditor();
  return qoWin::onWheel(steps, modifiers);
}

bool qowList::scrollHorizontally(WPARAM request) { return onHScrollRequest(request); }

bool qowList::onHScrollRequest(WPARAM wParam) {
  closeCellEditor();
  return qoWin::onHScroll(wParam);
}

bool qowList::onSetFocus() { return true; }

// ---- Look and log ----

const char* qowList::logTag() { return kListTag; }

int qowList::measureFailureCode() { return 349; }

int qowList::editFailureCode() { return 871; }

const char* qowList::cellFace() { return kCellFace; }

qoStr qowList::measureSample() { return qoStr("■"); }

int qowList::fillerAlignment() { return 1; }

int qowList::scrollXOnTop() { return hScroll.nPos; }

COLORREF qowList::rowBackground() { return listStyle.colours[0]; }

COLORREF qowList::rowSelectedColour() { return listStyle.colours[4]; }

COLORREF qowList::inkColour() { return listStyle.colours[1]; }

// ---- Tree rows ----

int qowList::drawTreeConnectors(qoDraw* d, int x, int height, const qoPtrList<int>& levels,
                                bool open, int expander) {
  int n = levels.count();
  int middle = height / 2;
  COLORREF colour = inkColour();
  // To the next column's glyph, or on through the missing expander.
  int branchWidth = expander != 0 ? 8 : 24;
  for (int i = 0; d && i < n; ++i) {
    // The line runs down the middle of its 16-pixel column. With x 0 and i 1 it is at 24; a branch
    // of 8 ends at 32, where the next column starts, and one of 24 ends at 48, past the expander
    // column.
    int line = x + i * kTreeColumn + 8;
    switch (levels.get(i)) {
      case 3:
        d->fillBox(line, 0, 1, height, colour, 0);
        d->fillBox(line, middle, branchWidth, 1, colour, 0);
        break;
      case 4:
        // The extra pixel makes the line include the branch's own pixel row: with a height of 18
        // it covers rows 0 to 9, and the branch lies in row 9.
        d->fillBox(line, 0, 1, middle + 1, colour, 0);
        d->fillBox(line, middle, branchWidth, 1, colour, 0);
        break;
      case 5:
        d->fillBox(line, 0, 1, height, colour, 0);
        break;
      default:
        break;
    }
  }
  // With x 4 and two levels, the expander column starts at 36 and the answer is 52. A null d skips
  // the drawing but gives the same answer, so it can be used to measure.
  int own = x + n * kTreeColumn;
  if (d && expander != 0) {
    if (n > 0) d->fillBox(own, middle, 9, 1, colour, 0);
    // An open row's line starts at own + 8, exactly where a row one level deeper draws its
    // connector, so the two join. The lines come before the icon, which is painted over them.
    if (open) d->fillBox(own + 8, middle, 1, height - middle, colour, 0);
    listStyle.drawTreeIcon(d, own, 0, kTreeColumn, height, expander);
  }
  return own + kTreeColumn;
}

int qowList::drawTreeIndent(qoDraw* d, int x, int height, const qoPtrList<int>& levels, bool,
                            int expander) {
  int own = x + levels.count() * kTreeColumn;
  if (d && expander != 0) listStyle.drawTreeIcon(d, own, 0, kTreeColumn, height, expander);
  return own + kTreeColumn;
}

int qowList::hitExpander(const qoPtrList<int>& levels, int x) {
  // Here x counts from the start of the indentation, without the offset the drawing methods take.
  // Two levels make 32 to 47 a hit and 48 a miss.
  int own = levels.count() * kTreeColumn;
  return own <= x && x < own + kTreeColumn ? 1 : 0;
}
