#include "qocPerfNote.h"

#include <new>

#include "qoTrace.h"

static const char* const kPerfNoteTag = "qocPerfNote";

qocPerfNote::qocPerfNote()
    : part(0), writtenStart(0), writtenEnd(0), start(0), end(0), barPosition(0), row(0), silent(0),
      fixedKey(0), keySignature(0), writtenAccidental(0), accidental(0), step(0), clefShift(0),
      naturalKey(255), key(255), doubling(0), tied(0), barStart(0), velocity(0), releaseVelocity(0),
      variation(0), velocitySpread(-1), timingSpread(-1), noteItem(nullptr), trillItem(nullptr),
      auxNote(nullptr), tremoloItem(nullptr), noteValue(0), arpeggioItem(nullptr), xMark(0), grace(0),
      channel(nullptr) {}

qocPerfNote::~qocPerfNote() {}

bool qocPerfNote::copyFrom(const qocPerfNote& other) {
  part = other.part;
  writtenStart = other.writtenStart;
  writtenEnd = other.writtenEnd;
  start = other.start;
  end = other.end;
  barPosition = other.barPosition;
  row = other.row;
  silent = other.silent;
  fixedKey = other.fixedKey;
  keySignature = other.keySignature;
  writtenAccidental = other.writtenAccidental;
  accidental = other.accidental;
  step = other.step;
  clefShift = other.clefShift;
  naturalKey = other.naturalKey;
  key = other.key;
  doubling = other.doubling;
  tied = other.tied;
  barStart = other.barStart;
  velocity = other.velocity;
  releaseVelocity = other.releaseVelocity;
  variation = other.variation;
  velocitySpread = other.velocitySpread;
  timingSpread = other.timingSpread;
  noteItem = other.noteItem;
  trillItem = other.trillItem;
  auxNote = other.auxNote;
  tremoloItem = other.tremoloItem;
  noteValue = other.noteValue;
  arpeggioItem = other.arpeggioItem;
  xMark = other.xMark;
  grace = other.grace;
  channel = other.channel;
  return true;
}

qocPerfNote* qocPerfNote::clone() const {
  qocPerfNote* copy = new (std::nothrow) qocPerfNote();
  if (!copy) {
    traceLog("E:%s:%d\n", kPerfNoteTag, 59);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

bool qocPerfNote::applyKeySignature() {
  writtenAccidental = accidental;
  if (accidental != 0 || keySignature == 0) return true;
  // The letter of the step: 0 C, 1 D, 2 E, 3 F, 4 G, 5 A, 6 B.
  const int letter = (7000 - step) % 7;
  static const int sharpOrder[7] = {3, 0, 4, 1, 5, 2, 6};
  static const int flatOrder[7] = {6, 2, 5, 1, 4, 0, 3};
  const bool sharps = keySignature > 0;
  const int n = sharps ? keySignature : -keySignature;
  for (int i = 0; i < n && i < 7; ++i) {
    if ((sharps ? sharpOrder[i] : flatOrder[i]) == letter) {
      accidental = sharps ? 3 : 2;
      break;
    }
  }
  return true;
}

bool qocPerfNote::computeKey() {
  if (key != 255) return true;
  const int fullStep = row + clefShift;
  if (fullStep < -39 || fullStep > 35) {
    silent = 1;
    return true;
  }
  step = (signed char)fullStep;
  if (keySignature != 0) applyKeySignature();
  static const int semitones[7] = {0, 2, 4, 5, 7, 9, 11};
  const int fromBottom = 35 - step;
  naturalKey = (unsigned char)(12 * (fromBottom / 7) + semitones[fromBottom % 7]);
  static const int shifts[6] = {0, 0, -1, 1, -2, 2};
  key = (unsigned char)(naturalKey + (accidental < 6 ? shifts[accidental] : 0));
  return true;
}
