/*
 * Carries what the message kinds share: the binding to a module and port, value scaling and the
 * path to the device. The value and send methods here succeed without doing anything, so a kind
 * overrides those it needs. A kind's own bind goes through the base bind, which clears the old
 * bytes and stores module and port, and only then writes its new bytes.
 */
#include "midiCtrlMsg.h"

#include <windows.h>

#include "midiDevOut.h"
#include "midiModule.h"
#include "midiModulePort.h"

midiCtrlMsg::midiCtrlMsg() : kind(kindNone), module(nullptr), port(nullptr), scalingKind(0) {}

midiCtrlMsg::~midiCtrlMsg() {}

bool midiCtrlMsg::clearMessage() {
  return true;
}

bool midiCtrlMsg::bindModule(midiModule* owner) {
  clearMessage();
  module = owner;
  port = owner ? owner->portAt(0) : nullptr;
  return true;
}

bool midiCtrlMsg::bindChannel(midiModule* owner, int portIndex, int) {
  clearMessage();
  module = owner;
  port = owner ? owner->portAt(portIndex) : nullptr;
  return true;
}

bool midiCtrlMsg::bindNote(midiModule* owner, int portIndex, int channel, int) {
  // The qualified call skips an overriding bindChannel: a kind without its own bindNote is cleared
  // and gets no status byte here.
  return midiCtrlMsg::bindChannel(owner, portIndex, channel);
}

bool midiCtrlMsg::setValueAt(int, int value) {
  return setValue(value);
}

bool midiCtrlMsg::setValue(int) {
  return true;
}

bool midiCtrlMsg::setValuePair(int, int) {
  return true;
}

int midiCtrlMsg::messageLength() {
  return 0;
}

bool midiCtrlMsg::copyMessage(unsigned char*) {
  return true;
}

bool midiCtrlMsg::send() {
  return true;
}

int midiCtrlMsg::scaledClamped(int value, int low, int high) const {
  // Scaling comes before the limits, so a scaled value cannot leave low..high.
  if (module) value = module->scaleValue(scalingKind, value);
  if (value < low) value = low;
  if (value > high) value = high;
  return value;
}

bool midiCtrlMsg::hasDevice() const {
  return port && port->bound.load();
}

bool midiCtrlMsg::sendShortBytes(const unsigned char* bytes) const {
  // A first byte below 80h is no status: the device would take it as data
  // of whatever message it last had.
  if (!port || bytes[0] < 0x80) return false;
  // The status goes in the lowest byte: B0h 07h 64h packs to 006407B0h. Three bytes are read even
  // for a two-byte message.
  const DWORD packed = (DWORD)bytes[0] | ((DWORD)bytes[1] << 8) | ((DWORD)bytes[2] << 16);
  return port->sendShort(&packed);
}
