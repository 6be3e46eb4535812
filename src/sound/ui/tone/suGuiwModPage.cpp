/*
 * Binds a list of items, the controls showing the selected one and a held test tone into one page,
 * built for two item types. attach sets the layer, refills the list and selects a row; from then
 * on the list's selection is the current item, and showValues copies it into the controls. Presses
 * arrive in onMouseDown, and their results come back as text in onCommandText or as codes in
 * onCommand, which write to the item. List edits change records() first and reach the list through
 * refillList, so selectRow has to come after it.
 */
#include "suGuiwModPage.h"

#include <cstdlib>
#include <new>

#include "qoChoiceList.h"
#include "qoColorSet.h"
#include "qoTrace.h"
#include "qoValueText.h"
#include "qoWin.h"
#include "suGuiwToneNotify.h"
#include "suSource.h"
#include "suTone.h"
#include "suToneTremolo.h"
#include "suToneVibrato.h"
#include "suTremoloList.h"
#include "suVibratoList.h"
#include "suWs.h"

namespace {
const char* const kModPageTag = "suGuiwModPage";
const int kModPageListWidth = 160;
const int kModPageBarHeight = 30;
}  // namespace

template <class Item, class Records, class List>
suGuiwModPage<Item, Records, List>::suGuiwModPage(const char* typeTitle,
                                            const suGuiwModPageIds& idsValue, int depthShownValue)
    : depthSlider(0, 100),
      tone(nullptr),
      layer(nullptr),
      ws(nullptr),
      notifyTarget(nullptr),
      ids(idsValue),
      depthShown(depthShownValue) {
  list.setId(ids.rename);
  list.setupColumns();
  buttons.addButton(ids.add, "追加", 0, qoCtrlBarItem::kLeft);
  buttons.addButton(ids.duplicate, "複製", 0, qoCtrlBarItem::kLeft);
  buttons.addButton(ids.remove, "削除", 0, qoCtrlBarItem::kLeft);
  typeLabel.setText(typeTitle);
  rateLabel.setText("周期(Hz)");
  depthLabel.setText("深さ");
  phaseLabel.setText("位相(度)");
  randomLabel.setText("ﾗﾝﾀﾞﾑ");
  for (qoCtrlType1* label : {&typeLabel, &rateLabel, &depthLabel, &phaseLabel, &randomLabel})
    label->setAlignment(1);
  typeChooser.setId(ids.type);
  rateField.setId(ids.rate);
  phaseField.setId(ids.phase);
  depthSlider.setId(ids.depth);
  depthSlider.setValue(100);
  randomToggle.setId(ids.random);
  randomToggle.setRange(0, 1);
  listenButton.setId(ids.listen);
  listenButton.setText("試聴");
  // The tone sounds while the button is held, so the press has to be reported as well: onCommand
  // starts the tone at code 10 and stops it at code 12.
  listenButton.setNotifyPress(true);
}

template <class Item, class Records, class List>
suGuiwModPage<Item, Records, List>::~suGuiwModPage() {}

template <class Item, class Records, class List>
bool suGuiwModPage<Item, Records, List>::setOwner(qoColorSet* look) {
  qoCtrlPanel::setOwner(look);
  list.setOwner(look);
  buttons.attachWithFont(look, "ＭＳ Ｐゴシック", 10);
  qoCtrl* controls[] = {&typeLabel,  &rateLabel,   &depthLabel,   &phaseLabel,  &randomLabel,
                        &typeChooser, &rateField, &phaseField, &depthSlider, &randomToggle};
  for (qoCtrl* control : controls) control->setOwner(look);
  listenButton.attachWithText(look, "試聴");
  return true;
}

template <class Item, class Records, class List>
int suGuiwModPage<Item, Records, List>::spacing() const {
  return owner ? owner->layout.cellGap : 4;
}

template <class Item, class Records, class List>
int suGuiwModPage<Item, Records, List>::rowHeight() const {
  return owner ? owner->layout.rowHeight : 20;
}

