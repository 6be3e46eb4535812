/*
 * Owns the port records of a module's saved state; clearing deletes them and empties the
 * parameters, while the name stays.
 */
#include "midiModuleState.h"

#include <new>

#include "midiPortState.h"
#include "qoTrace.h"

midiModuleState::midiModuleState() : name("") {}

midiModuleState::~midiModuleState() {
  ::deleteOwnedItems(ports);
}

bool midiModuleState::clear() {
  deletePorts();
  return params.clear();
}

bool midiModuleState::deletePorts() {
  return ::deleteOwnedItems(ports);
}

midiPortState* midiModuleState::addPort(int portIndex) {
  midiPortState* record = new (std::nothrow) midiPortState(portIndex);
  if (!record || !ports.insert(ports.count(), record)) {
    // A failed insert leaves the record unowned; deleting null does nothing.
    delete record;
    traceLog("E:%s:%d\n", "midiModuleState", 1);
    return nullptr;
  }
  return record;
}
