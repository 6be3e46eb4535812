/*
 * Routes a performer's notes and control changes to a sound setting, directly or through a
 * variation or drum definition. The bind methods all end in bindToDrumKit, which fills in the
 * destination and decides whether the channel is enabled; detach undoes the binding. Immediate
 * note calls work only for a setting of kind 1 and frame-timed ones only for kind 2; the other
 * road answers false. Control kinds become parameter indexes in parameterOf, except 10 and 23,
 * which stay in the channel and never reach the setting.
 */
#include "qocPartChannel.h"

#include "qoPtrList.h"
#include "qocDrumDef.h"
#include "qocPart.h"
#include "qocPartPerformer.h"
#include "qocPartSound.h"
#include "qocPerfBuilder.h"
#include "qocVariation.h"

const int qocPartChannel::heldParameters[5] = {13, 18, 19, 20, 21};

static bool isKind(int kind) {
  return kind >= 0 && kind < qocPartChannel::kindCount;
}

static int clampTo(int value, int low, int high) {
  return value < low ? low : value > high ? high : value;
}

qocPartChannel::qocPartChannel()
    : portNumber(0),
      midiChannel(0),
      enabled(0),
      modulationSwitch(1),
      velocityAdjust(0),
      crescendoAdjust(0),
      crescendoAdjustAt(0),
      savedParameters(),
      performer(nullptr),
      part(nullptr),
      soundSetting(nullptr),
      variation(nullptr),
      drum(nullptr),
      storedControls(),
      storedFlags(),
      smfTrack(0),
      lastApplied(),
      parameterChangedFlags() {
  clearStoredControls();
  resetOutputState();
}

qocPartChannel::~qocPartChannel() {}

bool qocPartChannel::resetOutputState() {
  for (int i = 0; i < parameterCount; ++i) parameterChangedFlags[i] = 0;
  modulationSwitch = 1;
  velocityAdjust = 0;
  crescendoAdjust = 0;
  crescendoAdjustAt = 0;
  return true;
}

bool qocPartChannel::setParameterChanged(int index, unsigned char flag) {
  if (index < 0 || index >= parameterCount) return false;
  parameterChangedFlags[index] = flag;
  return true;
}

unsigned char qocPartChannel::parameterChanged(int index) const {
  if (index < 0 || index >= parameterCount) return 0;
  return parameterChangedFlags[index];
}

// variation and drum are not touched here, so a channel bound to either one before would still
// play through it; detach clears both.
bool qocPartChannel::bindToPart(qoStr channelName, qocPartPerformer* owner, qocPart* boundPart) {
  qocPartSound* setting = boundPart ? boundPart->activeSound() : nullptr;
  bindToDrumKit(channelName, owner, boundPart, setting);
  // Reads enabled as bindToDrumKit has just set it, so the binding has to come first.
  if (owner) owner->mainVariation = enabled && setting ? setting->variationIndex() : 0;
  return true;
}

bool qocPartChannel::bindToVariation(qoStr channelName, qocPartPerformer* owner, qocPart* boundPart,
                                     qocVariation* boundVariation) {
  variation = boundVariation;
  qocPartSound* setting = boundVariation ? boundVariation->sound.activeSetting() : nullptr;
  return bindToDrumKit(channelName, owner, boundPart, setting);
}

bool qocPartChannel::bindToDrum(qoStr channelName, qocPartPerformer* owner, qocPart* boundPart,
                                qocDrumDef* boundDrum) {
  drum = boundDrum;
  qocPartSound* setting = boundDrum ? boundDrum->sound.activeSetting() : nullptr;
  return bindToDrumKit(channelName, owner, boundPart, setting);
}

bool qocPartChannel::bindToDrumKit(qoStr channelName, qocPartPerformer* owner, qocPart* boundPart,
                                   qocPartSound* setting) {
  name = channelName;
  performer = owner;
  part = boundPart;
  soundSetting = setting;
  // The pointers are already replaced, but moduleName, portNumber, midiChannel and enabled still
  // hold the previous binding's values; activeModule and the note calls test soundSetting first
  // and so do not act on them.
  if (!setting) return true;
  setting->moduleInstRef(&moduleName, &portNumber, &midiChannel);
  bool playable = boundPart && boundPart->soundFlag();
  // enabled is a snapshot taken at binding time, whereas canSound reads the part, variation and
  // drum anew on each call.
  enabled = playable && setting->isReady() && setting->isEnabled() ? 1 : 0;
  return true;
}

qocPartSound* qocPartChannel::settingId() const {
  return soundSetting;
}

muiSlotMidi* qocPartChannel::activeModule() const {
  if (!soundSetting || !enabled) return nullptr;
  return soundSetting->moduleSlot();
}

bool qocPartChannel::canSound() const {
  if (!part || !part->soundFlag()) return false;
  if (variation) return variation->enabled != 0;
  // A drum definition's first flag is its switch.
  if (drum) return drum->flagA != 0;
  return true;
}

bool qocPartChannel::transposes() const {
  return performer && fixedKey() < 0 && performer->kind == 2;
}

qoStr qocPartChannel::partName() const {
  return part ? part->name : qoStr("");
}

