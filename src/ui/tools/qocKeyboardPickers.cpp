// The keyboard's drop-down pickers (sound target, device, channel, MIDI
// input port, a knob's parameter), their results and the labels of the
// boxes that open them. A result arrives as WM_COMMAND from the drop-down
// list after it has closed; the list keeps the items it was opened with.

#include <cstdlib>

#include "midiDevIn.h"
#include "midiPortInList.h"
#include "muiPortChoice.h"
#include "muiSlotMidi.h"
#include "qoArea.h"
#include "qoRect.h"
#include "qoWin.h"
#include "qoWinDropList.h"
#include "qoaSettings.h"
#include "qocKeyboard.h"
#include "qocModuleInstRef.h"
#include "qocMuiMain.h"
#include "qocMuiMainWindow.h"
#include "qocPartSound.h"
#include "qocScore.h"
#include "qocSoundParamTable.h"
#include "suRack.h"
#include "suRackNoteEntry.h"

namespace {

// Serves as the first item of two lists and as the label when no device is set, so that both read
// the same.
const char* const qocKeyboardPickersNoDevice = "no device";

// The parameter types a knob offers, in the list's order; 23 comes twice.
const int qocKeyboardPickersAssignOrder[] = {
    1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 15, 14, 23, 24, 25, 26, 16, 17, 27, 28,
    29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 18, 19, 20, 22, 21, 23};

// The command given here comes back to onCommand() with the chosen index, and tells it which
// picker the one shared list was opened for. Without a window handle or an area to open below, no
// list appears.
bool qocKeyboardPickersOpen(qoWinDropList* list, qoWin* window, int command, const qoArea* below) {
  if (!list || !window || !window->hwnd || !below) return false;
  return list->openAt(window, window, command,
                      qoRect(below->position.x, below->position.y, below->size.width,
                             below->size.height));
}

// The item's key, or false when the index lies outside the list.
bool qocKeyboardPickersKey(const qoWinDropList* list, int index, int* key) {
  // An index outside the list is refused here, so the pick methods are not called for it.
  if (!list || index < 0 || index >= list->choices.count()) return false;
  *key = std::atoi(list->choices.valueAt(index).text());
  return true;
}

}  // namespace

// ---- Sound target

bool qocKeyboard::openTargetList(qoWin* window) {
  suRack* rack = suRack::instance();
  // A busy rack or the lock keeps the list shut; a rack that does not exist yet does not.
  if (lock || (rack && rack->isBusy()) || !dropList) return false;
  dropList->choices.clear();
  // Item keys are positions in targets, so the two are rebuilt together. Whatever changes targets
  // while the list is open would make pickTarget() choose another setting.
  targets.clear();
  qoaSettings* settings = qoaSettings::instance();
  if (settings && settings->isOutputActive(2) && previewSetting())
    targets.append(previewSetting());
  if (qocScore* score = qocScore::instance()) {
    qoPtrList<qocPartSound*> held;
    score->collectActiveSoundSettings(held);
    targets.appendAll(held);
  }
  for (int i = 0; i < targets.count(); ++i) {
    qocPartSound* setting = targets.get(i);
    qoStr name("preview");
    // The preview setting has the fixed name above; the others supply their own.
    if (setting != previewSetting()) setting->displayName(name);
    dropList->choices.add(name, strFormat("%d", i), setting == target() ? 1 : 0);
  }
  return qocKeyboardPickersOpen(dropList.get(), window, kCmdTarget, area(7));
}

// Searches targets as the last openTargetList() left it, so it gives -1 for a current target that
// was not among them.
int qocKeyboard::targetIndex() const {
  for (int i = 0; i < targets.count(); ++i)
    if (targets.get(i) == target()) return i;
  return -1;
}

bool qocKeyboard::pickTarget(int index) {
  // The list may answer after the lock was set: the target stays.
  if (lock) return false;
  // Held notes have to end on the setting that started them, so this precedes the change of
  // target.
  releaseAll();
  // A position outside targets becomes null, and the keyboard is then left without a target.
  qocPartSound* chosen = index >= 0 && index < targets.count() ? targets.get(index) : nullptr;
  if (!chosen) return clearTarget();
  // Through the host, so that the main window's keyboard, the chord-name
  // dialog's and MIDI note entry all take it; a keyboard without a main
  // window takes it itself.
  qocMuiMain* host = qocMuiMain::instance();
  if (host && qocMuiMainWindow::instance()) return host->setKeyboardTarget(chosen);
  return setTarget(chosen);
}

// ---- Device and channel

