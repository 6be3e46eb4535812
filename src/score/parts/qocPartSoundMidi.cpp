#include "qocPartSoundMidi.h"

#include <new>

qocPartSoundMidi::qocPartSoundMidi() : enabled(1) {
  kind = 1;
}

qocPartSoundMidi::~qocPartSoundMidi() {}

bool qocPartSoundMidi::assign(const qocPartSound& other) {
  qocPartSound::assign(other);
  const qocPartSoundMidi* midi = dynamic_cast<const qocPartSoundMidi*>(&other);
  if (midi) moduleRef.assign(midi->moduleRef);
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
