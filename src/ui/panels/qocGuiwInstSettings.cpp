/*
 * Shows the score's sound settings as a scrolling table with one row per setting, and lets the
 * pointer select, reorder, edit and resize it. There is one control per column, shared by the
 * rows: it is moved and bound to a row just before it is drawn or clicked. Rows are painted into
 * an off-screen surface under surfaceLock; invalidate() marks that surface stale and drawContent()
 * refills it, copies it out and draws header, group bar and scroll bar around it. A press starts
 * at most one kind of drag, which the move and release handlers then follow. Row geometry is
 * relative to the rows surface, so window coordinates need headerHeight added.
 */
#include "qocGuiwInstSettings.h"

#include <windows.h>

#include <new>

#include "qoColorSet.h"
#include "qoCtrl.h"
#include "qoCtrlType1.h"
#include "qoDragOp.h"
#include "qoDraw.h"
#include "qoPoint.h"
#include "qoRect.h"
#include "qoTrace.h"
#include "qoaSettings.h"
#include "qocInstSettingRow.h"
#include "qocMuiMain.h"
#include "qocPartSound.h"
#include "qocPartSoundList.h"
#include "qocPartSoundSu.h"
#include "qocScore.h"
#include "suRack.h"

static const char* const kInstSettingsTag = "qocGuiwInstSettings";
static const char* const kInstSettingsFace = "ＭＳ Ｐゴシック";
static const int kInstSettingsPoints = 10;
// The top pixel rows that resize the panel.
static const int kInstSettingsResizeBand = 4;
// A top closer than this to the main window's client top is pushed down.
static const int kInstSettingsTopMargin = 20;
// Commands posted to the main window and to the panel itself.
static const int kInstSettingsLayoutPanes = 4001;
static const int kInstSettingsRowMenu = 5503;

// Column type -> the code under which the setting keeps the column's value
// (performance values for 3, 4, 7..11, sound parameters for 12 and 25..44,
// the flag code for 45).
static const int kInstSettingsCodes[][2] = {
    {3, 1},   {4, 2},   {7, 3},   {8, 4},   {9, 5},   {10, 6},  {11, 7},  {12, 1},
    {25, 7},  {26, 8},  {27, 2},  {28, 3},  {29, 4},  {30, 6},  {31, 15}, {32, 14},
    {33, 16}, {34, 17}, {35, 23}, {36, 24}, {37, 27}, {38, 28}, {39, 29}, {40, 30},
    {41, 31}, {42, 32}, {43, 33}, {44, 34}, {45, 23},
};

// Without settings the mode is 1. buildRows() asks here afresh, while buildColumns() keeps the
// answer in soundMode for storing column states later, so a change of mode needs both to run
// again. A mode other than 1 or 2 gives an empty table.
static int instSettingsSoundMode() {
  qoaSettings* settings = qoaSettings::instance();
  return settings ? settings->clockMode : 1;
}

qocGuiwInstSettings::qocGuiwInstSettings() {
  className = "qocGuiwInstSettings";
  style = WS_CHILD | WS_CLIPSIBLINGS;
  // Turns the pair list into a lookup by column type: parameterCodes[31] becomes 15. Codes repeat
  // between groups (types 3 and 12 both map to 1), so a code means nothing without its column
  // type.
  for (const auto& entry : kInstSettingsCodes) parameterCodes[entry[0]] = entry[1];
  loadCursors(2);
}

// A tracker still held ends here, so a previewed note does not keep
// sounding after the panel.
qocGuiwInstSettings::~qocGuiwInstSettings() {
  if (cellDrag) {
    qoDragOp* drag = cellDrag;
    cellDrag = nullptr;
    drag->end();
    delete drag;
  }
  clearColumns();
}

HCURSOR qocGuiwInstSettings::cursorFor(int index) {
  return LoadCursorA(nullptr, index == 1 ? IDC_SIZENS : IDC_ARROW);
}

// ---- values and geometry

bool qocGuiwInstSettings::valueChanged() {
  // The main window marks the score modified and lays it out again; with no main window the flag
  // is set directly. invalidate() must come before redraw(), because drawContent() copies the old
  // surface unless rowsDirty is set.
  if (qocMuiMain* host = qocMuiMain::instance()) {
    host->setScoreModified();
    host->relayoutScore();
  } else if (qocScore* score = qocScore::instance()) {
    score->modified = 1;
  }
  invalidate();
  if (hwnd) redraw();
  return true;
}

