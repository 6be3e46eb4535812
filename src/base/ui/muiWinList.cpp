/*
 * Draws and operates a scrolling list with a fixed header, whose rows exist only through the
 * virtual hooks for count, height, text and drawing. A mouse press is turned into a row and a
 * column, which are kept as the pressed cell; the hooks are called with them, and beginEdit and
 * onEnterKey later work on that same cell. A row drag runs from beginDrag through onMouseMove,
 * which keeps the drop position, to onButtonUp, which hands it to moveRow. Painting goes column by
 * column through an off-screen picture that each column keeps. After the number or height of rows
 * changes, recalcContent must run so that the scroll range follows.
 */
#include "muiWinList.h"

#include <new>

#include "qoBitmap.h"
#include "qoDraw.h"
#include "qoDrawView.h"
#include "qoTrace.h"

static const char* const kWinListTag = "muiWinList";
static const char* const kWinListCellFace = "MS UI Gothic";
static const char* const kWinListMeasureFace = "ＭＳ Ｐゴシック";
static const char* const kWinListEditFace = "ＭＳ ゴシック";
static const int kWinListPoints = 10;
// The drop line of a row drag: red, two pixels high.
static const COLORREF kWinListDropColour = 0x0000FF;
static const int kWinListLevelWidth = 16;

muiWinList::muiWinList()
    : fitWidthToColumns(false),
      headerHeight(18),
      editWatcher(nullptr),
      backgroundColour(0xFFFFFF),
      textColour(0),
      selectionColour(0xFFC800),
      iconSheet(nullptr),
      selectedRow(-1),
      clearOnFocusLoss(false),
      updating(false),
      dragSource(-1),
      dropRow(-1),
      pressedColumnId(-1),
      pressedRow(-1),
      pressedColumn(-1),
      dragging(false),
      pressKeys(0),
      headerTextHeight(14) {
  className = "muiWinList";
  style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL;
  exStyle = WS_EX_CLIENTEDGE;
  storedSize.set(800, 480);
  fillerColumn.id = -1;
}

muiWinList::~muiWinList() { clearColumns(); }

// ---- Life cycle ----

bool muiWinList::reset() {
  // While updating is set, onDraw paints only the background, so a paint that arrives during the
  // rebuild does not walk a half-built column list.
  updating = true;
  clearColumns();
  afterReset();
  updating = false;
  updateExtent(true);
  return true;
}

bool muiWinList::onCreate() {
  qoWin::onCreate();
  // reset already calls afterReset, and the next line calls it again. An override must therefore
  // bear two runs in a row; one that only appends columns would end up with each of them twice.
  reset();
  afterReset();
  updateExtent(true);
  return true;
}

bool muiWinList::onDestroy() {
  // The hook runs before the drag state is dropped and before the base's own handling. A drag in
  // progress ends without moveRow. The columns stay until the next reset or the destructor.
  beforeDestroy();
  dragSource = -1;
  dragging = false;
  return qoWin::onDestroy();
}

bool muiWinList::afterReset() { return true; }

bool muiWinList::beforeDestroy() { return true; }

bool muiWinList::clearColumns() {
  for (int i = 0; i < columns.count(); ++i) delete columns.get(i);
  columns.clear();
  return true;
}

// Each column starts where the previous one ends: widths 100 and 60 give left 0 and 100, and a
// third column starts at 160. Hit tests use left, while onDraw adds up the widths itself, so code
// that changes a width later must also correct left in the columns after it.
bool muiWinList::addColumn(int id, qoStr title, int width, int alignment) {
  int x = 0;
  if (columns.count() > 0) {
    qowListColumn* last = columns.last();
    x = last->left + last->width;
  }
  qowListColumn* column = new (std::nothrow) qowListColumn();
  if (!column) return false;
  column->id = id;
  column->title = title;
  column->left = x;
  column->width = width;
  column->align = alignment;
  int before = columns.count();
  columns.append(column);
  // The count is the test for a failed append. The column is then not in the list and would leak
  // if it were not deleted here.
  if (columns.count() != before + 1) {
    delete column;
    return false;
  }
  return true;
}

