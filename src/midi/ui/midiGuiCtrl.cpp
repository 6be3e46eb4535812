/*
 * Ties one on-screen knob, fader or switch to a single element of a module's parameter array. A
 * derived constructor reads the definition entry's binding for range, display offset and named
 * values, then looks up the parameter set that supplies the array, the message and the
 * sub-control, and finishes with refreshCached. Reads run through currentValue, which removes the
 * offset and clamps; writes run through setValue and storeValue, which clamp and add the offset
 * back. Storing and sending are separate steps, so apply has to follow setValue for the module to
 * be told. With a name table, callers deal in table indexes while the array still holds the
 * numbers behind them.
 */
#include "midiGuiCtrl.h"

#include <cstdio>
#include <new>

#include "mdefCell.h"
#include "mdefItemBinding.h"
#include "mdefListItem.h"
#include "mdefSegMap.h"
#include "mdefSegment.h"
#include "mdefTable.h"
#include "mdefValueBinding.h"
#include "midiCtrlMsg.h"
#include "midiModule.h"
#include "midiModuleChannel.h"
#include "midiModulePort.h"
#include "midiParamSet.h"
#include "midiParamValues.h"
#include "midiValueText.h"
#include "muiMain.h"
#include "qoChoiceList.h"
#include "qoCtrlType1.h"
#include "qoPopupMenu.h"
#include "qoTrace.h"
#include "qocGuiSkin.h"
#include "midiSkinSubControl.h"
#include "qowSkinImageLabel.h"
#include "qowSkinSlider.h"
#include "qowSkinToggle.h"

namespace {

// Null while no skin exists; bind passes the result on to the caption and the value box as it is.
qoColorSet* midiGuiCtrlSkinStyle() {
  qocGuiSkin* skin = qocGuiSkin::instance();
  return skin ? &skin->darkStyle : nullptr;
}

// The lower limit is tested last, so it wins when the range is reversed: 5 with low 10 and high 3
// first drops to 3, then rises to 10.
int midiGuiCtrlClamp(int v, int low, int high) {
  if (v > high) v = high;
  if (v < low) v = low;
  return v;
}

}  // namespace

midiGuiCtrl::panelHost::~panelHost() {}

midiGuiCtrl::midiGuiCtrl()
    : module(nullptr),
      panel(nullptr),
      entry(nullptr),
      captionHeightValue(16),
      valueBoxHeightValue(0),
      subType(kNone),
      values(nullptr),
      valueIndex(0),
      message(nullptr),
      low(0),
      high(0),
      displayOffset(0),
      cached(0),
      names(nullptr),
      reference(nullptr),
      port(nullptr),
      channel(0),
      note(0) {
  // Each derived constructor replaces this number with its own, and storeValue reads it to decide
  // whether a channel must be marked as changed.
  kind = 56;
}

midiGuiCtrl::~midiGuiCtrl() {}

// Both texts contribute to one sum, which is subtracted from stored values for display and added
// again on storing.
int midiGuiCtrl::displayOffsetOf(qoStr first, qoStr second) {
  return valueOffsetOf(first) + valueOffsetOf(second);
}

// ---- The value interface

int midiGuiCtrl::minimum() { return names ? firstIndex() : low; }

int midiGuiCtrl::maximum() { return names ? lastIndex() : high; }

// With names the index is first limited to the table, then exchanged for the item's number, and
// storeValue clamps that number once more to low and high. In a table numbered 0, 5, 9, index 7
// becomes index 2 and so the number 9.
bool midiGuiCtrl::setValue(int v) {
  if (names) v = valueOfIndex(midiGuiCtrlClamp(v, firstIndex(), lastIndex()));
  return storeValue(v);
}

int midiGuiCtrl::value() { return names ? indexOfValue() : currentValue(); }

