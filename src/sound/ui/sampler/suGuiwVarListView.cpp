/*
 * Shows the variations of a list as rows and edits them in place: name, group, enabled state and
 * order. It stores only the list pointer and a row number, and looks the variation up again at
 * each use. Switching the enabled state, choosing a group and moving a row change the data at once
 * and post a report to the window given by setWindow. A rename is stored by commitName, which
 * tells its caller whether anything was written. setOwner creates the columns on its first call.
 */
#include "suGuiwVarListView.h"

#include <new>

#include "qoColorSet.h"
#include "qoCtrl.h"
#include "qoCtrlType1.h"
#include "qoCtrlType20.h"
#include "qoCtrlType24.h"
#include "qoCtrlType7.h"
#include "qoRect.h"
#include "qoTrace.h"
#include "qoValueText.h"
#include "qoWin.h"
#include "suSoundUiUtil.h"
#include "suVarSet.h"
#include "suVarSetList.h"

namespace {
const char* const suGuiwVarListViewTag = "suGuiwVarListView";
// The owning window compares the reported code with its own constant of the same value; the two
// must be changed together.
const int suGuiwVarListViewChanged = 15;
}  // namespace

suGuiwVarListView::suGuiwVarListView()
    : variations(nullptr), window(nullptr), m_editing(nullptr) {
  setId(kViewId);
  fillTwoDigitCombo(groupList.choices);
}

suGuiwVarListView::~suGuiwVarListView() {}

bool suGuiwVarListView::reportChange() {
  // Edits work without a window too; the report is then dropped and false returned.
  if (!window || !window->hwnd) return false;
  // Posted, not sent, so the window acts on the change only after the current handler has
  // returned. The high word of wParam stays 0 and lParam carries the code.
  return PostMessageA(window->hwnd, WM_COMMAND, (WPARAM)elementId,
                      (LPARAM)suGuiwVarListViewChanged) != 0;
}

suVarSet* suGuiwVarListView::selectedVariation() {
  const int row = selection();
  return row < 0 ? nullptr : variationAt(row);
}

suVarSet* suGuiwVarListView::variationAt(int row) {
  return variations ? variations->at(row) : nullptr;
}

bool suGuiwVarListView::selectVariation(const suVarSet* variation) {
  const int row = variations && variation ? variations->indexOf(variation) : -1;
  // Null, a missing list and a variation the list lacks all end here and clear the selection, so
  // no earlier row stays marked.
  if (row < 0) {
    clearSelection();
    return false;
  }
  return selectShown(row);
}

bool suGuiwVarListView::applyGroupChoice(int index) {
  suVarSet* variation = selectedVariation();
  if (!variation || index < 0 || index >= groupList.choices.count()) return false;
  // The index counts entries, while the variation stores the entry's value, so the two need not be
  // equal. The choice goes to the variation selected when it arrives.
  variation->code = groupList.choices.valueAt(index).toInt();
  reportChange();
  return true;
}

bool suGuiwVarListView::setWindow(qoWin* owner) {
  window = owner;
  return true;
}

bool suGuiwVarListView::setVariations(suVarSetList* list) {
  // An edit open on another list has nothing left to commit into.
  if (list != variations) m_editing = nullptr;
  variations = list;
  return reload();
}

bool suGuiwVarListView::createColumns() {
  // Old columns are dropped first, otherwise a second call would add each id again.
  if (columns.count() > 0) clear();
  const struct {
    int id;
    const char* title;
    int width;
    int alignment;
  } specs[] = {{kColumnHandle, "", 20, 4},
               {kColumnName, "名称", 100, 1},
               {kColumnGroup, "ｸﾞﾙｰﾌﾟ", 50, 1},
               {kColumnEnabled, "有効", 50, 4}};
  for (const auto& spec : specs) {
    // The cell element follows from the column id. An id without a case of its own, here the
    // handle column, gets the plain default element.
    qoCtrl* element = nullptr;
    switch (spec.id) {
      case kColumnName:
        element = new (std::nothrow) qoCtrlType20();
        break;
      case kColumnGroup:
        element = new (std::nothrow) qoCtrlType7();
        break;
      case kColumnEnabled:
        element = new (std::nothrow) qoCtrlType24();
        break;
      default:
        element = new (std::nothrow) qoCtrlType1();
        break;
    }
    if (!element) {
      traceLog("E:%s:%d\n", suGuiwVarListViewTag, __LINE__);
      return false;
    }
    // addColumn owns the element from here on.
    if (!addColumn(spec.id, spec.title, spec.width, element)) {
      traceLog("E:%s:%d\n", suGuiwVarListViewTag, __LINE__);
      return false;
    }
    element->setOwner(owner);
    setColumnAlignment(spec.id, spec.alignment);
  }
  return layoutColumns();
}

