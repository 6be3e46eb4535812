// The score's sound settings beyond the list access in qocScore.cpp: the
// active list's operations, new settings for module entries, MIDI port and
// channel allocation, module usage and the calls passed on to the parts.
#include "qocScore.h"

#include <new>

#include "mdefDef.h"
#include "mdefProgram.h"
#include "mdefVInst.h"
#include "mdefVInstList.h"
#include "mdefVPerc.h"
#include "mdefVPercList.h"
#include "qoTrace.h"
#include "qoaSettings.h"
#include "qocInstUsage.h"
#include "qocInstUsageEntry.h"
#include "qocModuleEntry.h"
#include "qocModuleInstRef.h"
#include "qocPart.h"
#include "qocPartSound.h"
#include "qocPartSoundMidi.h"
#include "qocPartSoundRef.h"
#include "qocPartSoundSu.h"
#include "suRack.h"
#include "muiSlotMidi.h"

namespace {

// The channel index MIDI keeps for drums (MIDI channel 10).
const int kScoreDrumChannel = 9;
// Also the row length of the flat channel table, in which a channel stands at port * 16 + channel.
const int kScoreChannelsPerPort = 16;

// The settings' clockMode is what selects the sound kind here: 1 for MIDI settings, 2 for built-in
// ones. Without settings the answer is 1.
int scoreSoundKind() {
  qoaSettings* settings = qoaSettings::instance();
  return settings ? settings->clockMode : 1;
}

// Splits a table index back into port and channel: 25 gives port 1, channel 9. It returns true so
// that a caller can pass it on as "a free channel was taken".
bool takeScoreTableEntry(qocModuleInstRef& binding, int entry) {
  binding.port = entry / kScoreChannelsPerPort;
  binding.channel = entry % kScoreChannelsPerPort;
  return true;
}

}  // namespace

qoStr qocScore::defaultMidiModuleName() {
  qoaSettings* settings = qoaSettings::instance();
  qoStr name = settings ? settings->initialModuleName(1) : qoStr("");
  suRack* rack = suRack::instance();
  // The configured name is kept only if the rack knows it; without a rack it cannot be checked and
  // is returned as it is.
  if (rack && !rack->findModule(name)) return rack->defaultModuleName();
  return name;
}

// -1 stands both for a setting that is not in the active list and for having no active list.
int qocScore::soundSettingIndex(const qocPartSound* setting) {
  qocPartSoundList* list = activeSoundSettingList();
  return list ? list->indexOf(setting) : -1;
}

int qocScore::soundSettingCount() {
  qocPartSoundList* list = activeSoundSettingList();
  return list ? list->count() : 0;
}

// The type of the object follows the current sound kind, and the caller owns it. Null comes back
// for a kind other than 1 and 2 (not logged) or when memory runs out (logged).
qocPartSound* qocScore::newSoundSetting() {
  int kind = scoreSoundKind();
  qocPartSound* setting = nullptr;
  if (kind == 1) {
    setting = new (std::nothrow) qocPartSoundMidi();
  } else if (kind == 2) {
    setting = new (std::nothrow) qocPartSoundSu();
  } else {
    return nullptr;
  }
  // Our number: a setting that could not be allocated.
  if (!setting) traceLog("E:%s:%d\n", "qocScore", 3101);
  return setting;
}

qocPartSound* qocScore::soundSetting(int index) {
  qocPartSoundList* list = activeSoundSettingList();
  return list ? list->get(index) : nullptr;
}

// Takes over the setting in every case: on failure it is deleted here, so after a null answer the
// caller must not use its pointer. An index equal to the count appends.
qocPartSound* qocScore::insertSoundSettingObject(int index, qocPartSound* setting) {
  qocPartSoundList* list = activeSoundSettingList();
  if (!setting) return nullptr;
  // A setting the list does not take would otherwise be lost.
  if (!list || index < 0 || index > list->count() || !list->insertAt(index, setting)) {
    delete setting;
    return nullptr;
  }
  return setting;
}

// Touches the list alone; deleteSoundSetting is the call that first makes the references to the
// setting forget it.
bool qocScore::removeSoundSetting(int index) {
  qocPartSoundList* list = activeSoundSettingList();
  return list && list->deleteAt(index);
}

