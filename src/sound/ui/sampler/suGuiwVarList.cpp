/*
 * Edits the variation list of a sampler instrument in a tool window made of a list view, a button
 * bar and an optional curve panel. Pointer events go to these children, whose reports come back
 * through controlsCommand and controlsEditedText and lead to the add, copy, delete, select or
 * rename step. The window and the list view share one list pointer, so setVariations must be used
 * to change it in both. Selection goes through selectVariation, which keeps view, panel and
 * buttons in step, and a finished edit goes to markChanged, which tells the editor.
 */
#include "suGuiwVarList.h"

#include <new>

#include "muiMain.h"
#include "qoColorSet.h"
#include "qoCtrl.h"
#include "qoDraw.h"
#include "qoTrace.h"
#include "qoWinDropList.h"
#include "qocGuiSkin.h"
#include "suGuiwEdSamp.h"
#include "suPerfItemList.h"
#include "suVarSet.h"
#include "suVarSetList.h"
#include "suWs.h"

namespace {

const char* const suGuiwVarListTag = "suGuiwVarList";
// Must equal the code the list view posts in reportChange, or its edits would never reach the
// editor.
const int suGuiwVarListChanged = 15;
const int suGuiwVarListRowPressed = 8;
const int suGuiwVarListEmptyPressed = 9;

// The caller passes its own __LINE__, because used in here it would log this function's line for
// every failure.
bool suGuiwVarListFail(int line) {
  traceLog("E:%s:%d\n", suGuiwVarListTag, line);
  return false;
}

// The editor hands its own colour set through create; until then the
// skin's panel style, or a plain one without the skin (tests).
qoColorSet* suGuiwVarListStyle() {
  if (qocGuiSkin* skin = qocGuiSkin::instance()) return &skin->darkStyle;
  static qoColorSet plain;
  return &plain;
}

}  // namespace

suGuiwVarList::suGuiwVarList()
    : showGainRelease(false),
      samplerEditor(nullptr),
      variations(nullptr),
      colours(nullptr),
      controller(nullptr) {
  className = "suGuiwVarList";
  title = "ﾊﾞﾘｴｰｼｮﾝﾘｽﾄ";
  exStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
  // A style is set already here, so size and drawing have one even if create is later given null,
  // which leaves look as it is.
  look = suGuiwVarListStyle();
  if (muiMain* host = muiMain::instance()) setIcon(host->iconResourceId());
  buttons.addButton(kAddId, "追加", 0, qoCtrlBarItem::kLeft);
  buttons.addButton(kCopyId, "複製", 0, qoCtrlBarItem::kLeft);
  buttons.addButton(kDeleteId, "削除", 0, qoCtrlBarItem::kLeft);
  gainRelease.setId(kGainReleaseId);
  // Nothing is selected yet, so copy and delete start disabled.
  updateButtons();
}

suGuiwVarList::~suGuiwVarList() {
  listView.groupList.destroyWindow();
  // The panel must not post to a window that outlives it.
  gainRelease.setCurves(nullptr, nullptr, nullptr);
  if (hwnd) destroyWindow();
}

// ---- Own operations

bool suGuiwVarList::markChanged(bool rebuild) {
  // The editor is optional; without one the edit stays in the list and only this window is
  // updated.
  if (samplerEditor) samplerEditor->change(rebuild, true);
  updateButtons();
  // The redraw runs in any case, but its result is dropped: a hidden window is no failure of the
  // edit.
  return redrawIfVisible() || true;
}

suVarSet* suGuiwVarList::selectedVariation() { return listView.selectedVariation(); }

bool suGuiwVarList::addVariation(int row) {
  if (!variations) return suGuiwVarListFail(__LINE__);
  // With three variations, row 1 gives index 2, right after it. A row without a variation, such as
  // -1 for no selection, gives 3, the end.
  const int at = variations->at(row) ? row + 1 : variations->count();
  suVarSet* variation = new (std::nothrow) suVarSet();
  if (!variation) return suGuiwVarListFail(__LINE__);
  // Named before it joins the list, so the name is one the list lacks.
  variation->name = variations->uniqueName("var");
  // The list deletes a set it refuses.
  if (!variations->insertAt(at, variation)) return false;
  listView.reload();
  // The selection is found by looking the pointer up in the list, so this has to come after the
  // insert.
  selectVariation(variation);
  return markChanged(true);
}

bool suGuiwVarList::duplicateVariation(int row) {
  suVarSet* variation = variations ? variations->at(row) : nullptr;
  if (!variation) return false;
  suVarSet* copy = variation->clone();
  if (!copy) return suGuiwVarListFail(__LINE__);
  // As in addVariation, the list has already deleted a copy it refuses, so the pointer must not be
  // used or deleted after a failure.
  if (!variations->insertAt(row + 1, copy)) return suGuiwVarListFail(__LINE__);
  listView.reload();
  selectVariation(copy);
  return markChanged(true);
}