int muiWinList::totalWidth() {
  int width = 0;
  for (int i = 0; i < columns.count(); ++i) width += columns.get(i)->width;
  // The extra room is one vertical scroll bar and 10 pixels. With columns of 100 and 60 and a bar
  // of 17 the answer is 187.
  return width + GetSystemMetrics(SM_CXVSCROLL) + 10;
}

bool muiWinList::recalcContent(bool scrollToTop) { return updateExtent(scrollToTop); }

bool muiWinList::updateExtent(bool scrollToTop) {
  qoBitmap scratch;
  // The small bitmap only serves as a surface for measuring text outside a paint. If it cannot be
  // made, the old header height and scroll range stay in force.
  if (!scratch.create(8, 8)) {
    traceLog("E:%s:%d\n", logTag(), measureFailureCode());
    return false;
  }
  scratch.setFontFace(kWinListMeasureFace, kWinListPoints, 0, 0, 1);
  headerTextHeight = scratch.textSize(measureSample()).height;
  scratch.releaseFont();
  // Computed in 64 bits because rows times height can pass the int range: 200,000,000 rows of 20
  // pixels need 4,000,000,000, which is capped below. With 100 rows and a text height of 14 the
  // result is 2018.
  long long height = (long long)rowCount() * rowHeight() + headerTextHeight + 4;
  if (height > 0x7FFFFFFF) height = 0x7FFFFFFF;
  if (height < 0) height = 0;
  setScrollRange(fitWidthToColumns ? totalWidth() : 0, (int)height);
  layout();
  if (scrollToTop) setScrollPos(scrollXOnTop(), 0);
  redraw();
  return true;
}

// ---- Hooks ----

int muiWinList::rowHeight() { return 20; }

// Asked again on every hit test, mouse move and column paint, so an override should be quick and
// must agree with the rows the other hooks can serve.
int muiWinList::rowCount() { return 0; }

bool muiWinList::canEdit(int, int) { return true; }

qoStr& muiWinList::cellText(qoStr& out, int, int) {
  out = "";
  return out;
}

bool muiWinList::setCellText(int, int, qoStr) { return true; }

bool muiWinList::drawCell(qoDraw*, int, int, int, int, int) { return true; }

bool muiWinList::onCellPress(int, int, int, int, int, int, int, int, bool) { return true; }

bool muiWinList::onCellRelease(int, int, int, int, int, int, int, int) { return true; }

bool muiWinList::onCellDoubleClick(int, int, int, int, int, int, int, int) { return true; }

// The answer 1 ends the press at row level: onButtonDown then calls neither onHeaderPress nor
// onCellPress. The row is -1 for a press outside the rows.
int muiWinList::onRowPress(int, int, int) { return 0; }

// Gets the row of the press, not the one under the pointer now. The answer 1 keeps onCellRelease
// from being called.
int muiWinList::onRowRelease(int, int, int) { return 0; }

bool muiWinList::onHeaderPress(int, int, int, int, int, int, int, bool) { return false; }

bool muiWinList::onMenuCommand(int, int) { return true; }

bool muiWinList::onControlCommand(int, int, LPARAM) { return true; }

// The first argument is the drop position, the second the dragged row. The position is a gap
// between rows, from 0 to rowCount inclusive, counted with the dragged row still in its old place.
// It is -1 if no mouse move has set it yet.
bool muiWinList::moveRow(int, int) { return true; }

bool muiWinList::isDragging() { return dragging; }

// ---- Geometry ----

int muiWinList::rowTop(int row) { return row * rowHeight() + headerHeight; }

// Counts whole rows only: a client height of 480 with a header of 18 and rows of 20 gives 462 / 20
// = 23.
int muiWinList::visibleRows() {
  int height = rowHeight();
  return height > 0 ? (clientSize.height - headerHeight) / height : 0;
}

