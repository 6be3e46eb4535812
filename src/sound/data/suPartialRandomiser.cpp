/*
 * Turns detuning settings and two tables of random numbers into the frequencies and levels of a
 * note and its copies. The fill functions draw the numbers, and the lookups only read them, so a
 * note and copy give the same result until a table or setting changes. Entries lie stride apart,
 * with the frequency value first and the level value right after it. Copy results build on the
 * note results, so a copy carries its note's shift plus its own. The table sizes depend on copies
 * and stride, so the tables need refilling after either changes.
 */
#include "suPartialRandomiser.h"

#include <climits>
#include <cmath>
#include <new>

#include "qoCurve.h"
#include "qoLevel.h"
#include "qoTrace.h"
#include "suPartial.h"

namespace {

// lo..hi with NaN at lo, so a damaged value never reaches the formulas.
double randomiserClamp(double v, double lo, double hi) {
  if (!(v >= lo)) return lo;
  return v > hi ? hi : v;
}

// Table sizes beyond the int range cannot be indexed.
bool randomiserTableSize(long long values, int* out) {
  if (values < 0 || values > INT_MAX) return false;
  *out = static_cast<int>(values);
  return true;
}

}  // namespace

suPartialRandomiser::suPartialRandomiser()
    : enabled(0), copies(10), freqSpread(200.0), levelSpread(1.0), levelOffset(0.0), curve(0.8),
      perNote(0), noteFreqSpread(100.0), noteLevelSpread(1.0), flag(1), randomRange(10000),
      stride(2) {
  // Draws the first random tables, which the initialisers above leave undone.
  reset();
}

suPartialRandomiser::~suPartialRandomiser() { releaseTables(); }

bool suPartialRandomiser::reset() {
  releaseTables();
  enabled = 0;
  copies = 10;
  freqSpread = 200.0;
  levelSpread = 1.0;
  levelOffset = 0.0;
  curve = 0.8;
  perNote = 0;
  noteFreqSpread = 100.0;
  noteLevelSpread = 1.0;
  flag = 1;
  randomRange = 10000;
  stride = 2;
  // The fills read copies, stride and randomRange, so they come after the assignments. For one
  // note the defaults give 2 values here and 1 x 10 x 2 = 20 in the copy table.
  fillNoteTable(1);
  fillCopyTable(1);
  return true;
}

bool suPartialRandomiser::releaseTables() {
  copyTable.release();
  noteTable.release();
  return true;
}

bool suPartialRandomiser::copyFrom(const suPartialRandomiser& other) {
  // Copying from itself would otherwise release the very tables it is about to read.
  if (&other == this) return true;
  releaseTables();
  enabled = other.enabled;
  copies = other.copies;
  freqSpread = other.freqSpread;
  levelSpread = other.levelSpread;
  levelOffset = other.levelOffset;
  curve = other.curve;
  perNote = other.perNote;
  noteFreqSpread = other.noteFreqSpread;
  noteLevelSpread = other.noteLevelSpread;
  flag = other.flag;
  randomRange = other.randomRange;
  stride = other.stride;
  // The drawn numbers are copied, not drawn anew, so both objects detune alike. The first result
  // is kept in a variable so that the note table is copied even if this one fails.
  const bool copied = copyTable.copyFrom(other.copyTable);
  return noteTable.copyFrom(other.noteTable) && copied;
}

suPartialRandomiser* suPartialRandomiser::clone() const {
  suPartialRandomiser* r = new (std::nothrow) suPartialRandomiser();
  if (!r) {
    traceLog("E:%s:%d\n", "suPartialRandomiser", __LINE__);
    return nullptr;
  }
  r->copyFrom(*this);
  return r;
}

bool suPartialRandomiser::fillNoteTable(int notes) {
  int n = 0;
  if (!randomiserTableSize(static_cast<long long>(notes) * stride, &n)) {
    traceLog("E:%s:%d\n", "suPartialRandomiser", __LINE__);
    noteTable.release();
    return false;
  }
  return noteTable.resize(n) && noteTable.fillRandom(randomRange);
}

bool suPartialRandomiser::fillCopyTable(int notes) {
  int n = 0;
  // The cast comes first so that the product is formed in 64 bits; an int product could wrap
  // before the size check sees it.
  if (!randomiserTableSize(static_cast<long long>(notes) * copies * stride, &n)) {
    traceLog("E:%s:%d\n", "suPartialRandomiser", __LINE__);
    copyTable.release();
    return false;
  }
  return copyTable.resize(n) && copyTable.fillRandom(randomRange);
}

bool suPartialRandomiser::setCopies(int n) {
  // Only the count changes here; copyTable keeps its size and layout until fillCopyTable runs.
  copies = n < 0 ? 0 : (n > 200 ? 200 : n);
  return true;
}

