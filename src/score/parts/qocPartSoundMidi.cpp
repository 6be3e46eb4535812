/*
 * Plays a part on an external MIDI module by turning notes, controller values and program choices
 * into calls on one channel. Only the rack's slot is recorded; port and channel are looked up from
 * it and moduleRef at each use, and a null at one link passes down the chain. A sound parameter
 * goes from its kind through m_paramCodes to an entry of the channel's controller table. Program
 * queries copy the channel's current program and fall back to fixed values without one. Notes,
 * programs and parameters need a successful activate first, while the stored reference and
 * instrument values can be read and set without it.
 */
#include "qocPartSoundMidi.h"

#include <cmath>
#include <new>

#include "mdefKey.h"
#include "mdefProgram.h"
#include "mdefVPerc.h"
#include "mdefVPercList.h"
#include "midiCtrlMsgNote.h"
#include "midiCtrlSlot.h"
#include "midiCtrlTable.h"
#include "midiGmNameTable.h"
#include "midiModule.h"
#include "midiModuleChannel.h"
#include "midiModulePort.h"
#include "muiSlotMidi.h"
#include "qoValueText.h"
#include "qocInstChoice.h"
#include "suRack.h"

namespace {

// Values outside the range move to the nearer end: noteOn(200, 0) plays note 127 with velocity 1.
int midiSoundClamp(int value, int low, int high) {
  return value < low ? low : value > high ? high : value;
}

// The kinds without a controller: accent and noise.
bool midiSoundUnboundKind(int kind) {
  return kind == 23 || kind == 24;
}

// Pads to three digits, so 5 gives "005"; a longer number is not cut.
qoStr midiSoundNumberText(int value) {
  return strFormat("%03d", value);
}

}  // namespace

// kind is a member of the base class, so it is set in the body and not in the initializer list.
qocPartSoundMidi::qocPartSoundMidi() : enabled(1), instrumentNumber(0) {
  kind = 1;
}

qocPartSoundMidi::~qocPartSoundMidi() {}

// ---- Connection

bool qocPartSoundMidi::assign(const qocPartSound& other) {
  // Read before deactivate, because other may be this same object, whose flag deactivate would
  // clear.
  const bool wasReady = other.isReady();
  deactivate();
  qocPartSound::assign(other);
  // A setting of another kind gives null here, and the module reference and instrument values then
  // stay as they were.
  const qocPartSoundMidi* midi = dynamic_cast<const qocPartSoundMidi*>(&other);
  if (midi) {
    moduleRef.assign(midi->moduleRef);
    instrument.assign(&midi->instrument);
    instrumentNumber = midi->instrumentNumber;
  }
  // The answer is dropped: assign returns true even when the module is not found, so callers that
  // need the connection ask isReady.
  if (wasReady) activate();
  return true;
}

// The copy goes through assign, so cloning a ready setting also tries to activate the copy. The
// caller owns the result, which is null when memory runs out.
qocPartSound* qocPartSoundMidi::clone() const {
  qocPartSoundMidi* copy = new (std::nothrow) qocPartSoundMidi();
  if (copy) copy->assign(*this);
  return copy;
}

bool qocPartSoundMidi::isAssigned() const {
  // Looks at the reference alone, so it can be true while the setting is not ready.
  return moduleRef.isSet();
}

bool qocPartSoundMidi::activate() {
  // Clears the ready flag first, so an activate that fails below leaves a formerly ready setting
  // not ready.
  deactivate();
  suRack* rack = suRack::instance();
  // Recorded before the checks, because module, port and channelObj all start from m_slot.
  m_slot = rack ? rack->findModuleSlot(moduleRef.name) : nullptr;
  if (!m_slot || !module() || !port() || !channelObj()) return false;
  m_paramCodes.fill(0);
  // Must be set before the loop: bindParam refuses every kind while this flag is clear.
  m_paramsBound = true;
  for (int k = 1; k <= 40; ++k) {
    if (midiSoundUnboundKind(k)) continue;
    // The step changes after the two skipped kinds: kind 22 takes code 25 and kind 25 takes code
    // 27, so code 26 is bound to none here. Kind 0 also keeps code 0.
    bindParam(k, k <= 22 ? k + 3 : k + 2);
  }
  ready = 1;
  return true;
}