// The value is read back from the array rather than through currentValue, so the message gets the
// stored form with the display offset still in it.
bool midiGuiCtrl::apply() {
  if (!message || !values) return false;
  message->setValueAt(valueIndex, values->get(valueIndex));
  return message->send();
}

// The modified mark does not depend on the send: a control without a message still marks the
// document, and only the return value tells the difference.
bool midiGuiCtrl::applyAndNotify() {
  bool sent = apply();
  muiMain* host = muiMain::instance();
  if (host) host->markModified();
  return sent;
}

// ---- Drawing and the pointer

bool midiGuiCtrl::drawAt(qoDraw* draw, int x, int y, int w, int h) {
  (void)w;
  (void)h;
  // The parts lie in the same coordinates as this control: the same origin.
  int originX = rect.x - x;
  // setArea gives the parts absolute positions, so the origin is the distance between this
  // control's place and the place to draw at: rect.x 100 drawn at x 20 gives 80.
  int originY = rect.y - y;
  if (caption) caption->draw(draw, originX, originY);
  // A current value that the table lacks shows the text of item 0, because indexOfValue falls back
  // to that index.
  if (names) {
    valueBox.setText(names->textAt(indexOfValue()));
    valueBox.draw(draw, originX, originY);
  }
  // Caption and value box are already painted here, so a control that found no parameter set still
  // shows its label and counts as drawn.
  if (!sub) return true;
  int shownLow = names ? firstIndex() : low;
  int shownHigh = names ? lastIndex() : high;
  int shown = names ? indexOfValue() : currentValue();
  // The casts rely on subType naming the real class of sub; createSubControl and releaseParts
  // change the two together for that reason.
  switch (subType) {
    case kKnob:
      return static_cast<qowSkinImageLabel*>(sub.get())->drawAtOrigin(draw, originX, originY, shownLow, shownHigh, shown);
    case kFader:
      return static_cast<qowSkinSlider*>(sub.get())->drawAtOrigin(draw, originX, originY, shownLow, shownHigh, shown);
    case kSwitch:
      return static_cast<qowSkinToggle*>(sub.get())->drawAtOrigin(draw, originX, originY, shownLow, shownHigh, shown);
    default:
      return true;
  }
}

int midiGuiCtrl::onMouseDown(qoCtrlEvent* event) {
  if (!sub || !event) return kPressNone;
  // Tested before the sub-control types so that a press on the name starts no drag. The caller
  // learns from the answer that the name menu is wanted.
  if (names && valueBoxHeightValue > 0 && valueBox.contains(event->x, event->y)) return kPressNameMenu;
  // The range is counted in the units setValue takes, which are table indexes when there are
  // names.
  int range = names ? lastIndex() - firstIndex() : high - low;
  switch (subType) {
    case kKnob:
      // Dividing by a floating 128.0 keeps small ranges usable: a table of five names has range 4
      // and a step of 0.03125, where integer division would give 0.
      if (panel) panel->startKnobDrag(event, this, range / 128.0);
      break;
    case kFader:
      if (panel) panel->startFaderDrag(event, this);
      break;
    case kSwitch:
      // This changes only the sub-control's own state. The parameter is left alone, and the panel
      // is told of the press.
      sub->setValue(1);
      if (panel) panel->onSwitchPressed(event, this);
      break;
    default:
      break;
  }
  return kPressHandled;
}

// Only the fader is followed here; knob and switch moves go to the base class. The new value is
// stored but not sent by this method.
int midiGuiCtrl::onMouseMove(qoCtrlEvent* event) {
  if (subType != kFader || !sub || !event) return qoCtrl::onMouseMove(event);
  qoRect area;
  sub->getRect(&area);
  // The limits come from minimum and maximum, so on a named control the pointer position yields an
  // index, just what setValue expects.
  int v = static_cast<qowSkinSlider*>(sub.get())->valueFromPointer(event->x, area, minimum(), maximum());
  setValue(v);
  return 1;
}

