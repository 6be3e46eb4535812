/*
 * Shows a borrowed list of effect sets as rows and edits it in place. Cell text is read from the
 * list on request, so the table keeps no copy of names or flags. A press toggles a flag or starts
 * a drag, and the drop comes back through moveRow. When the list changes elsewhere, setList must
 * run again so that selection and scrolling fit the new count.
 */
#include "suGuiwFxSetTable.h"


#include "qoTrace.h"
#include "qoValueText.h"
#include "suCheckListColumns.h"
#include "suFxEntryList.h"
#include "suFxSetItem.h"

namespace {
const char* const kFxSetTableTag = "suGuiwFxSetTable";
}  // namespace

suGuiwFxSetTable::suGuiwFxSetTable() : sets(nullptr) {}

suGuiwFxSetTable::~suGuiwFxSetTable() {}

bool suGuiwFxSetTable::createColumns() {
  return buildCheckListColumns(*this, "FXﾘｽﾄ", 70, kFxSetTableTag);
}

bool suGuiwFxSetTable::setOwner(qoColorSet* colours) {
  qoCtrlListView::setOwner(colours);
  // Cells made before the look came would draw nothing.
  for (int i = 0; i < columns.count(); ++i)
    if (qoCtrl* element = columns.get(i)->element) element->setOwner(colours);
  return true;
}

bool suGuiwFxSetTable::setList(suFxEntryList* list) {
  sets = list;
  // When five rows shrink to three, a selection at row 4 is cleared, but one at row 2 stays,
  // whichever set now lies there.
  if (selection() >= rowCount()) clearSelection();
  updateScroll();
  return true;
}

int suGuiwFxSetTable::rowCount() { return sets ? sets->count() : 0; }

bool suGuiwFxSetTable::cellText(qoStr& out, int row, qoListColumn* column) {
  out = "";
  suFxSetItem* item = sets ? sets->at(row) : nullptr;
  if (!item || !column) return true;
  if (column->id == kNameColumn) out = textOrDash(item->name());
  if (column->id == kEnabledColumn) out = strFormat("%d", item->flag ? 1 : 0);
  return true;
}

bool suGuiwFxSetTable::onCellPressed(qoCtrlEvent* event, int row, qoListColumn* column) {
  suFxSetItem* item = sets ? sets->at(row) : nullptr;
  if (!item || !column) return false;
  if (column->id == kHandleColumn) {
    if (event) beginRowDrag(event);
    return true;
  }
  if (column->id == kEnabledColumn) {
    // The flag changes even without an event; only the notice to the window depends on it.
    item->flag = item->flag ? 0 : 1;
    if (event) event->notify((WPARAM)elementId, (LPARAM)kChanged);
    return true;
  }
  return false;
}

bool suGuiwFxSetTable::moveRow(int to, int from) {
  if (!sets) return false;
  suFxSetItem* moved = sets->take(from);
  if (!moved) return false;
  int at = dropIndex(to, from);
  // The count is already one lower here: of four sets three remain, so 3 is the largest index and
  // puts the set at the end.
  if (at < 0) at = 0;
  if (at > sets->count()) at = sets->count();
  // An index up to the count always has room once the set was taken out.
  if (!sets->insertAt(at, moved)) {
    traceLog("E:%s:%d\n", kFxSetTableTag, __LINE__);
    return false;
  }
  // The names follow the order.
  sets->renumber();
  return select(at);
}

suFxSetItem* suGuiwFxSetTable::currentItem() {
  return sets ? sets->at(selection()) : nullptr;
}

bool suGuiwFxSetTable::selectItem(const suFxSetItem* item) {
  const int row = sets && item ? sets->indexOf(item) : -1;
  updateScroll();
  if (row < 0) {
    clearSelection();
    return false;
  }
  return selectShown(row);
}
