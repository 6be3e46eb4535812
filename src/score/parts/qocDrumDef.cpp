/*
 * Holds one drum's notation values and plays its sound. Each play call asks the sound reference
 * for the active setting, takes that setting's fixed key, sends the note there and reports the
 * same key to the level meter. The variation is kept twice, as a name and as the index resolved
 * from it. setVariationName updates both, while applyKitEntry stores only the name, so refresh has
 * to run before the index matches it.
 */
#include "qocDrumDef.h"

#include <new>

#include "midiGmNameTable.h"
#include "qoTrace.h"
#include "qocDrumKitEntry.h"
#include "qocPartSound.h"

qocDrumDef::qocDrumDef()
    : flagA(1),
      row(0),
      head(3),
      direction(-1),
      ornament(0),
      ornamentSide(1),
      instrumentCode(0),
      flagB(1),
      variationIndexValue(0) {}

// Takes the received note from the sound code, not from the entry's own receivedNote as
// applyKitEntry does. Code 142, the default snare, gives key 38.
qocDrumDef::qocDrumDef(const qocDrumKitEntry& entry) : qocDrumDef() {
  name = entry.name;
  row = entry.row;
  head = entry.head;
  direction = entry.direction;
  ornament = entry.ornament;
  ornamentSide = entry.ornamentSide;
  receivedNote.set(midiGmNameTable().drumKeyOf(entry.soundCode));
}

qocDrumDef::~qocDrumDef() {}

bool qocDrumDef::reset() {
  flagA = 1;
  row = 0;
  head = 3;
  direction = -1;
  ornament = 0;
  ornamentSide = 1;
  instrumentCode = 0;
  variationIndexValue = 0;
  flagB = 1;
  name.clear();
  return true;
}

bool qocDrumDef::copyFrom(const qocDrumDef& other) {
  if (&other == this) return true;
  flagA = other.flagA;
  copySettings(other);
  return sound.assign(other.sound);
}

bool qocDrumDef::copySettings(const qocDrumDef& other) {
  if (&other == this) return true;
  name = other.name;
  row = other.row;
  head = other.head;
  direction = other.direction;
  ornament = other.ornament;
  ornamentSide = other.ornamentSide;
  flagB = other.flagB;
  instrumentCode = other.instrumentCode;
  variationNameValue = other.variationNameValue;
  // The index is copied as it stands, without a lookup in this drum's own sound; refresh does that
  // lookup.
  variationIndexValue = other.variationIndexValue;
  return receivedNote.assign(other.receivedNote);
}

qocDrumDef* qocDrumDef::clone() const {
  qocDrumDef* copy = new (std::nothrow) qocDrumDef();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocDrumDef", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

int qocDrumDef::soundNote() const {
  return sound.fixedKeyOr69();
}

bool qocDrumDef::setVariationName(qoStr text) {
  variationNameValue = text;
  return resolveVariation();
}

qoStr qocDrumDef::variationName() const {
  return variationNameValue;
}

qoStr qocDrumDef::effectiveVariationName() const {
  if (variationNameValue.length() == 0) return qoStr("normal");
  return variationNameValue;
}

int qocDrumDef::variationIndex() const {
  return variationIndexValue;
}

bool qocDrumDef::resolveVariation() {
  qocPartSound* setting = sound.activeSetting();
  if (!setting) {
    variationIndexValue = 0;
    return false;
  }
  int index = setting->variationIndexOf(variationNameValue);
  // The result is true for this fallback too: if the stored name is unknown and "normal" sits at
  // index 2, the index becomes 2.
  if (index < 0) index = setting->variationIndexOf(qoStr("normal"));
  if (index < 0) {
    variationIndexValue = 0;
    return false;
  }
  variationIndexValue = index;
  return true;
}

bool qocDrumDef::refresh() {
  return resolveVariation();
}

bool qocDrumDef::playOn(int velocity, int variation) {
  qocPartSound* setting = sound.activeSetting();
  if (!setting) return false;
  int key = setting->fixedKeyOr69();
  bool played = setting->noteOnVariation(key, velocity, variation);
  // The meter is told even when the setting reports that it did not play.
  meter.noteOn(key, velocity);
  return played;
}

bool qocDrumDef::playOff(int velocity) {
  qocPartSound* setting = sound.activeSetting();
  if (!setting) return false;
  // The key is looked up again, not remembered from playOn, so the sound must stay the same
  // between the two for the note-off to match.
  int key = setting->fixedKeyOr69();
  bool played = setting->noteOff(key, velocity);
  meter.noteOff(key, velocity);
  return played;
}

bool qocDrumDef::playOnAt(int a, int b, int c, int d) {
  qocPartSound* setting = sound.activeSetting();
  if (!setting) return false;
  int key = setting->fixedKeyOr69();
  bool played = setting->postNoteOn(a, b, key, c, d);
  // c serves as the velocity for the meter, which is told during this call and not at the posted
  // time.
  meter.noteOn(key, c);
  return played;
}

bool qocDrumDef::playOffAt(int a, int b, int c) {
  qocPartSound* setting = sound.activeSetting();
  if (!setting) return false;
  int key = setting->fixedKeyOr69();
  bool played = setting->postNoteOff(a, b, key, c);
  meter.noteOff(key, c);
  return played;
}

bool qocDrumDef::applyKitEntry(const qocDrumKitEntry& entry) {
  name = entry.name;
  row = entry.row;
  head = entry.head;
  direction = entry.direction;
  ornament = entry.ornament;
  ornamentSide = entry.ornamentSide;
  flagB = entry.flag;
  instrumentCode = entry.soundCode;
  variationNameValue = entry.variationName;
  return receivedNote.assign(entry.receivedNote);
}