qoStr qocPartChannel::soundName() const {
  qoStr text("");
  if (soundSetting) soundSetting->displayName(text);
  return text;
}

int qocPartChannel::dynamicVelocity(const qocItem* dynamic) const {
  if (!dynamic || !part) return 0;
  return part->itemDynamicsVelocity(dynamic);
}

int qocPartChannel::settingParameter(int n) const {
  return soundSetting ? soundSetting->common(n) : 0;
}

int qocPartChannel::transposition() const {
  return settingParameter(3);
}

int qocPartChannel::velocityOffset() const {
  return settingParameter(6);
}

int qocPartChannel::releaseVelocityOffset() const {
  return settingParameter(7);
}

int qocPartChannel::velocitySpreadSetting() const {
  return settingParameter(5);
}

int qocPartChannel::timingSpreadSetting() const {
  return settingParameter(4);
}

bool qocPartChannel::clearStoredControls() {
  for (int k = 0; k < kindCount; ++k) {
    storedControls[k] = 0;
    storedFlags[k] = 0;
  }
  return true;
}

// Only the newest value of a kind is kept: storing 40 and then 90 for kind 30 leaves 90 for
// resendControl. The flag tells a stored 0 from nothing stored.
bool qocPartChannel::storeControl(int kind, int value) {
  if (!isKind(kind)) return false;
  storedControls[kind] = value;
  storedFlags[kind] = 1;
  return true;
}

// For a setting whose kind is not 1 this sends nothing and answers false, unless the control kind
// is 10 or 23.
bool qocPartChannel::resendControl(int kind) {
  if (!soundSetting || !isKind(kind) || !storedFlags[kind]) return false;
  return sendControl(kind, storedControls[kind]);
}

bool qocPartChannel::resendControlAt(int frame, int kind) {
  if (!soundSetting || !isKind(kind) || !storedFlags[kind]) return false;
  return sendControlAt(frame, kind, storedControls[kind]);
}

bool qocPartChannel::saveParameters() {
  if (!soundSetting) return false;
  // Starts at 1 because index 0 means no parameter; restoreHeldParameters uses just the five held
  // ones of these.
  for (int i = 1; i < parameterCount; ++i) savedParameters[i] = soundSetting->paramValue(i);
  return true;
}

// Needs saveParameters first: until then the saved values are the constructor's zeros, and the
// held parameters would be set to 0.
bool qocPartChannel::restoreHeldParameters() {
  if (!soundSetting) return false;
  for (int index : heldParameters) {
    if (soundSetting->paramValue(index) != savedParameters[index])
      soundSetting->setParamValue(index, savedParameters[index]);
  }
  return true;
}

// Gives applyControl its starting point for comparison. If kind 30 is listed and parameter 18
// stands at 127, lastApplied[30] becomes 127 and a following applyControl(30, 127) does nothing.
// Kinds without a parameter stay 0.
bool qocPartChannel::loadCurrentParameters() {
  for (int k = 0; k < kindCount; ++k) lastApplied[k] = 0;
  if (!soundSetting) return false;
  qoPtrList<int> kinds;
  qocPerfBuilder::listControllerKinds(kinds);
  for (int i = 0; i < kinds.count(); ++i) {
    int kind = kinds.get(i);
    int index = parameterOf(kind);
    if (index != 0) lastApplied[kind] = soundSetting->paramValue(index);
  }
  return true;
}

bool qocPartChannel::applyControl(int kind, int value) {
  if (!soundSetting) return false;
  // The channel's own kinds send nothing.
  if (keepLocalControl(kind, value)) return false;
  int index = parameterOf(kind);
  // parameterOf gives 0 for any kind outside 11 to 50, so testing index first also keeps
  // lastApplied from being read out of range.
  if (index == 0 || value == lastApplied[kind]) return false;
  lastApplied[kind] = value;
  soundSetting->sendParamRaw(index, value, false);
  parameterChangedFlags[index] = 1;
  return true;
}

// Each index from 2 to 40 belongs to exactly one kind, and no kind yields 1. The ranges shift by 9
// or 10, for example kind 11 to 2, 24 to 14 and 35 to 25; the switch covers the kinds that are out
// of step.
int qocPartChannel::parameterOf(int kind) const {
  if (kind >= 11 && kind <= 22) return kind - 9;
  if (kind >= 24 && kind <= 27) return kind - 10;
  switch (kind) {
    case 28: return 23;
    case 29: return 24;
    case 30: return 18;
    case 31: return 19;
    case 32: return 20;
    // Kinds 33 and 34 cross over, giving 22 and 21; putting them in rising order would swap two
    // parameters.
    case 33: return 22;
    case 34: return 21;
    default: break;
  }
  if (kind >= 35 && kind <= 50) return kind - 10;
  return 0;
}

int qocPartChannel::parameterInfoA(int kind) const {
  int index = parameterOf(kind);
  return soundSetting && index ? soundSetting->paramMin(index) : 0;
}

int qocPartChannel::parameterInfoB(int kind) const {
  int index = parameterOf(kind);
  return soundSetting && index ? soundSetting->paramMax(index) : 0;
}