// Leaves the ready flag alone, so a caller with a ready setting runs deactivate first. With
// m_paramsBound clear, paramEntry finds nothing and the parameter getters answer 0.
void qocPartSoundMidi::dropFound() {
  m_slot = nullptr;
  m_paramCodes.fill(0);
  m_paramsBound = false;
}

bool qocPartSoundMidi::deactivate() {
  // Returning early keeps a slot that a failed activate recorded, which moduleNameWithPort can
  // still show. Callers that must lose the slot as well call dropFound themselves.
  if (!ready) return false;
  dropFound();
  ready = 0;
  return true;
}

muiSlotMidi* qocPartSoundMidi::moduleSlot() const {
  return m_slot;
}

bool qocPartSoundMidi::moduleRemoved(qoStr moduleName) {
  if (moduleRef.name != moduleName) return true;
  deactivate();
  // A failed activate leaves the slot recorded with the flag clear.
  dropFound();
  moduleRef.name.clear();
  moduleRef.port = 0;
  // The number counts within the removed module's definition, so it means nothing for another
  // module.
  instrumentNumber = 0;
  return true;
}

bool qocPartSoundMidi::usesModule(qoStr moduleName) const {
  return moduleRef.name == moduleName;
}

bool qocPartSoundMidi::portRemoved(qoStr moduleName, int removedPort) {
  if (moduleRef.name != moduleName) return true;
  // Must be read before deactivate, which clears the flag that decides on activating again below.
  const bool wasReady = isReady();
  deactivate();
  dropFound();
  if (moduleRef.port == removedPort) moduleRef.port = 0;
  if (wasReady) activate();
  return true;
}

// noteOn is the one sender here that tests this flag; note offs, controllers and programs still go
// out while muted.
bool qocPartSoundMidi::setEnabled(bool on, bool) {
  enabled = on ? 1 : 0;
  return true;
}

bool qocPartSoundMidi::isEnabled() const {
  return enabled != 0;
}

// Answers from the stored reference, connected or not; a null pointer skips that value.
bool qocPartSoundMidi::moduleInstRef(qoStr* moduleName, int* portOut, int* channelOut) const {
  if (moduleName) *moduleName = moduleRef.name;
  if (portOut) *portOut = moduleRef.port;
  if (channelOut) *channelOut = moduleRef.channel;
  return true;
}

// Hands out the live member. A new port or channel written through it counts from the next lookup,
// but a new module name needs activate, since only that searches for the slot.
qocModuleInstRef* qocPartSoundMidi::moduleInstRefAddress() {
  return &moduleRef;
}

int qocPartSoundMidi::channel() const {
  return moduleRef.channel;
}

bool qocPartSoundMidi::isMidiReady() const {
  return isReady();
}

midiModule* qocPartSoundMidi::module() const {
  return m_slot ? m_slot->module : nullptr;
}

midiModulePort* qocPartSoundMidi::port() const {
  midiModule* owner = module();
  return owner ? owner->portAt(moduleRef.port) : nullptr;
}

midiModuleChannel* qocPartSoundMidi::channelObj() const {
  midiModulePort* binding = port();
  return binding ? binding->channelAt(moduleRef.channel) : nullptr;
}

// Can be null even while ready, for instance when the slot has no module at the moment, so callers
// test the pointer and not just the flag.
midiModuleChannel* qocPartSoundMidi::readyChannel() const {
  return ready ? channelObj() : nullptr;
}

// ---- Instrument values