int midiGuiCtrl::onMouseUp(qoCtrlEvent* event) {
  if (subType == kSwitch && sub) {
    sub->setValue(0);
    return 1;
  }
  return qoCtrl::onMouseUp(event);
}

// ---- Own operations

bool midiGuiCtrl::bind(midiModule* owner, panelHost* page, const mdefCell* cell) {
  qoColorSet* style = midiGuiCtrlSkinStyle();
  // Made before any member is touched, so a failed allocation leaves the former caption, module,
  // panel and entry in place.
  qoCtrlType1* label = new (std::nothrow) qoCtrlType1();
  if (!label) {
    traceLog("E:%s:%d\n", "midiGuiCtrl", 1);
    return false;
  }
  label->attachText(style, cell ? cell->label : qoStr(), 4);
  caption.reset(label);
  module = owner;
  panel = page;
  entry = cell;
  valueBox.setOwner(style);
  return true;
}

bool midiGuiCtrl::widgetSize(int* width, int* height) {
  int w = 0;
  int h = 0;
  if (entry) entry->extent(w, h);
  if (width) *width = w;
  if (height) *height = h;
  return true;
}

// The three stacked strips added up: an entry 40 high needs 16 + 40 = 56, or 72 once names give
// the value box its 16.
int midiGuiCtrl::totalHeight() {
  return captionHeightValue + (entry ? entry->rect.height : 0) + valueBoxHeightValue;
}

int midiGuiCtrl::captionHeight() { return captionHeightValue; }

int midiGuiCtrl::valueBoxHeight() { return valueBoxHeightValue; }

// subType goes back to kNone along with the sub-control, which keeps the casts in drawAt and
// onMouseMove from meeting a deleted part. The binding to array, message and names stays.
bool midiGuiCtrl::releaseParts() {
  caption.reset();
  sub.reset();
  subType = kNone;
  return true;
}

qoCtrl* midiGuiCtrl::createSubControl(int type) {
  qoCtrl* made = midiMakeSkinSubControl(type);
  if (!made) {
    // Getting nothing for a type outside 1 to 3 is a normal result, so only a failed knob, fader
    // or switch is logged. In both cases the former sub-control is dropped.
    if (type >= kKnob && type <= kSwitch) traceLog("E:%s:%d\n", "midiGuiCtrl", 2);
    sub.reset();
    subType = kNone;
    return nullptr;
  }
  sub.reset(made);
  subType = type;
  return made;
}

// Caption and sub-control are laid out from the top, the value box from the bottom edge. They meet
// exactly when height equals totalHeight: with y 10, height 72 and an entry 40 high, the
// sub-control covers 26 to 66 and the box starts at 10 + 72 - 16 = 66.
bool midiGuiCtrl::setArea(int x, int y, int width, int height) {
  int areaHeight = entry ? entry->rect.height : 0;
  setBounds(x, y, width, height);
  if (caption) caption->setBounds(x, y, width, captionHeightValue);
  if (sub) sub->setBounds(x, y + captionHeightValue, width, areaHeight);
  valueBox.setBounds(x, y + height - valueBoxHeightValue, width, valueBoxHeightValue);
  return true;
}

bool midiGuiCtrl::fillNameMenu(qoPopupMenu* menu) {
  if (!menu) return false;
  // A menu that already has a handle is emptied and reused, otherwise one is created; a failure of
  // either ends the fill.
  if (!(menu->hmenu() ? menu->deleteItems() : menu->createPopup(false))) return false;
  if (!names) return true;
  int current = indexOfValue();
  for (int i = 0; i < names->items.count(); ++i) {
    const mdefTableItem* item = names->items.get(i);
    char number[16];
    std::snprintf(number, sizeof number, "%d", item->number);
    // Menu ids are the index plus 1, which leaves 0 free for no choice. Whoever handles the chosen
    // id must subtract 1 before calling setValue.
    menu->addItemPrefixed(i + 1, item->text, qoStr(number), qoStr(" "));
    if (i == current) menu->setChecked(i + 1, 1);
  }
  return true;
}

