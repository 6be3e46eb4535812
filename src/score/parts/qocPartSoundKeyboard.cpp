/*
 * Forwards the keyboard's hooks to the bound part sound setting, with the inherited keyboard's
 * answer as the fallback. Each hook tests the pointer when it is called, so a change of setting
 * counts from the next call on. The switch hooks pass on whichever parameter kind they are given.
 */
#include "qocPartSoundKeyboard.h"

#include "qocPartSound.h"

qocPartSoundKeyboard::qocPartSoundKeyboard() : setting(nullptr) {}

qocPartSoundKeyboard::~qocPartSoundKeyboard() {}

// The pointer is cleared last, so a hook called during the inherited unbinding still reaches the
// old setting.
bool qocPartSoundKeyboard::unbind() {
  suGuiwKeyboard::unbind();
  setting = nullptr;
  return true;
}

int qocPartSoundKeyboard::switchNumber() {
  return setting ? kHoldKind : suGuiwKeyboard::switchNumber();
}

bool qocPartSoundKeyboard::keyOn(int key, int velocity) {
  return setting ? setting->noteOn(key, velocity) : suGuiwKeyboard::keyOn(key, velocity);
}

bool qocPartSoundKeyboard::keyOff(int key, int velocity) {
  return setting ? setting->noteOff(key, velocity) : suGuiwKeyboard::keyOff(key, velocity);
}

int qocPartSoundKeyboard::variationCount() {
  return setting ? setting->variationCount() : suGuiwKeyboard::variationCount();
}

int qocPartSoundKeyboard::switchOffValue(int kind) {
  return setting ? setting->paramMin(kind) : suGuiwKeyboard::switchOffValue(kind);
}

int qocPartSoundKeyboard::switchOnValue(int kind) {
  return setting ? setting->paramMax(kind) : suGuiwKeyboard::switchOnValue(kind);
}

int qocPartSoundKeyboard::switchDefaultValue(int kind) {
  return setting ? setting->paramDefault(kind) : suGuiwKeyboard::switchDefaultValue(kind);
}

bool qocPartSoundKeyboard::setSwitch(int kind, int value) {
  return setting ? setting->setParamValue(kind, value) : suGuiwKeyboard::setSwitch(kind, value);
}

int qocPartSoundKeyboard::switchValue(int kind) {
  return setting ? setting->paramValue(kind) : suGuiwKeyboard::switchValue(kind);
}

// unbind clears the pointer, so the new one can only be stored after it.
bool qocPartSoundKeyboard::setSetting(qocPartSound* other) {
  if (other == setting) return true;
  unbind();
  setting = other;
  return true;
}