// The height runs to the bottom of the window, so it includes the strip under the group bar and is
// larger than scrollBar.page. It goes negative in a window shorter than the header; drawContent()
// raises it to 1 for the surface.
bool qocGuiwInstSettings::rowsArea(int& top, int& height) {
  top = headerHeight;
  height = clientRect.height - headerHeight;
  return true;
}

// Returns -1 for a row wholly above the area, 1 for one wholly below and 0 when some part is
// inside. With rowHeight 20 and position 30, row 0 ends at y 0 and gives -1, while row 1 starts at
// -10 and gives 0. y and h are set in each case.
int qocGuiwInstSettings::rowPlace(int& y, int& h, int row) {
  y = row * rowHeight - scrollBar.position;
  h = rowHeight;
  int top = 0;
  int height = 0;
  rowsArea(top, height);
  if (y + h <= 0) return -1;
  if (y >= height) return 1;
  return 0;
}

int qocGuiwInstSettings::rowAtY(int y) {
  // y counts from the top of row 0 with the scroll position already added. The sign is tested
  // first because division rounds toward zero: -5 / 20 would otherwise name row 0.
  if (y < 0) return -1;
  int row = y / rowHeight;
  return row < rows.count() ? row : -1;
}

int qocGuiwInstSettings::panelHeight() {
  return visibleRowCount() * rowHeight + headerHeight + groupBarHeight;
}

int qocGuiwInstSettings::preferredHeight() { return panelHeight(); }

// The height is kept as a count of whole rows in the score, rounded down and held within
// 1..kMaxVisibleRows. With header, group bar and rows of 20 pixels each, 95 pixels leave 55 and
// give 2 rows. True means the count changed, which callers use to decide whether the panes need a
// new layout.
bool qocGuiwInstSettings::setHeight(int pixels) {
  qocScore* score = qocScore::instance();
  if (!score) return false;
  int count = pixels - headerHeight - groupBarHeight;
  count = count < 0 ? 0 : count / rowHeight;
  if (count < 1) count = 1;
  if (count > kMaxVisibleRows) count = kMaxVisibleRows;
  if (count == score->shownSoundSettingCount()) return false;
  score->setShownSoundSettingCount(count);
  return true;
}

int qocGuiwInstSettings::visibleRowCount() {
  qocScore* score = qocScore::instance();
  int count = score ? score->shownSoundSettingCount() : 1;
  if (count < 1) count = 1;
  if (count > kMaxVisibleRows) count = kMaxVisibleRows;
  return count;
}

bool qocGuiwInstSettings::keepBelowTop() {
  if (!hwnd || !GetParent(hwnd)) return false;
  RECT rect;
  if (!GetWindowRect(hwnd, &rect)) return false;
  POINT top = {rect.left, rect.top};
  ScreenToClient(GetParent(hwnd), &top);
  if (top.y >= kInstSettingsTopMargin) return false;
  // top.y is in the parent's client coordinates. With the top at 5 the panel is asked to be 15
  // pixels shorter, and as setHeight() rounds down, at least one row goes unless a single row is
  // left, in which case nothing changes.
  return setHeight(panelHeight() + top.y - kInstSettingsTopMargin);
}

// The panel takes the keyboard only when it is visible and has something to scroll; otherwise the
// focus goes to the main window. The result is true in both cases.
bool qocGuiwInstSettings::takeFocus() {
  if (hwnd && IsWindowVisible(hwnd) && scrollBar.isScrollable()) {
    SetFocus(hwnd);
    return true;
  }
  if (qoWin* main = qoWin::mainWindow()) main->setFocus();
  return true;
}

// ---- rows and selection

bool qocGuiwInstSettings::buildRows() {
  // Kept as a bare pointer across the rebuild. rowOfSetting() compares it without dereferencing
  // it, so a setting that has left the list is simply not found and the selection becomes empty.
  qocPartSound* remembered = currentSetting();
  // A held tracker refers to a row and may sound a setting that the new
  // list no longer holds.
  if (cellDrag) {
    qoDragOp* drag = cellDrag;
    cellDrag = nullptr;
    drag->end();
    delete drag;
  }
  rowDragActive = false;
  rows.clear();
  currentRow = -1;
  qocScore* score = qocScore::instance();
  int mode = instSettingsSoundMode();
  qocPartSoundList* list = score && (mode == 1 || mode == 2) ? score->soundSettingList(mode) : nullptr;
  bool built = true;
  for (int i = 0; list && i < list->count(); ++i) {
    qocInstSettingRow* row = new (std::nothrow) qocInstSettingRow(i, list->get(i));
    int before = rows.count();
    if (row) rows.append(row);
    // A failed append shows only in the unchanged count. The row then still belongs to this
    // function and is deleted; the rows built so far stay in the table and the result is false.
    if (!row || rows.count() != before + 1) {
      delete row;
      traceLog("E:%s:%d\n", kInstSettingsTag, 2);
      built = false;
      break;
    }
  }
  // The total must be current before selectSetting(), since that scrolls to the row and clamps the
  // position against it. onLayout() then refreshes the page height.
  updateScrollRange();
  selectSetting(remembered);
  onLayout();
  invalidate();
  return built;
}