// Takes and returns content coordinates, without the scroll position. With a header of 18 and rows
// of 20, y 50 gives 38, and y 10 gives row -1 and so -2. Without a usable row height y comes back
// unchanged.
int muiWinList::snapToRowTop(int y) {
  int height = rowHeight();
  if (height <= 0) return y;
  int offset = y - headerHeight;
  // Rounded down also above the first row.
  int row = offset >= 0 ? offset / height : -((-offset + height - 1) / height);
  return rowTop(row);
}

// Takes a window coordinate and answers -1 over the header and below the last row. With a header
// of 18, rows of 20 and a scroll position of 40, y 50 gives offset 72 and row 3, provided there
// are that many rows.
int muiWinList::rowAtWindowY(int y) {
  // The header stays put while the rows scroll under it.
  if (y < headerTextHeight + 4) return -1;
  int height = rowHeight();
  int offset = y + vScroll.nPos - headerHeight;
  if (height <= 0 || offset < 0) return -1;
  int row = offset / height;
  return row < rowCount() ? row : -1;
}

// Expects a content coordinate, so callers add hScroll.nPos first. The right edge is excluded,
// which keeps adjoining columns from both claiming a pixel. The answer is an index, not a column
// id.
int muiWinList::columnAt(int x) {
  for (int i = 0; i < columns.count(); ++i) {
    qowListColumn* column = columns.get(i);
    if (column->left <= x && x < column->left + column->width) return i;
  }
  return -1;
}

// Gives window coordinates, with both scroll positions taken off. The row is not checked, so the
// rectangle may lie outside the visible area; for an unknown id rect is left untouched.
bool muiWinList::cellRect(RECT& rect, int id, int row) {
  for (int i = 0; i < columns.count(); ++i) {
    qowListColumn* column = columns.get(i);
    if (column->id != id) continue;
    rect.left = column->left - hScroll.nPos;
    rect.top = row * rowHeight() + headerHeight - vScroll.nPos;
    rect.right = rect.left + column->width;
    rect.bottom = rect.top + rowHeight();
    return true;
  }
  return false;
}

int muiWinList::columnId(int index) {
  return index >= 0 && index < columns.count() ? columns.get(index)->id : -1;
}

// ---- Values ----

bool muiWinList::shiftValues(qoPtrList<int>& values, int minimum, int maximum, int delta) {
  // All values move by the same amount, so their distances stay the same; near a limit the shift
  // is shortened for the whole set. Values 10 and 30 with limits 0 to 50 and delta 40 move by 20,
  // to 30 and 50; delta -15 moves them by 10, to 0 and 20.
  int n = values.count();
  if (n == 0) return true;
  long long smallest = values.get(0);
  long long largest = smallest;
  for (int i = 1; i < n; ++i) {
    long long v = values.get(i);
    if (v < smallest) smallest = v;
    if (v > largest) largest = v;
  }
  long long shift = delta;
  // At most one limit is corrected. Values spread wider than the range meet that limit and still
  // pass the other.
  if (smallest + shift < minimum) {
    shift = minimum - smallest;
  } else if (largest + shift > maximum) {
    shift = maximum - largest;
  }
  for (int i = 0; i < n; ++i) *values.at(i) = (int)(values.get(i) + shift);
  return true;
}

int muiWinList::trackValue(int length, int position, int low, int high) {
  // Four pixels of margin each side: a track of 8 or less has no room, and
  // its length - 8 would divide by zero.
  if (length <= 8) return low;
  // A track of 108 pixels for 0 to 100 gives 0 at position 4, 50 at 54 and 100 at 104. The range
  // may run backwards: from 100 to 0, position 29 gives 75. Positions beyond the track are brought
  // back to the nearer end below.
  long long value = low + (long long)(high - low) * (position - 4) / (length - 8);
  long long least = low < high ? low : high;
  long long most = low < high ? high : low;
  if (value < least) value = least;
  if (value > most) value = most;
  return (int)value;
}

int muiWinList::trackValue2(int length, int position, int low, int high) {
  return trackValue(length, position, low, high);
}

