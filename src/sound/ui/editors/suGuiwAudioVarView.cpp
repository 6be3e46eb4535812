/*
 * Shows a suContentList as a three-column grid and edits its contents in place. setSource ties the
 * grid to a list and must come before rows can appear; without a list the row count is 0 and the
 * row methods answer null or false. A press runs from onMouseDown through onCellPressed to
 * onSelectedRowPress, which opens an edit box or the group list. Their results come back later
 * through commitCellEdit and applyGroupChoice, which write straight into the item.
 */
#include "suGuiwAudioVarView.h"

#include <new>

#include "qoColorSet.h"
#include "qoCtrl.h"
#include "qoCtrlType1.h"
#include "qoCtrlType20.h"
#include "qoCtrlType7.h"
#include "qoRect.h"
#include "qoTrace.h"
#include "qoValueText.h"
#include "qoWin.h"
#include "suContentList.h"
#include "suInstContent.h"
#include "suSoundUiUtil.h"

suGuiwAudioVarView::suGuiwAudioVarView()
    : variations(nullptr), m_editing(nullptr), m_rowBeforePress(-1) {
  fillTwoDigitCombo(groupList.choices);
}

suGuiwAudioVarView::~suGuiwAudioVarView() {}

// Passing the list already shown keeps an open edit alive, because m_editing is dropped only when
// the pointer differs.
bool suGuiwAudioVarView::setSource(qoColorSet* colours, suContentList* list) {
  setOwner(colours);
  if (colours) colours->applyMarkImage(&groupList);
  // An edit open on another list has nothing left to commit into.
  if (list != variations) m_editing = nullptr;
  variations = list;
  // Made once: a press under way must keep its column.
  if (columns.count() == 0 && !createColumns()) return false;
  return reload();
}

bool suGuiwAudioVarView::createColumns() {
  struct Spec {
    int id;
    const char* title;
    int width;
    int alignment;
  };
  static const Spec kSpecs[] = {{kColumnHandle, "", 20, 4},
                                {kColumnName, "ﾊﾞﾘｴｰｼｮﾝﾘｽﾄ", 80, 1},
                                {kColumnGroup, "ｸﾞﾙｰﾌﾟ", 50, 1}};
  for (const Spec& spec : kSpecs) {
    qoCtrl* element = nullptr;
    if (spec.id == kColumnName) {
      element = new (std::nothrow) qoCtrlType20();
    } else if (spec.id == kColumnGroup) {
      element = new (std::nothrow) qoCtrlType7();
    } else {
      element = new (std::nothrow) qoCtrlType1();
    }
    if (!element) {
      traceLog("E:%s:%d\n", "suGuiwAudioVarView", 1);
      return false;
    }
    if (!addColumn(spec.id, spec.title, spec.width, element)) {
      traceLog("E:%s:%d\n", "suGuiwAudioVarView", 2);
      return false;
    }
    setColumnAlignment(spec.id, spec.alignment);
  }
  return layoutColumns();
}

bool suGuiwAudioVarView::reload() {
  // With 3 rows left, a selection of 3 is cleared and 2 stays. A selection of -1 passes through
  // untouched, even for an empty list.
  if (selection() >= rowCount()) clearSelection();
  return updateScroll();
}

int suGuiwAudioVarView::rowCount() { return variations ? variations->count() : 0; }

suInstContent* suGuiwAudioVarView::rowItem(int row) {
  return variations ? variations->at(row) : nullptr;
}

suInstContent* suGuiwAudioVarView::currentItem() {
  const int row = selection();
  return row < 0 ? nullptr : rowItem(row);
}

bool suGuiwAudioVarView::selectItem(const suInstContent* item) {
  const int row = variations && item ? variations->indexOf(item) : -1;
  if (row < 0) {
    clearSelection();
    return false;
  }
  return selectShown(row);
}

bool suGuiwAudioVarView::cellText(qoStr& out, int row, qoListColumn* column) {
  // Emptied first, so a missing row, a missing column or the handle column gives a blank cell and
  // not the caller's old text.
  out = "";
  suInstContent* item = rowItem(row);
  if (!item || !column) return true;
  if (column->id == kColumnName) out = textOrDash(item->name);
  // Looked up by value, not by position in the choices: an optionValue of 3 shows as "03".
  if (column->id == kColumnGroup) out = groupList.choices.labelForValue(item->optionValue);
  return true;
}

