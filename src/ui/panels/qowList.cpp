#include "qowList.h"

#include <new>

#include "qoDraw.h"
#include "qoDrawView.h"
#include "qoTrace.h"
#include "qocInterfaceBitmapSource.h"

static const char* const kListTag = "qowList";
static const char* const kCellFace = "ＭＳ ゴシック";
static const char* const kMeasureFace = "ＭＳ Ｐゴシック";
static const int kFacePoints = 10;
// The drop marker of a row drag: red, two pixels high.
static const COLORREF kDropColour = RGB(255, 0, 0);
static const int kTreeColumn = 16;
static const int kMaxShiftValues = 32;

qowList::qowList()
    : horizontalExtent(false),
      headerHeight(18),
      ownerEditFlag(nullptr),
      selected(-1),
      deselectOnFocusLoss(false),
      rebuilding(false),
      draggedRow(-1),
      dropPosition(-1),
      pressedColumnId(-1),
      pressedRow(-1),
      pressedColumn(-1),
      tracking(false),
      pressModifiers(0),
      textHeight(14) {
  className = "qowList";
  style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_HSCROLL | WS_VSCROLL;
  exStyle = WS_EX_CLIENTEDGE;
  storedSize.set(800, 480);
}

qowList::~qowList() {
  clearColumns();
}

// ---- Building ----

bool qowList::rebuild() {
  rebuilding = true;
  clearColumns();
  if (qocInterfaceBitmapSource* source = qocInterfaceBitmapSource::instance()) {
    if (const qocBitmapStore* shared = source->listStyle()) listStyle = *shared;
  }
  addColumns();
  rebuilding = false;
  recalcContent(true);
  return true;
}

bool qowList::onCreate() {
  qoWin::onCreate();
  return rebuild();
}

bool qowList::onDestroy() {
  onClosing();
  tracking = false;
  draggedRow = -1;
  return qoWin::onDestroy();
}

bool qowList::clearColumns() {
  for (int i = 0; i < columns.count(); ++i) delete columns.get(i);
  columns.clear();
  return true;
}

bool qowList::addColumn(int id, qoStr title, int width, int align) {
  int left = 0;
  if (columns.count() > 0) {
    qowListColumn* last = columns.last();
    left = last->left + last->width;
  }
  qowListColumn* column = new (std::nothrow) qowListColumn();
  if (!column) return false;
  column->id = id;
  column->title = title;
  column->left = left;
  column->width = width;
  column->align = align;
  int before = columns.count();
  columns.append(column);
  if (columns.count() != before + 1) {
    delete column;
    return false;
  }
  return true;
}

int qowList::preferredWidth() {
  int width = 0;
  for (int i = 0; i < columns.count(); ++i) width += columns.get(i)->width;
  return width + GetSystemMetrics(SM_CXVSCROLL) + 10;
}

bool qowList::measureTextHeight(int& height) {
  qoBitmap surface;
  if (!surface.create(8, 8)) return false;
  surface.setFontFace(kMeasureFace, kFacePoints, 0, 0, 1);
  height = surface.textSize("■").height;
  surface.releaseFont();
  return true;
}

bool qowList::recalcContent(bool scrollToTop) {
  int height = 0;
  if (!measureTextHeight(height)) {
    traceLog("E:%s:%d\n", kListTag, 349);
    return false;
  }
  textHeight = height;
  long long vertical = (long long)rowCount() * rowHeight() + 4 + height;
  if (vertical > 0x7FFFFFFF) vertical = 0x7FFFFFFF;
  setScrollRange(horizontalExtent ? preferredWidth() : 0, (int)vertical);
  layout();
  if (scrollToTop) setScrollPos(hScroll.nPos, 0);
  redraw();
  return true;
}

// ---- Hooks ----

int qowList::rowHeight() { return 20; }

int qowList::rowCount() { return 0; }

bool qowList::clearRows() { return true; }

qoStr qowList::cellText(int, int) { return qoStr(""); }

bool qowList::setCellText(int, int, qoStr) { return true; }

bool qowList::addColumns() { return true; }

bool qowList::onClosing() { return true; }

bool qowList::drawCell(qoDraw*, int, int, int, int, int) { return true; }

bool qowList::onCellPress(int, int, int, int, int, int, int, int, bool) { return true; }

bool qowList::onCellDrag(int, int, int, int, int, int) { return tracking; }

bool qowList::onCellRelease(int, int, int, int, int, int, int, int) { return true; }