// Unlike the menu ids, the values here are plain indexes from 0. A failed add stops the loop and
// leaves the items added so far in the list.
bool midiGuiCtrl::fillNameList(qoChoiceList* list) {
  if (!list) return false;
  list->clear();
  if (!names) return true;
  int current = indexOfValue();
  for (int i = 0; i < names->items.count(); ++i) {
    const mdefTableItem* item = names->items.get(i);
    char number[16];
    char index[16];
    std::snprintf(number, sizeof number, "%d ", item->number);
    std::snprintf(index, sizeof index, "%d", i);
    if (!list->add(qoStr(number) + item->text, qoStr(index), i == current ? 1 : 0)) {
      traceLog("E:%s:%d\n", "midiGuiCtrl", 3);
      return false;
    }
  }
  return true;
}

// An index without an item yields the cached value, which has the offset removed just like the
// item numbers, so storeValue can take either.
int midiGuiCtrl::valueOfIndex(int index) {
  const mdefTableItem* item = names ? names->get(index) : nullptr;
  return item ? item->number : cached;
}

// Looks up the clamped current value by number and turns the item into its position. With numbers
// 0, 1, 5 a current value of 3 matches nothing and gives index 0.
int midiGuiCtrl::indexOfValue() {
  if (!names) return 0;
  int index = names->indexOf(names->findByNumber(currentValue()));
  return index < 0 ? 0 : index;
}

int midiGuiCtrl::firstIndex() { return 0; }

// An empty table gives 0 rather than -1, so the index range never turns negative.
int midiGuiCtrl::lastIndex() {
  int count = names ? names->items.count() : 0;
  return count > 0 ? count - 1 : 0;
}

// Clamping happens on the shown value, before the offset is added. With range -64 to 63 and offset
// 64, a request for 100 becomes 63 and is stored as 127.
bool midiGuiCtrl::storeValue(int v) {
  if (!values) return false;
  if (!values->set(valueIndex, midiGuiCtrlClamp(v, low, high) + displayOffset)) return false;
  // A value of one channel (kinds 60, 61, 63): its windows show it again
  // at their next refresh.
  if ((kind == 60 || kind == 61 || kind == 63) && port) {
    if (midiModuleChannel* owner = port->channelAt(channel)) owner->markChanged();
  }
  return true;
}

// The cached value needs no subtraction because refreshCached already removed the offset. A stored
// value outside the range is shown at the nearest limit but is not rewritten.
int midiGuiCtrl::currentValue() {
  int v = values ? values->get(valueIndex) - displayOffset : cached;
  return midiGuiCtrlClamp(v, low, high);
}

// The plain control has no source to refresh from. Each derived constructor that calls
// refreshCached reaches its own override, since its class is the one under construction by then.
bool midiGuiCtrl::refreshCached() { return true; }

bool midiGuiCtrl::hasNameList() { return names != nullptr; }

qoCtrl* midiGuiCtrl::fader() { return subType == kFader ? sub.get() : nullptr; }

// ---- The bound kinds

midiGuiCtrlChannel::midiGuiCtrlChannel(midiModule* owner, int portIndex, int channelNumber, int noteNumber,
                                       panelHost* page, const mdefCell* cell) {
  // Port, channel state and note set are looked up in turn, each only if the one before was found.
  // If the chain breaks there is no array, message or sub-control: presses answer kPressNone,
  // storeValue refuses, and the cached value stands in.
  kind = 61;
  bind(owner, page, cell);
  port = owner ? owner->portAt(portIndex) : nullptr;
  channel = channelNumber;
  note = noteNumber;
  const mdefKind* binding = cell ? cell->binding : nullptr;
  if (binding && binding->kind == 3) {
    const mdefValueBinding* b = static_cast<const mdefValueBinding*>(binding);
    low = b->low.toInt();
    high = b->high.toInt();
    displayOffset = displayOffsetOf(b->offset1, b->offset2);
    names = b->table;
    // The value box has no height until names are found; it then gets the same height as the
    // caption.
    if (names) valueBoxHeightValue = captionHeightValue;
    midiModuleChannel* state = port ? port->channelAt(channel) : nullptr;
    midiParamSetNote* set = state ? state->noteSetOf(b->segment, note) : nullptr;
    if (set) {
      values = set->findArrayByItem(b->param);
      message = set->messages.findByNameOf(b->outForm);
      valueIndex = b->element.toInt();
      createSubControl(b->controlType);
    }
  }
  refreshCached();
}

