/*
 * Runs the effect list window: it turns button, menu, table and chain commands into edits of a
 * borrowed list of effect sets. Commands arrive in controlsCommand; the table's selection decides
 * the current set and the chain's selection the current position, and both are read afresh for
 * each operation. Edits of the list's order or length renumber the sets, retitle open editors and
 * reselect; edits of single effects render the chain again. Both end in changed(), which tells the
 * owner. An effect's editor is closed before the effect is released.
 */
#include "suGuiwSndFx.h"

#include <new>

#include "qoColorSet.h"
#include "qoDraw.h"
#include "qoMessageBox.h"
#include "qoStr.h"
#include "qoTextScan.h"
#include "qoTrace.h"
#include "suFx.h"
#include "suFxCatalog.h"
#include "suFxEntryList.h"
#include "suFxSetItem.h"
#include "suGuiwEdAudio.h"
#include "suGuiwWinSetFxInst.h"
#include "suSoundUiUtil.h"
#include "suWs.h"

namespace {

const char* const kSndFxTag = "suGuiwSndFx";
const char* const kSndFxFont = "ＭＳ Ｐゴシック";
// The catalogue code of the two-band equaliser, the type "追加" makes.
const int kSndFxNewEffectCode = 4;

bool sndFxFail(int line) {
  traceLog("E:%s:%d\n", kSndFxTag, line);
  return false;
}

}  // namespace

suGuiwSndFx::suGuiwSndFx()
    : suGuiwNameList("suGuiwSndFx", "エフェクトリスト", kColumn), editors(new suGuiwWinSetFxInst()) {
  table.setId(kTable);
  table.createColumns();
  // After createColumns, because the table hands the look on to the cells that exist by then.
  table.setOwner(look);
  buttons.addButton(kAddSet, "追加", 0, qoCtrlBarItem::kLeft);
  buttons.addButton(kDuplicateSet, "複製", 0, qoCtrlBarItem::kLeft);
  buttons.addButton(kDeleteSet, "削除", 0, qoCtrlBarItem::kLeft);
  buttons.attachWithFont(look, kSndFxFont, 10);
  chain.setId(kChain);
  chain.setOwner(look);
  updateEnabling();
}

suGuiwSndFx::~suGuiwSndFx() {
  // This has to happen here: once the base destructor runs, rowCount and rowName no longer reach
  // this class.
  if (hwnd) destroyWindow();
  editors.reset();
  menu.destroy();
}

// ---- Tool window

bool suGuiwSndFx::preferredSize(int& width, int& height) {
  const int g = look ? look->layout.cellGap : 4;
  width = 780 + 2 * g;
  height = 230 + 2 * g;
  return true;
}

bool suGuiwSndFx::onLayout() {
  const int g = look ? look->layout.cellGap : 4;
  const int x = g, y = g;
  const int w = clientRect.width - 2 * g;
  const int h = clientRect.height - 2 * g;
  // With a gap of 4 and a client area of 788 x 238, w is 780 and h 230: the table gets 196 rows of
  // pixels, the buttons start at y 204, and the chain is 616 wide from x 168. In a window too
  // small for this the sizes stop at 0 and don't go negative.
  const int tableH = h - kButtonHeight - g;
  table.setBounds(x, y, kColumn, tableH > 0 ? tableH : 0);
  buttons.setBounds(x, y + h - kButtonHeight, kColumn, kButtonHeight);
  const int chainW = w - kColumn - g;
  chainArea = qoRect(x + kColumn + g, y, chainW > 0 ? chainW : 0, h > 0 ? h : 0);
  chain.setRect(chainArea);
  return true;
}

bool suGuiwSndFx::drawContent(qoDraw& draw) {
  const COLORREF back = look ? look->colour(qoColorSet::kSoundBackground) : RGB(40, 40, 40);
  RECT all = {0, 0, clientRect.width, clientRect.height};
  draw.fillRect(all, back);
  table.draw(&draw, 0, 0);
  buttons.draw(&draw, 0, 0);
  chain.draw(&draw, 0, 0);
  const COLORREF frame = look ? look->fieldColour(qoColorSet::kSoundChosenFrame) : RGB(100, 100, 100);
  draw.rectangle(chainArea.x, chainArea.y, chainArea.width, chainArea.height, frame);
  return true;
}