bool qocScore::soundSettingState(int index) {
  qocPartSoundList* list = activeSoundSettingList();
  return list && list->isReadyAt(index);
}

qocPartSound* qocScore::findMidiSoundSetting(const qocModuleInstRef& binding) {
  return midiSettings.findMidi(binding);
}

// Fills both lists, not just the active one, so each kind has at least one setting when the kind
// is switched. A list that already holds something is left alone.
bool qocScore::ensureSoundSettings() {
  if (midiSettings.count() == 0) {
    qocPartSound* midi = midiSettings.newMidi(defaultMidiModuleName(), 0, 0);
    if (midi) midi->activate();
  }
  if (builtinSettings.count() == 0) {
    qocPartSound* builtin = builtinSettings.newSu();
    if (builtin) builtin->activate();
  }
  return true;
}

qocPartSound* qocScore::createSoundSetting(qoStr name, const qocModuleEntry& entry) {
  qocPartSound* setting = newSoundSetting();
  if (!setting) return nullptr;
  setting->name = name;
  // The object's type comes from the current sound kind and entry.kind from the caller, so the two
  // may disagree; such a setting is only named and activated. At most one of these casts succeeds.
  qocPartSoundMidi* midi = dynamic_cast<qocPartSoundMidi*>(setting);
  qocPartSoundSu* builtin = dynamic_cast<qocPartSoundSu*>(setting);
  if (entry.kind == 1 && midi) {
    midi->moduleRef.name = entry.moduleName;
    suRack* rack = suRack::instance();
    mdefDef* definition = rack ? rack->findDefinition(entry.moduleName) : nullptr;
    // Without a definition there are no instrument values to choose a channel by, so the setting
    // keeps its initial port and channel and gets no instrument number.
    if (!definition) {
      midi->activate();
      return setting;
    }
    mdefProgram values;
    definition->instrumentValues(entry.number, values);
    // The port and channel are settled before activate. A false answer covers a channel shared
    // with another setting as well as no channel at all, and in both cases only the instrument
    // number is set, not the values.
    bool allocated = allocateChannel(midi->moduleRef, values.kind, values, 0);
    midi->activate();
    if (allocated) midi->setInstrumentValues(values);
    midi->setInstrumentNumber(entry.number);
  } else if (entry.kind == 3 && builtin) {
    builtin->activate();
    builtin->setBuiltinSelection(entry.number);
  } else {
    setting->activate();
  }
  return setting;
}

// A setting that was created but not accepted by the list is already deleted when null comes back.
qocPartSound* qocScore::insertSoundSetting(int index, qoStr name, const qocModuleEntry& entry) {
  qocPartSound* setting = createSoundSetting(name, entry);
  if (!setting) return nullptr;
  return insertSoundSettingObject(index, setting);
}

// A single entry is inserted as usual. A set is inserted only with expand, one setting per member
// in consecutive places, and the first one made is returned.
qocPartSound* qocScore::insertSoundSettingExpanded(int index, qoStr name,
                                                   const qocModuleEntry& entry, bool expand) {
  qocPartSoundList* list = activeSoundSettingList();
  if (!list || index < 0 || index > list->count()) return nullptr;
  if (!entry.isSet()) return insertSoundSetting(index, name, entry);
  if (!expand) return nullptr;
  qocPartSound* first = nullptr;
  for (int i = 0; i < entry.memberCount(); ++i) {
    qocModuleEntry* member = entry.member(i);
    qocPartSound* setting = insertSoundSetting(index, member->name, *member);
    if (!setting) continue;
    // Advances only after a success, so a failed member leaves no gap: from index 4, with the
    // second of three members failing, the others land at 4 and 5.
    ++index;
    if (!first) first = setting;
  }
  return first;
}

