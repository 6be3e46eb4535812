/*
 * Keeps the conditions under which notes use a replacement sound, and passes notes on to that
 * sound. The note and resolve methods ask sound for its active setting on each call, while
 * soundVariationIndex is the stored result of searching that setting for soundVariation. A change
 * of sound or of its active setting therefore leaves the index as it was until resolve, refresh or
 * resolveOrReset runs. The note-on methods do not read the stored index: the caller passes the
 * variation to play.
 */
#include "qocVariation.h"

#include <new>

#include "qoTrace.h"
#include "qocPartSound.h"

qocVariation::qocVariation() {
  reset();
}

qocVariation::~qocVariation() {}

// The constructor sets the plain fields through this method alone, so a new plain field needs its
// starting value here.
bool qocVariation::reset() {
  enabled = 1;
  partVariation.clear();
  noteHead = 0;
  decoration = 0;
  linkC = 0;
  soundVariation.clear();
  soundVariationIndex = 0;
  return true;
}

bool qocVariation::copyFrom(const qocVariation& other) {
  if (&other == this) return true;
  enabled = other.enabled;
  sound.assign(other.sound);
  partVariation = other.partVariation;
  noteHead = other.noteHead;
  decoration = other.decoration;
  linkC = other.linkC;
  soundVariation = other.soundVariation;
  soundVariationIndex = other.soundVariationIndex;
  return true;
}

qocVariation* qocVariation::clone() const {
  qocVariation* copy = new (std::nothrow) qocVariation();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocVariation", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

bool qocVariation::isLinked() const {
  if (!sound.activeSetting()) return false;
  return partVariation.length() > 0 || noteHead != 0 || decoration != 0;
}

bool qocVariation::setSoundVariation(qoStr name) {
  soundVariation = name;
  return resolve();
}

qoStr qocVariation::soundVariationName() const {
  return soundVariation;
}

qoStr qocVariation::shownSoundVariation() const {
  return soundVariation.length() ? soundVariation : qoStr("normal");
}

int qocVariation::soundVariationIndexOf() const {
  return soundVariationIndex;
}

bool qocVariation::resolve() {
  qocPartSound* setting = sound.activeSetting();
  if (!setting) {
    soundVariationIndex = 0;
    return false;
  }
  int index = setting->variationIndexOf(soundVariation);
  // An unknown name falls back to the index of "normal" but stays stored, so a later resolve
  // against another setting can still find it.
  if (index < 0) index = setting->variationIndexOf("normal");
  if (index < 0) {
    soundVariationIndex = 0;
    return false;
  }
  soundVariationIndex = index;
  return true;
}

bool qocVariation::resolveOrReset() {
  qocPartSound* setting = sound.activeSetting();
  if (!setting) {
    soundVariationIndex = 0;
    return false;
  }
  int index = setting->variationIndexOf(soundVariation);
  if (index >= 0) {
    soundVariationIndex = index;
    return true;
  }
  // Unlike resolve, this overwrites the stored name. If the setting lacks "normal" too, the index
  // ends at 0 and the answer is false.
  return setSoundVariation("normal");
}

bool qocVariation::refresh() {
  return resolve();
}

bool qocVariation::noteOn(int note, int velocity, int variation) {
  qocPartSound* setting = sound.activeSetting();
  if (!setting) return false;
  bool played = setting->noteOnVariation(note, velocity, variation);
  // The meter is lifted even when the setting answers that the note was not played; only a missing
  // setting skips it.
  level.noteOn(note, velocity);
  return played;
}

bool qocVariation::noteOff(int note, int velocity) {
  qocPartSound* setting = sound.activeSetting();
  return setting && setting->noteOff(note, velocity);
}

bool qocVariation::noteOnEx(int time, int a, int note, int velocity, int variation) {
  qocPartSound* setting = sound.activeSetting();
  if (!setting) return false;
  bool played = setting->postNoteOn(time, a, note, velocity, variation);
  level.noteOn(note, velocity);
  return played;
}

bool qocVariation::noteOffEx(int time, int a, int note, int velocity) {
  qocPartSound* setting = sound.activeSetting();
  return setting && setting->postNoteOff(time, a, note, velocity);
}