int suGuiwAudioVarView::onMouseDown(qoCtrlEvent* event) {
  // Must be read before the base handler, which can move the selection to the pressed row. With
  // row 1 current, a press on row 2 leaves 1 here, so onCellPressed sees 2 != 1 and opens no
  // editor.
  m_rowBeforePress = selection();
  return qoCtrlListView::onMouseDown(event);
}

bool suGuiwAudioVarView::onCellPressed(qoCtrlEvent* event, int row, qoListColumn* column) {
  if (!column || !rowItem(row)) return false;
  // Tested before the current-row check, so a row can be dragged without being selected first.
  if (column->id == kColumnHandle) {
    if (event) beginRowDrag(event);
    return true;
  }
  if (row != m_rowBeforePress) return false;
  return onSelectedRowPress(event, row, column->id);
}

bool suGuiwAudioVarView::onSelectedRowPress(qoCtrlEvent* event, int row, int column) {
  suInstContent* item = rowItem(row);
  if (!item) return false;
  qoWin* window = event ? event->window : nullptr;
  if (column == kColumnName) {
    openCellEditor(window, row, column);
  } else if (column == kColumnGroup && window) {
    int x = 0, y = 0, w = 0, h = 0;
    if (cellRect(x, y, w, h, row, columnById(kColumnGroup))) {
      // A list still open from an earlier press would hold the capture.
      groupList.destroyWindow();
      groupList.openSelectingValue(window, window, kCommandGroup, qoRect(x, y, w, h),
                                   qoStr(item->optionValue));
    }
  }
  return true;
}

bool suGuiwAudioVarView::openCellEditor(qoWin* window, int row, int column) {
  suInstContent* item = rowItem(row);
  if (!window || !item) return false;
  int x = 0, y = 0, w = 0, h = 0;
  if (!cellRect(x, y, w, h, row, columnById(column))) return false;
  // Keeps the item and not its row number, so editingRow still finds it after a move: an item
  // dragged from row 0 to row 2 then answers 2.
  m_editing = item;
  return window->beginTextEdit(kCommandRename, x, y, w, h, item->name, "ＭＳ Ｐゴシック", 10);
}

int suGuiwAudioVarView::editingRow() {
  return variations && m_editing ? variations->indexOf(m_editing) : -1;
}

bool suGuiwAudioVarView::commitCellEdit(int row, int column, qoStr text) {
  suInstContent* item = rowItem(row);
  if (!item || column != kColumnName) return false;
  item->name = text.length() == 0 ? qoStr("normal") : text;
  // From here editingRow answers -1, so a caller that needs the row must ask for it before
  // committing.
  if (item == m_editing) m_editing = nullptr;
  return true;
}

int suGuiwAudioVarView::onCellChanged(int row, int columnId, qoStr text) {
  return commitCellEdit(row, columnId, text) ? 1 : 0;
}

bool suGuiwAudioVarView::applyGroupChoice(int index) {
  suInstContent* item = currentItem();
  if (!item || index < 0 || index >= groupList.choices.count()) return false;
  // index is a position in the choices and the entry's value is what gets stored. The target is
  // the row current when the choice arrives.
  item->optionValue = groupList.choices.valueAt(index).toInt();
  return true;
}

bool suGuiwAudioVarView::moveRow(int to, int from) {
  if (!variations) return false;
  suInstContent* moved = variations->take(from);
  if (!moved) return false;
  // insertAt destroys a content it cannot place: there is always room at
  // an index up to the count.
  int at = dropIndex(to, from);
  // The count is already one lower after take. With 4 rows at the start, at is held to 0 .. 3, and
  // 3 appends at the end.
  if (at < 0) at = 0;
  if (at > variations->count()) at = variations->count();
  if (!variations->insertAt(at, moved)) {
    traceLog("E:%s:%d\n", "suGuiwAudioVarView", 3);
    return false;
  }
  return select(at);
}