// True means an unused channel was taken. False does not mean the binding is unchanged: it may
// have been set to 0, 0, or to a channel another setting already has.
bool qocScore::allocateChannel(qocModuleInstRef& binding, int kind, const mdefProgram& values, int) {
  suRack* rack = suRack::instance();
  muiSlotMidi* module = rack ? rack->findModule(binding.name) : nullptr;
  int ports = module ? module->portCount() : 0;
  // A module without ports has no channel to give, not even the drum one.
  if (ports <= 0) {
    binding.port = 0;
    binding.channel = 0;
    return false;
  }
  int length = ports * kScoreChannelsPerPort;
  // The trailing parentheses zero the table, so every channel starts as free. A module with 2
  // ports gets 32 entries.
  unsigned char* used = new (std::nothrow) unsigned char[length]();
  if (!used) {
    // Our number: the used-channel table could not be allocated.
    traceLog("E:%s:%d\n", "qocScore", 3102);
    return false;
  }
  // Every port of the module is marked, not only the binding's: a channel
  // found on a further port must not be one another setting already plays
  // on. Stored ports and channels outside the module mark nothing.
  for (int i = 0; i < midiSettings.count(); ++i) {
    qocPartSoundMidi* other = dynamic_cast<qocPartSoundMidi*>(midiSettings.get(i));
    // The binding may belong to a setting already in the list; comparing addresses keeps its own
    // old channel from counting as used.
    if (!other || &other->moduleRef == &binding || other->moduleRef.name != binding.name) continue;
    int port = other->moduleRef.port;
    int channel = other->moduleRef.channel;
    if (port < 0 || port >= ports || channel < 0 || channel >= kScoreChannelsPerPort) continue;
    used[port * kScoreChannelsPerPort + channel] = 1;
  }
  bool answer = chooseMelodicChannel(binding, used, length, kind, values,
                                     module->moduleDefinition().drumOnEveryPort());
  delete[] used;
  return answer;
}

// Kind 2 is handed to chooseDrumChannel; other kinds get the lowest free entry, port 0 first. With
// entries 0 to 8 used, 9 is skipped and the answer is 10, that is port 0, channel 10. When nothing
// is free the binding stays as it was.
bool qocScore::chooseMelodicChannel(qocModuleInstRef& binding, const unsigned char* used, int length,
                                    int kind, const mdefProgram& values, bool drumOnEveryPort) {
  if (kind == 2) return chooseDrumChannel(binding, used, length, kind, values, drumOnEveryPort);
  if (!used) return false;
  // Only port 0's drum channel is kept; channel index 9 of further ports
  // may play melodic instruments.
  for (int i = 0; i < length; ++i) {
    if (i != kScoreDrumChannel && !used[i]) return takeScoreTableEntry(binding, i);
  }
  return false;
}

// Tries in order: the same drum set on a drum channel, a free drum channel on each port if the
// module allows it, the same set on another channel, port 0's drum channel, then the lowest free
// channel. As a last resort port 0's drum channel is shared. Only a channel nobody used gives
// true.
bool qocScore::chooseDrumChannel(qocModuleInstRef& binding, const unsigned char* used, int length,
                                 int, const mdefProgram& values, bool drumOnEveryPort) {
  // A drum set already on a drum channel of this module is shared.
  qocPartSoundMidi* sameOnDrum = nullptr;
  // The first setting with the same instrument on whatever channel. It is used further down, only
  // for modules without a drum channel on every port.
  qocPartSoundMidi* same = nullptr;
  for (int i = 0; i < midiSettings.count(); ++i) {
    qocPartSoundMidi* other = dynamic_cast<qocPartSoundMidi*>(midiSettings.get(i));
    if (!other || &other->moduleRef == &binding || other->moduleRef.name != binding.name) continue;
    if (!other->instrumentEquals(values)) continue;
    if (!same) same = other;
    if (!sameOnDrum && other->moduleRef.channel == kScoreDrumChannel) sameOnDrum = other;
  }
  if (sameOnDrum) {
    binding.port = sameOnDrum->moduleRef.port;
    binding.channel = sameOnDrum->moduleRef.channel;
    return false;
  }
  if (drumOnEveryPort) {
    // Visits channel index 9 of each port: entries 9, 25, 41 and so on. When all are taken the set
    // goes to entry 9 anyway, and the false answer tells the caller that it is shared.
    for (int i = kScoreDrumChannel; used && i < length; i += kScoreChannelsPerPort) {
      if (!used[i]) return takeScoreTableEntry(binding, i);
    }
    takeScoreTableEntry(binding, kScoreDrumChannel);
    return false;
  }
  if (same) {
    binding.port = same->moduleRef.port;
    binding.channel = same->moduleRef.channel;
    return false;
  }
  if (used && kScoreDrumChannel < length && !used[kScoreDrumChannel]) {
    return takeScoreTableEntry(binding, kScoreDrumChannel);
  }
  // Any free channel will do here, melodic ones included, since the drum channel is already in use
  // by another instrument.
  for (int i = 0; used && i < length; ++i) {
    if (!used[i]) return takeScoreTableEntry(binding, i);
  }
  takeScoreTableEntry(binding, kScoreDrumChannel);
  return false;
}

