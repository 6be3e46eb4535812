/*
 * Supplies the base behaviour of a part's sound setting. Most methods are neutral answers for a
 * setting with no instrument behind it. The working parts are the seven common values, limited by
 * one table, the fixed key, the labels, and a table of counted notes. countedNoteOn and
 * countedNoteOff keep that table while they pass notes on, and releaseCountedNotes later ends what
 * is still counted. The counts and their total are shared between threads, so after construction
 * they are touched only under countLock.
 */
#include "qocPartSound.h"

#include <cstdio>
#include <cstring>

#include "qocInstChoice.h"

struct CommonRange {
  int minimum;
  int maximum;
  int fallback;
};

// Codes 1..7; index 0 stands for every other code.
static const CommonRange kCommonRanges[8] = {
    {0, 0, 0}, {0, 1, 1}, {0, 1, 0}, {-48, 48, 0}, {0, 100, 0}, {0, 100, 0}, {-127, 127, 0}, {0, 127, 0}};

// An unknown code gets the row of zeros, so its minimum, maximum and default are all 0 and no
// index leaves the table.
static const CommonRange& rangeOf(int code) {
  return kCommonRanges[code >= 1 && code <= 7 ? code : 0];
}

// kind, listIndex and ready get their start values only here, because reset leaves them alone. The
// common values are set again by reset from the table.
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
      ready(0),
      noteCountTotal(0) {
  std::memset(noteCounts, 0, sizeof noteCounts);
  reset();
}

qocPartSound::~qocPartSound() {}

// Puts play to 1 and the other six common values to 0. The counts are cleared without any
// note-off, so notes still sounding have to be released before this call.
bool qocPartSound::reset() {
  for (int code = 1; code <= 7; ++code) setCommon(code, commonDefault(code));
  fixedKey.clear();
  return clearNoteCounts();
}

// The setting is deactivated before it takes over the other's name, fixed key and common values.
// kind, listIndex and the note counts are not copied.
bool qocPartSound::assign(const qocPartSound& other) {
  deactivate();
  name = other.name;
  fixedKey.assign(other.fixedKey);
  return copyCommonValues(other);
}

// The base makes no copy, so a caller has to be ready for null.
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

bool qocPartSound::portRemoved(qoStr, int) {
  return false;
}

// Answers true but changes nothing: isEnabled still says false afterwards.
bool qocPartSound::setEnabled(bool, bool) {
  return true;
}

bool qocPartSound::isEnabled() const {
  return false;
}

// Either pointer may be null; the other side is still written.
bool qocPartSound::outputLevels(double* left, double* right) const {
  if (left) *left = 0.0;
  if (right) *right = 0.0;
  return true;
}

bool qocPartSound::levelFlags(unsigned char* left, unsigned char* right) const {
  if (left) *left = 0;
  if (right) *right = 0;
  return true;
}

double qocPartSound::levelValue() const {
  return 0.0;
}

bool qocPartSound::levelFlag() const {
  return false;
}

bool qocPartSound::hasVariations() const {
  return false;
}

int qocPartSound::variationCount() const {
  return 0;
}

// The list is emptied even though the answer is false, so no names from an earlier call remain in
// it.
bool qocPartSound::listVariations(qoStrList& list) const {
  list.clear();
  return false;
}

bool qocPartSound::variationName(qoStr& out) const {
  out.clear();
  return true;
}

bool qocPartSound::variationNameAt(qoStr& out, int) const {
  out.clear();
  return true;
}

bool qocPartSound::selectVariation(qoStr) {
  return false;
}

bool qocPartSound::variationNameOrNormal(qoStr& out) const {
  out.clear();
  return true;
}