bool suGuiwVarList::deleteVariation(int row) {
  suVarSet* variation = variations ? variations->at(row) : nullptr;
  if (!variation) return false;
  // Nothing may point at the set once it is gone.
  suPerfItemList* tracks = samplerEditor ? samplerEditor->trackList() : nullptr;
  if (tracks) tracks->replaceVarSet(variation, nullptr);
  // The panel holds pointers to the curves inside the set, so it lets go of them before the set
  // can be destroyed.
  gainRelease.setCurves(this, nullptr, nullptr);
  // take only removes the set from the list; from here on this method must see to its destruction.
  variations->take(row);
  // A rebuild queued before may still be walking the sets: the set goes
  // after it, through the same queue.
  // A refused command destroys the set with it: never deleted here then.
  suWs* station = samplerEditor ? samplerEditor->workstation : nullptr;
  if (!station) {
    delete variation;
  } else if (!station->postDestroy(variation)) {
    // The set has already left the list, so a refusal is only logged and the view, the selection
    // and the editor are still updated.
    suGuiwVarListFail(__LINE__);
  }
  listView.reload();
  // The rows below have moved up by one. Deleting row 2 selects row 1; deleting row 0 asks for row
  // -1, which selects nothing.
  selectVariation(variations->at(row - 1));
  return markChanged(true);
}

bool suGuiwVarList::selectVariation(suVarSet* variation) {
  listView.selectVariation(variation);
  // Read back from the view instead of using the argument: a set the list lacks leaves no
  // selection, and its curves must not reach the panel.
  suVarSet* shown = listView.selectedVariation();
  if (shown) {
    gainRelease.setCurves(this, &shown->releaseCurve, &shown->gainCurve);
  } else {
    gainRelease.setCurves(this, nullptr, nullptr);
  }
  updateButtons();
  return redrawIfVisible() || true;
}

bool suGuiwVarList::selectRow(int row) {
  return selectVariation(variations ? variations->at(row) : nullptr);
}

bool suGuiwVarList::setController(muiMain* host) {
  controller = host;
  return true;
}

bool suGuiwVarList::setEditor(suGuiwEdSamp* owner) {
  samplerEditor = owner;
  // Read once here and then used for width, layout, drawing and events, so the editor must be set
  // before the window is sized.
  showGainRelease = owner && owner->showsGainRelease();
  return true;
}

bool suGuiwVarList::create(qoColorSet* style) {
  colours = style;
  if (style) look = style;
  // The first call also creates the view's columns, from which preferredSize and onLayout take the
  // list width.
  listView.setOwner(style);
  listView.setId(kListId);
  listView.setWindow(this);
  buttons.attachWithFont(style, "ＭＳ Ｐゴシック", 10);
  gainRelease.attach(style, false);
  gainRelease.setId(kGainReleaseId);
  if (variations) selectRow(0);
  return updateButtons();
}

bool suGuiwVarList::setVariations(suVarSetList* list) {
  // Taken before the view gets the list, since its reload may clear the selection. A selection
  // from another list is not carried over, so a new list starts with none.
  suVarSet* before = list == variations ? listView.selectedVariation() : nullptr;
  variations = list;
  listView.setVariations(list);
  return selectVariation(before);
}

bool suGuiwVarList::updateButtons() {
  const bool none = listView.selectedVariation() == nullptr;
  buttons.setElementDisabled(kAddId, false);
  buttons.setElementDisabled(kCopyId, none);
  buttons.setElementDisabled(kDeleteId, none);
  return true;
}

// ---- Tool window

bool suGuiwVarList::preferredSize(int& width, int& height) {
  const int s = look ? look->layout.cellGap : 4;
  // With a list 220 wide and a gap of 4 this gives 228, or 828 with the panel.
  width = listView.fixedColumnsWidth() + 2 * s + (showGainRelease ? kGainReleaseWidth : 0);
  height = kHeight;
  return true;
}

bool suGuiwVarList::onLayout() {
  const int s = look ? look->layout.cellGap : 4;
  const int listWidth = listView.fixedColumnsWidth();
  // Before the client area has a size the preferred height is used. At 290 with gap 4 the list
  // gets 290 - 4 - 30 = 256 and ends at 260, where the buttons begin.
  const int height = clientRect.height > 0 ? clientRect.height : kHeight;
  listView.setBounds(s, s, listWidth, height - s - kButtonHeight);
  listView.reload();
  buttons.setBounds(s, height - kButtonHeight, listWidth, kButtonHeight);
  const int panelX = s + listWidth + s;
  const int panelWidth = clientRect.width - panelX;
  if (showGainRelease && panelWidth > 0) gainRelease.setBounds(panelX, 0, panelWidth, height);
  return true;
}

