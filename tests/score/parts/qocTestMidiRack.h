#pragma once
// A sound rack with one MIDI module "SC-88" whose port 0 plays on the fake
// device, and a MIDI setting on one of its channels that is not activated
// yet. With controllers the module's definition binds the standard ones
// (volume 7, pan 10, hold 64, sostenuto 66, freeze 69); without, it has
// none.

#include <vector>

#include "../../midi/midiFakeOut.h"
#include "../../midi/module/midiModuleTestDef.h"
#include "midiDevOut.h"
#include "midiModule.h"
#include "midiModulePort.h"
#include "qocPartSoundMidi.h"
#include "suRack.h"
#include "muiSlotMidi.h"

struct qocTestMidiRack {
  typedef std::vector<std::vector<unsigned char>> Sent;

  explicit qocTestMidiRack(bool withControllers = true, int channel = 0) : port(0, qoStr("Fake MIDI 1")) {
    port.open();
    ports.ports = {&port};
    suRack::createGlobal();
    muiSlotMidi* slot = new muiSlotMidi(1, qoStr("SC-88"));
    midiModule* module = new midiModule();
    if (withControllers) midiModuleTestDef::fillDefinition(module->definition);
    module->addPort()->setPortName(qoStr("Fake MIDI 1"));
    slot->setModule(module);
    suRack::instance()->addModule(slot);
    setting.moduleRef.name = qoStr("SC-88");
    setting.moduleRef.channel = channel;
    device.messages.clear();
  }
  ~qocTestMidiRack() { suRack::destroyGlobal(); }
  Sent sent() const { return device.shortMessages(); }

  midiFakeOut device;
  midiDevOut port;
  midiFakePorts ports;
  qocPartSoundMidi setting;
};
