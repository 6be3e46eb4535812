#include "qocPartSoundSu.h"

#include <new>

#include "suRack.h"

qocPartSoundSu::qocPartSoundSu() : builtinSelection(0), instrumentValue(0) {
  kind = 2;
}

qocPartSoundSu::~qocPartSoundSu() {}

qocPartSound* qocPartSoundSu::clone() const {
  qocPartSoundSu* copy = new (std::nothrow) qocPartSoundSu();
  if (copy) copy->assign(*this);
  return copy;
}

bool qocPartSoundSu::assign(const qocPartSound& other) {
  qocPartSound::assign(other);
  const qocPartSoundSu* builtin = dynamic_cast<const qocPartSoundSu*>(&other);
  if (builtin) {
    builtinSelection = builtin->builtinSelection;
    instrumentValue = builtin->instrumentValue;
  }
  return true;
}

bool qocPartSoundSu::activate() {
  ready = 1;
  return true;
}

bool qocPartSoundSu::deactivate() {
  if (!ready) return false;
  ready = 0;
  return true;
}

bool qocPartSoundSu::setEnabled(bool on, bool) {
  enabled = on ? 1 : 0;
  return true;
}

bool qocPartSoundSu::isEnabled() const {
  return enabled != 0;
}

bool qocPartSoundSu::setBuiltinSelection(int number) {
  builtinSelection = number;
  return true;
}

bool qocPartSoundSu::setInstrumentValue(int value) {
  instrumentValue = value;
  return true;
}

// ---- Playback
// The setting holds no player yet: its notes and parameters go to the
// workstation's per-source messages, which the block consumes without a
// voice. The setting's player takes them over once it holds one.

static suWs* rackWorkstation() {
  suRack* rack = suRack::instance();
  return rack ? &rack->workstation : nullptr;
}

bool qocPartSoundSu::postNoteOn(int time, int voice, int note, int velocity, int variation) {
  suWs* ws = rackWorkstation();
  return ready && ws && ws->noteOnAt(this, time, voice, note, velocity, variation);
}

bool qocPartSoundSu::postNoteOff(int time, int voice, int note, int velocity) {
  suWs* ws = rackWorkstation();
  return ready && ws && ws->noteOffAt(this, time, voice, note, velocity);
}

bool qocPartSoundSu::postParam(int time, int kind, int value) {
  suWs* ws = rackWorkstation();
  return ready && ws && kind >= 1 && kind <= 40 && ws->parameterAt(this, time, kind, value);
}