int qocGuiwInstSettings::rowCount() { return rows.count(); }

qocInstSettingRow* qocGuiwInstSettings::rowRecord(int row) {
  return row >= 0 && row < rows.count() ? rows.get(row) : nullptr;
}

int qocGuiwInstSettings::rowOfSetting(qocPartSound* setting) {
  if (!setting) return -1;
  for (int i = 0; i < rows.count(); ++i)
    if (rows.get(i)->setting == setting) return i;
  return -1;
}

qocPartSound* qocGuiwInstSettings::currentSetting() {
  qocInstSettingRow* row = rowRecord(currentRow);
  return row ? row->setting : nullptr;
}

bool qocGuiwInstSettings::selectSetting(qocPartSound* setting) {
  bool changed = selectRow(rowOfSetting(setting));
  scrollToCurrent();
  return changed;
}

bool qocGuiwInstSettings::selectRow(int row) {
  // Any row outside the list means no selection. currentRow is set before the repaints below
  // because drawRow() picks the background by comparing with it. The announcement is made even for
  // an unchanged index, since after a rebuild the same index can hold another setting.
  if (row < 0 || row >= rows.count()) row = -1;
  int previous = currentRow;
  currentRow = row;
  announceCurrent();
  if (row == previous) return false;
  if (previous >= 0) drawRow(previous, true);
  if (row >= 0) drawRow(row, true);
  if (hwnd) requestRedraw();
  return true;
}

bool qocGuiwInstSettings::clearSelection() { return selectRow(-1); }

bool qocGuiwInstSettings::announceCurrent() {
  suRack* rack = suRack::instance();
  if (!rack) return true;
  // The cast yields null for no selection and for settings of another type, and the rack is then
  // told to show no player's inserts.
  qocPartSoundSu* builtin = dynamic_cast<qocPartSoundSu*>(currentSetting());
  rack->showPartInserts(builtin ? &builtin->player : nullptr);
  return true;
}

// Called for clicks and not from selectRow(), so a selection made by code reaches the rack but not
// the main window. While the rack's instrument list is open the main window is not told either.
bool qocGuiwInstSettings::announceToMainWindow() {
  suRack* rack = suRack::instance();
  if (rack && rack->isInstrumentListOpen()) return true;
  if (qocMuiMain* host = qocMuiMain::instance()) host->setCurrentSetting(currentSetting());
  return true;
}

// The parent gets code 8 in the high word and the row in lParam, posted so that it is handled
// after this press has finished. The result tells whether the press moved the selection;
// controlsPointerDown() hands it on to the cell click.
bool qocGuiwInstSettings::clickRow(qoCtrlEvent* event, int row) {
  if (!rowRecord(row)) return false;
  bool changed = selectRow(row);
  announceToMainWindow();
  if (hwnd && GetParent(hwnd))
    PostMessageA(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(commandId, 8), (LPARAM)row);
  (void)event;
  return changed;
}

bool qocGuiwInstSettings::clickEmpty(qoCtrlEvent* event) {
  (void)event;
  clearSelection();
  if (hwnd && GetParent(hwnd))
    PostMessageA(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(commandId, 9), 0);
  return true;
}

// ---- scrolling

bool qocGuiwInstSettings::updateScrollRange() {
  scrollBar.total = rows.count() * rowHeight;
  return scrollBar.clampPosition();
}

bool qocGuiwInstSettings::updateScrollPage() {
  int page = clientRect.height - headerHeight - groupBarHeight;
  // Stored as it is: the page must not shrink to a total that grows later.
  scrollBar.page = page < 0 ? 0 : page;
  return scrollBar.clampPosition();
}

// Scrolls by the least amount that brings the whole row into the page. With rowHeight 20, page 60
// and position 0, row 5 spans 100..120 and moves the position to 60, showing rows 3 to 5. When a
// row does not fit below the top with room to spare, its top edge is aligned instead.
bool qocGuiwInstSettings::scrollToCurrent() {
  if (currentRow < 0) return true;
  int y = currentRow * rowHeight;
  int page = scrollBar.page;
  if (rowHeight >= page)
    scrollBar.position = y;
  else if (y < scrollBar.position)
    scrollBar.position = y;
  else if (y + rowHeight > scrollBar.position + page)
    scrollBar.position = y + rowHeight - page;
  else
    return true;
  scrollBar.clampPosition();
  return invalidate();
}