bool suGuiwVarList::drawContent(qoDraw& draw) {
  const COLORREF back = look ? look->colour(qoColorSet::kSoundBackground) : RGB(40, 40, 40);
  RECT all = {0, 0, clientRect.width, clientRect.height};
  // The background covers the whole client area, so it has to be drawn before the children.
  draw.fillRect(all, back);
  if (showGainRelease) gainRelease.draw(&draw, 0, 0);
  listView.draw(&draw, 0, 0);
  buttons.draw(&draw, 0, 0);
  return true;
}

int suGuiwVarList::controlsPointerDown(qoCtrlEvent* event) {
  if (!event) return 0;
  const int x = event->x, y = event->y;
  if (showGainRelease && gainRelease.hitTest(x, y)) {
    gainRelease.onMouseDown(event);
    return 1;
  }
  // The list reports its own presses (8, 9) as commands.
  if (listView.hitTest(x, y)) {
    listView.onMouseDown(event);
    return 1;
  }
  if (buttons.hitTest(x, y)) return buttons.onMouseDown(event) != 0 ? 1 : 0;
  return 0;
}

int suGuiwVarList::offerToChildren(qoCtrlEvent* event) {
  // Unlike a press, a move is offered without a hit test, so a child also hears of moves outside
  // its bounds. The first one that uses it ends the search.
  if (showGainRelease && gainRelease.onMouseMove(event) != 0) return 1;
  if (listView.onMouseMove(event) != 0) return 1;
  if (buttons.onMouseMove(event) != 0) return 1;
  return guiWinTool::offerToChildren(event);
}

int suGuiwVarList::controlsPointerUp(qoCtrlEvent* event) {
  if (showGainRelease && gainRelease.onMouseUp(event) != 0) return 1;
  if (listView.onMouseUp(event) != 0) return 1;
  if (buttons.onMouseUp(event) != 0) return 1;
  return guiWinTool::controlsPointerUp(event);
}

bool suGuiwVarList::controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) {
  const int source = window ? window->commandId : 0;
  if (gainRelease.onCommand(source, static_cast<unsigned>(wParam), static_cast<int>(lParam))) {
    redrawIfVisible();
    return true;
  }
  // The meaning of this value depends on the id: a report code from the list or the panel, an
  // entry index from the group list.
  const int code = static_cast<int>(lParam);
  switch (LOWORD(wParam)) {
    case kAddId:
      addVariation(listView.selection());
      // The command counts as handled even when the operation fails, so the base class does not
      // see it again.
      return true;
    case kCopyId:
      duplicateVariation(listView.selection());
      return true;
    case kDeleteId:
      deleteVariation(listView.selection());
      return true;
    case kListId:
      // The view has set its row by itself; selectRow brings the panel and the buttons after it.
      if (code == suGuiwVarListRowPressed) return selectRow(listView.selection());
      if (code == suGuiwVarListEmptyPressed) return selectVariation(nullptr);
      if (code == suGuiwVarListChanged) return markChanged(true);
      return true;
    case kGainReleaseId:
      if (code == suGuiwVarListChanged) return markChanged(true);
      return true;
    case kGroupListId:
      // The list's choice carries the entry's index.
      if (HIWORD(wParam) == qoDropListChosen) listView.applyGroupChoice(code);
      return true;
    default:
      return guiWinTool::controlsCommand(window, wParam, lParam);
  }
}

int suGuiwVarList::controlsEditedText(qoWin* window, int id, qoStr text) {
  // The panel is asked first and told which window the text came from; a null window counts as 0.
  const int source = window ? window->commandId : 0;
  if (gainRelease.onCommandText(source, id, text) != 0) {
    redrawIfVisible();
    return 1;
  }
  if (id == kListId) {
    // The view reports no rename of its own; the name is stored with the
    // instrument, so the editor must hear of it like of every other edit.
    if (listView.commitName(text)) markChanged(true);
    return 1;
  }
  return guiWinTool::controlsEditedText(window, id, text);
}

bool suGuiwVarList::onCreated() {
  if (samplerEditor) samplerEditor->setButtonLit(suGuiwEdSamp::kVarListButtonId, true);
  // A selection made earlier is kept; the first row is taken only when there is none.
  if (!listView.selectedVariation() && variations) selectRow(0);
  return guiWinTool::onCreated();
}

bool suGuiwVarList::onDestroying() {
  // The group list is a window of its own, opened over a cell of this one, so it is closed first.
  listView.groupList.destroyWindow();
  if (samplerEditor) samplerEditor->setButtonLit(suGuiwEdSamp::kVarListButtonId, false);
  return guiWinTool::onDestroying();
}
