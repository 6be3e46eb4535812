/*
 * Keeps a module input's port as a name plus a borrowed pointer to the port found under it.
 * setPortName renews the pointer through bind, and the send and query methods go through it or
 * answer for an unbound port.
 */
#include "midiModulePort.h"

#include "midiDevOut.h"
#include "midiPortLookup.h"

midiModulePort::midiModulePort() : module(nullptr), portIndex(0), bound(nullptr) {}

midiModulePort::~midiModulePort() {
  reset();
}

bool midiModulePort::reset() {
  unbind();
  // portName and portIndex stay, so a later bind can look up the same name again.
  module = nullptr;
  return true;
}

bool midiModulePort::attach(midiModule* owner, int index) {
  module = owner;
  portIndex = index;
  return true;
}

bool midiModulePort::unbind() {
  bound = nullptr;
  return true;
}

bool midiModulePort::bind(bool) {
  midiPortLookup* lookup = midiPortLookup::instance();
  // An empty name is never looked up, and a failed search replaces an older binding with null.
  bound = lookup && portName.length() > 0 ? lookup->findPort(portName) : nullptr;
  return bound != nullptr;
}

bool midiModulePort::setPortName(qoStr portNameValue) {
  unbind();
  portName = portNameValue;
  return bind();
}

bool midiModulePort::isOpen() const {
  return bound && bound->isOpen;
}

qoStr midiModulePort::deviceName() const {
  return bound ? bound->deviceName : qoStr("OFF");
}

bool midiModulePort::sendLong(const unsigned char* bytes, int length) {
  return bound && bound->sendLong(bytes, length);
}

bool midiModulePort::sendShort(const DWORD* message) {
  return bound && bound->sendShort(message);
}