// ---- Notifications and commands ----

bool muiWinList::notifyParent(int code, int value) {
  // Posted, so the parent handles it after the current handler has returned. lParam carries the
  // value instead of a control handle; a receiver that tells menu from control commands by lParam,
  // as onCommandId does, takes a value of 0 for a menu command.
  HWND owner = hwnd ? GetParent(hwnd) : nullptr;
  if (!owner) return false;
  return PostMessageA(owner, WM_COMMAND, MAKEWPARAM((WORD)commandId, (WORD)code),
                      (LPARAM)value) != 0;
}

bool muiWinList::notifyParentNow(int code, int value) {
  HWND owner = hwnd ? GetParent(hwnd) : nullptr;
  if (!owner) return false;
  // The parent's handler runs inside this call and may change the list before it returns. The
  // result only says that there was a parent to send to.
  SendMessageA(owner, WM_COMMAND, MAKEWPARAM((WORD)commandId, (WORD)code), (LPARAM)value);
  return true;
}

bool muiWinList::onCommandId(WPARAM wParam, LPARAM lParam) {
  // Windows sends menu commands with lParam 0 and control notifications with the control's handle,
  // and that decides which hook is called.
  if (lParam == 0) {
    onMenuCommand(LOWORD(wParam), selectedRow);
  } else {
    onControlCommand(LOWORD(wParam), HIWORD(wParam), lParam);
  }
  redraw();
  return true;
}

// ---- Selection, drags and capture ----

int muiWinList::selection() { return selectedRow; }

bool muiWinList::select(int row) {
  // A row outside the list clears the selection. The view does not scroll; showSelection does
  // that.
  selectedRow = row >= 0 && row < rowCount() ? row : -1;
  redraw();
  return true;
}

bool muiWinList::showSelection() {
  if (selectedRow >= 0) {
    // Scrolling happens only when the row is outside the rows counted as shown. Row 30 with a
    // height of 20 then goes to position 600, directly under the header. The 1 avoids a division
    // by zero.
    int first = vScroll.nPos / (rowHeight() > 0 ? rowHeight() : 1);
    int shown = visibleRows();
    if (selectedRow < first || selectedRow >= first + shown)
      setScrollPos(hScroll.nPos, selectedRow * rowHeight());
  }
  redraw();
  return true;
}

bool muiWinList::beginDrag(int row) {
  // A drag already running keeps its first row. The capture set below lets moves and the button up
  // arrive even when the pointer leaves the window.
  if (dragSource >= 0) return true;
  dragSource = row;
  dragging = true;
  captureMouse();
  return true;
}

bool muiWinList::endDrag(int target) {
  if (dragSource < 0) return true;
  int source = dragSource;
  // moveRow runs while dragSource is still set and the mouse still captured. The flag dragging is
  // not touched here; onButtonUp clears it.
  moveRow(target, source);
  dragSource = -1;
  releaseMouse();
  redraw();
  return true;
}

bool muiWinList::captureOnce() {
  if (hwnd && GetCapture() != hwnd) captureMouse();
  return true;
}

// ---- Editing ----

bool muiWinList::beginEdit() {
  // There is only one edit field, so an open edit is dropped before the next one starts. The cell
  // edited is the last pressed one, so the pressed fields must be set before this call.
  cancelEdit();
  // Set before the checks below, so it is true even when the edit cannot be opened.
  if (editWatcher) *editWatcher = true;
  RECT cell;
  if (!hwnd || !cellRect(cell, pressedColumnId, pressedRow)) {
    traceLog("E:%s:%d\n", logTag(), editFailureCode());
    return false;
  }
  qoStr text;
  cellText(text, pressedColumnId, pressedRow);
  editField.setSingleLine();
  editField.title = text;
  editField.setGeometry(cell.left, cell.top, cell.right - cell.left, cell.bottom - cell.top);
  HINSTANCE module = instance ? instance : GetModuleHandleA(nullptr);
  if (!editField.createChild(module, hwnd, kEditFieldId)) {
    traceLog("E:%s:%d\n", logTag(), editFailureCode());
    return false;
  }
  editField.setFont(kWinListEditFace, kWinListPoints, 0, 0);
  // Selects the whole text, so the first key typed replaces it.
  SendMessageA(editField.hwnd, EM_SETSEL, 0, -1);
  editField.setFocus();
  return true;
}