template <class Item, class Records, class List>
bool suGuiwModPage<Item, Records, List>::readField(const qoStr& text, double fallback, double* out) {
  if (text.length() == 0) {
    *out = fallback;
    return true;
  }
  if (typedNumber(text, out)) return true;
  const char* begin = text.text();
  char* end = nullptr;
  // strtod tells two kinds of refused text apart. For "abc" it reads nothing, end stays at begin
  // and the result is 0; for "1e999" it moves end, so the answer is false and out is left
  // untouched.
  strtod(begin, &end);
  if (end != begin) return false;
  *out = 0.0;
  return true;
}

// ---- The model

template <class Item, class Records, class List>
bool suGuiwModPage<Item, Records, List>::applyChange() {
  Item* item = currentItem();
  if (!layer || !item) return false;
  if (notifyTarget) notifyTarget->toneChanged();
  tellChanged(item);
  // Shown again from the item, so the controls hold what its setters stored and not what was
  // typed.
  return showValues();
}

template <class Item, class Records, class List>
Item* suGuiwModPage<Item, Records, List>::currentItem() {
  return list.selectedItem();
}

template <class Item, class Records, class List>
bool suGuiwModPage<Item, Records, List>::addItem(int row) {
  Records* items = records();
  if (!items) return false;
  // With three items, row 1 inserts at 2, while a row without an item, such as -1, appends at 3.
  const int at = items->at(row) ? row + 1 : items->count();
  Item* item = new (std::nothrow) Item();
  if (!item) {
    traceLog("E:%s:%d\n", kModPageTag, __LINE__);
    return false;
  }
  item->name = "new";
  // insertAt deletes an item it cannot take.
  if (!items->insertAt(at, item)) return false;
  // The list has to hold the new item before selectRow looks for it there; the other order would
  // end with nothing selected.
  refillList();
  selectRow(at);
  if (notifyTarget) notifyTarget->toneChanged();
  return true;
}

template <class Item, class Records, class List>
bool suGuiwModPage<Item, Records, List>::duplicateItem(int row) {
  Records* items = records();
  Item* item = items ? items->at(row) : nullptr;
  if (!item) return false;
  Item* copy = item->clone();
  // Nothing is deleted on failure: either there is no copy, or insertAt has already deleted the
  // one it refused.
  if (!copy || !items->insertAt(row + 1, copy)) {
    traceLog("E:%s:%d\n", kModPageTag, __LINE__);
    return false;
  }
  refillList();
  selectRow(row + 1);
  if (notifyTarget) notifyTarget->toneChanged();
  return true;
}

template <class Item, class Records, class List>
bool suGuiwModPage<Item, Records, List>::deleteItem(int row) {
  Records* items = records();
  Item* item = items ? items->at(row) : nullptr;
  if (!item) return false;
  // Both notices are given a live item, so they must come before removeAt.
  tellChanged(item);
  tellRemoved(item);
  // The list lets go of the item before it is deleted.
  list.clearItems();
  items->removeAt(row);
  refillList();
  // Deleting row 2 makes row 1 current. Deleting row 0 asks for row -1, which has no item, so the
  // selection is cleared even when other items remain.
  selectRow(row - 1);
  if (notifyTarget) {
    notifyTarget->toneChanged();
    notifyTarget->refreshLists();
  }
  return true;
}

template <class Item, class Records, class List>
bool suGuiwModPage<Item, Records, List>::refillList() {
  // Read before clearItems drops the selection. The pointer is later compared with the listed ones
  // and not followed, so an item that is gone simply selects nothing. After a delete or in attach
  // the list is already empty and keep is null.
  Item* keep = currentItem();
  list.clearItems();
  if (Records* items = records()) {
    for (int i = 0; i < items->count(); ++i) list.appendItem(items->at(i));
  }
  list.updateScroll();
  list.selectItem(keep);
  return true;
}

template <class Item, class Records, class List>
bool suGuiwModPage<Item, Records, List>::selectItem(Item* item) {
  return list.selectItem(item);
}

template <class Item, class Records, class List>
bool suGuiwModPage<Item, Records, List>::selectRow(int row) {
  if (!layer) {
    list.clearSelection();
    return false;
  }
  Records* items = records();
  Item* item = items ? items->at(row) : nullptr;
  // The row is translated from the records to the list by way of the item's pointer. A list that
  // was not refilled after a change of the records may lack the item, and then the selection is
  // cleared.
  const int shown = list.indexOfItem(item);
  // Selected and brought into view, so the list keeps its place.
  if (shown >= 0)
    list.selectShown(shown);
  else
    list.clearSelection();
  // The values come first and the rows second, because rowsChanged may lay out by the item that is
  // now current.
  showValues();
  return rowsChanged();
}