// The lists keep the settings; out only points at them and must not be used once a setting is
// deleted. MIDI settings come before built-in ones.
bool qocScore::collectSoundSettings(qoPtrList<qocPartSound*>& out, bool midi, bool builtin) {
  out.clear();
  for (int i = 0; midi && i < midiSettings.count(); ++i) out.append(midiSettings.get(i));
  for (int i = 0; builtin && i < builtinSettings.count(); ++i) out.append(builtinSettings.get(i));
  return true;
}

bool qocScore::collectActiveSoundSettings(qoPtrList<qocPartSound*>& out) {
  out.clear();
  qocPartSoundList* list = activeSoundSettingList();
  for (int i = 0; list && i < list->count(); ++i) out.append(list->get(i));
  return true;
}

bool qocScore::bindSoundSettings() {
  qocPartSoundList* list = activeSoundSettingList();
  if (list) list->activateAll();
  return true;
}

bool qocScore::releaseSoundSettings() {
  qocPartSoundList* list = activeSoundSettingList();
  if (list) list->deactivateAll();
  return true;
}

// The parts' own answers are dropped; the result is that of the loop patterns alone.
bool qocScore::setSoundKind(int kind) {
  for (int p = 0; p < parts.count(); ++p) parts.get(p)->setSoundKind(kind);
  return loopPatterns.setSoundKind(kind);
}

// Each kind has its own count, so switching the kind and back finds the earlier value again. With
// another kind nothing is stored.
bool qocScore::setShownSoundSettingCount(int value) {
  int kind = scoreSoundKind();
  if (kind == 1) shownMidiSettingCount = value;
  if (kind == 2) shownBuiltinSettingCount = value;
  return true;
}

int qocScore::shownSoundSettingCount() {
  int kind = scoreSoundKind();
  if (kind == 1) return shownMidiSettingCount;
  if (kind == 2) return shownBuiltinSettingCount;
  return 0;
}

bool qocScore::setBuiltinSoundValue(int value) {
  for (int i = 0; i < builtinSettings.count(); ++i) {
    qocPartSoundSu* builtin = dynamic_cast<qocPartSoundSu*>(builtinSettings.get(i));
    if (builtin) builtin->setInstrumentValue(value);
  }
  return true;
}

bool qocScore::forgetMidiModule(qoStr moduleName) {
  return midiSettings.moduleRemoved(moduleName);
}

// Builds one usage entry per instrument of the module, names it, then marks those the active
// settings play. An unknown module is no failure: usage comes back cleared, with true.
bool qocScore::collectModuleUsage(qocInstUsage& usage, qoStr moduleName) {
  usage.clear();
  suRack* rack = suRack::instance();
  muiSlotMidi* module = rack ? rack->findModule(moduleName) : nullptr;
  if (!module) return true;
  const mdefDef& definition = module->moduleDefinition();
  usage.setSize(definition.instrumentCount());
  for (int i = 0; i < usage.count(); ++i) {
    qocInstUsageEntry* entry = usage.entry(i);
    // An instrument slot may have no program; it still gets an entry, named with mode 0.
    mdefProgram* program = definition.instrument(i);
    int mode = program ? program->kind : 0;
    entry->name = definition.instrumentName(mode, i);
    if (module->sourceKind == 1 && mode == 2) entry->drum = 1;
  }
  qocPartSoundList* list = activeSoundSettingList();
  for (int i = 0; list && i < list->count(); ++i) {
    // Only MIDI settings name a module, so while the built-in list is active nothing is marked as
    // used.
    qocPartSoundMidi* midi = dynamic_cast<qocPartSoundMidi*>(list->get(i));
    if (midi && midi->moduleRef.name == moduleName) usage.markUsed(midi->instrumentNumber);
  }
  return usage.finish();
}