// The typed text is thrown away; onEnterKey stores it before it comes here. The focus returns to
// the list only if an edit was open.
bool muiWinList::cancelEdit() {
  if (!editField.hwnd) return true;
  editField.destroyWindow();
  setFocus();
  return true;
}

bool muiWinList::onEnterKey() {
  if (!editField.hwnd) return true;
  // The text must be read before cancelEdit destroys the window that holds it. The pressed fields
  // still name the edited cell, because a new press closes the edit before it changes them. The
  // edit closes whatever setCellText answers.
  qoStr text = editField.text();
  setCellText(pressedColumnId, pressedRow, text);
  cancelEdit();
  redraw();
  return true;
}

// ---- Mouse ----

bool muiWinList::onButtonDown(int x, int y, int button, int keys) {
  // A press anywhere in the list discards an open edit, even when there are no columns.
  cancelEdit();
  setFocus();
  if (columns.count() == 0) return true;
  pressKeys = keys;
  markedRows.clear();
  int row = rowAtWindowY(y);
  // Passed on to the hooks, so they can tell a first press on a row from a press on the row
  // already selected.
  bool changed = row != selectedRow;
  selectedRow = row;
  redraw();
  if (onRowPress(row, button, keys) == 1) {
    // Only the row is recorded here; the pressed column fields keep the values of an earlier
    // press.
    pressedRow = row;
    return true;
  }
  int contentX = x + hScroll.nPos;
  int index = columnAt(contentX);
  pressedColumnId = columnId(index);
  pressedRow = row;
  pressedColumn = index;
  if (index >= 0) {
    qowListColumn* column = columns.get(index);
    // Cells have an inner margin of 4 pixels on each side, so the hooks get a width smaller by 8
    // and an x that starts behind the margin. In a column at 100 with width 60, content x 110
    // becomes 6 of 52; a press in the left margin gives a negative x.
    int cellX = contentX - column->left - 4;
    if (selectedRow < 0) {
      // A press below the last row comes here too, because its row is also -1. An override that
      // means only the header has to check y, which is the plain window coordinate.
      onHeaderPress(column->id, column->width - 8, rowHeight(), cellX, y, button, keys, changed);
    } else {
      // onRowPress has run since the first cancelEdit and may have opened an edit.
      if (changed) cancelEdit();
      onCellPress(column->id, row, column->width - 8, rowHeight(), cellX,
                  y + vScroll.nPos - rowTop(row), button, keys, changed);
    }
  }
  redraw();
  return true;
}

bool muiWinList::onDoubleClick(int x, int y, int button, int keys) {
  cancelEdit();
  if (columns.count() == 0) return true;
  int row = rowAtWindowY(y);
  // Double clicks on the header or below the rows end here and leave the selection and the pressed
  // cell as they were.
  if (row < 0) return true;
  int contentX = x + hScroll.nPos;
  int index = columnAt(contentX);
  selectedRow = row;
  pressedColumnId = columnId(index);
  pressedRow = row;
  pressedColumn = index;
  if (index >= 0) {
    qowListColumn* column = columns.get(index);
    onCellDoubleClick(column->id, row, column->width - 8, rowHeight(), contentX - column->left - 4,
                      y + vScroll.nPos - rowTop(row), button, keys);
  }
  redraw();
  return true;
}

