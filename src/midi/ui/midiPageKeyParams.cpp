/*
 * Lets the user pick one key of the channel's current program and shows a control for each entry
 * of a cell list, bound to that key's note. A choice in the drop list comes back through onCommand
 * to keyChosen, which runs onLayout; that is where the controls are thrown away and built anew.
 * Pointers to controls therefore do not survive a layout, and clearControls drops the drags and
 * the pressed control along with them. The selected key belongs to the program and is checked
 * against its key list at each layout.
 */
#include "midiPageKeyParams.h"

#include <new>

#include "mdefCell.h"
#include "mdefCellList.h"
#include "mdefKey.h"
#include "mdefKeyList.h"
#include "mdefProgram.h"
#include "midiCtrlKeyboard.h"
#include "midiGuiCtrl.h"
#include "midiModule.h"
#include "midiModuleChannel.h"
#include "midiModulePort.h"
#include "qoColorSet.h"
#include "qoPtrList.h"
#include "qoTrace.h"
#include "qoWinDropList.h"

midiPageKeyParams::midiPageKeyParams()
    : listButton(qoStr("ｷｰﾘｽﾄ")),
      keyList(new (std::nothrow) qoWinDropList()),
      module(nullptr),
      definition(nullptr),
      portIndex(0),
      channel(0),
      port(nullptr),
      state(nullptr),
      entries(nullptr),
      selectedKey(nullptr),
      keyboard(nullptr),
      pressedControl(nullptr) {
  // The page goes on without its drop list, so each use of keyList tests it first.
  if (!keyList) traceLog("E:%s:%d\n", "midiPageKeyParams", 1);
  selector.setId(kKeyChosen);
  selector.setText(keyText());
}

midiPageKeyParams::~midiPageKeyParams() {
  // The drags refer to controls the group is about to delete.
  group.drags.clear();
}

bool midiPageKeyParams::setOwner(qoColorSet* set) {
  // The parameter controls are not reached from here by name; onLayout gives each its colour set
  // when it makes it.
  midiPageHost::setOwner(set);
  selector.setOwner(set);
  listButton.setOwner(set);
  return true;
}

const mdefKeyList* midiPageKeyParams::currentKeys() const {
  // Asked anew on each call, because the channel's current program can change between calls. None
  // comes back without a channel or a program.
  mdefProgram* program = state ? state->currentProgramEntry() : nullptr;
  return program ? &program->keys : nullptr;
}

int midiPageKeyParams::selectedKeyNumber() { return selectedKey ? selectedKey->note : -1; }

qoStr midiPageKeyParams::keyText() {
  // With a key the text is its padded number and name, as in the drop list's rows: note 36 named
  // Kick gives "036 Kick".
  if (!selectedKey) return qoStr("no keys");
  return strFormat("%03d %s", selectedKey->note, selectedKey->name.text());
}

bool midiPageKeyParams::showKey() {
  if (!keyboard || !selectedKey) return false;
  return keyboard->showNote(selectedKey->note);
}

bool midiPageKeyParams::markKey() {
  if (!keyboard) return false;
  // Old marks go even when no key is selected, so the keyboard never shows a key the page has
  // left.
  keyboard->clearMarks();
  if (selectedKey) keyboard->markNote(selectedKey->note, true);
  return true;
}

bool midiPageKeyParams::placeControl(qoCtrl* control) {
  if (!control) return false;
  return control->setBounds(0, 0, paramArea.width, paramArea.height);
}

bool midiPageKeyParams::attach(const qoRect& page, const qoRect& strip, int, midiModule* owner, int portNumber,
                               int channelNumber, const mdefCellList* list) {
  // The old controls were made for the module, port and channel bound before, so they go before
  // those fields change.
  clearControls();
  module = owner;
  definition = owner ? &owner->definition : nullptr;
  portIndex = portNumber;
  channel = channelNumber;
  entries = list;
  port = owner ? owner->portAt(portNumber) : nullptr;
  state = port ? port->channelAt(channelNumber) : nullptr;
  // A key of the channel bound before is no key of this one.
  selectedKey = nullptr;
  // Must be set before setRect, whose layout measures everything from the strip.
  stripRect = strip;
  // setRect lays the page out.
  return setRect(page);
}

bool midiPageKeyParams::setKeyboard(midiCtrlKeyboard* board) {
  // Only stored here; the mark and the scroll position reach the new keyboard with the next
  // layout.
  keyboard = board;
  return true;
}

bool midiPageKeyParams::clearControls() {
  // A drag or press still on an old control must not outlive it.
  if (group.drags.count() > 0) releasePresses();
  group.drags.clear();
  pressedControl = nullptr;
  return controls.clear();
}

bool midiPageKeyParams::keyChosen(int index) {
  // A click beside every row comes as -1: nothing chosen.
  if (!keyList || index < 0 || index >= keyList->choices.count()) return false;
  const mdefKeyList* keys = currentKeys();
  // Each row carries its note as decimal text, so the key is found by number and not by row index.
  // If the program no longer has that note, onLayout falls back to the first key.
  int note = keyList->choices.valueAt(index).toInt();
  selectedKey = keys ? keys->findByNumber(note) : nullptr;
  selector.setText(keyText());
  return onLayout();
}

