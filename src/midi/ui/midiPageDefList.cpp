/*
 * Runs a page that edits a flat list in place: it lays out a caption, a list view and three
 * buttons, and turns button presses into the virtual add, delete and duplicate calls. The base
 * class reaches the list only through its virtuals, and the group page below supplies them over
 * the mdefGroupList its subclass names. Adding, deleting and duplicating end in showRow once the
 * list has changed, so that selection and buttons agree again. The group operations refuse to work
 * until attach has set the definition.
 */
#include "midiPageDefList.h"

#include "mdefDef.h"
#include "mdefGroup.h"
#include "mdefGroupList.h"
#include "midiModule.h"
#include "midiPageHost.h"
#include "qoColorSet.h"
#include "qoCtrlListView.h"
#include "qoDraw.h"
#include "qoTextScan.h"
#include "qoWin.h"

namespace {

const char* const midiPageDefListFace = "ＭＳ Ｐゴシック";
const int midiPageDefListPoints = 10;
const int midiPageDefListButtonWidth = 60;

}  // namespace

// ---- The family

midiPageDefList::midiPageDefList(qoStr pageTitle) : title(pageTitle), definition(nullptr) {
  qoColorSet* style = midiPageHost::skinStyle();
  if (style) {
    setOwner(style);
    caption.setOwner(style);
  }
}

midiPageDefList::~midiPageDefList() = default;

bool midiPageDefList::updateButtons(int row) {
  buttons.setElementDisabled(kAdd, false);
  buttons.setElementDisabled(kDuplicate, row < 0);
  buttons.setElementDisabled(kDelete, row < 0);
  return true;
}

// The button state comes from the selection the view reports afterwards, not from row, because row
// may lie outside the list, for instance after its last entry was deleted.
bool midiPageDefList::showRow(int row) {
  qoCtrlListView* view = listView();
  view->select(row);
  view->updateScroll();
  view->ensureSelectionVisible();
  return updateButtons(view->selection());
}

int midiPageDefList::onMouseDown(qoCtrlEvent* event) {
  if (!event) return 0;
  if (caption.hitTest(event->x, event->y)) {
    event->notify((WPARAM)kCaptionPressed, (LPARAM)0);
    return 0;
  }
  qoCtrlListView* view = listView();
  if (view->hitTest(event->x, event->y)) {
    int answer = view->onMouseDown(event);
    if (answer == 8 || answer == 9) {
      updateButtons(view->selection());
      // The press answers 0, so a window redraws nothing of its own accord.
      if (event->window) event->window->redraw();
    }
    return 0;
  }
  switch (buttons.onMouseDown(event)) {
    case kAdd:
      return addEntry(view->insertionRow()) ? 1 : 0;
    case kDelete:
      return deleteEntry(view->selection()) ? 1 : 0;
    case kDuplicate:
      return duplicateEntry(view->selection()) ? 1 : 0;
    default:
      return 0;
  }
}

bool midiPageDefList::onLayout() {
  int x = rect.x + 4;
  int y = rect.y + 4;
  int w = rect.width - 8;
  int h = rect.height - 8;
  caption.setBounds(x, y + 4, w, 20);
  buttons.clear();
  buttons.addButton(kAdd, qoStr("追加"), midiPageDefListButtonWidth, qoCtrlBarItem::kLeft);
  buttons.addButton(kDuplicate, qoStr("複製"), midiPageDefListButtonWidth, qoCtrlBarItem::kLeft);
  buttons.addButton(kDelete, qoStr("削除"), midiPageDefListButtonWidth, qoCtrlBarItem::kLeft);
  if (owner) {
    buttons.attachWithFont(owner, qoStr(midiPageDefListFace), midiPageDefListPoints);
  } else {
    buttons.setFont(qoStr(midiPageDefListFace), midiPageDefListPoints);
  }
  buttons.setBounds(x, y + h - 30, w, 30);
  qoCtrlListView* view = listView();
  // The list starts 30 below the top and the button bar takes the last 30, so h - 64 leaves 4
  // pixels between them: for h 200 the list spans 30 to 166 and the buttons start at 170. A page
  // too low for that gets height 0 instead of a negative one.
  view->setBounds(x, y + 30, w, h - 64 < 0 ? 0 : h - 64);
  view->layoutColumns();
  // The list may have shrunk or been exchanged since the last layout, so a selection past its end
  // is dropped before the buttons follow it.
  if (view->selection() >= view->rowCount()) view->clearSelection();
  view->updateScroll();
  return updateButtons(view->selection());
}