bool qocGuiwInstSettings::visibleRows(int& first, int& last) {
  first = scrollBar.position / rowHeight;
  // The last pixel of the page is used, so a row starting exactly at the page end is left out:
  // position 0, page 60 and rowHeight 20 give rows 0..2. last can lie beyond the list, so callers
  // also test rows.count().
  last = (scrollBar.position + scrollBar.page - 1) / rowHeight;
  return last >= first;
}

int qocGuiwInstSettings::controlsWheel(int steps) {
  scrollBar.position += steps * rowHeight;
  scrollBar.clampPosition();
  invalidate();
  return 1;
}

// ---- columns

bool qocGuiwInstSettings::isValidType(int type) { return type >= 0 && type < kTypeCount; }

bool qocGuiwInstSettings::clearColumns() {
  // cellTable points at the same controls that cellControls holds. Its entries are cleared first
  // and the controls are deleted once, through the list.
  for (int i = 0; i < kTypeCount; ++i) cellTable[i] = nullptr;
  columnTypes.clear();
  for (int i = 0; i < cellControls.count(); ++i) delete cellControls.get(i);
  cellControls.clear();
  for (int i = 0; i < headerLabels.count(); ++i) delete headerLabels.get(i);
  headerLabels.clear();
  return true;
}

qoCtrl* qocGuiwInstSettings::cellControlAt(int index) {
  return index >= 0 && index < cellControls.count() ? cellControls.get(index) : nullptr;
}

int qocGuiwInstSettings::columnTypeAt(int index) {
  return index >= 0 && index < columnTypes.count() ? columnTypes.get(index) : 0;
}

bool qocGuiwInstSettings::addHeaderLabel(qoStr text, int width) {
  qoCtrlType1* label = new (std::nothrow) qoCtrlType1();
  if (!label) {
    traceLog("E:%s:%d\n", kInstSettingsTag, 3);
    return false;
  }
  label->attachText(panelStyle, text, 4);
  label->setBounds(0, 0, width, headerHeight);
  int before = headerLabels.count();
  headerLabels.append(label);
  if (headerLabels.count() != before + 1) {
    delete label;
    traceLog("E:%s:%d\n", kInstSettingsTag, 4);
    return false;
  }
  return true;
}

bool qocGuiwInstSettings::buildColumns() {
  clearColumns();
  soundMode = instSettingsSoundMode();
  if (!columns.buildDefaultColumns()) {
    traceLog("E:%s:%d\n", kInstSettingsTag, 1);
    return false;
  }
  // The order matters: the default visibility comes first and the stored states override it, and
  // only then are the visible types collected. If the default columns cannot be built, the table
  // stays without columns, as the old ones are already gone.
  columns.defaultVisibility(soundMode);
  if (qoaSettings* settings = qoaSettings::instance()) columns.takeStates(*settings, soundMode);
  qoPtrList<int> types;
  columns.collectPropertyCodes(types, soundMode);
  int x = 0;
  bool built = true;
  for (int i = 0; i < types.count(); ++i) {
    int type = types.get(i);
    if (!isValidType(type) || type == 0) continue;
    int kind = cellKind(type);
    // A type that shows nothing takes no room.
    if (kind == 0) continue;
    int width = columnWidth(type);
    if (kind == 14 && width == 0) width = knobWidth;
    if (kind == 15 && width == 0) width = faderWidth;
    qoCtrl* control = createCell(kind, type, heading(type, soundMode), x, width, textAlign(type));
    int before = cellControls.count();
    if (control) cellControls.append(control);
    // A column that cannot be made is skipped without advancing x, so it leaves no gap, and the
    // later columns are still built.
    if (!control || cellControls.count() != before + 1) {
      delete control;
      traceLog("E:%s:%d\n", kInstSettingsTag, 7);
      built = false;
      continue;
    }
    // Appended only after the control is in its list, so that index i names the same column in
    // columnTypes and cellControls.
    columnTypes.append(type);
    cellTable[type] = control;
    // Centres the control in its column: a control 24 wide in a column of 40 at x 100 lands at
    // 108. Its x and width stay as set here, while drawing and clicking replace y and height for
    // each row.
    control->setBounds(x + (width - control->rect.width) / 2, control->rect.y, control->rect.width,
                       control->rect.height);
    x += width;
  }
  onLayout();
  return built;
}

