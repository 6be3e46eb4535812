#include "qocPartSoundSu.h"

#include <new>

#include "qoChoiceList.h"
#include "qoValueText.h"
#include "qocInstChoice.h"
#include "muiEffectWindows.h"
#include "suFactorySet.h"
#include "suRack.h"

qocPartSoundSu::qocPartSoundSu() : builtinSelection(0), instrumentValue(0), pendingFactoryCode(0) {
  kind = 2;
}

qocPartSoundSu::~qocPartSoundSu() {
  // Lists delete their settings without deactivating them: the workstation
  // must not keep walking a player that is gone.
  deactivate();
  // The editors of its inserts must not outlive its player.
  if (muiEffectWindows* windows = muiEffectWindows::instance()) windows->closeForPlayer(&player);
}

suWs* qocPartSoundSu::workstation() {
  suRack* rack = suRack::instance();
  return rack ? &rack->workstation : nullptr;
}

bool qocPartSoundSu::bindFactoryInstrument(int code) {
  suWs* ws = workstation();
  suInstFile* instrument = ws ? ws->factoryInstrument(code) : nullptr;
  if (!instrument) return false;
  player.attachInstrument(instrument);
  return true;
}

bool qocPartSoundSu::chooseFactoryInstrument(int code) {
  if (suFactorySet::indexOf(code) < 0) return false;
  pendingFactoryCode = code;
  return true;
}

bool qocPartSoundSu::bindPendingInstrument() {
  if (pendingFactoryCode != 0 && !player.instrument()) {
    // Not while a block renders the player: it may not change under it.
    const bool wasReady = ready != 0;
    if (wasReady) deactivate();
    bindFactoryInstrument(pendingFactoryCode);
    if (wasReady) activate();
  }
  pendingFactoryCode = 0;
  return player.instrument() != nullptr;
}

bool qocPartSoundSu::isRendered() const {
  return ready && workstation();
}

bool qocPartSoundSu::handToRender(int code) {
  // The render applies the stored value to the voices at the start of its
  // next block, on its own thread.
  return player.postController(0, code, player.controller(code));
}

bool qocPartSoundSu::reset() {
  suWs* ws = workstation();
  // A ready player is rendered: its voices and events belong to the render
  // and go there. Otherwise no block reaches it and they go at once, which
  // also leaves no queued command behind that names a player about to be
  // deleted.
  if (ready && ws)
    ws->takeBackPlayer(&player);
  else
    player.clearAll();
  return qocPartSound::reset();
}

bool qocPartSoundSu::assign(const qocPartSound& other) {
  if (&other == this) return true;
  const bool wasReady = other.isReady();
  deactivate();
  qocPartSound::assign(other);
  const qocPartSoundSu* builtin = dynamic_cast<const qocPartSoundSu*>(&other);
  if (builtin) {
    // Not rendered any more (deactivate waited), so the player may change.
    player.copyFrom(builtin->player);
    builtinSelection = builtin->builtinSelection;
    instrumentValue = builtin->instrumentValue;
    pendingFactoryCode = builtin->pendingFactoryCode;
  }
  if (wasReady) activate();
  return true;
}

qocPartSound* qocPartSoundSu::clone() const {
  qocPartSoundSu* copy = new (std::nothrow) qocPartSoundSu();
  if (copy) copy->assign(*this);
  return copy;
}

bool qocPartSoundSu::isAssigned() const {
  return player.instrument() != nullptr;
}

bool qocPartSoundSu::hasInstrument() const {
  return player.instrument() != nullptr;
}

bool qocPartSoundSu::activate() {
  deactivate();
  // Without a rack there is no workstation to sound through; the setting
  // is ready all the same and its events wait in the player's queues.
  if (suWs* ws = workstation()) ws->registerPlayer(&player);
  ready = 1;
  return true;
}

bool qocPartSoundSu::deactivate() {
  // The workstation answers only once its drain has removed the player.
  if (ready) {
    if (suWs* ws = workstation()) ws->unregisterPlayer(&player);
  }
  ready = 0;
  return true;
}

bool qocPartSoundSu::openPreview() {
  closePreview();
  return activate();
}

bool qocPartSoundSu::closePreview() {
  return deactivate();
}

