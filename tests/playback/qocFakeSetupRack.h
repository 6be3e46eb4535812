#pragma once
// Test helper for sound-module setup: the program-wide rack over two open
// fake device ports, "Fake MIDI 1" (device 0) and "Fake MIDI 2" (device
// 1), with MIDI module slots the test adds and fills with setup messages.
// The slots' modules hand out the messages the test stored in place of
// those their definitions would make, so the tests choose every kind and
// wait freely. Header only, so the application's tests can use it too.

#include <cstring>
#include <initializer_list>
#include <map>
#include <vector>

#include "../midi/midiFakeOut.h"
#include "midiModule.h"
#include "midiModulePort.h"
#include "midiMsgBlock.h"
#include "qocMidiMsgList.h"
#include "suRack.h"
#include "muiSlotMidi.h"

// A module whose set-up messages are copies of stored ones: the system
// commands, and per port and channel the basic set-up and the further
// commands.
class qocFakeSetupModule : public midiModule {
public:
  ~qocFakeSetupModule() override {
    for (auto& entry : m_lists) delete entry.second;
  }
  bool collectSystemCommands(qocMidiMsgList& list) override { return copyInto(list, -1, 0, false); }
  bool collectChannelSetup(qocMidiMsgList& list, int port, int channel) override {
    return copyInto(list, port, channel, false);
  }
  bool collectChannelCommands(qocMidiMsgList& list, int port, int channel) override {
    return copyInto(list, port, channel, true);
  }
  void store(int port, int channel, bool extra, const midiMsgBlock& message) {
    qocMidiMsgList*& stored = m_lists[key(port, channel, extra)];
    if (!stored) stored = new qocMidiMsgList();
    midiMsgBlock* copy = new midiMsgBlock();
    unsigned char* bytes = copy->allocate(message.waitText, message.kind, message.length);
    if (bytes && message.length > 0) std::memcpy(bytes, message.bytes, (size_t)message.length);
    stored->append(copy);
  }

private:
  static int key(int port, int channel, bool extra) { return port * 64 + channel * 2 + (extra ? 1 : 0); }
  bool copyInto(qocMidiMsgList& list, int port, int channel, bool extra) {
    auto found = m_lists.find(key(port, channel, extra));
    if (found == m_lists.end()) return true;
    for (int i = 0; i < found->second->count(); ++i) {
      const midiMsgBlock* m = found->second->at(i);
      midiMsgBlock* copy = new midiMsgBlock();
      unsigned char* bytes = copy->allocate(m->waitText, m->kind, m->length);
      if (bytes && m->length > 0) std::memcpy(bytes, m->bytes, (size_t)m->length);
      list.append(copy);
    }
    return true;
  }
  std::map<int, qocMidiMsgList*> m_lists;
};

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

  // A slot of kind 1 labelled name, appended to the rack, whose module (a
  // qocFakeSetupModule) has
  // one port per name given, bound to the fake port of that name ("" for
  // an unbound port). Answers the module (the slot's).
  midiModule* addModule(const char* name, std::initializer_list<const char*> portNames) {
    muiSlotMidi* slot = new muiSlotMidi(1, qoStr(name));
    midiModule* module = new qocFakeSetupModule();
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
    static_cast<qocFakeSetupModule*>(module)->store(-1, 0, false, message);
  }
  static void addSetup(midiModule* module, int port, int channel, int kind,
                       std::initializer_list<unsigned char> bytes, const char* wait = "", bool extra = false) {
    midiMsgBlock message;
    fill(message, kind, bytes, wait);
    static_cast<qocFakeSetupModule*>(module)->store(port, channel, extra, message);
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
