/*
 * Passes the rack's calls on to one MIDI sound module: set-up messages, long and short sends, fade
 * and names go to the midiModule that the slot owns. The pointer is checked before use, so an
 * empty slot is a normal state: list building then succeeds with nothing added, sends answer false
 * and names are empty. Ports are looked up in the driver for each send.
 */
#include "suRackModuleSlot.h"

#include "midiModule.h"
#include "midiModulePort.h"
#include "suRack.h"

suRackModuleSlot::suRackModuleSlot() : kind(1), labelFlag(0) {}

suRackModuleSlot::suRackModuleSlot(int kindValue, qoStr slotName)
    : kind(kindValue), name(slotName), labelFlag(0) {}

suRackModuleSlot::~suRackModuleSlot() {
  delete module;
}

int suRackModuleSlot::portCount() const {
  return module ? module->portCount() : definition.portCount();
}

bool suRackModuleSlot::hasSystemEditor() const {
  return false;
}

// ---- Module driver, as playback drives it

bool suRackModuleSlot::setModule(midiModule* driver) {
  // Handing in the driver the slot already holds must not delete it, or module would point at
  // freed memory.
  if (module != driver) delete module;
  module = driver;
  return true;
}

bool suRackModuleSlot::appendSystemReset(qocMidiMsgList& list) const {
  return !module || module->collectSystemCommands(list);
}

bool suRackModuleSlot::appendChannelSetup(qocMidiMsgList& list, int port, int channel) const {
  return !module || module->collectChannelSetup(list, port, channel);
}

bool suRackModuleSlot::appendChannelSetupExtra(qocMidiMsgList& list, int port, int channel) const {
  return !module || module->collectChannelCommands(list, port, channel);
}

int suRackModuleSlot::messageDelay(qoStr waitText, int kind) {
  // A text of "0" still counts as given and turns the wait off, whatever the kind.
  if (waitText.length() > 0) return waitText.toInt();
  switch (kind) {
    case 1:
    case 3: return 50;
    case 2: return 10;
    case 4: return 5;
    default: return 0;
  }
}

bool suRackModuleSlot::sendLong(int port, const unsigned char* bytes, int length) {
  midiModulePort* binding = module ? module->portAt(port) : nullptr;
  return binding && binding->sendLong(bytes, length);
}

bool suRackModuleSlot::sendShort(int port, const unsigned char* bytes, int length) {
  midiModulePort* binding = module ? module->portAt(port) : nullptr;
  if (!binding) return false;
  if (length != 2 && length != 3) return true;
  // winmm's packed form: status in the low byte, then data 1 and data 2.
  DWORD message = (DWORD)bytes[0] | ((DWORD)bytes[1] << 8);
  // The bytes 90 3C 64 become 0x643C90; the two bytes C0 05 become 0x05C0, with the third byte
  // left zero.
  if (length == 3) message |= (DWORD)bytes[2] << 16;
  return binding->sendShort(&message);
}

bool suRackModuleSlot::setMasterLevel(double ratio) {
  if (!module) return false;
  suRack* rack = suRack::instance();
  // Ratio 0.5 with a master level of 0.8 asks for a fade of 0.4; without a rack the ratio stands
  // alone.
  return module->setFade(ratio * (rack ? rack->masterLevel.load() : 1.0));
}

bool suRackModuleSlot::applyMasterLevel() {
  return module && module->resendItem11();
}

double suRackModuleSlot::masterLevel() const {
  return module ? module->fade() : 0.0;
}

qoStr suRackModuleSlot::displayName() const {
  return module ? module->name : qoStr("");
}

qoStr suRackModuleSlot::outputPortName(int port) const {
  midiModulePort* binding = module ? module->portAt(port) : nullptr;
  return binding ? binding->portName : qoStr("");
}

bool suRackModuleSlot::noteOnDisplay(int, int) {
  return true;
}

bool suRackModuleSlot::noteOffDisplay(int, int) {
  return true;
}

bool suRackModuleSlot::flushPorts() {
  return true;
}

bool suRackModuleSlot::openDeviceWindow() {
  return module && module->openSystemWindow();
}

bool suRackModuleSlot::setChannelValue(int, int, int) {
  return true;
}
