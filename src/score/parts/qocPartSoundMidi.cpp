#include "qocPartSoundMidi.h"

#include <new>

#include "suRack.h"

qocPartSoundMidi::qocPartSoundMidi() : enabled(1), instrumentNumber(0) {
  kind = 1;
}

qocPartSoundMidi::~qocPartSoundMidi() {}

bool qocPartSoundMidi::assign(const qocPartSound& other) {
  qocPartSound::assign(other);
  const qocPartSoundMidi* midi = dynamic_cast<const qocPartSoundMidi*>(&other);
  if (midi) {
    moduleRef.assign(midi->moduleRef);
    instrument.assign(midi->instrument);
    instrumentNumber = midi->instrumentNumber;
  }
  return true;
}

qocPartSound* qocPartSoundMidi::clone() const {
  qocPartSoundMidi* copy = new (std::nothrow) qocPartSoundMidi();
  if (copy) copy->assign(*this);
  return copy;
}

bool qocPartSoundMidi::isAssigned() const {
  return moduleRef.isSet();
}

bool qocPartSoundMidi::activate() {
  suRack* rack = suRack::instance();
  if (!rack || !rack->findModule(moduleRef.name)) return false;
  ready = 1;
  return true;
}

bool qocPartSoundMidi::deactivate() {
  if (!ready) return false;
  ready = 0;
  return true;
}

bool qocPartSoundMidi::moduleRemoved(qoStr moduleName) {
  if (moduleRef.name != moduleName) return true;
  deactivate();
  moduleRef.name.clear();
  moduleRef.port = 0;
  instrumentNumber = 0;
  return true;
}

bool qocPartSoundMidi::usesModule(qoStr moduleName) const {
  return moduleRef.name == moduleName;
}

bool qocPartSoundMidi::setEnabled(bool on, bool) {
  enabled = on ? 1 : 0;
  return true;
}

bool qocPartSoundMidi::isEnabled() const {
  return enabled != 0;
}

bool qocPartSoundMidi::isMidiReady() const {
  return isReady();
}

bool qocPartSoundMidi::setInstrumentValues(const mdefProgram& values) {
  instrument.mode = values.mode;
  instrument.program = values.program;
  instrument.bankMsb = values.bankMsb;
  instrument.bankLsb = values.bankLsb;
  return true;
}

bool qocPartSoundMidi::setInstrumentNumber(int number) {
  instrumentNumber = number;
  return true;
}

bool qocPartSoundMidi::instrumentEquals(const mdefProgram& values) const {
  return instrument.equals(values);
}
