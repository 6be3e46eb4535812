/*
 * Shows a cell list in a window and turns mouse and command messages into calls on its cells.
 * Cells that want typing or a pick come back through editCell or dropCellChoices, and the outcome
 * arrives in a later message that ends in commitEdit or pick. Cell pointers kept between messages
 * are stored with the list's generation and pass stillShown before use. Cell positions are
 * relative to the list, so listTop is added for drawing and subtracted for the pointer.
 */
#include "qoWinCellList.h"

#include "qoCell.h"
#include "qoCellKinds.h"
#include "qoCellList.h"
#include "qoDraw.h"
#include "qoDrawView.h"

static const char* const kWinCellListFace = "ＭＳ Ｐゴシック";
static const int kWinCellListPoints = 9;

qoWinCellList::qoWinCellList()
    : selectedTab(0),
      cellList(nullptr),
      m_editing(nullptr),
      m_editingGeneration(0),
      m_held(nullptr),
      m_heldGeneration(0) {
  className = "qoWinCellList";
}

qoWinCellList::~qoWinCellList() {
  // Another window may have taken the list over through setCellList, so only a host link that
  // still points here is cleared.
  if (cellList && cellList->host == this) cellList->host = nullptr;
}

bool qoWinCellList::clearTabs() {
  tabCodes.clear();
  return true;
}

bool qoWinCellList::addTab(int code) {
  tabCodes.append(code);
  return true;
}

int qoWinCellList::tabCount() const {
  return tabCodes.count();
}

int qoWinCellList::selectedTabCode() const {
  if (selectedTab < 0 || selectedTab >= tabCodes.count()) return -1;
  return tabCodes.get(selectedTab);
}

int qoWinCellList::selectTabCode(int code) {
  selectedTab = 0;
  for (int i = 0; i < tabCodes.count(); ++i) {
    if (tabCodes.get(i) == code) {
      selectedTab = i;
      break;
    }
  }
  return selectedTabCode();
}

bool qoWinCellList::clampSelectedTab() {
  // The order matters: with no tabs the first line gives -1 and the second lifts it to 0. With 3
  // tabs, index 5 becomes 2.
  if (selectedTab >= tabCodes.count()) selectedTab = tabCodes.count() - 1;
  if (selectedTab < 0) selectedTab = 0;
  return true;
}

bool qoWinCellList::postCommandToParent() {
  HWND target = parent ? parent : (hwnd ? GetParent(hwnd) : nullptr);
  if (!target) return false;
  PostMessageA(target, WM_COMMAND, MAKEWPARAM((WORD)commandId, 0), (LPARAM)hwnd);
  return true;
}

bool qoWinCellList::setCellList(qoCellList* list) {
  if (cellList && cellList->host == this) cellList->host = nullptr;
  cellList = list;
  if (list) list->host = this;
  // Both pointers refer to cells of the former list. An edit field still open closes later without
  // handing its text to a cell.
  m_editing = nullptr;
  m_held = nullptr;
  return true;
}

int qoWinCellList::listTop() const {
  return 0;
}

qoCell* qoWinCellList::cellAtPoint(int x, int y) const {
  if (!cellList) return nullptr;
  return cellList->cellAt(x, y - listTop());
}

bool qoWinCellList::stillShown(qoCell* cell, unsigned generation) const {
  return cell && cellList && cellList->generation == generation && cellList->holds(cell);
}

bool qoWinCellList::editCell(qoCell& cell, qoStr text) {
  if (!hwnd) return false;
  // One field serves all cells, so an earlier edit is committed before the field moves. This also
  // leaves m_editing null when openOver fails.
  endCellEdit();
  editField.setSingleLine();
  editField.keyFlags |= qoWinEdit::kEscapeAsCommand;
  if (!editField.openOver(*this, cell.id, cell.x, listTop() + cell.y, cell.width, cell.height, text,
                          kWinCellListFace, kWinCellListPoints))
    return false;
  m_editing = &cell;
  m_editingGeneration = cellList ? cellList->generation : 0;
  return true;
}

bool qoWinCellList::endCellEdit() {
  // Forgotten before the field closes: its focus loss comes back here.
  qoCell* cell = m_editing;
  m_editing = nullptr;
  qoStr text;
  int id = 0;
  if (!editField.closeOver(*this, &text, &id)) return false;
  if (stillShown(cell, m_editingGeneration)) cell->commitEdit(text);
  redrawIfVisible();
  return true;
}

bool qoWinCellList::cancelCellEdit() {
  // Cleared first so that a focus loss raised by the closing finds no cell in onCommand; otherwise
  // the text being dropped would be committed.
  m_editing = nullptr;
  qoStr text;
  int id = 0;
  if (!editField.closeOver(*this, &text, &id)) return false;
  redrawIfVisible();
  return true;
}