int qocPartChannel::controlValue(int kind) const {
  if (!soundSetting) return 0;
  if (kind == 10) return crescendoAdjust;
  if (kind == 23) return modulationSwitch;
  int index = parameterOf(kind);
  return index ? soundSetting->paramValue(index) : 0;
}

bool qocPartChannel::keepLocalControl(int kind, int value, bool timed) {
  // Relaxed order is enough in the store because the number stands alone: no other data is
  // published along with it.
  if (kind == 10) {
    (timed ? crescendoAdjustAt : crescendoAdjust).store(value, std::memory_order_relaxed);
    return true;
  }
  if (kind == 23) {
    // Both roads share this one switch, unlike the crescendo.
    modulationSwitch = (unsigned char)value;
    return true;
  }
  return false;
}

bool qocPartChannel::sendControl(int kind, int value) {
  // Runs before the setting is checked, so kinds 10 and 23 are kept even on a channel with no
  // setting.
  if (keepLocalControl(kind, value)) return true;
  int index = parameterOf(kind);
  if (!soundSetting || index == 0 || soundSetting->kind != 1) return false;
  return soundSetting->setParamValue(index, value);
}

int qocPartChannel::crescendoFor(bool timed) const {
  return (timed ? crescendoAdjustAt : crescendoAdjust).load(std::memory_order_relaxed);
}

bool qocPartChannel::sendControlAt(int frame, int kind, int value) {
  if (keepLocalControl(kind, value, true)) return true;
  int index = parameterOf(kind);
  // An external module takes only immediate controls (the MIDI target's).
  if (!soundSetting || index == 0 || soundSetting->kind != 2) return false;
  return soundSetting->postParam(frame, index, value);
}

bool qocPartChannel::noteOn(int key, int velocity) {
  if (!soundSetting || soundSetting->kind != 1) return false;
  // A MIDI note-on with velocity 0 counts as a note-off, hence the lower limit of 1; noteOff may
  // go down to 0.
  velocity = clampTo(velocity, 1, 127);
  // A drum definition is given no key: the key passed in matters only to a variation or the
  // setting.
  if (drum) return drum->playOn(velocity, 0);
  if (variation) return variation->noteOn(key, velocity, 0);
  return soundSetting->noteOn(key, velocity);
}

bool qocPartChannel::noteOff(int key, int velocity) {
  if (!soundSetting || soundSetting->kind != 1) return false;
  velocity = clampTo(velocity, 0, 127);
  if (drum) return drum->playOff(velocity);
  if (variation) return variation->noteOff(key, velocity);
  return soundSetting->noteOff(key, velocity);
}

bool qocPartChannel::noteOnAt(int frame, int voiceNumber, int key, int velocity, int flags) {
  if (!soundSetting || soundSetting->kind != 2) return false;
  velocity = clampTo(velocity, 1, 127);
  if (drum) return drum->playOnAt(frame, voiceNumber, velocity, flags);
  if (variation) return variation->noteOnEx(frame, voiceNumber, key, velocity, flags);
  return soundSetting->postNoteOn(frame, voiceNumber, key, velocity, flags);
}

bool qocPartChannel::noteOffAt(int frame, int voiceNumber, int key, int velocity) {
  if (!soundSetting || soundSetting->kind != 2) return false;
  velocity = clampTo(velocity, 0, 127);
  if (drum) return drum->playOffAt(frame, voiceNumber, velocity);
  if (variation) return variation->noteOffEx(frame, voiceNumber, key, velocity);
  return soundSetting->postNoteOff(frame, voiceNumber, key, velocity);
}

// Goes straight to the setting even when a drum or variation plays the notes, since the voice is
// addressed by its code.
bool qocPartChannel::noteParamAt(int frame, int slot, int b, int voiceCode, int value) {
  if (!soundSetting || soundSetting->kind != 2) return false;
  return soundSetting->postVoiceInt(frame, slot, b, voiceCode, value);
}

bool qocPartChannel::noteParamRealAt(int frame, int slot, int b, int voiceCode, int wordA, int wordB) {
  if (!soundSetting || soundSetting->kind != 2) return false;
  return soundSetting->postVoiceReal(frame, slot, b, voiceCode, wordA, wordB);
}

bool qocPartChannel::release() {
  return !soundSetting || soundSetting->releaseAll();
}

bool qocPartChannel::resetHeldControls() {
  if (!soundSetting) return false;
  for (int index : heldParameters) {
    if (soundSetting->paramValue(index) != 0) soundSetting->setParamValue(index, 0);
  }
  return true;
}

int qocPartChannel::fixedKey() const {
  if (!soundSetting || !soundSetting->hasFixedKey()) return -1;
  return soundSetting->fixedKeyOr69();
}

bool qocPartChannel::detach() {
  // Release and restore work through soundSetting and must come before the pointers are cleared. A
  // second detach finds no setting and changes nothing more.
  enabled = 0;
  release();
  restoreHeldParameters();
  part = nullptr;
  soundSetting = nullptr;
  variation = nullptr;
  drum = nullptr;
  return true;
}