int suGuiwSndFx::controlsPointerDown(qoCtrlEvent* event) {
  if (!event) return 0;
  const int x = event->x, y = event->y;
  // Table and chain take every press inside them, whatever their handlers answer; the button bar
  // takes one only when its handler reports it.
  if (table.hitTest(x, y)) {
    table.onMouseDown(event);
    return 1;
  }
  if (chain.hitTest(x, y)) {
    chain.onMouseDown(event);
    return 1;
  }
  if (buttons.hitTest(x, y) && buttons.onMouseDown(event) != 0) return 1;
  return 0;
}

int suGuiwSndFx::offerToChildren(qoCtrlEvent* event) {
  int taken = table.onMouseMove(event);
  // Joined with |= and not ||, so each control sees the move even when another has taken it, for
  // instance the control the pointer has just left.
  taken |= buttons.onMouseMove(event);
  taken |= chain.onMouseMove(event);
  taken |= suGuiwNameList::offerToChildren(event);
  return taken;
}

int suGuiwSndFx::controlsPointerUp(qoCtrlEvent* event) {
  int taken = table.onMouseUp(event);
  taken |= buttons.onMouseUp(event);
  taken |= suGuiwNameList::controlsPointerUp(event);
  return taken;
}

bool suGuiwSndFx::controlsKeyDown(unsigned char key) {
  const int before = table.selection();
  if (table.onKeyDown(key)) {
    // A key may be used by the table without moving the selection; then the chain keeps its record
    // untouched.
    if (table.selection() != before) select(table.currentItem());
    return true;
  }
  return suGuiwNameList::controlsKeyDown(key);
}

bool suGuiwSndFx::controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  // For 501 and 502 lParam is no code but a pointer to a heap record, so those cases go back to
  // lParam itself.
  const int code = static_cast<int>(lParam);
  switch (id) {
    case suNotify501:
      return on501(reinterpret_cast<void*>(lParam));
    case suNotify502:
      return on502(reinterpret_cast<void*>(lParam));
    case kTable:
      if (code == 8) {
        select(table.currentItem());
      } else if (code == 9) {
        select(nullptr);
      } else if (code == 15) {
        changed();
      } else if (code == 18) {
        // Numbers come before titles, since an editor's title contains the set's label.
        if (sets) sets->renumber();
        retitleAll();
        refreshRows();
        changed();
      }
      return true;
    case kAddSet:
      if (code == 1) addSet();
      return true;
    case kDuplicateSet:
      if (code == 1) duplicateSet();
      return true;
    case kDeleteSet:
      if (code == 1) deleteSet();
      return true;
    case kClearSet:
      clearSet();
      return true;
    case kMenu:
      showMenu();
      return true;
    case kAddEffect:
      addEffect();
      return true;
    case kDeleteEffect:
      deleteEffect(true);
      return true;
    case kCutEffect:
      cutEffect();
      return true;
    case kCopyEffect:
      copyEffect();
      return true;
    case kPasteEffect:
      pasteEffect();
      return true;
    case kOpenEditor:
      openEditor();
      return true;
    default:
      break;
  }
  return suGuiwNameList::controlsCommand(window, wParam, lParam);
}

bool suGuiwSndFx::onCreated() {
  refreshRows();
  selectAt(0);
  updateEnabling();
  return guiWinTool::onCreated();
}

// ---- Rows and selection

int suGuiwSndFx::rowCount() const { return sets ? sets->count() : 0; }

qoStr suGuiwSndFx::rowName(int row) const {
  suFxSetItem* record = sets ? sets->at(row) : nullptr;
  return record ? record->name() : qoStr("");
}

