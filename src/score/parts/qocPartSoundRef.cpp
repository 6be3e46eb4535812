/*
 * Holds one setting pointer for each of two kinds, and a kind number that picks between them.
 * activeSetting makes that choice, and the queries that forward go through it, answering false, 0,
 * 69, null or "OFF" when it finds nothing. Because the settings belong to others, a setting about
 * to be deleted has to be dropped with forgetSetting first, or its pointer dangles.
 */
#include "qocPartSoundRef.h"

#include <new>

#include "qoStr.h"
#include "qocPartSound.h"

qocPartSoundRef::qocPartSoundRef()
    : kind(0), midiSetting(nullptr), suSetting(nullptr), flag(0), value(0) {}

qocPartSoundRef::~qocPartSoundRef() {}

bool qocPartSoundRef::reset() {
  kind = 0;
  midiSetting = nullptr;
  suSetting = nullptr;
  flag = 0;
  value = 0;
  return true;
}

bool qocPartSoundRef::assign(const qocPartSoundRef& other) {
  kind = other.kind;
  midiSetting = other.midiSetting;
  suSetting = other.suSetting;
  flag = other.flag;
  value = other.value;
  return true;
}

// The parameter hides the member kind, so this copies one pointer and leaves the active kind as it
// was.
bool qocPartSoundRef::assignKind(const qocPartSoundRef& other, int kind) {
  if (kind == 1) midiSetting = other.midiSetting;
  if (kind == 2) suSetting = other.suSetting;
  return true;
}

// The new reference points at the same settings; the caller owns it, and it is null when memory
// runs out.
qocPartSoundRef* qocPartSoundRef::clone() const {
  qocPartSoundRef* copy = new (std::nothrow) qocPartSoundRef();
  if (copy) copy->assign(*this);
  return copy;
}

// Neither deactivates the setting used so far nor touches the two pointers, so switching back
// finds the old setting again.
bool qocPartSoundRef::setKind(int kind) {
  this->kind = kind;
  return true;
}

qocModuleInstRef* qocPartSoundRef::midiInstRef() const {
  return midiSetting ? midiSetting->moduleInstRefAddress() : nullptr;
}

bool qocPartSoundRef::forgetAll() {
  midiSetting = nullptr;
  suSetting = nullptr;
  return true;
}

// Compares addresses only, and checks both pointers whatever the active kind.
bool qocPartSoundRef::forgetSetting(const qocPartSound* setting) {
  if (midiSetting == setting) midiSetting = nullptr;
  if (suSetting == setting) suSetting = nullptr;
  return true;
}

bool qocPartSoundRef::forgetKind(int kind) {
  if (kind == 1) midiSetting = nullptr;
  if (kind == 2) suSetting = nullptr;
  return true;
}

// Set the kind first: after setKind(2) the pointer goes to suSetting, while with kind 0 it is
// stored nowhere and the answer is still true.
bool qocPartSoundRef::setActiveSetting(qocPartSound* setting) {
  if (kind == 1) midiSetting = setting;
  if (kind == 2) suSetting = setting;
  return true;
}

qocPartSound* qocPartSoundRef::activeSetting() const {
  if (kind == 1) return midiSetting;
  if (kind == 2) return suSetting;
  return nullptr;
}

bool qocPartSoundRef::isReady() const {
  qocPartSound* setting = activeSetting();
  return setting && setting->isReady();
}

bool qocPartSoundRef::activate() {
  qocPartSound* setting = activeSetting();
  return setting && setting->activate();
}

bool qocPartSoundRef::deactivate() {
  qocPartSound* setting = activeSetting();
  return setting && setting->deactivate();
}

bool qocPartSoundRef::usesSetting(const qocPartSound* setting) const {
  // A setting of the inactive kind counts as used too. The null test keeps an empty pointer from
  // matching a null argument.
  return setting && (midiSetting == setting || suSetting == setting);
}

bool qocPartSoundRef::isAssigned() const {
  qocPartSound* setting = activeSetting();
  return setting && setting->isAssigned();
}

bool qocPartSoundRef::moduleRemoved(const char* moduleName) {
  qocPartSound* setting = activeSetting();
  return setting && setting->moduleRemoved(moduleName);
}

// Points into the setting itself, so a change reaches every reference that shares it.
qocOptNote* qocPartSoundRef::fixedKey() const {
  qocPartSound* setting = activeSetting();
  return setting ? &setting->fixedKey : nullptr;
}

int qocPartSoundRef::fixedKeyOr69() const {
  qocPartSound* setting = activeSetting();
  return setting ? setting->fixedKeyOr69() : 69;
}

bool qocPartSoundRef::isMidiReady() const {
  qocPartSound* setting = activeSetting();
  return setting && setting->isMidiReady();
}

bool qocPartSoundRef::indexLetters(qoStr& out) const {
  qocPartSound* setting = activeSetting();
  if (!setting) {
    out = "OFF";
    return true;
  }
  return setting->indexLetters(out);
}

bool qocPartSoundRef::fullLabel(qoStr& out) const {
  qocPartSound* setting = activeSetting();
  if (!setting) {
    out = "OFF";
    return true;
  }
  return setting->fullLabel(out);
}

// Channels count from 0, so 0 does not tell a missing setting from the first channel.
int qocPartSoundRef::channel() const {
  qocPartSound* setting = activeSetting();
  return setting ? setting->channel() : 0;
}

bool qocPartSoundRef::hasParam(int paramKind) const {
  qocPartSound* setting = activeSetting();
  return setting && setting->hasParam(paramKind);
}