bool qocGuiwInstSettings::cellVertical(int& y, int& h, int rowY, int rowH, int type) {
  // Kind 16 keeps its own height and is centred: a button of 14 in a row of 20 starts 3 pixels
  // down. The other kinds fill the row. The result is in whatever coordinates rowY was given in,
  // surface for drawing and window for cellRect().
  if (cellKind(type) == 16) {
    y = rowY + (rowH - buttonHeight) / 2;
    h = buttonHeight;
    return true;
  }
  y = rowY;
  h = rowH;
  return true;
}

bool qocGuiwInstSettings::cellRect(qoRect& rect, int row, int type) {
  if (!isValidType(type) || !cellTable[type] || !rowRecord(row)) return false;
  int y = 0;
  int h = 0;
  if (rowPlace(y, h, row) != 0) return false;
  int cellY = 0;
  int cellH = 0;
  cellVertical(cellY, cellH, y + headerHeight, h, type);
  rect.set(cellTable[type]->rect.x, cellY, cellTable[type]->rect.width, cellH);
  return true;
}

// ---- moving rows

bool qocGuiwInstSettings::beginRowDrag(int row) {
  if (rowDragActive || !rowRecord(row)) return false;
  dragSource = row;
  dragTarget = row;
  rowDragActive = true;
  // The release ends the drag wherever the pointer is let go.
  captureMouse();
  return true;
}

bool qocGuiwInstSettings::trackRowDrag(int y) {
  if (!rowDragActive) return false;
  // dragTarget is a gap, not a row: gap t lies above row t, and rows.count() is the gap after the
  // last row. Adding half a row picks the nearest gap. With header and rows of 20 and no
  // scrolling, y 65 gives 55 / 20 = gap 2.
  int target = y + scrollBar.position + rowHeight / 2 - headerHeight;
  // Integer division rounds toward zero; a point above the rows is gap 0.
  target = target < 0 ? 0 : target / rowHeight;
  if (target > rows.count()) target = rows.count();
  dragTarget = target;
  return true;
}

// The gaps directly above and below the dragged row leave it where it is: for row 3 these are gaps
// 3 and 4, so neither counts as a drop.
bool qocGuiwInstSettings::isDropValid() {
  return rowDragActive && dragSource != dragTarget && dragSource >= 0 && dragTarget >= 0 &&
         (dragTarget < dragSource || dragTarget > dragSource + 1);
}

bool qocGuiwInstSettings::endRowDrag() {
  if (!rowDragActive) return false;
  // Evaluated while rowDragActive is still set, because isDropValid() is false without it.
  bool moved = isDropValid() && moveSetting(dragTarget, dragSource);
  rowDragActive = false;
  invalidate();
  if (hwnd) requestRedraw();
  return moved;
}

// Turns a gap into the index after the setting has been taken out. Moving row 1 to gap 4 gives
// index 3, as the rows behind it have moved up by one; moving row 4 to gap 1 gives index 1.
int qocGuiwInstSettings::dropIndex(int target, int source) {
  return target < source ? target : target - 1;
}

bool qocGuiwInstSettings::moveSetting(int target, int source) {
  qocScore* score = qocScore::instance();
  qocPartSoundList* list = score ? score->activeSoundSettingList() : nullptr;
  qocPartSound* setting = list ? list->get(source) : nullptr;
  if (!setting) return false;
  int index = dropIndex(target, source);
  // Parts keep pointers to the setting: it must end up in the list, at
  // its new place or back at its old one, and is never deleted here (the
  // score's insertion deletes what it cannot take).
  if (index < 0 || index >= list->count()) return false;
  if (index == source) return false;
  if (list->takeAt(source) != setting) return false;
  bool moved = list->insertAt(index, setting) == setting;
  if (!moved && list->insertAt(source, setting) != setting) {
    // Only a list that cannot grow back by the one place it gave up gets
    // here: the end is the last place left for it.
    if (list->append(setting) != setting) traceLog("E:%s:%d\n", kInstSettingsTag, 5);
  }
  if (moved) {
    refreshAndSelect(setting);
  } else {
    traceLog("E:%s:%d\n", kInstSettingsTag, 6);
    // The list may now hold the setting at its old place or at the end, so the numbers and rows
    // are made again from the list as it stands before the setting is selected.
    score->renumberSoundSettings();
    buildRows();
    selectSetting(setting);
  }
  redrawIfVisible();
  return moved;
}

// ---- drawing

bool qocGuiwInstSettings::invalidate() {
  // During a cell drag a full repaint is held back; single cells can still be refreshed through
  // redrawCell(). The release clears cellDrag first and then invalidates, which brings the whole
  // table up to date.
  if (cellDrag) return true;
  rowsDirty = true;
  return true;
}