bool suGuiwSndFx::changed() {
  // Without a list or an owner nobody is told, but the buttons are still brought up to date.
  if (sets && owner) {
    owner->markModified();
    owner->refresh();
  }
  return updateEnabling();
}

bool suGuiwSndFx::select(suFxSetItem* record) {
  if (sets && record)
    table.selectItem(record);
  else
    table.clearSelection();
  // Index and chain follow what the table really selected, not the argument: a record missing from
  // the list gives -1 and an empty chain.
  currentIndex = table.selection();
  chain.setRecord(table.currentItem());
  updateEnabling();
  // The redraw's answer is dropped on purpose, so a hidden window doesn't make the selection look
  // failed.
  return redrawIfVisible() || true;
}

bool suGuiwSndFx::selectAt(int index) { return select(sets ? sets->at(index) : nullptr); }

suFxSetItem* suGuiwSndFx::currentRecord() const {
  // The table's answers read the list only.
  return const_cast<suGuiwFxSetTable&>(table).currentItem();
}

bool suGuiwSndFx::refreshRows() {
  table.setList(sets);
  currentIndex = table.selection();
  suFxSetItem* record = table.currentItem();
  // The table keeps a row number, not a set, so after a change of the list the same row may hold
  // another record.
  if (chain.record != record)
    chain.setRecord(record);
  else
    chain.render();  // names and effects may have changed under it
  return redrawIfVisible() || true;
}

bool suGuiwSndFx::updateEnabling() {
  const bool hasSet = currentRecord() != nullptr;
  buttons.setElementDisabled(kAddSet, sets == nullptr);
  buttons.setElementDisabled(kDuplicateSet, !hasSet);
  buttons.setElementDisabled(kDeleteSet, !hasSet);
  chain.setDisabled(!hasSet);
  return true;
}

bool suGuiwSndFx::afterListChange(suFxSetItem* record) {
  if (sets) sets->renumber();
  retitleAll();
  // The table holds the same list pointer, so a newly inserted record is found before the rows are
  // refreshed.
  select(record);
  refreshRows();
  return changed();
}

bool suGuiwSndFx::retitleAll() {
  if (!sets) return true;
  // All sets are visited, not only the new one: an insertion after the second set turns the former
  // FX03 into FX04, and its open editors must follow.
  for (int i = 0; i < sets->count(); ++i) editors->retitleForOwner(sets->at(i));
  return true;
}

// ---- Sets

bool suGuiwSndFx::addSet() {
  if (!sets) return false;
  suFxSetItem* current = currentRecord();
  // With the second of four sets selected the index is 2, directly after it; with none selected it
  // is 4, the end.
  const int at = current ? sets->indexOf(current) + 1 : sets->count();
  suFxSetItem* record = new (std::nothrow) suFxSetItem();
  if (!record) return sndFxFail(__LINE__);
  // insertAt deletes the record when it fails.
  if (!sets->insertAt(at, record)) return sndFxFail(__LINE__);
  return afterListChange(record);
}

bool suGuiwSndFx::duplicateSet() {
  suFxSetItem* current = currentRecord();
  if (!sets || !current) return false;
  suFxSetItem* copy = current->clone();
  if (!copy) return sndFxFail(__LINE__);
  // Ownership of the copy passes with the call even when it fails, so nothing is freed here.
  if (!sets->insertAt(sets->indexOf(current) + 1, copy)) return sndFxFail(__LINE__);
  return afterListChange(copy);
}

bool suGuiwSndFx::deleteSet() {
  suFxSetItem* record = currentRecord();
  if (!sets || !record) return false;
  if (!confirm(record->name())) return false;
  // Editors and owner hear of it while the record is still whole and listed; closeEditorsOf finds
  // the windows through the record's effects.
  closeEditorsOf(record);
  if (owner) owner->effectRemoved(record);
  // Kept for the selection afterwards: deleting row 2 selects row 1, deleting row 0 selects
  // nothing.
  const int index = sets->indexOf(record);
  if (!sets->take(index)) return sndFxFail(__LINE__);
  // The engine may be rendering the set's effects: they go through the
  // queue, the emptied record at once.
  for (int position = 1; position < record->effects.count(); ++position)
    releaseUnit(record->effects.take(position));
  delete record;
  return afterListChange(index > 0 ? sets->at(index - 1) : nullptr);
}

