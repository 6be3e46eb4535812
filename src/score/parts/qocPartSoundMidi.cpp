#include "qocPartSoundMidi.h"

#include <new>

#include "midiCtrlSlot.h"
#include "midiModule.h"
#include "midiCtrlTable.h"
#include "midiModuleChannel.h"
#include "suRack.h"
#include "muiSlotMidi.h"

qocPartSoundMidi::qocPartSoundMidi() : enabled(1), instrumentNumber(0) {
  kind = 1;
}

qocPartSoundMidi::~qocPartSoundMidi() {}

bool qocPartSoundMidi::assign(const qocPartSound& other) {
  qocPartSound::assign(other);
  const qocPartSoundMidi* midi = dynamic_cast<const qocPartSoundMidi*>(&other);
  if (midi) {
    moduleRef.assign(midi->moduleRef);
    instrument.assign(&midi->instrument);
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
  muiSlotMidi* slot = rack ? rack->findModule(moduleRef.name) : nullptr;
  if (!slot) return false;
  m_slot = slot;
  ready = 1;
  for (int kind = 1; kind <= 40; ++kind) {
    if (kind == 23 || kind == 24) continue;  // accent and noise have no controller
    bindParam(kind, kind <= 22 ? kind + 3 : kind + 2);
  }
  return true;
}

bool qocPartSoundMidi::deactivate() {
  if (!ready) return false;
  ready = 0;
  m_slot = nullptr;
  m_paramCodes.fill(0);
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
  instrument.kind = values.kind;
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
  return instrument.isSame(&values);
}

// ---- Playback

muiSlotMidi* qocPartSoundMidi::moduleSlot() const {
  return ready ? m_slot : nullptr;
}

bool qocPartSoundMidi::moduleInstRef(qoStr* moduleName, int* port, int* channel) const {
  if (moduleName) *moduleName = moduleRef.name;
  if (port) *port = moduleRef.port;
  if (channel) *channel = moduleRef.channel;
  return true;
}

static int clampTo(int value, int low, int high) {
  return value < low ? low : value > high ? high : value;
}

bool qocPartSoundMidi::sendNote(int status, int note, int velocity) {
  if (!ready || !m_slot) return false;
  unsigned char bytes[3] = {(unsigned char)(status | (moduleRef.channel & 0x0F)), (unsigned char)note,
                            (unsigned char)velocity};
  return m_slot->sendShort(moduleRef.port, bytes, 3);
}

bool qocPartSoundMidi::noteOn(int note, int velocity) {
  if (!enabled || !ready) return false;
  note = clampTo(note, 0, 127);
  if (!sendNote(0x90, note, clampTo(velocity, 1, 127))) return false;
  if (m_held[note] < 255) ++m_held[note];
  return true;
}

bool qocPartSoundMidi::noteOnVariation(int note, int velocity, int) {
  return noteOn(note, velocity);
}

bool qocPartSoundMidi::noteOff(int note, int velocity) {
  if (!ready) return false;
  note = clampTo(note, 0, 127);
  if (!sendNote(0x80, note, clampTo(velocity, 0, 127))) return false;
  if (m_held[note] > 0) --m_held[note];
  return true;
}

bool qocPartSoundMidi::releaseAll() {
  if (!ready) return false;
  for (int note = 0; note < 128; ++note) {
    while (m_held[note] > 0) {
      sendNote(0x80, note, 0);
      --m_held[note];
    }
  }
  return true;
}

bool qocPartSoundMidi::releaseHeld() {
  if (!ready) return false;
  const int pedals[3] = {18, 19, 21};
  for (int kind : pedals) setParamValue(kind, 0);
  for (int kind : pedals) sendParam(kind);
  return true;
}

// ---- Sound parameters

midiModuleChannel* qocPartSoundMidi::moduleChannel() const {
  if (!ready || !m_slot || !m_slot->module) return nullptr;
  return m_slot->module->channelAt(moduleRef.port, moduleRef.channel);
}

midiCtrlSlot* qocPartSoundMidi::paramEntry(int kind) const {
  if (kind < 0 || kind >= (int)m_paramCodes.size() || !m_paramCodes[(size_t)kind]) return nullptr;
  midiModuleChannel* channel = moduleChannel();
  return channel ? channel->ctrlTable.slotAt(m_paramCodes[(size_t)kind]) : nullptr;
}

bool qocPartSoundMidi::bindParam(int kind, int code) {
  if (!moduleChannel() || kind < 0 || kind >= (int)m_paramCodes.size()) return false;
  bool known = code >= midiCtrlTable::kFirst && code <= midiCtrlTable::kLast;
  m_paramCodes[(size_t)kind] = (unsigned char)(known ? code : 0);
  return true;
}

bool qocPartSoundMidi::sendParam(int kind) {
  midiCtrlSlot* entry = paramEntry(kind);
  return entry && entry->loadAndSend();
}

bool qocPartSoundMidi::hasParam(int kind) const {
  midiCtrlSlot* entry = paramEntry(kind);
  return entry && entry->isBound();
}

int qocPartSoundMidi::paramDefault(int kind) const {
  midiCtrlSlot* entry = paramEntry(kind);
  return entry ? entry->centre() : 0;
}

int qocPartSoundMidi::paramMin(int kind) const {
  midiCtrlSlot* entry = paramEntry(kind);
  return entry ? entry->minimum() : 0;
}

int qocPartSoundMidi::paramMax(int kind) const {
  midiCtrlSlot* entry = paramEntry(kind);
  return entry ? entry->maximum() : 0;
}

int qocPartSoundMidi::paramOffset(int kind) const {
  midiCtrlSlot* entry = paramEntry(kind);
  return entry ? entry->offset() : 0;
}

int qocPartSoundMidi::paramValue(int kind) const {
  midiCtrlSlot* entry = paramEntry(kind);
  return entry ? entry->get() : 0;
}

bool qocPartSoundMidi::setParamValue(int kind, int value) {
  midiCtrlSlot* entry = paramEntry(kind);
  if (!entry || !entry->set(value)) return false;
  return sendParam(kind);
}