bool qocKeyboard::openDeviceList(qoWin* window) {
  if (lock || !dropList) return false;
  // The choices are refilled before deviceIndex() is called, because that searches them for the
  // port of the current target.
  devices.deleteAll();
  if (suRack* rack = suRack::instance()) rack->fillPortChoices(devices, false);
  dropList->choices.clear();
  const int checked = deviceIndex();
  dropList->choices.add(qocKeyboardPickersNoDevice, "0", checked == 0 ? 1 : 0);
  // Keys are one above the position in devices, as 0 is taken by the "no device" item: the third
  // device has key 3 and sits at index 2.
  for (int i = 0; i < devices.count(); ++i)
    dropList->choices.add(devices.at(i)->displayText, strFormat("%d", i + 1), checked == i + 1 ? 1 : 0);
  return qocKeyboardPickersOpen(dropList.get(), window, kCmdDevice, area(8));
}

int qocKeyboard::deviceIndex() {
  qocModuleInstRef* port = targetPort();
  if (!port) return 0;
  return devices.findByNameAndPort(port->name, port->port) + 1;
}

bool qocKeyboard::pickDevice(int key) {
  if (lock) return false;
  releaseAll();
  // Undoes the offset of openDeviceList(). Key 0 asks for index -1, and clearing the target for
  // "no device" depends on that giving null.
  muiPortChoice* device = devices.at(key - 1);
  if (!device) return clearTarget();
  qocModuleInstRef* port = targetPort();
  // A target that has no port has nothing to redirect and is kept as it is.
  if (!port) return true;
  // The setting plays through the new port once taken again.
  qocPartSound* kept = target();
  // Clearing loses the target, hence the copy in kept. The port is altered only while no target is
  // set, and setTarget() then takes the setting up with its new port.
  clearTarget();
  port->name = device->name;
  port->port = device->portIndex;
  // A channel chosen for the former device is not carried over; the new one starts on the first
  // channel.
  port->channel = 0;
  return setTarget(kept);
}

bool qocKeyboard::openChannelList(qoWin* window) {
  if (lock || !dropList) return false;
  dropList->choices.clear();
  // Without a port no channel is ticked, since -1 matches none of the items.
  const int checked = targetPort() ? portChannel() : -1;
  for (int channel = 0; channel < 16; ++channel)
    dropList->choices.add(strFormat("%02d", channel + 1), strFormat("%d", channel),
                          channel == checked ? 1 : 0);
  return qocKeyboardPickersOpen(dropList.get(), window, kCmdChannel, area(10));
}

bool qocKeyboard::pickChannel(int channel) {
  qocModuleInstRef* port = targetPort();
  // Channels count from 0 here and from 1 on screen, so the item "16" arrives as 15, the highest
  // value let through.
  if (lock || !port || channel < 0 || channel > 15) return false;
  qocPartSound* kept = target();
  clearTarget();
  // As in pickDevice(), the port changes between giving up the setting and taking it again.
  port->channel = channel;
  return setTarget(kept);
}

// ---- MIDI input port

bool qocKeyboard::openMidiInList(qoWin* window) {
  if (!dropList) return false;
  qoaSettings* settings = qoaSettings::instance();
  const qoStr current = settings ? settings->midiInputDevice : qoStr("");
  dropList->choices.clear();
  dropList->choices.add(qocKeyboardPickersNoDevice, "-1", current.length() == 0 ? 1 : 0);
  if (midiPortInList* ports = midiPortInList::instance())
    for (int i = 0; i < ports->ports.count(); ++i) {
      midiDevIn* port = ports->portAt(i);
      if (!port) continue;
      dropList->choices.add(port->name, strFormat("%d", i),
                            current.length() > 0 && port->name == current ? 1 : 0);
    }
  return qocKeyboardPickersOpen(dropList.get(), window, kCmdMidiIn, area(27));
}

bool qocKeyboard::pickMidiIn(int index) {
  qoaSettings* settings = qoaSettings::instance();
  if (!settings) return false;
  midiPortInList* ports = midiPortInList::instance();
  // Item 0 is "no device"; item i the port at i - 1.
  midiDevIn* chosen = ports && index > 0 ? ports->portAt(index - 1) : nullptr;
  midiDevIn* current = ports ? ports->findPort(settings->midiInputDevice) : nullptr;
  // Choosing the port already in use leaves its connection alone. Both are null when "no device"
  // is picked while the stored name matches no port; the stale name is then emptied.
  if (chosen == current) {
    if (!chosen) settings->midiInputDevice = "";
    return true;
  }
  suRack* rack = suRack::instance();
  suRackNoteEntry* entry = rack ? rack->noteEntry : nullptr;
  // Leaves the old port before the settings name another one. With "no device" chosen, the entry
  // stays detached.
  if (entry) entry->detach();
  settings->midiInputDevice = chosen ? chosen->name : qoStr("");
  if (entry && chosen) entry->attach(settings->midiInputDevice);
  return true;
}