// The same list is passed from part to part, so it is cleared once here and the parts have to add
// to it.
bool qocScore::collectPartSoundRefs(qoPtrList<qocPartSoundRef*>& out) {
  out.clear();
  for (int p = 0; p < parts.count(); ++p) parts.get(p)->collectSoundRefs(out);
  return true;
}

// Makes each reference to the setting let go of it, which has to happen while the setting still
// exists.
bool qocScore::applyToPartSoundRefs(const qocPartSound* setting) {
  qoPtrList<qocPartSoundRef*> refs;
  collectPartSoundRefs(refs);
  for (int i = 0; i < refs.count(); ++i) refs.get(i)->forgetSetting(setting);
  // The loop tracks name settings too; a deleted one must not stay their
  // sound target.
  for (int p = 0; p < loopPatterns.patterns.count(); ++p) {
    qocLoopPattern* pattern = loopPatterns.patterns.at(p);
    for (int t = 0; pattern && t < pattern->tracks.count(); ++t) {
      if (qocLoopTrack* track = pattern->tracks.at(t)) track->soundRef.forgetSetting(setting);
    }
  }
  return true;
}

// Asks the references collected from the parts and stops at the first that uses the setting; null
// is never in use.
bool qocScore::isSoundSettingUsed(const qocPartSound* setting) {
  if (!setting) return false;
  qoPtrList<qocPartSoundRef*> refs;
  collectPartSoundRefs(refs);
  for (int i = 0; i < refs.count(); ++i) {
    if (refs.get(i)->usesSetting(setting)) return true;
  }
  return false;
}

bool qocScore::deleteSoundSetting(int index) {
  qocPartSoundList* list = activeSoundSettingList();
  qocPartSound* setting = list ? list->get(index) : nullptr;
  if (!setting) return false;
  // Must come before deleteAt, or the parts and loop tracks would go on pointing at a deleted
  // setting.
  applyToPartSoundRefs(setting);
  return list->deleteAt(index);
}

bool qocScore::notifyPartsSoundSync() {
  for (int p = 0; p < parts.count(); ++p) parts.get(p)->bindSoundPanel();
  return true;
}

bool qocScore::notifyPartsSoundPoll() {
  for (int p = 0; p < parts.count(); ++p) parts.get(p)->tickLevels();
  return true;
}

bool qocScore::notifyPartsSoundRefresh() {
  for (int p = 0; p < parts.count(); ++p) parts.get(p)->refreshSoundPanel();
  return true;
}

bool qocScore::notifyPartsSoundReset() {
  for (int p = 0; p < parts.count(); ++p) parts.get(p)->resetLevels();
  return true;
}

// Goes from a virtual instrument's number to its kind, program and bank, from these to a program
// of the definition, and from that to its place in the instrument list. A miss at any step gives
// -1.
int qocScore::moduleInstrumentNumber(qoStr moduleName, int code) {
  suRack* rack = suRack::instance();
  mdefDef* definition = rack ? rack->findDefinition(moduleName) : nullptr;
  if (!definition) return -1;
  int kind = 0, program = 0, msb = 0, lsb = 0;
  // The virtual instruments are searched first for every code; percussion is asked only above 128,
  // so a code of 128 or less missing from the first list ends in -1.
  if (const mdefVInst* inst = definition->virtualInsts.findByNumber(code)) {
    kind = inst->kind, program = inst->program, msb = inst->bankMsb, lsb = inst->bankLsb;
  } else if (const mdefVPerc* drum = code > 128 ? definition->virtualPercs.findByNumber(code) : nullptr) {
    kind = drum->kind, program = drum->program, msb = drum->bankMsb, lsb = drum->bankLsb;
  } else {
    return -1;
  }
  const mdefProgram* played = definition->programs.findByKey(kind, program, msb, lsb);
  for (int i = 0; played && i < definition->instrumentCount(); ++i) {
    // Compares addresses, not contents, so it counts on instrument(i) handing out the same objects
    // that programs.findByKey returns.
    if (definition->instrument(i) == played) return i;
  }
  return -1;
}