bool qowList::onCellDoubleClick(int, int, int, int, int, int, int, int) { return true; }

bool qowList::onRowPress(int, int, int) { return false; }

bool qowList::onRowRelease(int, int, int) { return false; }

bool qowList::onHeaderPress(int, int, int, int, int, int, int, bool) { return false; }

bool qowList::onChildCommand(int, int) { return true; }

bool qowList::onChildNotify(int, int, LPARAM) { return true; }

bool qowList::onRowMoved(int, int) { return true; }

// ---- Geometry ----

int qowList::rowTop(int row) { return headerHeight + row * rowHeight(); }

int qowList::visibleRowCount() {
  int height = rowHeight();
  return height > 0 ? (clientSize.height - headerHeight) / height : 0;
}

int qowList::rowAtY(int y) {
  int height = rowHeight();
  if (height <= 0 || y < headerHeight) return -1;
  int row = (y - headerHeight) / height;
  return row < rowCount() ? row : -1;
}

int qowList::columnAtX(int x) {
  for (int i = 0; i < columns.count(); ++i) {
    qowListColumn* column = columns.get(i);
    if (column->left <= x && x < column->left + column->width) return i;
  }
  return -1;
}

bool qowList::cellRect(RECT& rect, int id, int row) {
  for (int i = 0; i < columns.count(); ++i) {
    qowListColumn* column = columns.get(i);
    if (column->id != id) continue;
    rect.left = column->left - hScroll.nPos;
    rect.top = rowTop(row) - vScroll.nPos;
    rect.right = rect.left + column->width;
    rect.bottom = rect.top + rowHeight();
    return true;
  }
  return false;
}

int qowList::columnId(int index) {
  return index >= 0 && index < columns.count() ? columns.get(index)->id : -1;
}

bool qowList::selectAtY(int y) { return selectRow(rowAtY(y)); }

// ---- Values ----

bool qowList::shiftWithinBounds(qoPtrList<int>& values, int low, int high, int delta) {
  int n = values.count();
  if (n > kMaxShiftValues) return false;
  if (n == 0) return true;
  long long smallest = values.get(0);
  long long largest = smallest;
  for (int i = 1; i < n; ++i) {
    long long v = values.get(i);
    if (v < smallest) smallest = v;
    if (v > largest) largest = v;
  }
  long long shift = delta;
  if (smallest + shift < low) {
    shift = low - smallest;
  } else if (largest + shift > high) {
    shift = high - largest;
  }
  for (int i = 0; i < n; ++i) *values.at(i) = (int)(values.get(i) + shift);
  return true;
}

bool qowList::ignoreValues(qoPtrList<int>& values) { return values.clear(); }

int qowList::valueFromPosition(int w, int p, int lo, int hi) {
  // Between two margins of 4 pixels; a narrower cell leaves no room.
  if (w <= 8) return lo;
  long long value = lo + (long long)(hi - lo) * (p - 4) / (w - 8);
  long long least = lo < hi ? lo : hi;
  long long most = lo < hi ? hi : lo;
  if (value < least) value = least;
  if (value > most) value = most;
  return (int)value;
}

int qowList::valueFromPositionAlt(int w, int p, int lo, int hi) {
  return valueFromPosition(w, p, lo, hi);
}

// ---- Notifications ----

bool qowList::postNotify(int code, int value) {
  HWND owner = hwnd ? GetParent(hwnd) : nullptr;
  if (!owner) return false;
  return PostMessageA(owner, WM_COMMAND, MAKEWPARAM((WORD)commandId, (WORD)code),
                      (LPARAM)value) != 0;
}

bool qowList::sendNotify(int code, int value) {
  HWND owner = hwnd ? GetParent(hwnd) : nullptr;
  if (!owner) return false;
  SendMessageA(owner, WM_COMMAND, MAKEWPARAM((WORD)commandId, (WORD)code), (LPARAM)value);
  return true;
}

// ---- Selection, drags and tracking ----

int qowList::selectedRow() { return selected; }

bool qowList::selectRow(int row) {
  selected = row >= 0 && row < rowCount() ? row : -1;
  redraw();
  return true;
}

bool qowList::showSelectedRow() {
  if (selected < 0) return true;
  int height = rowHeight();
  int top = rowTop(selected);
  int firstShown = vScroll.nPos + headerHeight;
  int lastShown = vScroll.nPos + clientSize.height;
  if (top < firstShown || top + height > lastShown) setScrollPos(hScroll.nPos, top - headerHeight);
  redraw();
  return true;
}