bool midiGuiCtrlChannel::refreshCached() {
  // Takes the array's default, not its current element as the kinds 59 and 60 do. currentValue
  // ignores it while the array exists, but valueOfIndex still falls back on it.
  if (values) cached = values->defaultValue() - displayOffset;
  return true;
}

namespace {

// Range, offset, names and reference of an item binding into control; the
// set name mapped to its alias when the map knows it.
const mdefItemBinding* midiGuiCtrlTakeItem(midiGuiCtrl* control, const mdefCell* cell, const mdefSegMap* nameMap,
                                           qoStr* setName) {
  // Another binding kind returns before control or setName is touched, and the kind test is also
  // what makes the cast below valid.
  const mdefKind* binding = cell ? cell->binding : nullptr;
  if (!binding || binding->kind != 4) return nullptr;
  const mdefItemBinding* b = static_cast<const mdefItemBinding*>(binding);
  control->low = b->low.toInt();
  control->high = b->high.toInt();
  control->displayOffset = midiGuiCtrl::displayOffsetOf(b->offset1, b->offset2);
  control->names = b->table;
  if (control->names) control->valueBoxHeightValue = control->captionHeightValue;
  control->reference = b->item;
  if (b->item) {
    *setName = b->item->setName;
    const mdefSegMapPair* pair = nameMap ? nameMap->findPair(*setName) : nullptr;
    if (pair) *setName = pair->value;
  }
  return b;
}

// Array, index, sub-control and message of a found set.
bool midiGuiCtrlTakeSet(midiGuiCtrl* control, const mdefItemBinding* b, midiParamSet* set) {
  // Without a matching array the work stops here, leaving no sub-control and no message; the range
  // and names taken earlier remain.
  if (!set || !b->item) return false;
  control->values = set->findArrayByName(b->item->number);
  if (!control->values) return false;
  control->valueIndex = b->text.toInt();
  control->createSubControl(b->controlType);
  // The message is looked up only for a set that has an entry. Otherwise it stays null, and apply
  // returns false although values can still be stored.
  if (set->entry) control->message = set->messages.findByName(b->item->number);
  return true;
}

}  // namespace

midiGuiCtrlSystem::midiGuiCtrlSystem(midiModule* owner, panelHost* page, const mdefCell* cell,
                                     const mdefSegMap* nameMap) {
  kind = 62;
  bind(owner, page, cell);
  // The set comes from the module itself, not from this port, and kind 62 is not among those that
  // mark a channel in storeValue.
  port = owner ? owner->portAt(0) : nullptr;
  qoStr setName;
  const mdefItemBinding* b = midiGuiCtrlTakeItem(this, cell, nameMap, &setName);
  if (b && owner) midiGuiCtrlTakeSet(this, b, owner->findGroupByName(setName));
  refreshCached();
}

bool midiGuiCtrlSystem::refreshCached() {
  // Comes from the definition's reference item, not from the module, so a control whose set was
  // not found still has a value to show.
  if (reference) cached = reference->value.toInt() - displayOffset;
  return true;
}