template <class Item, class Records, class List>
bool suGuiwModPage<Item, Records, List>::openTypeChoice(qoCtrlEvent* event) {
  Item* item = currentItem();
  if (!event || !item) return false;
  fillTypes(typeChoices.choices);
  // The entries are keyed by the type number as text, so type 3 is looked up as "3"; onTypeChosen
  // turns the key back into a number.
  typeChoices.choices.selectByValue(strFormat("%d", item->type));
  return openDropListAtElement(event->window, &typeChoices, &typeChooser);
}

template <class Item, class Records, class List>
bool suGuiwModPage<Item, Records, List>::onTypeChosen(int index) {
  Item* item = currentItem();
  if (!item) return false;
  // An index can arrive before openTypeChoice has filled the choices. Filling them here lets the
  // range check below work on real entries.
  if (typeChoices.choices.count() == 0) fillTypes(typeChoices.choices);
  if (index < 0 || index >= typeChoices.choices.count()) return false;
  item->type = typeChoices.choices.valueAt(index).toInt();
  applyChange();
  showValues();
  // A page may show different rows for different types, so they are laid out again once the new
  // type is stored.
  return rowsChanged();
}

template <class Item, class Records, class List>
bool suGuiwModPage<Item, Records, List>::startPreview(Item* item) {
  if (!item || !ws) return false;
  // The item is passed as it stands at the press; the tone is made anew for each preview.
  suSource* voice = makePreviewTone(item, ws->rateOf(1), ws->previewLevel());
  if (!voice) return false;
  // The set owns the voice from here, also when it refuses it.
  return preview.press(ws, voice, nullptr, 0);
}

template <class Item, class Records, class List>
bool suGuiwModPage<Item, Records, List>::stopPreview() {
  return preview.release();
}

template <class Item, class Records, class List>
bool suGuiwModPage<Item, Records, List>::setWorkstation(suWs* value) {
  // A voice held in another workstation's set is stopped there first.
  if (value != ws) preview.release();
  // Setting the same workstation again leaves a held preview alone.
  ws = value;
  return true;
}

template <class Item, class Records, class List>
bool suGuiwModPage<Item, Records, List>::setNotifyTarget(suGuiwToneNotify* target) {
  notifyTarget = target;
  return true;
}

template <class Item, class Records, class List>
bool suGuiwModPage<Item, Records, List>::attach(suKeyNode* toneValue, suTone* layerValue) {
  // The held tone is let go before the layer it was started under is replaced.
  preview.release();
  tone = toneValue;
  layer = layerValue;
  // Emptied before refillList, which would otherwise take an item of the former layer as the one
  // to keep selected. It also drops an open rename.
  list.clearItems();
  list.setupColumns();
  list.updateScroll();
  refillList();
  selectRow(0);
  // Needed when layerValue is null: selectRow then returns before it reaches its own showValues,
  // and the controls would go on showing the former item.
  return showValues();
}

template <class Item, class Records, class List>
bool suGuiwModPage<Item, Records, List>::showValues() {
  Item* item = currentItem();
  if (item) {
    typeChooser.setText(typeName(item->type));
    rateField.setText(strFormat("%.2lf", item->rate));
    phaseField.setText(strFormat("%.2lf", item->phase));
    depthSlider.setValue(item->depth);
    randomToggle.setValue(item->randomPhase ? 1 : 0);
  } else {
    typeChooser.setText("");
    rateField.setText("");
    phaseField.setText("");
    depthSlider.setValue(depthShown);
    randomToggle.setValue(0);
  }
  // Called without a current item too, so a page's showOwn has to accept null, as does enableOwn
  // in updateEnabled.
  showOwn(item);
  return updateEnabled();
}