bool muiWinList::onButtonUp(int x, int y, int button, int keys) {
  // Done before the early returns, so the drag ends and the capture is released even if an edit is
  // open or the columns are gone.
  if (dragSource >= 0) endDrag(dropRow);
  if (columns.count() == 0 || editField.hwnd) return true;
  if (dragging) {
    dragging = false;
    releaseMouse();
  }
  if (onRowRelease(pressedRow, button, keys) == 1) return true;
  int contentX = x + hScroll.nPos;
  int index = columnAt(contentX);
  if (index < 0) return true;
  qowListColumn* column = columns.get(index);
  int row = rowAtWindowY(y);
  // The row is the one under the pointer now and may differ from pressedRow. It is -1 for a
  // release over the header or below the rows, and the y offset then means nothing.
  onCellRelease(column->id, row, column->width - 8, rowHeight(), contentX - column->left - 4,
                y + vScroll.nPos - rowTop(row), button, keys);
  return true;
}

bool muiWinList::onMouseMove(int, int y, int) {
  if (columns.count() == 0 || editField.hwnd) return true;
  int height = rowHeight();
  if (height <= 0) return true;
  // Adding half a row picks the gap nearest to the pointer. With a header of 18 and rows of 20, y
  // 47 gives 1 and y 48 gives 2, the gap above row 2. The count itself is allowed and means behind
  // the last row. This also runs without a drag, so the position is usually current when one
  // begins.
  int offset = y + vScroll.nPos + height / 2 - headerHeight;
  int row = offset < 0 ? 0 : offset / height;
  int count = rowCount();
  if (row > count) row = count;
  dropRow = row;
  redraw();
  return true;
}

bool muiWinList::onWheel(int steps, int keys) {
  // The base moves 40 pixels per step and updates the scroll bars.
  qoWin::onWheel(steps, keys);
  cancelEdit();
  redraw();
  return true;
}

bool muiWinList::onVScroll(WPARAM wParam) {
  // The edit field has a fixed place in the window and would end up over another cell once the
  // rows scroll.
  cancelEdit();
  return qoWin::onVScroll(wParam);
}

bool muiWinList::onHScroll(WPARAM wParam) { return scrollHorizontally(wParam); }

bool muiWinList::scrollHorizontally(WPARAM request) {
  qoWin::onHScroll(request);
  cancelEdit();
  return true;
}

// ---- Focus ----

bool muiWinList::onSetFocus() { return qoWin::onSetFocus(); }

bool muiWinList::onKillFocus() {
  if (!clearOnFocusLoss) return true;
  // The pressed cell is kept, so an edit opened on it still knows where its text belongs.
  selectedRow = -1;
  redraw();
  return true;
}

// ---- Drawing ----

bool muiWinList::setIconSheet(qoBitmap* sheet) {
  // Only the pointer is kept and the list does not delete it, so the bitmap must outlive its use
  // here.
  iconSheet = sheet;
  return true;
}

bool muiWinList::onDraw(qoDrawView& view) {
  qoDraw* d = view.target();
  if (!d) return false;
  view.fill(rowBackground(), 0);
  if (updating) return true;
  int height = rowHeight();
  int x = -hScroll.nPos;
  for (int i = 0; i < columns.count(); ++i) {
    qowListColumn* column = columns.get(i);
    drawColumn(d, column, column->id, x, column->width, height, column->title, column->align);
    x += column->width;
  }
  // When the columns are scrolled off to the left, the filler still starts at the window's edge.
  if (x < 0) x = 0;
  if (x < clientSize.width)
    drawColumn(d, &fillerColumn, -1, x, clientSize.width - x, height, "", fillerAlignment());
  // Drawn last so that no column paints over it. The line straddles the row boundary: for drop row
  // 2, unscrolled, with a header of 18 and rows of 20, it covers y 57 and 58.
  if (dragSource >= 0 && dropRow >= 0)
    d->fillBox(0, headerHeight + dropRow * height - vScroll.nPos - 1, clientSize.width, 2,
               kWinListDropColour, 0);
  return true;
}

