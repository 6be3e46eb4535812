#include "suGuiwRoomPointList.h"


#include "qoTrace.h"
#include "qoValueText.h"
#include "suCheckListColumns.h"
#include "qoWin.h"
#include "suOutputPoint.h"
#include "suRoomItemList.h"

namespace {
const char* const kRoomPointListTag = "suGuiwRoomPointList";
}  // namespace

suGuiwRoomPointList::suGuiwRoomPointList()
    : points(nullptr), m_rowBeforePress(-1), m_editing(nullptr), m_editWindow(nullptr) {}

suGuiwRoomPointList::~suGuiwRoomPointList() {}

bool suGuiwRoomPointList::setupColumns() {
  return buildCheckListColumns(*this, "出力ﾎﾟｲﾝﾄ", 60, kRoomPointListTag);
}

bool suGuiwRoomPointList::setList(suRoomItemList* list) {
  // An edit open on another list has nothing left to commit into.
  if (list != points) m_editing = nullptr;
  points = list;
  if (selection() >= rowCount()) clearSelection();
  return updateScroll();
}

int suGuiwRoomPointList::rowCount() { return points ? points->count() : 0; }

bool suGuiwRoomPointList::cellText(qoStr& out, int row, qoListColumn* column) {
  out = "";
  suOutputPoint* point = points ? points->at(row) : nullptr;
  if (!point || !column) return true;
  if (column->id == kNameColumn) out = textOrDash(point->name);
  if (column->id == kEnabledColumn) out = point->enabled ? "1" : "0";
  return true;
}

int suGuiwRoomPointList::onMouseDown(qoCtrlEvent* event) {
  m_rowBeforePress = selection();
  return qoCtrlListView::onMouseDown(event);
}

bool suGuiwRoomPointList::onCellPressed(qoCtrlEvent* event, int row, qoListColumn* column) {
  if (!column || !points || !points->at(row)) return false;
  if (column->id == kHandleColumn) {
    if (event) beginRowDrag(event);
    return true;
  }
  // The first press on a row only selects it.
  if (row != m_rowBeforePress) return true;
  cellClick(event, row, column->id);
  return true;
}

bool suGuiwRoomPointList::cellClick(qoCtrlEvent* event, int row, int column) {
  suOutputPoint* point = points ? points->at(row) : nullptr;
  if (!point) return false;
  if (column == kNameColumn) {
    if (!editCellText(event, row, kNameColumn, point->name)) return false;
    m_editing = point;
    m_editWindow = event->window;
    return true;
  }
  if (column == kEnabledColumn) {
    point->enabled = !point->enabled;
    if (event) event->notify((WPARAM)elementId, (LPARAM)kChanged);
    return true;
  }
  return false;
}

bool suGuiwRoomPointList::commitEdit(int row, int column, qoStr text) {
  suOutputPoint* point = points ? points->at(row) : nullptr;
  if (!point || column != kNameColumn) return false;
  point->name = text;
  if (point == m_editing) m_editing = nullptr;
  return true;
}

int suGuiwRoomPointList::onCellChanged(int row, int columnId, qoStr text) {
  return commitEdit(row, columnId, text) ? 1 : 0;
}

int suGuiwRoomPointList::onCommandText(int, int id, qoStr text) {
  if (id != elementId || !m_editing || !points) return 0;
  qoWin* window = m_editWindow;
  if (!commitEdit(points->indexOf(m_editing), kNameColumn, text)) {
    // The point left the list while its name was being edited.
    m_editing = nullptr;
    return 0;
  }
  if (window) window->postCommand((WPARAM)elementId, (LPARAM)kChanged);
  return 1;
}

bool suGuiwRoomPointList::moveRow(int to, int from) {
  if (!points) return false;
  int at = 0;
  {
    // One step for a walk between blocks: never a list without the point.
    qoLockHold hold(points->lock());
    suOutputPoint* moved = points->take(from);
    if (!moved) return false;
    at = dropIndex(to, from);
    if (at < 0) at = 0;
    if (at > points->count()) at = points->count();
    // insertAt deletes a point it cannot place; an index up to the count
    // always has room once the point was taken out.
    if (!points->insertAt(at, moved)) {
      traceLog("E:%s:%d\n", kRoomPointListTag, __LINE__);
      return false;
    }
  }
  return select(at);
}
