#pragma once
// A rack's MIDI module slot whose module has ports of the given names, as
// the device settings tests build their racks.

#include <initializer_list>

#include "midiModule.h"
#include "midiModulePort.h"
#include "muiSlotMidi.h"
#include "suRack.h"

inline muiSlotMidi* suWsTestAddModule(suRack& rack, const char* label, std::initializer_list<const char*> ports) {
  muiSlotMidi* slot = rack.addModule(new muiSlotMidi(1, label));
  midiModule* module = new midiModule();
  for (const char* port : ports) module->addPort()->setPortName(port);
  slot->setModule(module);
  return slot;
}