template <class Item, class Records, class List>
bool suGuiwModPage<Item, Records, List>::updateEnabled() {
  Item* item = currentItem();
  const bool off = item == nullptr;
  qoCtrl* controls[] = {&typeLabel, &typeChooser, &rateField, &depthSlider, &randomToggle, &listenButton};
  for (qoCtrl* control : controls) control->setDisabled(off);
  // A random phase leaves the typed one without use, so its field is closed while the toggle is
  // on. The test of off comes first and keeps a null item from being read.
  phaseField.setDisabled(off || item->randomPhase != 0);
  // Adding needs no current item, so this button stays open on an empty list. Without a layer the
  // press still ends in addItem, which finds no records and changes nothing.
  buttons.setElementDisabled(ids.add, false);
  buttons.setElementDisabled(ids.duplicate, off);
  buttons.setElementDisabled(ids.remove, off);
  return enableOwn(item);
}

// ---- The element

template <class Item, class Records, class List>
bool suGuiwModPage<Item, Records, List>::arrange() {
  // Places the list and, below it, the button bar; the value controls get no bounds here. With a
  // height of 400 and a gap of 4 the list is 366 high and the bar starts 370 below the top.
  const int s = spacing();
  list.setBounds(rect.x, rect.y, kModPageListWidth, rect.height - kModPageBarHeight - s);
  buttons.setBounds(rect.x, rect.y + rect.height - kModPageBarHeight, kModPageListWidth, kModPageBarHeight);
  return true;
}

template <class Item, class Records, class List>
bool suGuiwModPage<Item, Records, List>::draw(qoDraw* target, int originX, int originY) {
  if (!target) return false;
  list.draw(target, originX, originY);
  buttons.draw(target, originX, originY);
  qoCtrl* controls[] = {&typeLabel,  &typeChooser, &rateLabel,   &rateField,    &depthLabel,  &depthSlider,
                        &phaseLabel, &phaseField,  &randomLabel, &randomToggle, &listenButton};
  for (qoCtrl* control : controls) control->draw(target, originX, originY);
  return true;
}

template <class Item, class Records, class List>
bool suGuiwModPage<Item, Records, List>::drawAt(qoDraw* target, int x, int y, int, int) {
  // Turns a target position into the offset that draw expects: with rect.x at 200 and x at 50,
  // originX is 150. The given width and height are not used.
  return draw(target, rect.x - x, rect.y - y);
}

template <class Item, class Records, class List>
int suGuiwModPage<Item, Records, List>::onMouseDown(qoCtrlEvent* event) {
  if (!event) return 0;
  // The tests below run in a fixed order and the first control hit ends the press. The page's own
  // hooks sit between them, and a nonzero answer from a hook ends it too.
  const int x = event->x, y = event->y;
  // Disabled controls fail the hit test.
  if (rateField.hitTest(x, y)) return editElementOwnTextWithId(event->window, ids.rate, &rateField) ? 1 : 0;
  if (phaseField.hitTest(x, y)) return editElementOwnTextWithId(event->window, ids.phase, &phaseField) ? 1 : 0;
  if (int taken = pressOwnField(event)) return taken;
  if (depthSlider.hitTest(x, y)) return startPressDrag(event, &depthSlider) ? 1 : 0;
  if (int taken = pressOwnSlider(event)) return taken;
  if (typeChooser.hitTest(x, y)) return openTypeChoice(event) ? 1 : 0;
  if (listenButton.hitTest(x, y)) return startPressDrag(event, &listenButton) ? 1 : 0;
  if (randomToggle.hitTest(x, y)) return startPressDrag(event, &randomToggle) ? 1 : 0;
  if (int taken = pressOwnToggle(event)) return taken;
  if (list.hitTest(x, y)) {
    // The list handles the press first; selectRow then brings the page's values and rows after its
    // selection. The press counts as taken whatever the list answers.
    const int answer = list.onMouseDown(event);
    // Empty space leaves nothing current: the values go with it.
    if (answer == 8) selectRow(list.selection());
    if (answer == 9) selectRow(-1);
    return 1;
  }
  if (buttons.hitTest(x, y)) {
    const int id = buttons.onMouseDown(event);
    // Read once before the edit, since each of the three edits moves the selection.
    const int row = list.selection();
    if (id == ids.add) addItem(row);
    if (id == ids.duplicate) duplicateItem(row);
    if (id == ids.remove) deleteItem(row);
    return id != 0 ? 1 : 0;
  }
  return pressRest(event);
}