int midiPageDefList::scrollTo(int rows) { return listView()->scrollTo(rows); }

int midiPageDefList::onCommandText(int, int b, qoStr text) {
  if (b != kCellEdit) return 0;
  finishEdit(text);
  updateButtons(listView()->selection());
  return 1;
}

bool midiPageDefList::onCommand(int, unsigned, int) { return false; }

bool midiPageDefList::drawAt(qoDraw* draw, int x, int y, int, int) {
  if (!draw) return false;
  // The origin is what drawing subtracts: with rect.x 100 and x 10 it is 90, so a frame edge at
  // 104 lands at 14.
  int originX = rect.x - x;
  int originY = rect.y - y;
  caption.draw(draw, originX, originY);
  qoCtrlListView* view = listView();
  if (owner) {
    const qoRect& r = view->rect;
    COLORREF frame = (COLORREF)colorAddClamped(owner->fieldColour(qoColorSet::kSoundBackground), 50);
    draw->rectangle(r.x - 2 - originX, r.y - 2 - originY, r.width + 4, r.height + 4, frame);
  }
  view->draw(draw, originX, originY);
  buttons.draw(draw, originX, originY);
  return true;
}

// ---- The group pages

midiPageGroupList::midiPageGroupList(qoStr pageTitle) : midiPageDefList(pageTitle) {
  qoColorSet* style = midiPageHost::skinStyle();
  if (style) list.setOwner(style);
  list.setupColumns();
}

midiPageGroupList::~midiPageGroupList() = default;

qoCtrlListView* midiPageGroupList::listView() { return &list; }

bool midiPageGroupList::attach(midiModule* target) {
  // definition has to be set before boundList is asked, since the subclasses read it there; a null
  // target detaches the page and hands the list view a null list.
  definition = target ? &target->definition : nullptr;
  list.setList(boundList());
  caption.setText(title);
  return updateButtons(list.selection());
}

bool midiPageGroupList::addEntry(int row) {
  mdefGroupList* groups = boundList();
  if (!groups) return false;
  // A row outside 0..count, such as -1, means the end of the list.
  if (row < 0 || row > groups->count()) row = groups->count();
  mdefGroup* entry = groups->insertNew(row, groups->nextNumber(), qoStr("NEW"), qoStr("新規"));
  if (!entry) return false;
  groups->sortItems();
  // Sorting can move the new entry away from row, so its place is looked up again.
  return showRow(groups->indexOf(entry));
}

bool midiPageGroupList::deleteEntry(int row) {
  mdefGroupList* groups = boundList();
  if (!groups) return false;
  mdefGroup* entry = groups->get(row);
  if (!entry) return false;
  // The program table and the instrument lists read the programs' groups.
  definition->forgetGroup(entry);
  if (!groups->removeAt(row)) return false;
  return showRow(row);
}

bool midiPageGroupList::duplicateEntry(int row) {
  mdefGroupList* groups = boundList();
  if (!groups) return false;
  mdefGroup* source = groups->get(row);
  if (!source) return true;
  // The entry is made first and then filled from the source by assign; it lands directly below the
  // source, a copy of row 2 in row 3.
  mdefGroup* copy = groups->insertNew(row + 1, 0, qoStr(""), qoStr(""));
  if (!copy) return false;
  copy->assign(*source);
  return showRow(row + 1);
}

bool midiPageGroupList::finishEdit(qoStr text) {
  mdefGroupList* groups = boundList();
  if (!groups) return false;
  groups->sortItems();
  return list.commitEdit(text);
}