bool midiPageKeyParams::selectKey(int note) {
  const mdefKeyList* keys = currentKeys();
  mdefKey* key = keys ? keys->findByNumber(note) : nullptr;
  if (!key) return false;
  // Changes the selection and its text only; controls and keyboard follow at the next onLayout. An
  // unknown note leaves the earlier selection in place.
  selectedKey = key;
  selector.setText(keyText());
  return true;
}

bool midiPageKeyParams::onLayout() {
  clearControls();
  const mdefKeyList* keys = currentKeys();
  if (keyList) keyList->choices.clear();
  if (keys) {
    // The program may have changed since the last layout, so a key not in its list is dropped
    // before its note or name is read.
    if (keys->indexOf(selectedKey) < 0) selectedKey = nullptr;
    for (int i = 0; i < keys->count(); ++i) {
      mdefKey* key = keys->get(i);
      // The first key stands in when none is selected. An empty list leaves none, and then no
      // controls are made.
      if (!selectedKey) selectedKey = key;
      if (keyList)
        keyList->choices.add(strFormat("%03d %s", key->note, key->name.text()), strFormat("%d", key->note), 0);
    }
  } else {
    selectedKey = nullptr;
  }

  int top = stripRect.y + (stripRect.height - kRowHeight) / 2;
  selector.setBounds(stripRect.x, top, kSelectorWidth, kRowHeight);
  listButton.setBounds(stripRect.x + kSelectorWidth + kButtonGap, top, kButtonWidth, kRowHeight);
  int areaTop = stripRect.y + stripRect.height + kAreaGap;
  int areaHeight = rect.y + rect.height - areaTop;
  // A strip reaching below the page gives a height of 0: with the page ending at 100 and the area
  // starting at 120, the difference would be -20.
  paramArea = qoRect(rect.x, areaTop, rect.width, areaHeight < 0 ? 0 : areaHeight);

  if (entries && selectedKey) {
    // Holds the same pointers as controls, only to hand them to flow in entry order.
    qoPtrList<midiGuiCtrl*> made;
    for (int i = 0; i < entries->count(); ++i) {
      midiGuiCtrl* control = new (std::nothrow)
          midiGuiCtrlChannel(module, portIndex, channel, selectedKey->note, this, entries->get(i));
      if (!control) {
        traceLog("E:%s:%d\n", "midiPageKeyParams", 2);
        // The controls made so far are kept and still laid out.
        break;
      }
      control->setOwner(owner);
      controls.add(control);
      made.append(control);
    }
    int gap = owner ? owner->layout.cellGap : 4;
    midiPageHost::flow(made, paramArea.x, paramArea.y, paramArea.width, gap, true);
  }

  selector.setText(keyText());
  markKey();
  showKey();
  return true;
}

int midiPageKeyParams::onMouseDown(qoCtrlEvent* event) {
  if (!event) return 0;
  // Cleared first, so that a press on the selector, the button or empty space leaves no earlier
  // control waiting for the release.
  pressedControl = nullptr;
  if (selector.hitTest(event->x, event->y)) {
    if (keyList) openDropListForNumber(event->window, keyList.get(), kKeyChosen, selector.rect, selectedKeyNumber());
    event->markReleased();
    return 1;
  }
  if (listButton.hitTest(event->x, event->y)) {
    // Without keys there is nothing to list: the button does nothing.
    mdefProgram* program = state ? state->currentProgramEntry() : nullptr;
    if (program && program->keys.count() > 0 && module) module->showKeyList(program->name, &program->keys);
    event->markReleased();
    return 1;
  }
  qoCtrl* control = controls.childAtPoint(event->x, event->y);
  if (!control) return 0;
  // Stored before the call: should the control's handler cause a new layout, clearControls resets
  // this pointer, and a later assignment would bring back a deleted control.
  pressedControl = control;
  return control->onMouseDown(event);
}

int midiPageKeyParams::onMouseUp(qoCtrlEvent* event) {
  int answer = midiPageHost::onMouseUp(event);
  // Read only after the base has handled the release, since a layout during that call clears it.
  // The field is emptied before the control runs, so it gets one release per press.
  qoCtrl* control = pressedControl;
  pressedControl = nullptr;
  // The control is called first in the expression, so it gets its release even when the base has
  // already answered.
  if (control) answer = control->onMouseUp(event) || answer;
  return answer;
}

bool midiPageKeyParams::onCommand(int source, unsigned command, int code) {
  // Only the low word names the command. It counts as taken even when keyChosen refuses the row,
  // such as -1.
  if (LOWORD(command) == kKeyChosen) {
    keyChosen(code);
    return true;
  }
  return midiPageHost::onCommand(source, command, code);
}

bool midiPageKeyParams::drawAt(qoDraw* draw, int x, int y, int, int) {
  if (!draw) return false;
  // The origin is what is subtracted from page coordinates: with the page at x 100 drawn at 20 it
  // is 80, and a control at 110 lands on 30. drawAll takes the same shift as an offset to add,
  // hence the minus signs.
  int originX = rect.x - x;
  int originY = rect.y - y;
  selector.draw(draw, originX, originY);
  listButton.draw(draw, originX, originY);
  return controls.drawAll(draw, -originX, -originY);
}