bool muiWinList::drawColumn(qoDraw* d, qowListColumn* column, int id, int x, int width,
                            int height, qoStr title, int alignment) {
  if (!d || !column || clientSize.width < 1 || clientSize.height < 1 || width < 1) return true;
  qoBitmap& surface = column->picture;
  int surfaceHeight = clientSize.height > height ? clientSize.height : height;
  // The picture is kept between paints and only grows, so a paint at the same size or a smaller
  // one allocates nothing. If it cannot be created, the column is left out of this paint.
  if (surface.width() < width || surface.height() < surfaceHeight) {
    int w = surface.width() > width ? surface.width() : width;
    int h = surface.height() > surfaceHeight ? surface.height() : surfaceHeight;
    if (!surface.create(w, h)) return true;
  }
  surface.fillBox(0, 0, surface.width(), surface.height(), rowBackground(), 0);
  if (height > 0) {
    int count = rowCount();
    // Rows above the view are skipped one by one, so a paint deep in a long list still counts
    // through them; the first row below the view ends the loop.
    for (int row = 0; row < count; ++row) {
      int top = headerHeight + row * height - vScroll.nPos;
      if (top >= clientSize.height) break;
      if (top + height <= 0) continue;
      surface.fillBox(0, 0, width, height,
                      row == selectedRow ? rowSelectedColour() : rowBackground(), 0);
      surface.setFontFace(cellFace(), kWinListPoints, 0, 0, 1);
      // Each row is drawn at the top left of the same picture and then copied to its place. Only
      // width by height pixels are copied, so text too long for its cell cannot run into the next
      // column. The hook finds the cell font already selected.
      drawCell(&surface, width, height, id, row, alignment);
      surface.releaseFont();
      d->blit(x, top, &surface, 0, 0, width, height, 0, 100, 0);
    }
  }
  // Must follow the rows: a partly scrolled row reaches up under the header, and this fill covers
  // it.
  d->fillBox(x, 0, width, headerHeight, GetSysColor(COLOR_BTNFACE), 0);
  if (id >= 0) {
    d->setFontFace(cellFace(), kWinListPoints, 0, 0, 1);
    d->textAnchored(x + width / 2, 2, title, GetSysColor(COLOR_BTNTEXT), 4, 0);
    d->releaseFont();
    d->frame3d(x, 0, width, headerHeight, 0);
  }
  return true;
}

bool muiWinList::drawCellText(qoDraw* d, int x, int y, int width, int height, qoStr text,
                              int alignment, COLORREF colour) {
  if (!d) return false;
  // An empty text is shown as a dash. In a cell 60 wide, a text of 20 starts at 4 for alignment 1,
  // at 36 for alignment 2 and at 20, centred, for any other value.
  qoStr shown = text.length() == 0 ? qoStr("-") : text;
  qoSize size = d->textSize(shown);
  int left = x + (width - size.width) / 2;
  if (alignment == 1) left = x + 4;
  if (alignment == 2) left = x + width - 4 - size.width;
  int top = y + (height - size.height) / 2 + 1;
  return d->textOut(left, top, shown, colour);
}

bool muiWinList::drawCellTextDefault(qoDraw* d, int x, int y, int width, int height, qoStr text,
                                     int alignment) {
  return drawCellText(d, x, y, width, height, text, alignment, inkColour());
}

bool muiWinList::drawIcon16(qoDraw* d, int x, int y, int width, int height, int icon) {
  if (!d || !iconSheet || icon < 0) return false;
  // The sheet holds 16 icons per line: icon 35 is taken from x 48, y 32.
  return d->blit(x + (width - 16) / 2, y + (height - 16) / 2, iconSheet, (icon % 16) * 16,
                 (icon / 16) * 16, 16, 16, 0, 100, 0);
}

bool muiWinList::drawIcon12(qoDraw* d, int x, int y, int width, int height, int icon) {
  if (!d || !iconSheet || icon < 0) return false;
  // The sheet is read here as a single column of 12 pixel icons: icon 3 is taken from y 36.
  return d->blit(x + (width - 12) / 2, y + (height - 12) / 2, iconSheet, 0, icon * 12, 12, 12, 0,
                 100, 0);
}

// ---- Tree rows ----

