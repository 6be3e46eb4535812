/*
 * Owns the saved channel records of a port binding: addChannel appends one and hands it back still
 * owned here, while clear drops them with the name but keeps portIndex.
 */
#include "midiPortState.h"

#include <new>

#include "midiChannelState.h"
#include "qoTrace.h"

midiPortState::midiPortState(int index) : portIndex(index), portName("") {}

midiPortState::~midiPortState() {
  ::deleteOwnedItems(channels);
}

bool midiPortState::clear() {
  portName = "";
  return ::deleteOwnedItems(channels);
}

midiChannelState* midiPortState::addChannel(int channel) {
  midiChannelState* record = new (std::nothrow) midiChannelState(channel);
  if (!record || !channels.insert(channels.count(), record)) {
    delete record;
    traceLog("E:%s:%d\n", "midiPortState", 1);
    return nullptr;
  }
  return record;
}
