// The module slot's part in the rack's activation: settings come back from
// the rack's store and the ports bind on activation; windows close, ports
// unbind and settings go to the store on deactivation.
#include "midiModule.h"
#include "muiSlotMidi.h"
#include "suRack.h"

// The rack that keeps the slot's settings.
static suRack* muiSlotMidiActivationRack(suRack* ownerRack) {
  return ownerRack ? ownerRack : suRack::instance();
}

bool muiSlotMidi::activate(qoWin* ownerWindow) {
  owner = ownerWindow;
  if (suRack* rack = muiSlotMidiActivationRack(ownerRack)) rack->restoreModuleSettings(this);
  if (module) module->bindPorts();
  return true;
}

bool muiSlotMidi::deactivate() {
  if (module) {
    module->closeWindows();
    module->unbindPorts();
  }
  closeEditor();
  if (suRack* rack = muiSlotMidiActivationRack(ownerRack)) rack->saveModuleSettings(this);
  return true;
}