bool qocPartSound::instrumentDataChanged(suInstFile*) {
  return true;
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

// Values out of range are pulled to the nearest limit, not refused: code 3 with 60 stores 48, with
// -60 it stores -48. An unknown code stores nothing and still answers true.
bool qocPartSound::setCommon(int code, int value) {
  if (value < commonMin(code)) value = commonMin(code);
  if (value > commonMax(code)) value = commonMax(code);
  switch (code) {
    // The limiting above has to come before this cast: 256 has become 1 by now, while the bare
    // cast would make it 0.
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
    // An unknown code reads as 1, although commonDefault gives 0 for it.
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

bool qocPartSound::selectProgram(int, int, int, int) {
  return false;
}

bool qocPartSound::setKeyByCode(int) {
  return false;
}

// The choice is reset before the refusal, so the caller does not go on with old contents.
bool qocPartSound::fillInstChoice(qocInstChoice& choice) const {
  choice.reset();
  return false;
}

bool qocPartSound::isBuiltInKind(int) const {
  return false;
}

bool qocPartSound::listPresets(qoStrList& list) const {
  list.clear();
  return false;
}

bool qocPartSound::applyPreset(int) {
  return false;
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

bool qocPartSound::keyName(qoStr& out) const {
  out.clear();
  return true;
}

const qoPtrList<mdefKey*>* qocPartSound::programKeys() const {
  return nullptr;
}

bool qocPartSound::programIs(int, int, int, int) const {
  return false;
}

// Writes 1, 1, 0, 0 to the pointers that are not null and still answers false, so the answer has
// to be checked before the numbers are taken for a real program.
bool qocPartSound::programKeyNumbers(int* programKind, int* program, int* bankMsb, int* bankLsb) const {
  if (programKind) *programKind = 1;
  if (program) *program = 1;
  if (bankMsb) *bankMsb = 0;
  if (bankLsb) *bankLsb = 0;
  return false;
}

int qocPartSound::programKind() const {
  return 0;
}

// Only program kind 2 gives rule 2. The base kind 0 gives 1, as does every other kind.
int qocPartSound::channelRule() const { return programKind() == 2 ? 2 : 1; }

int qocPartSound::programNumber() const {
  return 1;
}

int qocPartSound::programMsb() const {
  return 0;
}

int qocPartSound::programLsb() const {
  return 0;
}

bool qocPartSound::setProgramNumber(int) {
  return false;
}

bool qocPartSound::setProgramMsb(int) {
  return false;
}

bool qocPartSound::setProgramLsb(int) {
  return false;
}

// ---- Playback: the base sounds nothing and offers no parameter.

muiSlotMidi* qocPartSound::moduleSlot() const {
  return nullptr;
}

// Answers true with an empty name and zeros, so success alone does not mean that a module is
// there.
bool qocPartSound::moduleInstRef(qoStr* moduleName, int* port, int* channel) const {
  if (moduleName) *moduleName = qoStr("");
  if (port) *port = 0;
  if (channel) *channel = 0;
  return true;
}

qocModuleInstRef* qocPartSound::moduleInstRefAddress() {
  return nullptr;
}

int qocPartSound::channel() const {
  return 0;
}

// The value is accepted and dropped; extraValue goes on answering 0.
bool qocPartSound::setExtraValue(int, int) {
  return true;
}

int qocPartSound::extraValue(int) const {
  return 0;
}

int qocPartSound::variationIndex() const {
  return 0;
}

bool qocPartSound::noteOn(int, int) {
  return false;
}

// The parameter getters below answer 0 for every kind, which looks like a real value; this answer
// is what tells the two apart.
bool qocPartSound::hasParam(int) const {
  return false;
}

int qocPartSound::paramDefault(int) const {
  return 0;
}

int qocPartSound::paramMin(int) const {
  return 0;
}

int qocPartSound::paramMax(int) const {
  return 0;
}

int qocPartSound::paramOffset(int) const {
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

// Adds no check of its own, so the result is that of setParamValue.
bool qocPartSound::applyParam(int kind, int value) {
  return setParamValue(kind, value);
}

bool qocPartSound::openPreview() {
  return false;
}

bool qocPartSound::closePreview() {
  return false;
}

// ---- Labels

bool qocPartSound::indexLetters(qoStr& out) const {
  char text[24];
  // A negative index counts as 0. The first 26 are bare letters, then a number goes in front: 0
  // gives "a", 25 "z", 26 "1a" and 53 "2b", from 53 / 26 = 2 and 53 % 26 = 1.
  int n = listIndex < 0 ? 0 : listIndex;
  if (n < 26) {
    std::snprintf(text, sizeof text, "%c", 'a' + n);
  } else {
    std::snprintf(text, sizeof text, "%d%c", n / 26, 'a' + n % 26);
  }
  out = qoStr(text);
  return true;
}

bool qocPartSound::fullLabel(qoStr& out) const {
  // Replaces whatever out held. With index 27 and the shown name "Flute" the label is "1b -
  // Flute"; without a name it stays "1b", with no separator.
  indexLetters(out);
  qoStr shown;
  displayName(shown);
  if (shown.length() == 0) return true;
  if (out.length() != 0) out += " - ";
  out += shown;
  return true;
}

bool qocPartSound::moduleNameWithPort(qoStr& out) const {
  out.clear();
  return true;
}

bool qocPartSound::kindText(qoStr& out) const {
  out = qoStr("-");
  return true;
}

bool qocPartSound::programNumberText(qoStr& out) const {
  out = qoStr("-");
  return true;
}

bool qocPartSound::programMsbText(qoStr& out) const {
  out = qoStr("-");
  return true;
}

bool qocPartSound::programLsbText(qoStr& out) const {
  out = qoStr("-");
  return true;
}

// ---- Counted notes

// Holds the setting's count lock for one block.
class qocPartSoundCountGuard {
public:
  explicit qocPartSoundCountGuard(qoLock& lock) : m_lock(lock) { m_lock.enter(); }
  // Leaving in the destructor covers the early returns inside the guarded blocks, such as the one
  // for a full count.
  ~qocPartSoundCountGuard() { m_lock.leave(); }
  qocPartSoundCountGuard(const qocPartSoundCountGuard&) = delete;
  qocPartSoundCountGuard& operator=(const qocPartSoundCountGuard&) = delete;

private:
  qoLock& m_lock;
};

// Not counted, so releaseCountedNotes does not end this note; keyNoteOff has to.
bool qocPartSound::keyNoteOn(int velocity, int variation) {
  return noteOnVariation(fixedKeyOr69(), velocity, variation);
}

// The key is looked up again here. If the fixed key changed since keyNoteOn, the note-off goes to
// the new key and the old note is left on.
bool qocPartSound::keyNoteOff(int velocity) {
  return noteOff(fixedKeyOr69(), velocity);
}

// The note is counted before it is sent, so it is in the table by the time it can sound. The count
// stays even when the sending fails, and a note outside 0..127 is passed on uncounted.
bool qocPartSound::countedNoteOn(int note, int velocity, int variation) {
  countNote(note);
  return noteOnVariation(note, velocity, variation);
}

// Each call sends a note-off, whatever count remains. After two note-ons and one note-off the
// count is 1, so releaseCountedNotes sends one more.
bool qocPartSound::countedNoteOff(int note, int velocity) {
  uncountNote(note);
  return noteOff(note, velocity);
}

// Forgets the counts without sending anything; releaseCountedNotes is the one that also silences
// the notes.
bool qocPartSound::clearNoteCounts() {
  qocPartSoundCountGuard guard(countLock);
  std::memset(noteCounts, 0, sizeof noteCounts);
  noteCountTotal = 0;
  return true;
}

bool qocPartSound::countNote(int note) {
  if (note < 0 || note > 127) return false;
  qocPartSoundCountGuard guard(countLock);
  // A count stops at 255 instead of wrapping to 0. The total stays put as well, so it remains the
  // sum of the counts, which releaseCountedNotes relies on when it stops early at 0.
  if (noteCounts[note] == 255) return false;
  ++noteCounts[note];
  ++noteCountTotal;
  return true;
}

bool qocPartSound::uncountNote(int note) {
  if (note < 0 || note > 127) return false;
  qocPartSoundCountGuard guard(countLock);
  // A note-off without a counted note-on changes nothing, so neither the count nor the total drops
  // below 0.
  if (noteCounts[note] == 0) return false;
  --noteCounts[note];
  --noteCountTotal;
  return true;
}

bool qocPartSound::releaseCountedNotes() {
  // Take the counted notes and clear them in one step, then send outside
  // the lock: a note counted by the other thread meanwhile stays counted
  // for the next release instead of being wiped unreleased. The note-offs
  // go straight to noteOff, since the counts they would take back are
  // already gone.
  unsigned char taken[128];
  {
    qocPartSoundCountGuard guard(countLock);
    if (noteCountTotal == 0) return true;
    std::memcpy(taken, noteCounts, sizeof taken);
    std::memset(noteCounts, 0, sizeof noteCounts);
    noteCountTotal = 0;
  }
  for (int note = 0; note < 128; ++note) {
    // One note-off per note, however often it was counted: a count of 3 still sends a single one,
    // with velocity 0.
    if (taken[note] != 0) noteOff(note, 0);
  }
  return true;
}

// ---- Windows and the workstation

bool qocPartSound::openInstrumentWindow() {
  return false;
}

bool qocPartSound::openAmbienceWindow() {
  return false;
}

bool qocPartSound::openParamWindow() {
  return false;
}

bool qocPartSound::withdraw() {
  return false;
}

int qocPartSound::effectCount() const {
  return 0;
}

bool qocPartSound::channelFlag() const {
  return false;
}
