/*
 * Keeps a connected flag and counts the messages received; no port is touched here, so attaching
 * is left to derived receivers.
 */
#include "midiInClient.h"

midiInClient::midiInClient() : connected(false), shortCount(0), longCount(0) {}

midiInClient::~midiInClient() {}

bool midiInClient::connect() {
  connected = true;
  return true;
}

bool midiInClient::disconnect() {
  connected = false;
  return true;
}

bool midiInClient::onShort(const DWORD*) {
  ++shortCount;
  return true;
}

bool midiInClient::onLong(midiLong*) {
  ++longCount;
  return true;
}