midiGuiCtrlPort::midiGuiCtrlPort(midiModule* owner, int portIndex, int channelNumber, panelHost* page,
                                 const mdefCell* cell, const mdefSegMap* nameMap) {
  kind = 63;
  bind(owner, page, cell);
  port = owner ? owner->portAt(portIndex) : nullptr;
  // Port and channel serve twice: they locate the set below, and storeValue uses them to mark the
  // channel as changed.
  channel = channelNumber;
  qoStr setName;
  const mdefItemBinding* b = midiGuiCtrlTakeItem(this, cell, nameMap, &setName);
  midiModuleChannel* state = port ? port->channelAt(channel) : nullptr;
  if (b && state) midiGuiCtrlTakeSet(this, b, state->findChannelSet(setName));
  refreshCached();
}

bool midiGuiCtrlPort::refreshCached() {
  if (reference) cached = reference->value.toInt() - displayOffset;
  return true;
}

namespace {

// Range, offset and names of a value binding into control; the binding,
// none for an entry of another binding kind.
const mdefValueBinding* midiGuiCtrlTakeValue(midiGuiCtrl* control, const mdefCell* cell) {
  // Fills in everything that depends on the definition alone, including valueIndex, so it works
  // before a parameter set is known. Nothing is changed unless the binding is of kind 3.
  const mdefKind* binding = cell ? cell->binding : nullptr;
  if (!binding || binding->kind != 3) return nullptr;
  const mdefValueBinding* b = static_cast<const mdefValueBinding*>(binding);
  control->low = b->low.toInt();
  control->high = b->high.toInt();
  control->displayOffset = midiGuiCtrl::displayOffsetOf(b->offset1, b->offset2);
  control->valueIndex = b->element.toInt();
  control->names = b->table;
  if (control->names) control->valueBoxHeightValue = control->captionHeightValue;
  return b;
}

// Array, message and sub-control from the set the binding names.
bool midiGuiCtrlTakeValueSet(midiGuiCtrl* control, const mdefValueBinding* b, midiParamSet* set) {
  // The sub-control is made even if the array is not found, unlike in midiGuiCtrlTakeSet; it then
  // shows the cached value. The result tells only whether there is an array.
  if (!b || !set) return false;
  control->values = set->findArrayByItem(b->param);
  control->message = set->messages.findByNameOf(b->outForm);
  control->createSubControl(b->controlType);
  return control->values != nullptr;
}

}  // namespace

midiGuiCtrlMapSystem::midiGuiCtrlMapSystem(midiModule* owner, panelHost* page, const mdefCell* cell) {
  kind = 59;
  bind(owner, page, cell);
  port = owner ? owner->portAt(0) : nullptr;
  const mdefValueBinding* b = midiGuiCtrlTakeValue(this, cell);
  if (b && owner) midiGuiCtrlTakeValueSet(this, b, owner->findGroup(b->segment));
  // Has to come last, because the override reads values, valueIndex and displayOffset, which the
  // two helpers above set.
  refreshCached();
}

bool midiGuiCtrlMapSystem::refreshCached() {
  // A snapshot of the current element; without an array the former value is kept, 0 after
  // construction.
  if (values) cached = values->get(valueIndex) - displayOffset;
  return true;
}

midiGuiCtrlMapChannel::midiGuiCtrlMapChannel(midiModule* owner, int portIndex, int channelNumber,
                                             panelHost* page, const mdefCell* cell) {
  kind = 60;
  bind(owner, page, cell);
  port = owner ? owner->portAt(portIndex) : nullptr;
  channel = channelNumber;
  const mdefValueBinding* b = midiGuiCtrlTakeValue(this, cell);
  midiModuleChannel* state = port ? port->channelAt(channel) : nullptr;
  // The set belongs to the channel here, so a missing port or channel leaves the control with
  // range and names only.
  if (b && state) midiGuiCtrlTakeValueSet(this, b, state->channelSetOf(b->segment));
  refreshCached();
}

bool midiGuiCtrlMapChannel::refreshCached() {
  if (values) cached = values->get(valueIndex) - displayOffset;
  return true;
}