int muiWinList::drawTreeLines(qoDraw* d, int x, int height, const qoPtrList<int>& levels,
                              int icon, bool last) {
  // Without a draw target nothing is painted, but the returned x is the same, so the call can also
  // serve to measure. Two levels and an icon move x on by 48, to where the row's text can begin.
  int n = levels.count();
  int middle = height / 2;
  for (int i = 0; d && i < n; ++i) {
    int line = x + i * kWinListLevelWidth + 8;
    int kind = levels.get(i);
    // Kind 3 is a line through the whole row with a branch to the right, kind 4 a line down to the
    // middle with a branch, and kind 5 only the line through. Other values leave the level blank.
    if (kind == 3 || kind == 5) d->fillBox(line, 0, 1, height, inkColour(), 0);
    if (kind == 4) d->fillBox(line, 0, 1, middle + 1, inkColour(), 0);
    if (kind == 3 || kind == 4) d->fillBox(line, middle, 8, 1, inkColour(), 0);
  }
  // Icon 0 means no icon here, although drawIcon16 would draw it. The icon goes on after the lines
  // and so covers them where they meet.
  if (d && icon != 0) {
    int own = x + n * kWinListLevelWidth;
    d->fillBox(own + 8, middle, 8, 1, inkColour(), 0);
    if (last) d->fillBox(own + 8, middle, 1, height - middle, inkColour(), 0);
    drawLevelIcon(d, x, (height - 16) / 2, n, icon);
  }
  return x + n * kWinListLevelWidth + (icon != 0 ? kWinListLevelWidth : 0);
}

int muiWinList::skipTreeLevels(qoDraw* d, int x, int height, const qoPtrList<int>& levels,
                               int icon, bool) {
  // Leaves out the lines but returns the same x as drawTreeLines, so text in both kinds of row
  // lines up.
  int n = levels.count();
  if (d && icon != 0) drawLevelIcon(d, x, (height - 16) / 2, n, icon);
  return x + n * kWinListLevelWidth + (icon != 0 ? kWinListLevelWidth : 0);
}

int muiWinList::drawLevelIcon(qoDraw* d, int x, int y, int level, int icon) {
  int at = x + level * kWinListLevelWidth;
  drawIcon16(d, at, y, kWinListLevelWidth, kWinListLevelWidth, icon);
  return at + kWinListLevelWidth;
}

int muiWinList::drawSmallIcon(qoDraw* d, int x, int y, int icon) {
  if (icon != 0) drawIcon12(d, x, y, 12, 12, icon);
  // Moves on by a full level of 16 pixels, also for icon 0, so what follows stays in the same
  // raster with or without an icon.
  return x + kWinListLevelWidth;
}

bool muiWinList::hitTreeBox(const qoPtrList<int>& levels, int x) {
  // x counts from the start of the tree. The box is the slot right behind the levels: with two
  // levels it covers 32 to 47.
  int box = levels.count() * kWinListLevelWidth;
  return box <= x && x < box + kWinListLevelWidth;
}

bool muiWinList::hitLevel(int level, int x) {
  return level * kWinListLevelWidth <= x && x <= level * kWinListLevelWidth + 15;
}

// ---- Look and log ----

const char* muiWinList::logTag() { return kWinListTag; }

int muiWinList::measureFailureCode() { return 355; }

int muiWinList::editFailureCode() { return 885; }

// Used for the header titles as well as the cells.
const char* muiWinList::cellFace() { return kWinListCellFace; }

// Only the height of this text matters: updateExtent takes the header's text height from it.
qoStr muiWinList::measureSample() { return qoStr(""); }

int muiWinList::fillerAlignment() { return 4; }

int muiWinList::scrollXOnTop() { return 0; }

// Fills the whole window as well as the rows that are not selected, so an override changes both
// together.
COLORREF muiWinList::rowBackground() { return backgroundColour; }

COLORREF muiWinList::rowSelectedColour() { return selectionColour; }

// Also colours the tree lines, not just the default cell text; header titles take the system's
// button text colour instead.
COLORREF muiWinList::inkColour() { return textColour; }