bool qocPartSoundSu::setEnabled(bool on, bool silence) {
  return player.setEnabled(on, silence);
}

bool qocPartSoundSu::isEnabled() const {
  return player.isEnabled();
}

bool qocPartSoundSu::outputLevels(double* left, double* right) const {
  if (left) *left = player.levels[suVqsInst::levelPeakL];
  if (right) *right = player.levels[suVqsInst::levelPeakR];
  return true;
}

bool qocPartSoundSu::levelFlags(unsigned char* left, unsigned char* right) const {
  if (left) *left = player.levels[suVqsInst::levelClipL] > 0.0 ? 1 : 0;
  if (right) *right = player.levels[suVqsInst::levelClipR] > 0.0 ? 1 : 0;
  return true;
}

double qocPartSoundSu::levelValue() const {
  return player.levels[suVqsInst::levelBlockPeak];
}

bool qocPartSoundSu::levelFlag() const {
  return player.levels[suVqsInst::levelClipBlock] > 0.0;
}

// ---- Variations

bool qocPartSoundSu::hasVariations() const {
  return player.hasVariations();
}

int qocPartSoundSu::variationCount() const {
  return player.variationCount();
}

bool qocPartSoundSu::listVariations(qoStrList& list) const {
  list.clear();
  qoChoiceList choices;
  const bool ok = player.listVariations(choices);
  for (int i = 0; i < choices.count(); ++i) list.append(choices.labelAt(i));
  return ok;
}

bool qocPartSoundSu::variationName(qoStr& out) const {
  out = player.variationName();
  return true;
}

bool qocPartSoundSu::variationNameAt(qoStr& out, int index) const {
  out = player.variationNameAt(index);
  return true;
}

int qocPartSoundSu::variationIndexOf(qoStr name) const {
  return player.variationIndexOf(name);
}

bool qocPartSoundSu::selectVariation(qoStr name) {
  return player.selectVariation(name);
}

bool qocPartSoundSu::variationNameOrNormal(qoStr& out) const {
  out = player.variationNameOrNormal();
  return true;
}

int qocPartSoundSu::variationIndex() const {
  return player.variationIndex();
}

bool qocPartSoundSu::instrumentDataChanged(suInstFile* instrument) {
  if (!instrument || instrument != player.instrument()) return true;
  return player.ensureVariation();
}

int qocPartSoundSu::programCode() const {
  return player.instrumentValue1();
}

bool qocPartSoundSu::fillInstChoice(qocInstChoice& choice) const {
  choice.reset();
  choice.kind = 3;
  choice.programCode = programCode();
  choice.updateCategory();
  return true;
}

bool qocPartSoundSu::isBuiltInKind(int) const {
  return true;
}

bool qocPartSoundSu::listPresets(qoStrList& list) const {
  list.clear();
  suWs* ws = workstation();
  if (!ws) return false;
  qoChoiceList items;
  const bool ok = const_cast<suVqsInst&>(player).addToHost(ws, items);
  for (int i = 0; i < items.count(); ++i) list.append(items.labelAt(i));
  return ok;
}

bool qocPartSoundSu::applyPreset(int index) {
  suWs* ws = workstation();
  return ws && player.useHostItem(ws, index);
}

// ---- Names

bool qocPartSoundSu::displayName(qoStr& out) const {
  if (!ready) {
    out = qoStr("OFF");
    return true;
  }
  out = player.instrumentNameOrNone();
  if (fixedKey.noteSet) {
    qoStr key;
    keyName(key);
    out += " - ";
    out += key;
  }
  return true;
}

bool qocPartSoundSu::keyName(qoStr& out) const {
  if (!ready || !fixedKey.noteSet) {
    out.clear();
    return true;
  }
  out = noteNumberText(fixedKey.note);
  return true;
}

bool qocPartSoundSu::setExtraValue(int a, int b) {
  if (!isRendered()) return player.setController2(a, b);
  const bool stored = player.channel.setController2(a, b);
  handToRender(a);
  return stored;
}

int qocPartSoundSu::extraValue(int a) const {
  return player.controller2(a);
}

// ---- Sound parameters

bool qocPartSoundSu::hasParam(int kind) const {
  return ready && codeMap.paramCode(kind) != 0;
}