// ---- A knob's parameter

bool qocKeyboard::openAssignList(qoWin* window, qoArea* knob) {
  if (!dropList || !knob) return false;
  // The result brings only a command and an index, so the knob is remembered in dragSlot until
  // onCommand() needs it.
  dragSlot = knob->id;
  const int type = typeOf(dragSlot);
  dropList->choices.clear();
  dropList->choices.add("no assign", "0", type == 0 ? 1 : 0);
  fillAssignList(type);
  return qocKeyboardPickersOpen(dropList.get(), window, kCmdAssign, knob);
}

bool qocKeyboard::fillAssignList(int checkedType) {
  if (!dropList) return false;
  for (int type : qocKeyboardPickersAssignOrder)
    dropList->choices.add(qocSoundParamTable::kindName(type), strFormat("%d", type),
                          type == checkedType ? 1 : 0);
  return true;
}

// ---- Results

bool qocKeyboard::onCommand(qoWin*, int command, int index) {
  // The picker commands count as handled even when the index is not valid, so a list that yields
  // no choice changes nothing. Other commands give false.
  int key = 0;
  switch (command) {
    case kCmdTarget:
      if (qocKeyboardPickersKey(dropList.get(), index, &key)) pickTarget(key);
      return true;
    case kCmdDevice:
      if (qocKeyboardPickersKey(dropList.get(), index, &key)) pickDevice(key);
      return true;
    case kCmdChannel:
      if (qocKeyboardPickersKey(dropList.get(), index, &key)) pickChannel(key);
      return true;
    case kCmdMidiIn:
      // This one hands on the item's position, not its key, as pickMidiIn() counts from the "no
      // device" item.
      if (index >= 0 && dropList && index < dropList->choices.count()) pickMidiIn(index);
      return true;
    case kCmdAssign:
      if (!qocKeyboardPickersKey(dropList.get(), index, &key)) return true;
      if (key == 0)
        unassign(dragSlot);
      else
        assign(dragSlot, key);
      // Needed after either branch, since removing a parameter changes the assignment as much as
      // adding one.
      rebuildTypeMap();
      return true;
    default: return false;
  }
}

// ---- Labels

bool qocKeyboard::targetLabel(qoStr& out) {
  out = "";
  if (kind == 2) out = "preview";
  else if (kind == 1 && target()) target()->displayName(out);
  // Shortened to 20 pixels less than the box, so a box of 120 leaves 100 for the text.
  if (qoArea* box = area(7)) out = font.fitText(out, box->size.width - 20);
  return true;
}

bool qocKeyboard::deviceLabel(qoStr& out) {
  out = qocKeyboardPickersNoDevice;
  qocModuleInstRef* port = targetPort();
  suRack* rack = suRack::instance();
  // The port holds only a name, which may match no module in the rack; the label then stays at "no
  // device".
  muiSlotMidi* module = port && rack ? rack->findModuleSlot(port->name) : nullptr;
  if (module) {
    out = port->name;
    // The letter appears only if the module has several ports: port 1 of such a module reads as
    // its name followed by B.
    if (module->portCount() > 1) out = strFormat("%s %c", port->name.text(), 'A' + port->port);
  }
  if (qoArea* box = area(8)) out = font.fitText(out, box->size.width - 20);
  return true;
}

bool qocKeyboard::channelLabel(qoStr& out) {
  out = strFormat("%02d", portChannel() + 1);
  return true;
}

bool qocKeyboard::programName(qoStr& out) {
  out = "";
  return true;
}

bool qocKeyboard::programLabel(qoStr& out) {
  programName(out);
  if (out.length() == 0) out = "no programs";
  return true;
}

bool qocKeyboard::midiInLabel(qoStr& out) {
  qoaSettings* settings = qoaSettings::instance();
  const qoStr name = settings ? settings->midiInputDevice : qoStr("");
  // Limited to 22 characters first and then to the width of the box, if the box exists.
  out = name.length() == 0 ? qoStr(qocKeyboardPickersNoDevice) : name.left(22);
  if (qoArea* box = area(27)) out = font.fitText(out, box->size.width - 20);
  return true;
}
