#include "muiSlotMidi.h"

#include "midiModule.h"
#include "midiModulePort.h"
#include "suRack.h"

muiSlotMidi::muiSlotMidi() : muiSlotMidi(1, qoStr("")) {}

muiSlotMidi::muiSlotMidi(int sourceKindValue, qoStr labelText) {
  sourceKind = sourceKindValue;
  label.text = labelText;
  label.autoLabel = 0;
}

muiSlotMidi::~muiSlotMidi() {
  delete module;
}

int muiSlotMidi::portCount() const {
  return module ? module->portCount() : definition.portCount();
}

bool muiSlotMidi::hasSystemEditor() const {
  return systemControlCount() > 0;
}

mdefDef& muiSlotMidi::moduleDefinition() {
  return module ? module->definition : definition;
}

const mdefDef& muiSlotMidi::moduleDefinition() const {
  return module ? module->definition : definition;
}

// ---- Module driver, as playback drives it

bool muiSlotMidi::setModule(midiModule* driver) {
  if (module != driver) delete module;
  module = driver;
  return true;
}

bool muiSlotMidi::appendSystemReset(qocMidiMsgList& list) const {
  return !module || module->collectSystemCommands(list);
}

bool muiSlotMidi::appendChannelSetup(qocMidiMsgList& list, int port, int channel) const {
  return !module || module->collectChannelSetup(list, port, channel);
}

bool muiSlotMidi::appendChannelSetupExtra(qocMidiMsgList& list, int port, int channel) const {
  return !module || module->collectChannelCommands(list, port, channel);
}

int muiSlotMidi::parseStep(qoStr waitText, int kind) {
  if (waitText.length() > 0) return waitText.toInt();
  switch (kind) {
    case 1:
    case 3: return 50;
    case 2: return 10;
    case 4: return 5;
    default: return 0;
  }
}

bool muiSlotMidi::sendLong(int port, const unsigned char* bytes, int length) {
  midiModulePort* binding = module ? module->portAt(port) : nullptr;
  return binding && binding->sendLong(bytes, length);
}

bool muiSlotMidi::sendShort(int port, const unsigned char* bytes, int length) {
  midiModulePort* binding = module ? module->portAt(port) : nullptr;
  if (!binding) return false;
  if (length != 2 && length != 3) return true;
  // winmm's packed form: status in the low byte, then data 1 and data 2.
  DWORD message = (DWORD)bytes[0] | ((DWORD)bytes[1] << 8);
  if (length == 3) message |= (DWORD)bytes[2] << 16;
  return binding->sendShort(&message);
}

bool muiSlotMidi::setVolume(double ratio) {
  if (!module) return false;
  suRack* rack = suRack::instance();
  return module->setFade(ratio * (rack ? rack->masterLevel.load() : 1.0));
}

bool muiSlotMidi::sendVolume() {
  return module && module->resendItem11();
}

double muiSlotMidi::volume() const {
  return module ? module->fade() : 0.0;
}

qoStr muiSlotMidi::moduleName() const {
  return module ? module->definition.info.name : qoStr("");
}

qoStr muiSlotMidi::moduleShortName() const {
  return module ? module->definition.info.label : qoStr("");
}

qoStr muiSlotMidi::outputPortName(int port) const {
  midiModulePort* binding = module ? module->portAt(port) : nullptr;
  return binding ? binding->portName : qoStr("");
}

bool muiSlotMidi::noteOnDisplay(int, int) {
  return true;
}

bool muiSlotMidi::noteOffDisplay(int, int) {
  return true;
}

bool muiSlotMidi::flushPorts() {
  return true;
}

bool muiSlotMidi::openDeviceWindow() {
  return module && module->openSystemWindow();
}

bool muiSlotMidi::setChannelValue(int, int, int) {
  return true;
}
