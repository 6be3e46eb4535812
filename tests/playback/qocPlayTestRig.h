#pragma once
// Test helpers for playback: a part sound setting that records what it is
// asked to do, a keyboard display that records its keys, a timeline that
// owns hand-made events, the program-wide settings with a chosen sound
// mode, and a rack whose module slot plays through the fake MIDI device.

#include <memory>
#include <string>
#include <vector>

#include "../midi/midiFakeOut.h"
#include "midiModule.h"
#include "midiModulePort.h"
#include "qoaSettings.h"
#include "qocPartSound.h"
#include "qocPerfEvent.h"
#include "qocPlayKeyboard.h"
#include "suRack.h"
#include "muiSlotMidi.h"

typedef std::vector<std::string> qocCallLog;

// A setting of kind 1 (MIDI) or 2 (built-in) that logs every playback
// call as a line ("noteOn 60 100", "postNoteOn 441 3 60 100 0", ...) and
// answers true. Parameters keep their values in a table of 41.
class qocRecordingSound : public qocPartSound {
public:
  explicit qocRecordingSound(int kindValue, qocCallLog* sharedLog = nullptr)
      : log(sharedLog ? sharedLog : &ownLog) {
    kind = kindValue;
    ready = 1;
  }
  bool isEnabled() const override { return enabledFlag; }
  bool noteOn(int note, int velocity) override { return add("noteOn", {note, velocity}); }
  bool noteOnVariation(int note, int velocity, int variation) override {
    return add("noteOnVariation", {note, velocity, variation});
  }
  bool noteOff(int note, int velocity) override { return add("noteOff", {note, velocity}); }
  bool postNoteOn(int time, int voice, int note, int velocity, int flags) override {
    return add("postNoteOn", {time, voice, note, velocity, flags});
  }
  bool postNoteOff(int time, int voice, int note, int velocity) override {
    return add("postNoteOff", {time, voice, note, velocity});
  }
  bool hasParam(int index) const override { return index >= 1 && index <= 40; }
  int paramMin(int index) const override { return hasParam(index) ? -index : 0; }
  int paramMax(int index) const override { return hasParam(index) ? 100 + index : 0; }
  int paramValue(int index) const override { return hasParam(index) ? params[index] : 0; }
  bool setParamValue(int index, int value) override {
    if (hasParam(index)) params[index] = value;
    return add("setParamValue", {index, value});
  }
  bool sendParamRaw(int index, int value, bool flush) override {
    if (hasParam(index)) params[index] = value;
    return add("sendParamRaw", {index, value, flush ? 1 : 0});
  }
  bool postParam(int time, int index, int value) override { return add("postParam", {time, index, value}); }
  bool releaseAll() override { return add("releaseAll", {}); }
  bool moduleInstRef(qoStr* name, int* port, int* channel) const override {
    if (name) *name = moduleName;
    if (port) *port = modulePort;
    if (channel) *channel = moduleChannel;
    return true;
  }
  muiSlotMidi* moduleSlot() const override { return slot; }
  int variationIndex() const override { return variation; }
  bool displayName(qoStr& out) const override {
    out = qoStr("Piano");
    return true;
  }

  qocCallLog ownLog;
  qocCallLog* log;
  int params[41] = {};
  bool enabledFlag = true;
  qoStr moduleName = qoStr("SC-88");
  int modulePort = 1;
  int moduleChannel = 9;
  muiSlotMidi* slot = nullptr;
  int variation = 0;

private:
  bool add(const char* what, std::initializer_list<int> values) {
    std::string line(what);
    for (int v : values) line += " " + std::to_string(v);
    log->push_back(line);
    return true;
  }
};

// The main window's keyboard display as a log of "down 60" and "up 60".
class qocRecordingKeyboard : public qocPlayKeyboard {
public:
  qocRecordingKeyboard() : m_before(install(this)) {}
  ~qocRecordingKeyboard() override { install(m_before); }
  bool keyDown(int key) override { return add("down", key); }
  bool keyUp(int key) override { return add("up", key); }
  bool releaseAllKeys() override {
    keys.push_back("all up");
    return true;
  }
  qocCallLog keys;

private:
  bool add(const char* what, int key) {
    keys.push_back(std::string(what) + " " + std::to_string(key));
    return true;
  }
  qocPlayKeyboard* m_before;
};

// The program-wide settings with a sound mode, put back afterwards.
class qocSoundModeScope {
public:
  explicit qocSoundModeScope(int mode) {
    if (!qoaSettings::instance()) {
      qoaSettings::createGlobal();
      m_made = true;
    }
    m_before = qoaSettings::instance()->clockMode;
    qoaSettings::instance()->clockMode = mode;
  }
  ~qocSoundModeScope() {
    if (m_made) {
      qoaSettings::destroyGlobal();
    } else {
      qoaSettings::instance()->clockMode = m_before;
    }
  }

private:
  bool m_made = false;
  int m_before = 1;
};

// Hand-made events, owned here, with the non-owning list the targets walk.
class qocTestTimeline {
public:
  template <class T>
  T* add(int tick, double time) {
    T* event = new T();
    event->tick = tick;
    event->time = time;
    m_owned.emplace_back(event);
    list.append(event);
    return event;
  }
  qoPtrList<qocPerfEvent*> list;

private:
  std::vector<std::unique_ptr<qocPerfEvent>> m_owned;
};

// The program-wide rack with one MIDI module slot "SC-88" of two ports,
// port 0 bound to an open fake device port "Fake MIDI 1".
class qocFakeModuleRack {
public:
  explicit qocFakeModuleRack(double masterLevel = 1.0) : device(1), port(0, qoStr("Fake MIDI 1")) {
    suRack::createGlobal();
    rack = suRack::instance();
    rack->masterLevel = masterLevel;
    port.open();
    ports.ports = {&port};
    slot = new muiSlotMidi(1, qoStr("SC-88"));
    module = new midiModule();
    module->name = qoStr("SC-88 module");
    module->addPort()->setPortName(qoStr("Fake MIDI 1"));
    module->addPort();
    slot->setModule(module);
    rack->addModule(slot);
  }
  ~qocFakeModuleRack() {
    suRack::destroyGlobal();
    port.close();
  }
  midiFakeOut device;
  midiDevOut port;
  midiFakePorts ports;
  suRack* rack = nullptr;
  muiSlotMidi* slot = nullptr;  // the rack's
  midiModule* module = nullptr;      // the slot's
};
