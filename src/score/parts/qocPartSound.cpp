#include "qocPartSound.h"

struct CommonRange {
  int minimum;
  int maximum;
  int fallback;
};

// Codes 1..7; index 0 stands for every other code.
static const CommonRange kCommonRanges[8] = {
    {0, 0, 0}, {0, 1, 1}, {0, 1, 0}, {-48, 48, 0}, {0, 100, 0}, {0, 100, 0}, {-127, 127, 0}, {0, 127, 0}};

static const CommonRange& rangeOf(int code) {
  return kCommonRanges[code >= 1 && code <= 7 ? code : 0];
}

qocPartSound::qocPartSound()
    : kind(0),
      pitch(0),
      velocityCorrection(0),
      offVelocity(0),
      strengthFluctuation(0),
      timingFluctuation(0),
      play(1),
      solo(0),
      listIndex(0),
      ready(0) {}

qocPartSound::~qocPartSound() {}

bool qocPartSound::reset() {
  for (int code = 1; code <= 7; ++code) setCommon(code, commonDefault(code));
  fixedKey.clear();
  return true;
}

bool qocPartSound::assign(const qocPartSound& other) {
  deactivate();
  name = other.name;
  fixedKey.assign(other.fixedKey);
  return copyCommonValues(other);
}

qocPartSound* qocPartSound::clone() const {
  return nullptr;
}

bool qocPartSound::copyCommonValues(const qocPartSound& other) {
  play = other.play;
  solo = other.solo;
  pitch = other.pitch;
  timingFluctuation = other.timingFluctuation;
  strengthFluctuation = other.strengthFluctuation;
  velocityCorrection = other.velocityCorrection;
  offVelocity = other.offVelocity;
  return true;
}

bool qocPartSound::isAssigned() const {
  return false;
}

bool qocPartSound::isReady() const {
  return ready != 0;
}

bool qocPartSound::hasInstrument() const {
  return false;
}

bool qocPartSound::activate() {
  return false;
}

bool qocPartSound::deactivate() {
  return false;
}

bool qocPartSound::moduleRemoved(qoStr) {
  return false;
}

bool qocPartSound::usesModule(qoStr) const {
  return false;
}

bool qocPartSound::setEnabled(bool, bool) {
  return true;
}

bool qocPartSound::isEnabled() const {
  return false;
}

int qocPartSound::commonMin(int code) const {
  return rangeOf(code).minimum;
}

int qocPartSound::commonMax(int code) const {
  return rangeOf(code).maximum;
}

int qocPartSound::commonDefault(int code) const {
  return rangeOf(code).fallback;
}

bool qocPartSound::setCommon(int code, int value) {
  if (value < commonMin(code)) value = commonMin(code);
  if (value > commonMax(code)) value = commonMax(code);
  switch (code) {
    case 1: play = (unsigned char)value; break;
    case 2: solo = (unsigned char)value; break;
    case 3: pitch = value; break;
    case 4: timingFluctuation = value; break;
    case 5: strengthFluctuation = value; break;
    case 6: velocityCorrection = value; break;
    case 7: offVelocity = value; break;
    default: break;
  }
  return true;
}

int qocPartSound::common(int code) const {
  switch (code) {
    case 1: return play;
    case 2: return solo;
    case 3: return pitch;
    case 4: return timingFluctuation;
    case 5: return strengthFluctuation;
    case 6: return velocityCorrection;
    case 7: return offVelocity;
    default: return 1;
  }
}

bool qocPartSound::setFixedKey(int note) {
  return fixedKey.set(note);
}

bool qocPartSound::clearFixedKey() {
  return fixedKey.clear();
}

int qocPartSound::fixedKeyOr69() const {
  return fixedKey.noteSet == 1 ? fixedKey.note : 69;
}

bool qocPartSound::hasFixedKey() const {
  return fixedKey.noteSet != 0;
}

int qocPartSound::variationIndexOf(qoStr) const {
  return -1;
}

bool qocPartSound::noteOnVariation(int, int, int) {
  return false;
}

bool qocPartSound::noteOff(int, int) {
  return false;
}

bool qocPartSound::postNoteOn(int, int, int, int, int) {
  return false;
}

bool qocPartSound::postNoteOff(int, int, int, int) {
  return false;
}

bool qocPartSound::isMidiReady() const {
  return false;
}

int qocPartSound::programCode() const {
  return 0;
}

int qocPartSound::keyCode() const {
  return 0;
}

bool qocPartSound::displayName(qoStr& out) const {
  out.clear();
  return true;
}

// ---- Playback: the base sounds nothing and offers no parameter.

suRackModuleSlot* qocPartSound::moduleSlot() const {
  return nullptr;
}

bool qocPartSound::moduleInstRef(qoStr* moduleName, int* port, int* channel) const {
  if (moduleName) *moduleName = qoStr("");
  if (port) *port = 0;
  if (channel) *channel = 0;
  return true;
}

int qocPartSound::variationIndex() const {
  return 0;
}

bool qocPartSound::noteOn(int, int) {
  return false;
}

bool qocPartSound::hasParam(int) const {
  return false;
}

int qocPartSound::paramMin(int) const {
  return 0;
}

int qocPartSound::paramMax(int) const {
  return 0;
}

int qocPartSound::paramValue(int) const {
  return 0;
}

bool qocPartSound::setParamValue(int, int) {
  return false;
}

bool qocPartSound::sendParamRaw(int, int, bool) {
  return false;
}

bool qocPartSound::postParam(int, int, int) {
  return false;
}

int qocPartSound::paramMessageLength(int) const {
  return 0;
}

bool qocPartSound::copyParamMessage(int, unsigned char*) const {
  return false;
}

int qocPartSound::paramMessageKind(int) const {
  return 0;
}

int qocPartSound::paramInitialValue(int) const {
  return 0;
}

bool qocPartSound::releaseAll() {
  return false;
}

bool qocPartSound::releaseHeld() {
  return false;
}

bool qocPartSound::postVoiceInt(int, int, int, int, int) {
  return false;
}

bool qocPartSound::postVoiceReal(int, int, int, int, int, int) {
  return false;
}