bool qocGuiwInstSettings::redrawIfVisible() {
  if (!hwnd || !IsWindowVisible(hwnd)) return false;
  invalidate();
  return redraw();
}

bool qocGuiwInstSettings::attachSkin(qoColorSet* list, qoColorSet* style) {
  listColours = list;
  panelStyle = style;
  if (listColours) listColours->applyMarkImage(&dropList);
  return true;
}

static COLORREF instSettingsColour(qoColorSet* set, int index, COLORREF fallback) {
  return set ? set->colour(index) : fallback;
}

bool qocGuiwInstSettings::drawRow(int row, bool paintBackground) {
  qocInstSettingRow* record = rowRecord(row);
  if (!record || surfaceWidth < 1 || surfaceHeight < 1) return false;
  int y = 0;
  int h = 0;
  if (rowPlace(y, h, row) != 0) return false;
  // drawContent() calls this with surfaceLock already held, so the lock must be one that the same
  // thread can take again.
  qoLockHold hold(surfaceLock);
  if (paintBackground) {
    COLORREF fill = row == currentRow
                        ? instSettingsColour(listColours, qoColorSet::kSoundChosenFill, RGB(200, 220, 255))
                        : instSettingsColour(listColours, qoColorSet::kSoundBackground, RGB(255, 255, 255));
    rowsSurface.fillBox(0, y, surfaceWidth, h, fill, 0);
  }
  for (int i = 0; i < cellControls.count(); ++i) {
    qoCtrl* control = cellControls.get(i);
    int type = columnTypeAt(i);
    if (!control) continue;
    int cellY = 0;
    int cellH = 0;
    cellVertical(cellY, cellH, y, h, type);
    // The shared control is moved into surface coordinates and bound to this row. Afterwards it
    // still holds the last row drawn, so code that uses it for another row must place and bind it
    // again.
    control->setBounds(control->rect.x, cellY, control->rect.width, cellH);
    bindCell(control, row, type, record);
    control->draw(&rowsSurface, 0, 0);
  }
  return true;
}

bool qocGuiwInstSettings::redrawCell(int row, int type) {
  qocInstSettingRow* record = rowRecord(row);
  if (!record || !isValidType(type) || !cellTable[type] || surfaceWidth < 1 || surfaceHeight < 1)
    return false;
  int y = 0;
  int h = 0;
  if (rowPlace(y, h, row) != 0) return false;
  qoCtrl* control = cellTable[type];
  {
    qoLockHold hold(surfaceLock);
    // The cell's column across the whole row, so a shorter cell leaves no
    // trace of what it showed before.
    COLORREF fill = row == currentRow
                        ? instSettingsColour(listColours, qoColorSet::kSoundChosenFill, RGB(200, 220, 255))
                        : instSettingsColour(listColours, qoColorSet::kSoundBackground, RGB(255, 255, 255));
    rowsSurface.fillBox(control->rect.x, y, control->rect.width, h, fill, 0);
    int cellY = 0;
    int cellH = 0;
    cellVertical(cellY, cellH, y, h, type);
    control->setBounds(control->rect.x, cellY, control->rect.width, cellH);
    bindCell(control, row, type, record);
    control->draw(&rowsSurface, 0, 0);
  }
  // surfaceLock has been released by now, so a repaint can take it. Without a window the updated
  // surface alone counts as success.
  return !hwnd || requestRedraw();
}

bool qocGuiwInstSettings::redrawRowHandle(int row) { return redrawCell(row, 1); }

bool qocGuiwInstSettings::redrawColumn(int type) {
  int first = 0;
  int last = -1;
  if (!visibleRows(first, last)) return true;
  for (int row = first; row <= last && row < rows.count(); ++row) redrawCell(row, type);
  return true;
}

bool qocGuiwInstSettings::drawDropMarker(qoDraw& draw) {
  // The marker is two pixels high and straddles the gap: with header and rows of 20 and no
  // scrolling, gap 2 is at y 60 and the line covers 59 and 60.
  int top = headerHeight + dragTarget * rowHeight - scrollBar.position - 1;
  return draw.fillBox(0, top, clientRect.width, 2, RGB(255, 0, 0), 0);
}

bool qocGuiwInstSettings::onLayout() {
  if (clientRect.width < 1 || clientRect.height < 1) return true;
  updateScrollPage();
  int x = 0;
  for (int i = 0; i < headerLabels.count(); ++i) {
    qoCtrlType1* label = headerLabels.get(i);
    label->setBounds(x, 0, label->rect.width, headerHeight);
    x += label->rect.width;
  }
  return invalidate();
}

