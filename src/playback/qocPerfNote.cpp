/*
 * Carries one note's data and turns its written row into a key number. computeKey adds the clef
 * shift to the row, lets applyKeySignature supply a missing accidental, then converts the step to
 * semitones. The key value 255 means not yet computed and guards against doing this twice. Copies
 * share the pointed-at items and channel.
 */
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

// Any accidental on the row wins over the signature, including a natural (1), which is why the
// test is for nonzero and not for a sharp or flat.
bool qocPerfNote::applyKeySignature() {
  writtenAccidental = accidental;
  if (accidental != 0) return true;
  // Letters count from C = 0, so the sharps run F, C, G, D, A, E, B and the flats the other way
  // round.
  static const int kSharpOrder[7] = {3, 0, 4, 1, 5, 2, 6};
  static const int kFlatOrder[7] = {6, 2, 5, 1, 4, 0, 3};
  // Steps grow downwards, so the sign is turned; 7000 is a multiple of 7 that keeps the remainder
  // positive. Step 0 gives 0 (C), step -1 gives 1 (D), step 1 gives 6 (B).
  const int letter = (7000 - step) % 7;
  const int n = keySignature > 0 ? keySignature : -keySignature;
  const int* order = keySignature > 0 ? kSharpOrder : kFlatOrder;
  for (int i = 0; i < n && i < 7; ++i) {
    if (order[i] == letter) {
      accidental = keySignature > 0 ? 3 : 2;
      break;
    }
  }
  return true;
}

bool qocPerfNote::computeKey() {
  // Keeps keys that were given directly. To compute again after changing the row, key must return
  // to 255 and accidental to its written value, because the signature may have replaced it.
  if (key != 255) return true;
  const int s = row + clefShift;
  step = (signed char)s;
  // These bounds keep the natural key within 0..127: step 35 gives 0 and step -39 gives 127.
  // Outside them key stays 255, so readers must check silent first.
  if (s < -39 || s > 35) {
    silent = 1;
    return true;
  }
  if (keySignature != 0) applyKeySignature();
  static const int kScale[7] = {0, 2, 4, 5, 7, 9, 11};
  // Counts steps up from key 0. Step -3 gives 38, five octaves and three steps, so 60 + 5 = 65;
  // with one sharp in the signature that F becomes 66.
  const int down = 35 - s;
  const int natural = 12 * (down / 7) + kScale[down % 7];
  int shift = 0;
  switch (accidental) {
    case 2: shift = -1; break;
    case 3: shift = 1; break;
    case 4: shift = -2; break;
    case 5: shift = 2; break;
    default: break;
  }
  naturalKey = (unsigned char)natural;
  key = (unsigned char)(natural + shift);
  return true;
}