int qocPartSoundSu::paramDefault(int kind) const {
  return player.channelValue1(codeMap.paramCode(kind));
}

int qocPartSoundSu::paramMin(int kind) const {
  return player.channelValue2(codeMap.paramCode(kind));
}

int qocPartSoundSu::paramMax(int kind) const {
  return player.channelValue3(codeMap.paramCode(kind));
}

int qocPartSoundSu::paramOffset(int kind) const {
  return player.channelValue4(codeMap.paramCode(kind));
}

int qocPartSoundSu::paramValue(int kind) const {
  return player.controller(codeMap.paramCode(kind));
}

bool qocPartSoundSu::setParamValue(int kind, int value) {
  const int code = codeMap.paramCode(kind);
  if (!isRendered()) return player.setController(code, value);
  const bool stored = player.channel.setController(code, value);
  handToRender(code);
  return stored;
}

bool qocPartSoundSu::setParamValue2(int kind, int value) {
  return setParamValue(kind, value);
}

bool qocPartSoundSu::postParam(int time, int kind, int value) {
  return player.postController(time, codeMap.paramCode(kind), value);
}

// ---- Notes

bool qocPartSoundSu::releaseAll() {
  return ready && player.postReleaseAll();
}

bool qocPartSoundSu::releaseHeld() {
  return ready && player.postReleaseHeld();
}

bool qocPartSoundSu::noteOn(int note, int velocity) {
  if (!ready) return false;
  // The meter moves even when the player refuses the note (disabled), as
  // it does for a MIDI module.
  player.playNote(note, velocity);
  return meter.noteOn(note, velocity);
}

bool qocPartSoundSu::noteOnVariation(int note, int velocity, int variation) {
  if (!ready) return false;
  player.playNoteLevel(note, velocity, variation);
  return meter.noteOn(note, velocity);
}

bool qocPartSoundSu::noteOff(int note, int velocity) {
  if (!ready) return false;
  player.stopNote(note, velocity);
  return meter.noteOff(note, velocity);
}

bool qocPartSoundSu::postNoteOn(int time, int a, int note, int velocity, int variation) {
  if (!ready) return false;
  const bool posted = player.postNoteOn(time, a, note, velocity, variation);
  meter.noteOn(note, velocity);
  return posted;
}

bool qocPartSoundSu::postNoteOff(int time, int a, int note, int velocity) {
  if (!ready) return false;
  const bool posted = player.postNoteOff(time, a, note, velocity);
  meter.noteOff(note, velocity);
  return posted;
}

bool qocPartSoundSu::postVoiceInt(int time, int slot, int b, int voiceCode, int value) {
  return player.postVoiceInt(time, slot, b, codeMap.eventCode(voiceCode), value);
}

bool qocPartSoundSu::postVoiceReal(int time, int slot, int b, int voiceCode, int wordA, int wordB) {
  return player.postVoiceReal(time, slot, b, codeMap.eventCode(voiceCode), wordA, wordB);
}

// ---- Windows

bool qocPartSoundSu::openInstrumentWindow() {
  suWs* ws = workstation();
  // The list takes the part's player, the sound side's record of the part.
  return ws && ws->openInInstrumentList(&player);
}

bool qocPartSoundSu::openAmbienceWindow() {
  suWs* ws = workstation();
  if (!ws) return false;
  qoStr title;
  fullLabel(title);
  return player.openAmbienceWindow(ws, title.text());
}

bool qocPartSoundSu::openParamWindow() {
  suWs* ws = workstation();
  if (!ws) return false;
  qoStr letters;
  indexLetters(letters);
  // The setting's place in the list numbers its window.
  return player.openParamWindow(ws, listIndex, letters.text());
}

bool qocPartSoundSu::withdraw() {
  // The workstation keeps no window set of its own yet that could hold a
  // window of this setting: nothing to close.
  return true;
}

int qocPartSoundSu::effectCount() const {
  return player.effectCount();
}

bool qocPartSoundSu::channelFlag() const {
  return player.channelFlag() != 0;
}

bool qocPartSoundSu::setBuiltinSelection(int number) {
  builtinSelection = number;
  return true;
}

bool qocPartSoundSu::setInstrumentValue(int value) {
  instrumentValue = value;
  return true;
}