bool qowList::beginRowDrag(int row) {
  if (draggedRow >= 0) return false;
  draggedRow = row;
  captureMouse();
  return true;
}

bool qowList::endRowDrag(int drop) {
  if (draggedRow < 0) return false;
  int row = draggedRow;
  onRowMoved(drop, row);
  draggedRow = -1;
  releaseMouse();
  redraw();
  return true;
}

bool qowList::beginTracking() {
  if (tracking) return true;
  tracking = true;
  captureMouse();
  return true;
}

bool qowList::endTracking() {
  if (!tracking) return true;
  tracking = false;
  releaseMouse();
  return true;
}

// ---- Cell editing ----

bool qowList::beginCellEdit() {
  if (cellEditor.hwnd) cellEditor.destroyWindow();
  RECT cell;
  if (!hwnd || !cellRect(cell, pressedColumnId, pressedRow)) {
    traceLog("E:%s:%d\n", kListTag, 871);
    return false;
  }
  cellEditor.setSingleLine();
  cellEditor.title = cellText(pressedColumnId, pressedRow);
  cellEditor.setGeometry(cell.left, cell.top, cell.right - cell.left, cell.bottom - cell.top);
  HINSTANCE module = instance ? instance : GetModuleHandleA(nullptr);
  if (!cellEditor.createChild(module, hwnd, kEditorId)) {
    traceLog("E:%s:%d\n", kListTag, 871);
    return false;
  }
  cellEditor.setFont(kCellFace, kFacePoints, 0, 0);
  SendMessageA(cellEditor.hwnd, EM_SETSEL, 0, -1);
  cellEditor.setFocus();
  if (ownerEditFlag) *ownerEditFlag = true;
  return true;
}

bool qowList::closeCellEditor() {
  if (!cellEditor.hwnd) return true;
  cellEditor.destroyWindow();
  setFocus();
  return true;
}

bool qowList::onEnterKey() {
  if (!cellEditor.hwnd) return true;
  qoStr text = cellEditor.text();
  setCellText(pressedColumnId, pressedRow, text);
  closeCellEditor();
  redraw();
  return true;
}

bool qowList::onCommand(WPARAM wParam, LPARAM lParam) {
  // Menus and accelerators carry no control window.
  if (lParam == 0) return qoWin::onCommand(wParam, lParam);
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
  if (row < 0) closeCellEditor();
  bool changed = row != selected;
  selected = row;
  redraw();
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
  onCellPress(column->id, row, column->width - 8, rowHeight(), docX - column->left - 4,
              docY - rowTop(row), button, modifiers, changed);
  redraw();
  return true;
}

bool qowList::onMouseMove(int x, int y, int) {
  if (columns.count() == 0 || cellEditor.hwnd) return true;
  int height = rowHeight();
  if (height <= 0) return true;
  int docX = x + hScroll.nPos;
  int docY = y + vScroll.nPos;
  // The nearest gap between rows: 0 before the first, rowCount after the last.
  int drop = (docY - headerHeight + height / 2) / height;
  if (docY - headerHeight + height / 2 < 0) drop = 0;
  int count = rowCount();
  if (drop > count) drop = count;
  dropPosition = drop;
  if (tracking) {
    if (pressedColumn < 0 || pressedColumn >= columns.count()) return true;
    qowListColumn* column = columns.get(pressedColumn);
    if (onCellDrag(column->id, pressedRow, column->width - 8, height, docX - column->left - 4,
                   docY - rowTop(pressedRow)))
      redraw();
    return true;
  }
  if (columnAtX(docX) >= 0 && (rowAtY(docY) >= 0 || draggedRow >= 0)) redraw();
  return true;
}

bool qowList::onButtonUp(int x, int y, int button, int modifiers) {
  if (draggedRow >= 0) endRowDrag(dropPosition);
  // Released before the editing test: a capture left on would take the
  // clicks meant for the editor.
  endTracking();
  if (columns.count() == 0 || cellEditor.hwnd) return true;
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
  closeCellEditor();
  return qoWin::onWheel(steps, modifiers);
}

bool qowList::onVScroll(WPARAM wParam) {
  closeCellEditor();
  return qoWin::onVScroll(wParam);
}

bool qowList::onHScroll(WPARAM wParam) { return onHScrollRequest(wParam); }