bool suGuiwSndFx::clearSet() {
  suFxSetItem* record = currentRecord();
  if (!record) return false;
  if (!confirm("ｴﾌｪｸﾄｾｯﾄ")) return false;
  closeEditorsOf(record);
  for (int position = 1; position < record->effects.count(); ++position)
    releaseUnit(record->effects.take(position));
  // The set keeps its place and name, so no renumbering or retitling is needed.
  chain.render();
  return changed();
}

bool suGuiwSndFx::closeEditorsOf(suFxSetItem* record) {
  if (!record) return true;
  for (int position = 1; position < record->effects.count(); ++position)
    closeEditorOf(record->effects.get(position));
  return true;
}

// ---- Effects

int suGuiwSndFx::currentPosition() const {
  suFxSetItem* record = currentRecord();
  // The chain's selection is checked against the record's own range; 0 means none, which lets
  // callers test the result as a condition.
  const int position = chain.selectedPosition();
  if (!record || position < 1 || position >= record->effects.count()) return 0;
  return position;
}

suFx* suGuiwSndFx::currentEffect() const {
  const int position = currentPosition();
  // A position other than 0 implies a current record, so it is used without a test.
  return position ? currentRecord()->effects.get(position) : nullptr;
}

qoStr suGuiwSndFx::rowText(int position) const {
  suFxSetItem* record = currentRecord();
  suFx* unit = record ? record->effects.get(position) : nullptr;
  // An effect with the short name "EQ" at position 3 reads "03:EQ".
  if (!unit || position < 1) return qoStr("");
  return strFormat("%02d:%s", position, unit->descriptor.shortName.text());
}

bool suGuiwSndFx::addEffect() {
  const int position = currentPosition();
  suFxSetItem* record = currentRecord();
  if (!position || !workstation) return false;
  // Only offered on an empty position: nothing is replaced.
  if (record->effects.get(position)) return false;
  const suFxDesc* desc = workstation->fxCatalog.findByCatalogCode(kSndFxNewEffectCode);
  if (!desc) return sndFxFail(__LINE__);
  suFx* unit = createEffect(desc, 1, false, true);
  if (!unit) return sndFxFail(__LINE__);
  // set returns the unit it displaced; the test above leaves none, and releaseUnit accepts null.
  releaseUnit(record->effects.set(position, unit));
  chain.render();
  // The result is ignored: the new effect stays in the set even if no editor opens.
  openEditor();
  return changed();
}

bool suGuiwSndFx::openEditor() {
  const int position = currentPosition();
  if (!position) return false;
  // This window is passed as the target, which is how the editor's 501 and 502 come back to
  // controlsCommand.
  return editors->openFor(this, workstation, currentRecord(), position);
}

bool suGuiwSndFx::deleteEffect(bool ask) {
  const int position = currentPosition();
  if (!position || !currentEffect()) return false;
  if (ask && !confirm(rowText(position))) return false;
  suFx* unit = currentRecord()->effects.take(position);
  if (unit) {
    // The editor is looked up by the unit's address, so it must close before the unit is handed to
    // the queue.
    closeEditorOf(unit);
    releaseUnit(unit);
  }
  chain.render();
  return changed();
}

bool suGuiwSndFx::cutEffect() {
  // If the copy fails the effect stays where it is. No question follows, since the clipboard now
  // holds a copy.
  if (!copyEffect()) return false;
  return deleteEffect(false);
}

bool suGuiwSndFx::copyEffect() {
  suFx* unit = currentEffect();
  if (!unit || !workstation) return false;
  return workstation->clipboard.setEffect(unit);
}