bool qocPartSoundMidi::setInstrumentValues(const mdefProgram& values) {
  // Only stores the values; nothing is sent to the module. selectProgram is the call that reaches
  // the channel.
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

// ---- Sound parameters

midiCtrlSlot* qocPartSoundMidi::paramEntry(int kindValue) const {
  // The array has 41 places, so kinds 0 to 40 pass.
  if (!m_paramsBound || kindValue < 0 || kindValue >= (int)m_paramCodes.size()) return nullptr;
  const int code = m_paramCodes[(size_t)kindValue];
  if (code == 0) return nullptr;
  // The ready flag need not be tested again: m_paramsBound is set only after activate has found
  // the channel.
  midiModuleChannel* owner = channelObj();
  return owner ? owner->ctrlTable.slotAt(code) : nullptr;
}

bool qocPartSoundMidi::bindParam(int kindValue, int code) {
  if (!m_paramsBound || kindValue < 0 || kindValue >= (int)m_paramCodes.size()) return false;
  // An unknown code is stored as 0, which unbinds the kind, and the call still returns true. The
  // test also guards the cast below: 300 would otherwise be cut to 44.
  const bool known = code >= midiCtrlTable::kFirst && code <= midiCtrlTable::kLast;
  m_paramCodes[(size_t)kindValue] = (unsigned char)(known ? code : 0);
  return true;
}

bool qocPartSoundMidi::sendParam(int kindValue) {
  qoLockHold hold(m_sendLock);
  midiCtrlSlot* entry = paramEntry(kindValue);
  // load must fill the message before send; a failure at one step skips the rest.
  return entry && entry->load() && entry->send();
}

bool qocPartSoundMidi::hasParam(int kindValue) const {
  midiCtrlSlot* entry = isReady() ? paramEntry(kindValue) : nullptr;
  return entry && entry->isBound();
}

int qocPartSoundMidi::paramDefault(int kindValue) const {
  midiCtrlSlot* entry = paramEntry(kindValue);
  return entry ? entry->centre() : 0;
}

int qocPartSoundMidi::paramMin(int kindValue) const {
  midiCtrlSlot* entry = paramEntry(kindValue);
  return entry ? entry->minimum() : 0;
}

int qocPartSoundMidi::paramMax(int kindValue) const {
  midiCtrlSlot* entry = paramEntry(kindValue);
  return entry ? entry->maximum() : 0;
}

int qocPartSoundMidi::paramOffset(int kindValue) const {
  midiCtrlSlot* entry = paramEntry(kindValue);
  return entry ? entry->offset() : 0;
}

int qocPartSoundMidi::paramValue(int kindValue) const {
  midiCtrlSlot* entry = paramEntry(kindValue);
  return entry ? entry->get() : 0;
}

bool qocPartSoundMidi::setParamValue(int kindValue, int value) {
  // Held across storing and sending so that another thread cannot refill the message in between.
  // sendParam takes the same lock again, so m_sendLock must let its own thread in twice.
  qoLockHold hold(m_sendLock);
  midiCtrlSlot* entry = paramEntry(kindValue);
  if (!entry || !entry->set(value)) return false;
  return sendParam(kindValue);
}

// With flush false the message is only filled, and copyParamMessage can then fetch it.
bool qocPartSoundMidi::sendParamRaw(int kindValue, int value, bool flush) {
  qoLockHold hold(m_sendLock);
  midiCtrlSlot* entry = paramEntry(kindValue);
  return entry && entry->sendValue(value, flush);
}

int qocPartSoundMidi::paramMessageLength(int kindValue) const {
  midiCtrlSlot* entry = paramEntry(kindValue);
  return entry ? entry->messageLength() : 0;
}

// No buffer size is passed, so the caller first makes room for paramMessageLength bytes.
bool qocPartSoundMidi::copyParamMessage(int kindValue, unsigned char* out) const {
  midiCtrlSlot* entry = paramEntry(kindValue);
  return entry && entry->copyMessage(out);
}

int qocPartSoundMidi::paramMessageKind(int kindValue) const {
  midiCtrlSlot* entry = paramEntry(kindValue);
  return entry ? entry->messageKind() : 0;
}

int qocPartSoundMidi::paramInitialValue(int kindValue) const {
  return paramValue(kindValue);
}

bool qocPartSoundMidi::outputLevels(double* left, double* right) const {
  const double pan = paramValue(7);
  const double volume = paramValue(8);
  const double expression = paramValue(15);
  // Maps pan -63..63 to an angle of 0..pi/2. Pan 0 gives pi/4, where cosine and sine are both
  // about 0.707; pan 63 gives pi/2, which leaves the right side only.
  const double angle = ((pan / 63.0) + 1.0) / 2.0 * 1.5707963267948966;
  // Volume 100, expression 127 and level 1 give 0.787, so about 0.557 a side at pan 0. When not
  // ready, volume reads 0 and so does the gain.
  const double gain = (volume / 127.0) * (expression / 127.0) * meter.level.load();
  if (left) *left = std::cos(angle) * gain;
  if (right) *right = std::sin(angle) * gain;
  return true;
}

// ---- Programs and keys

bool qocPartSoundMidi::currentProgram(mdefProgram& record) const {
  midiModuleChannel* owner = readyChannel();
  return owner && owner->getProgram(record);
}

bool qocPartSoundMidi::programKeyNumbers(int* programKindOut, int* program, int* bankMsb, int* bankLsb) const {
  mdefProgram current;
  // On failure the output values are left untouched.
  if (!currentProgram(current)) return false;
  if (programKindOut) *programKindOut = current.kind;
  if (program) *program = current.program;
  if (bankMsb) *bankMsb = current.bankMsb;
  if (bankLsb) *bankLsb = current.bankLsb;
  return true;
}

int qocPartSoundMidi::programKind() const {
  mdefProgram current;
  return currentProgram(current) ? current.kind : 0;
}

int qocPartSoundMidi::programNumber() const {
  mdefProgram current;
  return currentProgram(current) ? current.program : 1;
}

int qocPartSoundMidi::programMsb() const {
  mdefProgram current;
  return currentProgram(current) ? current.bankMsb : 0;
}

int qocPartSoundMidi::programLsb() const {
  mdefProgram current;
  return currentProgram(current) ? current.bankLsb : 0;
}

bool qocPartSoundMidi::programIs(int programKindValue, int program, int bankMsb, int bankLsb) const {
  mdefProgram current;
  // A setting that is not ready matches nothing, not even 0, 1, 0, 0, the values the single
  // getters then answer.
  return currentProgram(current) && current.kind == programKindValue && current.program == program &&
         current.bankMsb == bankMsb && current.bankLsb == bankLsb;
}

bool qocPartSoundMidi::selectProgram(int programKindValue, int program, int bankMsb, int bankLsb) {
  midiModuleChannel* owner = readyChannel();
  if (!owner) return false;
  mdefProgram record;
  record.kind = programKindValue;
  record.program = program;
  record.bankMsb = bankMsb;
  record.bankLsb = bankLsb;
  return owner->setProgram(record);
}

// Reads the current program, changes one value and selects the whole again; the MSB and LSB
// setters do the same. Changing two values this way selects an intermediate program, which one
// selectProgram call avoids.
bool qocPartSoundMidi::setProgramNumber(int n) {
  mdefProgram current;
  return currentProgram(current) && selectProgram(current.kind, n, current.bankMsb, current.bankLsb);
}

bool qocPartSoundMidi::setProgramMsb(int n) {
  mdefProgram current;
  return currentProgram(current) && selectProgram(current.kind, current.program, n, current.bankLsb);
}

bool qocPartSoundMidi::setProgramLsb(int n) {
  mdefProgram current;
  return currentProgram(current) && selectProgram(current.kind, current.program, current.bankMsb, n);
}

// The list belongs to the module's definition. Fetch it anew at each use, since a slot that
// rereads its definition replaces the module.
const qoPtrList<mdefKey*>* qocPartSoundMidi::programKeys() const {
  midiModuleChannel* owner = readyChannel();
  mdefProgram* entry = owner ? owner->currentProgramEntry() : nullptr;
  return entry ? &entry->keys.items : nullptr;
}

bool qocPartSoundMidi::kindText(qoStr& out) const {
  // Kind 0, the answer when not ready, ends as "-".
  const int current = programKind();
  out = current == 1 ? qoStr("INST") : current == 2 ? qoStr("DRUM") : qoStr("-");
  return true;
}

bool qocPartSoundMidi::programNumberText(qoStr& out) const {
  out = midiSoundNumberText(programNumber());
  return true;
}

bool qocPartSoundMidi::programMsbText(qoStr& out) const {
  out = midiSoundNumberText(programMsb());
  return true;
}

bool qocPartSoundMidi::programLsbText(qoStr& out) const {
  out = midiSoundNumberText(programLsb());
  return true;
}

int qocPartSoundMidi::programCode() const {
  // With a fixed key the part stands for one drum sound, so the key's code replaces the program's.
  if (hasFixedKey()) return keyCode();
  if (!isReady() || !m_slot) return 0;
  return m_slot->channelInstrumentNumber(moduleRef.port, moduleRef.channel);
}

int qocPartSoundMidi::keyCode() const {
  if (!isReady() || !m_slot) return 0;
  if (!hasFixedKey()) return 130;
  return m_slot->channelInstrumentNumberFor(moduleRef.port, moduleRef.channel, fixedKey.note);
}

int qocPartSoundMidi::moduleKeyFor(int code) const {
  // The percussion map's entry of that code on the current program, else
  // its first entry of that code, else the standard note of the code.
  midiModule* owner = module();
  mdefProgram current;
  if (owner && currentProgram(current)) {
    // The scan runs on after a first hit, because a later entry may match the program exactly.
    // With code 131 at note 36 for program 1 and note 40 for program 5, program 5 gets 40, and
    // program 7, without an entry, gets 36.
    const mdefVPercList& map = owner->definition.virtualPercs;
    const mdefVPerc* first = nullptr;
    for (int i = 0; i < map.count(); ++i) {
      const mdefVPerc* entry = map.get(i);
      if (entry->code != code) continue;
      if (entry->kind == current.kind && entry->program == current.program &&
          entry->bankMsb == current.bankMsb && entry->bankLsb == current.bankLsb)
        return entry->note;
      if (!first) first = entry;
    }
    if (first) return first->note;
  }
  return midiGmNameTable().drumKeyOf(code);
}

bool qocPartSoundMidi::setKeyByCode(int code) {
  // moduleKeyFor depends on the current program, so nothing is changed without a connection; an
  // earlier fixed key stays.
  if (!isReady()) return false;
  if (code >= 130)
    fixedKey.set(moduleKeyFor(code));
  else
    fixedKey.clear();
  return true;
}

bool qocPartSoundMidi::fillInstChoice(qocInstChoice& choice) const {
  choice.reset();
  choice.kind = 1;
  choice.moduleName = moduleRef.name;
  choice.programCode = programCode();
  // Called once kind, module name and program code are filled in.
  choice.updateCategory();
  return true;
}

// ---- Names and windows

bool qocPartSoundMidi::displayName(qoStr& out) const {
  midiModuleChannel* owner = isReady() ? readyChannel() : nullptr;
  if (!owner) {
    out = qoStr("OFF");
    return true;
  }
  out = owner->programName();
  if (hasFixedKey()) {
    qoStr key;
    keyName(key);
    // The new text is built from the old one before the assignment replaces it.
    out = strFormat("%s - %s", out.text(), key.text());
  }
  return true;
}

bool qocPartSoundMidi::keyName(qoStr& out) const {
  out.clear();
  midiModuleChannel* owner = isReady() ? readyChannel() : nullptr;
  // An empty name is a valid answer, so this returns true.
  if (!owner || !hasFixedKey()) return true;
  out = owner->keyName(fixedKey.note);
  if (out.length() == 0) out = noteNumberText(fixedKey.note);
  return true;
}

bool qocPartSoundMidi::moduleNameWithPort(qoStr& out) const {
  // Tests the slot, not the ready flag, so a slot whose port or channel was not found is still
  // named.
  if (!m_slot) {
    out = qoStr("OFF");
    return true;
  }
  out = m_slot->labelText();
  // Ports count from 0: port 1 adds " B".
  if (m_slot->portCount() > 1) out = strFormat("%s %c", out.text(), (char)('A' + moduleRef.port));
  return true;
}

bool qocPartSoundMidi::openInstrumentWindow() {
  midiModule* owner = isReady() ? module() : nullptr;
  if (!owner) return false;
  owner->setSelection(moduleRef.port, moduleRef.channel);
  return owner->openInstrumentList(moduleRef.port, moduleRef.channel);
}

bool qocPartSoundMidi::openParamWindow() {
  midiModule* owner = isReady() ? module() : nullptr;
  return owner && owner->openChannelWindow(moduleRef.port, moduleRef.channel);
}

// ---- Notes

bool qocPartSoundMidi::noteOn(int note, int velocity) {
  midiModuleChannel* owner = enabled ? readyChannel() : nullptr;
  if (!owner || !owner->port) return false;
  note = midiSoundClamp(note, 0, 127);
  // The lower limit is 1 because MIDI reads a note on with velocity 0 as a note off.
  velocity = midiSoundClamp(velocity, 1, 127);
  // Bytes of its own rather than the channel's note message, which the
  // keyboard may be filling on another thread; the channel's key state
  // still counts the note, so the module's silencing ends it too.
  const DWORD message = (DWORD)(0x90 | (moduleRef.channel & 0x0F)) | ((DWORD)note << 8) | ((DWORD)velocity << 16);
  // Two counts are kept: the channel's, for silencing its held keys, and this setting's own meter,
  // whose level outputLevels reads.
  owner->noteMeter.noteOn(note, velocity);
  owner->port->sendShort(&message);
  return meter.noteOn(note, velocity);
}

// A MIDI note on has no field for a variation, so that argument is ignored.
bool qocPartSoundMidi::noteOnVariation(int note, int velocity, int) {
  return noteOn(note, velocity);
}

bool qocPartSoundMidi::noteOff(int note, int velocity) {
  midiModuleChannel* owner = readyChannel();
  if (!owner || !owner->port) return false;
  note = midiSoundClamp(note, 0, 127);
  velocity = midiSoundClamp(velocity, 0, 127);
  // Status sits in the low byte, then note, then velocity: channel 2, note 60, velocity 64 gives
  // 0x00403C82.
  const DWORD message = (DWORD)(0x80 | (moduleRef.channel & 0x0F)) | ((DWORD)note << 8) | ((DWORD)velocity << 16);
  owner->noteMeter.noteOff(note);
  owner->port->sendShort(&message);
  return meter.noteOff(note, velocity);
}

bool qocPartSoundMidi::releaseAll() {
  midiModuleChannel* owner = readyChannel();
  // Works on the channel's held keys, so notes of other settings that share the channel end too.
  return owner && owner->noteMessage.allNotesOff();
}

bool qocPartSoundMidi::releaseHeld() {
  if (!isReady()) return false;
  const int pedals[3] = {18, 19, 21};
  // Answers are ignored, so a pedal without a controller does not stop the others.
  for (int k : pedals) setParamValue(k, 0);
  // setParamValue sends only when the controller accepts the value; this pass sends the stored
  // value in either case.
  for (int k : pedals) sendParam(k);
  return true;
}