bool suGuiwVarListView::reload() {
  // selection() hides a row past the end, but the stored row would come
  // back once the list grows again.
  if (selectedRow >= rowCount()) clearSelection();
  return updateScroll();
}

bool suGuiwVarListView::commitName(qoStr text) {
  // The remembered pointer is only looked up in the list, not followed. A variation deleted during
  // the edit is simply not found, and one that was moved is found at its new row.
  const int row = variations && m_editing ? variations->indexOf(m_editing) : -1;
  // An edit can be committed once; a second text without a new press on a name changes nothing and
  // gives false.
  m_editing = nullptr;
  suVarSet* variation = variationAt(row);
  if (!variation) return false;
  variation->name = text.length() == 0 ? qoStr("normal") : text;
  return true;
}

bool suGuiwVarListView::setOwner(qoColorSet* colours) {
  // The base class comes first because createColumns passes the view's owner on to the new cells.
  qoCtrlListView::setOwner(colours);
  if (colours) colours->applyMarkImage(&groupList);
  if (columns.count() == 0) return createColumns();
  // The cells draw with the view's style, not with an earlier one.
  for (int i = 0; i < columns.count(); ++i) {
    if (qoCtrl* element = columns.get(i)->element) element->setOwner(colours);
  }
  return true;
}

int suGuiwVarListView::rowCount() { return variations ? variations->count() : 0; }

bool suGuiwVarListView::cellText(qoStr& out, int row, qoListColumn* column) {
  // A missing variation or column counts as success with an empty text, and so does the handle
  // column, which has no text of its own.
  out = "";
  suVarSet* variation = variationAt(row);
  if (!variation || !column) return true;
  switch (column->id) {
    case kColumnName:
      out = textOrDash(variation->name);
      break;
    case kColumnGroup:
      out = groupList.choices.labelForValue(variation->code);
      break;
    case kColumnEnabled:
      out = variation->enabled ? "1" : "0";
      break;
    default:
      break;
  }
  return true;
}

bool suGuiwVarListView::onCellPressed(qoCtrlEvent* event, int row, qoListColumn* column) {
  // Only the handle column of an existing row starts a drag; a press in another column returns
  // false and leaves the row where it is.
  if (!column || !variationAt(row) || column->id != kColumnHandle) return false;
  if (event) beginRowDrag(event);
  return true;
}

int suGuiwVarListView::cellMouseDown(qoCtrlEvent* event, int row, qoListColumn* column) {
  suVarSet* variation = variationAt(row);
  if (!variation || !column) return 0;
  switch (column->id) {
    case kColumnName:
      // The text arrives later without a row number, so the variation is remembered here for
      // commitName.
      m_editing = variation;
      editCellAs(event, row, kColumnName, kViewId, variation->name);
      return 1;
    case kColumnGroup: {
      qoWin* target = event && event->window ? event->window : window;
      int x = 0, y = 0, w = 0, h = 0;
      // Without a window or a visible cell rectangle there is no place for the list, but the press
      // still counts as used.
      if (!target || !cellRect(x, y, w, h, row, column)) return 1;
      // A list still open from an earlier press would hold the capture.
      groupList.destroyWindow();
      groupList.openSelectingValue(target, target, kGroupListId, qoRect(x, y, w, h),
                                   qoStr(variation->code));
      return 1;
    }
    case kColumnEnabled:
      // Any nonzero state becomes 0 and 0 becomes 1, so the field holds 0 or 1 after a press.
      variation->enabled = variation->enabled ? 0 : 1;
      reportChange();
      return 1;
    default:
      return 0;
  }
}

int suGuiwVarListView::onCommandText(int, int id, qoStr text) {
  if (id != kViewId) return 0;
  commitName(text);
  return 1;
}

bool suGuiwVarListView::moveRow(int to, int from) {
  if (!variations) return false;
  // The set is taken out before the new index is used, so the count below is already one less. Of
  // three sets two remain, and an index of 3 is held to 2, which appends.
  suVarSet* moved = variations->take(from);
  if (!moved) return false;
  int at = dropIndex(to, from);
  if (at < 0) at = 0;
  if (at > variations->count()) at = variations->count();
  // insertAt deletes a set it cannot place: an index up to the count
  // always takes it.
  if (!variations->insertAt(at, moved)) {
    traceLog("E:%s:%d\n", suGuiwVarListViewTag, __LINE__);
    return false;
  }
  // The selection is a row number and would otherwise stay on the old row instead of following the
  // moved variation.
  select(at);
  reportChange();
  return true;
}