template <class Item, class Records, class List>
int suGuiwModPage<Item, Records, List>::onMouseMove(qoCtrlEvent* event) {
  // The first part to answer nonzero takes the move, and the panel gets it last. onMouseUp asks in
  // a similar order.
  if (list.onMouseMove(event) != 0) return 1;
  if (moveOwn(event) != 0) return 1;
  if (buttons.onMouseMove(event) != 0) return 1;
  // A slider follows the moves between its own press and release only.
  if (depthSlider.onMouseMove(event) != 0) return 1;
  return qoCtrlPanel::onMouseMove(event);
}

template <class Item, class Records, class List>
int suGuiwModPage<Item, Records, List>::onMouseUp(qoCtrlEvent* event) {
  if (list.onMouseUp(event) != 0) return 1;
  if (releaseOwn(event) != 0) return 1;
  if (buttons.onMouseUp(event) != 0) return 1;
  return qoCtrlPanel::onMouseUp(event);
}

template <class Item, class Records, class List>
int suGuiwModPage<Item, Records, List>::scrollTo(int v) {
  return list.scrollTo(v);
}

template <class Item, class Records, class List>
bool suGuiwModPage<Item, Records, List>::releasePresses() {
  // Presses reach the bar through its own onMouseDown and not through startPressDrag, so the bar
  // is released separately from the panel.
  buttons.releasePresses();
  return qoCtrlPanel::releasePresses();
}

template <class Item, class Records, class List>
int suGuiwModPage<Item, Records, List>::onCommandText(int, int b, qoStr text) {
  if (b == ids.rename) {
    // A rename does not go through applyChange, because the renamed item need not be the current
    // one: commitName finds it by itself. A rename whose item has left the list still counts as
    // handled, and nobody is told.
    if (!list.commitName(text)) return 1;
    if (notifyTarget) {
      notifyTarget->toneChanged();
      notifyTarget->refreshLists();
    }
    return 1;
  }
  Item* item = currentItem();
  if (b == ids.rate || b == ids.phase) {
    double value = 0.0;
    // An empty rate becomes 10 and an empty phase 0, while "abc" gives 0 for both. A text such as
    // "1e999" leaves the item as it was, yet the edit still counts as handled.
    if (!item || !readField(text, b == ids.rate ? 10.0 : 0.0, &value)) return 1;
    if (b == ids.rate)
      item->setRate(value);
    else
      item->setPhase(value);
    applyChange();
    showValues();
    return 1;
  }
  return editOwn(b, text) ? 1 : 0;
}

template <class Item, class Records, class List>
bool suGuiwModPage<Item, Records, List>::onCommand(int, unsigned command, int code) {
  // The low word carries the control's id and the high word the kind of notice. For a choice from
  // the drop list, code is the index of the entry; for the other commands it tells what happened
  // to the control.
  const int id = LOWORD(command);
  if (HIWORD(command) == qoDropListChosen) {
    if (id != ids.type) return false;
    onTypeChosen(code);
    return true;
  }
  if (HIWORD(command) != 0) return false;
  Item* item = currentItem();
  if (id == ids.depth) {
    // Code 14 stores the slider's value in the item and tells nobody. The layer and the target
    // hear of it at code 15, so a run of steps ends in one notice.
    if (code == 14 && item) item->setDepth(depthSlider.value());
    if (code == 15) applyChange();
    return true;
  }
  if (id == ids.listen) {
    // startPreview checks for a null item itself. Stopping does not depend on the item, so a tone
    // can be ended after the selection has gone.
    if (code == 10) startPreview(item);
    if (code == 12) stopPreview();
    return true;
  }
  if (id == ids.random) {
    if (code == 1 && item) {
      item->randomPhase = item->randomPhase ? 0 : 1;
      // Beside the toggle this opens or closes the phase field through updateEnabled, whether or
      // not applyChange goes on to notify.
      showValues();
      applyChange();
    }
    return true;
  }
  // The bar's items acted at their press; their clicks come back here.
  if (id == ids.add || id == ids.duplicate || id == ids.remove) return true;
  return commandOwn(id, code);
}

// Each line joins an item type with the records and the list made for it; the three have to agree,
// since item pointers pass straight from the records into the list. A further kind of page needs
// its own line here to link.
template class suGuiwModPage<suToneVibrato, suVibratoList, suGuiwVibratoList>;
template class suGuiwModPage<suToneTremolo, suTremoloList, suGuiwTremoloList>;