bool suPartialRandomiser::setCurve(double c) {
  curve = randomiserClamp(c, -1.0, 1.0);
  return true;
}

bool suPartialRandomiser::setLevelOffset(double db) {
  levelOffset = randomiserClamp(db, -12.0, 12.0);
  return true;
}

bool suPartialRandomiser::setFreqSpread(double hz) {
  freqSpread = randomiserClamp(hz, 0.0, 10000.0);
  return true;
}

bool suPartialRandomiser::setLevelSpread(double db) {
  levelSpread = randomiserClamp(db, 0.0, 12.0);
  return true;
}

bool suPartialRandomiser::setNoteFreqSpread(double hz) {
  noteFreqSpread = randomiserClamp(hz, 0.0, 10000.0);
  return true;
}

bool suPartialRandomiser::setNoteLevelSpread(double db) {
  noteLevelSpread = randomiserClamp(db, 0.0, 12.0);
  return true;
}

int suPartialRandomiser::noteIndex(int note) const {
  const long long j = static_cast<long long>(stride) * note;
  // The limit is one below INT_MAX because callers also read index + 1 for the level. With stride
  // 2, note 3 gives 6 for frequency and 7 for level.
  return j < 0 || j > INT_MAX - 1 ? -1 : static_cast<int>(j);
}

int suPartialRandomiser::copyIndex(int note, int copy) const {
  // A copy outside 0 .. copies-1 would read another note's entries.
  if (note < 0 || copy < 0 || copy >= copies) return -1;
  // Each note has a row of copies entries: with stride 2 and 10 copies, note 1, copy 3 gives 2 x
  // (3 + 10) = 26, and its level value is at 27.
  const long long j =
      static_cast<long long>(stride) * (copy + static_cast<long long>(note) * copies);
  return j < 0 || j > INT_MAX - 1 ? -1 : static_cast<int>(j);
}

double suPartialRandomiser::noteFrequency(int note, double hz) const {
  if (!perNote) return hz;
  return hz + noteTable.get(noteIndex(note)) * noteFreqSpread;
}

double suPartialRandomiser::noteLevel(int note, double level) const {
  double v = level;
  // The offset depends on enabled and not on perNote, so it applies even when the notes themselves
  // are not varied.
  if (enabled) v *= dbToPower(levelOffset);
  if (perNote) {
    const int j = noteIndex(note);
    // An invalid index must be caught here, since -1 + 1 is 0, the frequency value of the first
    // note.
    v *= dbToPower((j < 0 ? 0.0 : noteTable.get(j + 1)) * noteLevelSpread);
  }
  return randomiserClamp(v, 0.0, 1.0);
}

double suPartialRandomiser::copyFrequency(int note, int copy, double hz) const {
  // Example with perNote on and the default spreads: 440 Hz and a note value of 0.5 give 440 + 50
  // = 490, then a copy value of -0.25 takes off 50, giving 440 again.
  return noteFrequency(note, hz) + copyTable.get(copyIndex(note, copy)) * freqSpread;
}

double suPartialRandomiser::copyLevel(int note, int copy, double level) const {
  const int j = copyIndex(note, copy);
  const double f = copyTable.get(j);
  const double g = j < 0 ? 0.0 : copyTable.get(j + 1);
  const double shape =
      f >= 0.0 ? curveUnit(1.0, 0.0, -curve, f) : curveUnit(0.0, 1.0, -curve, f + 1.0);
  return randomiserClamp(dbToPower(g * levelSpread) * shape * noteLevel(note, level), 0.0, 1.0);
}

suPartial* suPartialRandomiser::makeCopy(int note, int copy, const suPartial& src) const {
  suPartial* p = src.clone();
  if (!p) {
    traceLog("E:%s:%d\n", "suPartialRandomiser", __LINE__);
    return nullptr;
  }
  p->setFrequency(copyFrequency(note, copy, src.frequency()));
  p->setLevel(copyLevel(note, copy, src.level()));
  return p;
}

bool suPartialRandomiser::addCopies(suOwnedList<suPartial>& list, int note, const suPartial& src) const {
  if (!enabled) return true;
  for (int k = 0; k < copies; ++k) {
    suPartial* p = makeCopy(note, k, src);
    // A copy that could not be made is skipped and the rest are still tried; the function returns
    // true regardless.
    if (!p) continue;
    const double hz = p->frequency();
    // Half open, unlike suPartial::isOutOfRange, which keeps a partial at
    // 20000 Hz exactly: a random copy must stay below the top, a partial
    // the user placed there may sit on it (see suPartial::kMaxHz).
    if (!(hz >= 0.5 && hz < 20000.0)) {
      // A frequency that is not a number fails the test and ends up here as well. The list does
      // not own the copy yet, so it has to be deleted by hand.
      delete p;
      continue;
    }
    list.append(p);
  }
  return true;
}
