#pragma once
// Test helper for sound-module setup: the program-wide rack over two open
// fake device ports, "Fake MIDI 1" (device 0) and "Fake MIDI 2" (device
// 1), with MIDI module slots the test adds and fills with setup messages.
// Header only, so the application's tests can use it too.

#include <cstring>
#include <initializer_list>
#include <vector>

#include "../midi/midiFakeOut.h"
#include "midiModule.h"
#include "midiModulePort.h"
#include "midiMsgBlock.h"
#include "suRack.h"
#include "suRackModuleSlot.h"

class qocFakeSetupRack {
public:
  qocFakeSetupRack() : device(2), first(0, qoStr("Fake MIDI 1")), second(1, qoStr("Fake MIDI 2")) {
    suRack::createGlobal();
    rack = suRack::instance();
    first.open();
    second.open();
    ports.ports = {&first, &second};
  }
  ~qocFakeSetupRack() { suRack::destroyGlobal(); }
  qocFakeSetupRack(const qocFakeSetupRack&) = delete;
  qocFakeSetupRack& operator=(const qocFakeSetupRack&) = delete;

  // A slot of kind 1 labelled name, appended to the rack, whose module has
  // one port per name given, bound to the fake port of that name ("" for
  // an unbound port). Answers the module (the slot's).
  midiModule* addModule(const char* name, std::initializer_list<const char*> portNames) {
    suRackModuleSlot* slot = new suRackModuleSlot(1, qoStr(name));
    midiModule* module = new midiModule();
    module->name = qoStr(name);
    for (const char* portName : portNames) module->addPort()->setPortName(qoStr(portName));
    slot->setModule(module);
    rack->addModule(slot);
    return module;
  }

  // A message of the kind with its bytes and wait text.
  static void fill(midiMsgBlock& message, int kind, std::initializer_list<unsigned char> bytes,
                   const char* wait) {
    unsigned char* out = message.allocate(qoStr(wait), kind, (int)bytes.size());
    if (out) std::memcpy(out, bytes.begin(), bytes.size());
  }
  static void addReset(midiModule* module, int kind, std::initializer_list<unsigned char> bytes,
                       const char* wait = "") {
    midiMsgBlock message;
    fill(message, kind, bytes, wait);
    module->addSystemReset(message);
  }
  static void addSetup(midiModule* module, int port, int channel, int kind,
                       std::initializer_list<unsigned char> bytes, const char* wait = "", bool extra = false) {
    midiMsgBlock message;
    fill(message, kind, bytes, wait);
    if (extra) {
      module->addChannelSetupExtra(port, channel, message);
    } else {
      module->addChannelSetup(port, channel, message);
    }
  }

  // The messages one device took, in order.
  std::vector<midiFakeMessage> on(int deviceIndex) const {
    std::vector<midiFakeMessage> out;
    for (const midiFakeMessage& m : device.messages)
      if (m.device == deviceIndex) out.push_back(m);
    return out;
  }

  midiFakeOut device;
  midiDevOut first;
  midiDevOut second;
  midiFakePorts ports;
  suRack* rack = nullptr;
};