bool suGuiwSndFx::pasteEffect() {
  const int position = currentPosition();
  const suFx* held = workstation ? workstation->clipboard.effect() : nullptr;
  if (!position || !held) return false;
  // Cloned before the position is touched, so a failed clone leaves the old effect in place. The
  // clipboard keeps its own unit and can be pasted again.
  suFx* copy = cloneEffect(held);
  if (!copy) return sndFxFail(__LINE__);
  suFx* replaced = currentRecord()->effects.set(position, copy);
  if (replaced) {
    closeEditorOf(replaced);
    releaseUnit(replaced);
  }
  chain.render();
  return changed();
}

bool suGuiwSndFx::closeEditorOf(const suFx* unit) {
  if (!unit) return false;
  guiWinTool* window = editors->findByEffect(unit);
  return window ? editors->closeWindow(window) : false;
}

bool suGuiwSndFx::releaseUnit(suFx* unit) {
  if (!unit) return false;
  // The caller gives the unit up in either branch and must not use it afterwards.
  if (workstation) return workstation->postDeleteEffect(unit);  // suWs::releaseEffect
  // Without a workstation no engine renders the set.
  delete unit;
  return true;
}

bool suGuiwSndFx::confirm(const qoStr& name) {
  qoMessageBox local;
  // The local box serves only when no shared one exists.
  qoMessageBox* boxes = qoMessageBox::instance() ? qoMessageBox::instance() : &local;
  return boxes->confirmDelete(hwnd, name);
}

// ---- Menu and notifications

bool suGuiwSndFx::showMenu() {
  if (!currentRecord()) return false;
  // The menu is built anew each time, because its items depend on the selected position: an
  // effect, an empty place or none.
  menu.destroy();
  if (!menu.createPopup(true)) return sndFxFail(__LINE__);
  const int position = currentPosition();
  if (position && currentEffect()) {
    menu.addDrawnItem(kOpenEditor, "ｴﾃﾞｨﾀを開く", 7);
    menu.appendSeparator();
    menu.addDrawnItem(kCutEffect, "切り取り(&T)", 13);
    menu.addDrawnItem(kCopyEffect, "ｺﾋﾟｰ(&C)", 11);
    menu.addDrawnItem(kPasteEffect, "貼り付け(&P)", 14);
    menu.addDrawnItem(kDeleteEffect, "削除(&D)", 12);
    menu.appendSeparator();
  } else if (position) {
    menu.addDrawnItem(kAddEffect, "追加", 49);
    menu.appendSeparator();
    if (workstation && workstation->clipboard.effect()) {
      menu.addDrawnItem(kPasteEffect, "貼り付け(&P)", 15);
      menu.appendSeparator();
    }
  }
  menu.addDrawnItem(kClearSet, "ｴﾌｪｸﾄｾｯﾄのｸﾘｱ", 47);
  menu.appendSeparator();
  menu.addDrawnItem(kCancel, "キャンセル", 0);
  return menu.showAtCursor(hwnd);
}

bool suGuiwSndFx::on501(void* payload) {
  chain.render();
  // The receiver owns the notice. It is cast back to its real type first, because deleting through
  // a void pointer is undefined.
  delete static_cast<suNotice501*>(payload);
  changed();
  return redrawIfVisible() || true;
}

bool suGuiwSndFx::on502(void* payload) {
  chain.render();
  delete static_cast<suNotice502*>(payload);
  changed();
  return redrawIfVisible() || true;
}

// ---- Binding

bool suGuiwSndFx::setOwner(suGuiwEdAudio* editor) {
  owner = editor;
  return true;
}

bool suGuiwSndFx::attachList(suFxEntryList* list) {
  sets = list;
  updateTitle();
  return refreshRows();
}

bool suGuiwSndFx::setList(suFxEntryList* list) {
  // Compared before attachList overwrites sets. Binding the same list again keeps the selected row
  // if it still holds a set.
  const bool other = list != sets;
  attachList(list);
  if (!sets)
    select(nullptr);
  else if (other || !currentRecord())
    selectAt(0);
  updateEnabling();
  return redrawIfVisible() || true;
}