bool qocGuiwInstSettings::drawContent(qoDraw& draw) {
  int width = clientRect.width;
  int height = clientRect.height;
  if (width < 1 || height < 1) return true;
  int top = 0;
  int rowsHeight = 0;
  rowsArea(top, rowsHeight);
  if (rowsHeight < 1) rowsHeight = 1;
  // A changed size or a missing bitmap makes a new surface, which holds no rows yet and therefore
  // sets rowsDirty. The font face is set again with it.
  if (surfaceWidth != width || surfaceHeight != rowsHeight || !rowsSurface.bitmapHandle()) {
    qoLockHold hold(surfaceLock);
    rowsSurface.create(width, rowsHeight);
    rowsSurface.setFontFace(kInstSettingsFace, kInstSettingsPoints, 0, 0, 1);
    surfaceWidth = width;
    surfaceHeight = rowsHeight;
    rowsDirty = true;
  }
  if (rowsDirty) {
    qoLockHold hold(surfaceLock);
    rowsSurface.fillBox(0, 0, surfaceWidth, surfaceHeight,
                        instSettingsColour(listColours, qoColorSet::kSoundBackground, RGB(255, 255, 255)), 0);
    int first = 0;
    int last = -1;
    // The whole surface has just been filled with the normal background, so only the current row
    // needs its own fill.
    if (visibleRows(first, last))
      for (int row = first; row <= last && row < rows.count(); ++row) drawRow(row, row == currentRow);
    rowsDirty = false;
  }
  {
    qoLockHold hold(surfaceLock);
    RECT source = {0, 0, surfaceWidth, surfaceHeight};
    // Copied first because the surface reaches down under the group bar, which is then drawn over
    // it. The drop marker and scroll bar also go straight to the target, so they can move without
    // the rows being painted again.
    draw.blitCopy(0, top, &rowsSurface, source);
  }
  draw.fillBox(0, 0, width, headerHeight,
               instSettingsColour(panelStyle, qoColorSet::kSoundPanelShade, GetSysColor(COLOR_BTNFACE)), 0);
  for (int i = 0; i < headerLabels.count(); ++i) headerLabels.get(i)->draw(&draw, 0, 0);
  columns.layout(&draw, 0, height - groupBarHeight, width, groupBarHeight);
  columns.drawHeaderBar(&draw);
  if (rowDragActive && isDropValid()) drawDropMarker(draw);
  int barHeight = height - headerHeight - groupBarHeight;
  if (barHeight > 0)
    scrollBar.drawVertical(draw, width - scrollBarWidth, headerHeight, scrollBarWidth, barHeight,
                           instSettingsColour(listColours, qoColorSet::kSoundTrack, RGB(220, 220, 220)),
                           instSettingsColour(listColours, qoColorSet::kSoundThumb, RGB(160, 160, 160)));
  return true;
}

// ---- pointer

// The pointer's y on the screen: the panel moves while its top edge is
// dragged, so the drag is measured where it does not move.
static int instSettingsScreenY(qoWin* window, int y) {
  if (!window->hwnd) return y;
  POINT point = {0, y};
  ClientToScreen(window->hwnd, &point);
  return point.y;
}

int qocGuiwInstSettings::controlsPointerDown(qoCtrlEvent* event) {
  if (!event) return 0;
  int x = event->x;
  int y = event->y;
  // Tested before everything else because the band overlaps the top of the header. The height and
  // the pointer's screen position at the press are kept, and each later move is measured from
  // them.
  if (y >= 0 && y < kInstSettingsResizeBand) {
    resizeHeight = panelHeight();
    resizeStartY = instSettingsScreenY(this, y);
    resizing = true;
    captureMouse();
    return 1;
  }
  int barHeight = clientRect.height - headerHeight - groupBarHeight;
  if (scrollBar.isScrollable() && x >= clientRect.width - scrollBarWidth && y >= headerHeight &&
      y < headerHeight + barHeight) {
    int offset = scrollBar.thumbOffset(barHeight);
    int length = scrollBar.thumbLength(barHeight);
    int along = y - headerHeight;
    if (along >= offset && along < offset + length) {
      scrollBar.beginDrag(along);
      scrollBarDragging = true;
      captureMouse();
    } else {
      // A press on the track beside the thumb moves by one page toward the pointer; a press on the
      // thumb starts a drag.
      scrollBar.position += along < offset ? -scrollBar.page : scrollBar.page;
      scrollBar.clampPosition();
    }
    invalidate();
    return 1;
  }
  // The column model gets the press before the areas that clear the selection, since its bar lies
  // in the strip at the bottom that would otherwise count as empty.
  if (clickHeader(qoPoint(x, y))) return 1;
  if (y < headerHeight) return clickEmpty(event) ? 1 : 0;
  int row = rowAtY(y - headerHeight + scrollBar.position);
  if (row < 0 || y >= clientRect.height - groupBarHeight) return clickEmpty(event) ? 1 : 0;
  bool changed = clickRow(event, row);
  if (event->button == 2) {
    if (hwnd) PostMessageA(hwnd, WM_COMMAND, kInstSettingsRowMenu, (LPARAM)row);
    return 1;
  }
  // The cells as they stand on this row, in column order: the first whose
  // area holds the point takes the press.
  for (int i = 0; i < cellControls.count(); ++i) {
    int type = columnTypeAt(i);
    qoRect cell;
    if (!cellRect(cell, row, type) || !cell.contains(x, y)) continue;
    qoCtrl* control = cellControls.get(i);
    // cellRect() gives window coordinates, whereas drawing left the control in surface coordinates
    // and bound to whichever row came last. Both are put right before the click is passed on.
    control->setBounds(cell.x, cell.y, cell.width, cell.height);
    bindCell(control, row, type, rowRecord(row));
    // A greyed cell is never hit; the row handle still drags its row.
    if (!control->disabled || type == 1) onCellClick(event, x, y, control, row, type, changed);
    break;
  }
  return 1;
}