bool qowList::onHScrollRequest(WPARAM wParam) {
  closeCellEditor();
  return qoWin::onHScroll(wParam);
}

// ---- Focus ----

bool qowList::onSetFocus() { return true; }

bool qowList::onKillFocus() {
  if (!deselectOnFocusLoss) return true;
  selected = -1;
  redraw();
  return true;
}

// ---- Drawing ----

COLORREF qowList::backgroundColour() const { return listStyle.colours[0]; }

COLORREF qowList::textColour() const { return listStyle.colours[1]; }

COLORREF qowList::selectedColour() const { return listStyle.colours[4]; }

bool qowList::onDraw(qoDrawView& view) {
  qoDraw* d = view.target();
  if (!d) return false;
  view.fill(backgroundColour(), 0);
  if (rebuilding) return true;
  int height = rowHeight();
  int scrollX = hScroll.nPos;
  for (int i = 0; i < columns.count(); ++i) {
    qowListColumn* column = columns.get(i);
    drawColumn(d, column, column->id, column->left - scrollX, column->width, height,
               column->title, column->align);
  }
  int end = -scrollX;
  if (columns.count() > 0) end += columns.last()->left + columns.last()->width;
  if (end < 0) end = 0;
  if (end < clientSize.width)
    drawColumn(d, &filler, -1, end, clientSize.width - end, height, "", 1);
  if (draggedRow >= 0 && dropPosition >= 0)
    d->fillBox(0, headerHeight + dropPosition * height - vScroll.nPos - 1, clientSize.width, 2,
               kDropColour, 0);
  return true;
}

bool qowList::drawColumn(qoDraw* d, qowListColumn* column, int id, int x, int width, int height,
                         qoStr title, int align) {
  if (!d || !column || width <= 0) return true;
  qoBitmap& picture = column->picture;
  int pictureHeight = clientSize.height > height ? clientSize.height : height;
  if (picture.width() < width || picture.height() < pictureHeight) {
    int w = picture.width() > width ? picture.width() : width;
    int h = picture.height() > pictureHeight ? picture.height() : pictureHeight;
    if (!picture.create(w, h)) return false;
  }
  picture.fillBox(0, 0, picture.width(), picture.height(), backgroundColour(), 0);
  if (height > 0) {
    int count = rowCount();
    int first = (vScroll.nPos - headerHeight) / height - 1;
    if (first < 0) first = 0;
    for (int row = first; row < count; ++row) {
      int top = headerHeight + row * height - vScroll.nPos;
      if (top >= clientSize.height) break;
      if (top + height <= 0) continue;
      picture.fillBox(0, 0, width, height, row == selected ? selectedColour() : backgroundColour(),
                      0);
      picture.setFontFace(kCellFace, kFacePoints, 0, 0, 1);
      drawCell(&picture, width, height, id, row, align);
      picture.releaseFont();
      d->blit(x, top, &picture, 0, 0, width, height, 0, 100, 0);
    }
  }
  d->fillBox(x, 0, width, headerHeight, GetSysColor(COLOR_BTNFACE), 0);
  if (id >= 0) {
    d->setFontFace(kCellFace, kFacePoints, 0, 0, 1);
    d->textAnchored(x + width / 2, 2, title, GetSysColor(COLOR_BTNTEXT), 4, 0);
    d->releaseFont();
    d->frame3d(x, 0, width, headerHeight, 0);
  }
  return true;
}

// ---- Tree rows ----

int qowList::drawTreeConnectors(qoDraw* d, int x, int height, const qoPtrList<int>& levels,
                                bool open, int expander) {
  int n = levels.count();
  int middle = height / 2;
  COLORREF colour = textColour();
  // To the next column's glyph, or on through the missing expander.
  int branchWidth = expander != 0 ? 8 : 24;
  for (int i = 0; d && i < n; ++i) {
    int line = x + i * kTreeColumn + 8;
    switch (levels.get(i)) {
      case 3:
        d->fillBox(line, 0, 1, height, colour, 0);
        d->fillBox(line, middle, branchWidth, 1, colour, 0);
        break;
      case 4:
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
  int own = x + n * kTreeColumn;
  if (d && expander != 0) {
    if (n > 0) d->fillBox(own, middle, 9, 1, colour, 0);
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
  int own = levels.count() * kTreeColumn;
  return own <= x && x < own + kTreeColumn ? 1 : 0;
}