bool qoWinCellList::dropCellChoices(qoCellChoice& choice) {
  if (!hwnd || choice.entryCount() == 0) return false;
  if (dropList.hwnd) dropList.destroyWindow();
  dropList.choices.clear();
  for (int i = 0; i < choice.entryCount(); ++i)
    dropList.choices.add(choice.labels.get(i), choice.values.get(i), i == choice.selected ? 1 : 0);
  // The choice's id goes along rather than its pointer; onCommand looks the cell up again by that
  // id when a row is picked.
  return dropList.open(this, this, choice.id, choice.x, listTop() + choice.y, choice.width,
                       choice.height, choice.selected);
}

bool qoWinCellList::onDraw(qoDrawView& view) {
  qoWin::onDraw(view);
  qoDraw* target = view.target();
  if (!target || !cellList) return true;
  target->setFontFace(kWinCellListFace, kWinCellListPoints, 0, 0, 1);
  cellList->drawCells(*target, view.origin().x, view.origin().y + listTop());
  target->releaseFont();
  return true;
}

bool qoWinCellList::onButtonDown(int x, int y, int button, int) {
  if (button != 1) return true;
  // The window holds the mouse while a field is open: a press on the
  // field belongs to it, any other commits it first.
  if (editField.hwnd) {
    RECT field;
    GetWindowRect(editField.hwnd, &field);
    POINT at = {x, y};
    ClientToScreen(hwnd, &at);
    if (PtInRect(&field, at)) return true;
    endCellEdit();
  }
  if (m_held) releaseHeldCell(x, y);
  qoCell* cell = cellAtPoint(x, y);
  if (!cell) return true;
  // Read before mouseDown, which may change the list: if the number differs afterwards, the cell
  // is not kept as held.
  unsigned generation = cellList->generation;
  int top = listTop();
  // The cell gets coordinates from its own corner: a press at x 15 on a cell at x 10 arrives as 5.
  if (cell->mouseDown(x - cell->x, y - top - cell->y) && stillShown(cell, generation)) {
    m_held = cell;
    m_heldGeneration = generation;
    captureMouse();
  }
  return redrawIfVisible() || true;
}

bool qoWinCellList::onMouseMove(int x, int y, int) {
  if (!m_held) return true;
  if (!stillShown(m_held, m_heldGeneration)) {
    m_held = nullptr;
    releaseMouse();
    return true;
  }
  if (m_held->mouseDrag(x - m_held->x, y - listTop() - m_held->y)) redrawIfVisible();
  return true;
}

bool qoWinCellList::releaseHeldCell(int x, int y) {
  // The member is cleared before mouseUp runs, so messages handled during that call find no held
  // cell.
  qoCell* cell = m_held;
  m_held = nullptr;
  // Let go before the cell acts: a button's click may open a dialog.
  if (hwnd && GetCapture() == hwnd) releaseMouse();
  if (stillShown(cell, m_heldGeneration)) cell->mouseUp(x - cell->x, y - listTop() - cell->y);
  return true;
}

bool qoWinCellList::onButtonUp(int x, int y, int button, int) {
  if (button != 1 || !m_held) return true;
  releaseHeldCell(x, y);
  return redrawIfVisible() || true;
}

bool qoWinCellList::onCommand(WPARAM wParam, LPARAM lParam) {
  int code = HIWORD(wParam);
  if (editField.hwnd && (HWND)lParam == editField.hwnd && code == EN_KILLFOCUS) {
    // A null m_editing means endCellEdit or cancelCellEdit may already be closing the field, so no
    // second close starts here.
    if (m_editing) endCellEdit();
    return true;
  }
  // The id is compared as signed 16 bits, because LOWORD gives 65531 for an id of -5.
  if (editField.hwnd && code == 1 && lParam == VK_ESCAPE &&
      (int16_t)LOWORD(wParam) == editField.commandId) {
    cancelCellEdit();
    return true;
  }
  if (code == qoDropListChosen) {
    qoCell* cell = cellList ? cellList->cellById((int16_t)LOWORD(wParam)) : nullptr;
    // The list may have changed since the drop, so the id can name another kind of cell; the cast
    // is made only for kind 6.
    if (cell && cell->kind == 6) static_cast<qoCellChoice*>(cell)->pick((int)lParam);
    return redrawIfVisible() || true;
  }
  return qoWin::onCommand(wParam, lParam);
}

bool qoWinCellList::onEnterKey() {
  endCellEdit();
  return true;
}

bool qoWinCellList::onDestroy() {
  // Runs before the base handler, which forgets hwnd and frees the bitmap.
  if (editField.hwnd) endCellEdit();
  if (dropList.hwnd) dropList.destroyWindow();
  m_held = nullptr;
  return qoWin::onDestroy();
}