bool qocGuiwInstSettings::controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) {
  (void)window;
  return runCommand(LOWORD(wParam), HIWORD(wParam), (int)lParam);
}

int qocGuiwInstSettings::controlsEditedText(qoWin* window, int id, qoStr text) {
  (void)window;
  return commitValueText(id, text) ? 1 : 0;
}

int qocGuiwInstSettings::controlsPointerMove(qoCtrlEvent* event) {
  if (!event) return 0;
  if (resizing) {
    // Moving up makes the panel taller: a height of 100 with the press at screen y 500 and the
    // pointer now at 460 gives 140. The panes are laid out again only when this changes the number
    // of rows.
    int pixels = resizeHeight + resizeStartY - instSettingsScreenY(this, event->y);
    if (setHeight(pixels) && hwnd && GetParent(hwnd))
      PostMessageA(GetParent(hwnd), WM_COMMAND, kInstSettingsLayoutPanes, 0);
    return 1;
  }
  if (rowDragActive) {
    trackRowDrag(event->y);
    invalidate();
    return 1;
  }
  if (scrollBarDragging) {
    scrollBar.dragTo(clientRect.height - headerHeight - groupBarHeight, event->y - headerHeight);
    invalidate();
    return 1;
  }
  if (cellDrag) {
    cellDrag->move();
    return 1;
  }
  if (guiWinChild::controlsPointerMove(event) != 0) return 1;
  bool band = event->y >= 0 && event->y < kInstSettingsResizeBand;
  resizeHover = band;
  rowCursor = band ? 1 : 0;
  useCursor(rowCursor);
  return 0;
}

int qocGuiwInstSettings::controlsPointerUp(qoCtrlEvent* event) {
  if (resizing) {
    if (keepBelowTop() && hwnd && GetParent(hwnd))
      PostMessageA(GetParent(hwnd), WM_COMMAND, kInstSettingsLayoutPanes, 0);
    resizing = false;
    releaseMouse();
    return 1;
  }
  if (rowDragActive) {
    endRowDrag();
    releaseMouse();
    return 1;
  }
  if (scrollBarDragging) {
    scrollBar.endDrag();
    scrollBarDragging = false;
    releaseMouse();
    return 1;
  }
  if (cellDrag) {
    // The field is cleared before end() runs, so anything end() calls back in this panel finds no
    // drag in progress and invalidate() takes effect again.
    qoDragOp* drag = cellDrag;
    cellDrag = nullptr;
    drag->end();
    delete drag;
    invalidate();
    return 1;
  }
  return guiWinChild::controlsPointerUp(event);
}

// ---- the column model's settings

bool qocGuiwInstSettings::storeColumns() {
  qoaSettings* settings = qoaSettings::instance();
  // Stored under the mode the columns were built for, which can differ from the mode now in the
  // settings until buildColumns() runs again.
  return settings && columns.giveStates(*settings, soundMode);
}

bool qocGuiwInstSettings::clickHeader(const qoPoint& point) {
  if (!columns.clickHeader(point)) return false;
  // The click has changed the column model only. It must be stored before buildColumns(), which
  // starts from the defaults and reads the states back from the settings; in the other order the
  // click would be lost.
  storeColumns();
  buildColumns();
  invalidate();
  if (hwnd) requestRedraw();
  return true;
}
