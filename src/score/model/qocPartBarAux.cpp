#include "qocPartBarAux.h"

#include "qocItem.h"
#include "qocItemClef.h"
#include "qocItemNoteKey.h"
#include "qocItemOct.h"
#include "qocItemPartKey.h"

// Semitones of the steps C D E F G A B above C.
static const int kMajorScale[7] = {0, 2, 4, 5, 7, 9, 11};
// The sharps in key-signature order (F C G D A E B), as pitch classes and
// as steps; the flats likewise (B E A D G C F).
static const int kSharpClasses[7] = {5, 0, 7, 2, 9, 4, 11};
static const int kSharpSteps[7] = {3, 0, 4, 1, 5, 2, 6};
static const int kFlatClasses[7] = {11, 4, 9, 2, 7, 0, 5};
static const int kFlatSteps[7] = {6, 2, 5, 1, 4, 0, 3};
// The step of each pitch class spelled with sharps.
static const int kSharpSpelledStep[12] = {0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};

// Marks in the spelling of a key: a natural the key alters, a class that is
// no step of the key.
static const int kAlteredNatural = 10;
static const int kNoStep = 11;

// Rows from the clef's row to the middle line: +6 for the treble clefs,
// -6 for the bass clefs, 0 for the C and percussion clefs and none.
static int clefGroupOffset(int kind) {
  if (kind == 1 || kind == 5 || kind == 6) return 6;
  if (kind == 2 || kind == 7 || kind == 8) return -6;
  return 0;
}

// Octaves the clef's own mark raises the sound above the written note.
static int clefOctaveMark(int kind) {
  if (kind == 5 || kind == 7) return 1;
  if (kind == 6 || kind == 8) return -1;
  return 0;
}

// value / 7 rounded down, for rows either side of the clef.
static int floorDiv7(int value) { return value >= 0 ? value / 7 : (value + 1) / 7 - 1; }

qocPartBarAux::qocPartBarAux()
    : transItem(nullptr), clefItem(nullptr), keyItem(nullptr), octaveItem(nullptr) {}

qocPartBarAux::~qocPartBarAux() {}

bool qocPartBarAux::reset() {
  transItem = nullptr;
  clefItem = nullptr;
  keyItem = nullptr;
  octaveItem = nullptr;
  accidentals.clear();
  return true;
}

bool qocPartBarAux::copyFrom(const qocPartBarAux& other) {
  transItem = other.transItem;
  clefItem = other.clefItem;
  keyItem = other.keyItem;
  octaveItem = other.octaveItem;
  accidentals.assign(other.accidentals);
  return true;
}

bool qocPartBarAux::takeItem(qocItem* item) {
  if (!item) return true;
  switch (item->typeCode) {
    case 22:
      transItem = item;
      break;
    case 57:
      clefItem = dynamic_cast<qocItemClef*>(item);
      break;
    case 58:
      keyItem = dynamic_cast<qocItemPartKey*>(item);
      break;
    case 60: {
      qocItemOct* line = dynamic_cast<qocItemOct*>(item);
      // The end piece closes the line that was in force.
      octaveItem = line && line->range == 2 ? nullptr : line;
      break;
    }
    default:
      break;
  }
  return true;
}

int qocPartBarAux::clefKind() const { return clefItem ? clefItem->clefKind : 0; }

int qocPartBarAux::clefRow() const { return clefItem ? clefItem->startRow : 0; }

bool qocPartBarAux::clearAccidentals() { return accidentals.clear(); }

bool qocPartBarAux::addAccidental(qocItem* accidental) {
  qocItemNoteKey* mark = dynamic_cast<qocItemNoteKey*>(accidental);
  if (!mark) return true;
  removeAccidentalsAt(mark->startRow);
  accidentals.append(mark);
  return true;
}

bool qocPartBarAux::removeAccidentalsAt(int row) {
  for (int i = accidentals.count() - 1; i >= 0; --i) {
    if (accidentals.get(i)->startRow == row) accidentals.removeAt(i);
  }
  return true;
}

qocItemNoteKey* qocPartBarAux::accidentalAt(int row) const {
  for (int i = 0; i < accidentals.count(); ++i) {
    if (accidentals.get(i)->startRow == row) return accidentals.get(i);
  }
  return nullptr;
}

bool qocPartBarAux::staffRange(int& top, int& bottom, int above, int below) const {
  top = -6 - 2 * above;
  bottom = 6 + 2 * below;
  return true;
}

// The key in force, read as -7..7 so that the seven-entry tables are never
// passed: a stored key outside them stays as it is in its item.
static int keyOf(const qocItemPartKey* key) {
  if (!key) return 0;
  int s = key->key;
  return s < -7 ? -7 : s > 7 ? 7 : s;
}

// Octaves an octave line raises the sound above the written note: its
// count above the staff (side -1), minus its count below.
static int lineOctaves(const qocItemOct* line) {
  if (!line) return 0;
  return line->side() == -1 ? line->octaves : -line->octaves;
}

bool qocPartBarAux::pitchToRow(int& row, int& accidental, int note) const {
  row = 0;
  accidental = 0;
  // Outside the MIDI range there is no note to spell (and no pitch class
  // to index with).
  if (note < 0 || note > 127) return false;
  int kind = clefKind();
  row = clefGroupOffset(kind) + clefRow();
  // Both the clef's octave mark and an octave line apply, as in rowToPitch,
  // so that a row and its note always convert back into each other.
  int octave = note / 12 - 5 - clefOctaveMark(kind) - lineOctaves(octaveItem);

  // The spelling of the key: the step of each pitch class, the octave the
  // class is written in relative to its own (B sharp, C flat), and the
  // alteration the key gives it.
  int step[12] = {0, kNoStep, 1, kNoStep, 2, 3, kNoStep, 4, kNoStep, 5, kNoStep, 6};
  int octaveShift[12] = {};
  int alteration[12] = {};
  int s = keyOf(keyItem);
  for (int i = 0; i < s; ++i) {
    int p = kSharpClasses[i];
    int q = p + 1;
    if (p == 11) {
      q = 0;
      octaveShift[0] -= 1;
    }
    step[q] = step[p];
    alteration[q] = 1;
    step[p] = kAlteredNatural;
  }
  for (int i = 0; i < -s; ++i) {
    int p = kFlatClasses[i];
    int q = p - 1;
    if (p == 0) {
      q = 11;
      octaveShift[11] += 1;
    }
    step[q] = step[p];
    alteration[q] = -1;
    step[p] = kAlteredNatural;
  }

  int pc = note % 12;
  octave += octaveShift[pc];
  int t = step[pc];
  if (t < 7) {
    row -= octave * 7 + t;
    const qocItemNoteKey* written = accidentalAt(row);
    if (!written) return false;
    // The key's alteration of the step: B sharp and E sharp keep their
    // sharp, C flat and F flat their flat, where spelling the class alone
    // would give a natural.
    accidental = alteration[pc];
    return accidental != written->trans;
  }
  accidental = t - kAlteredNatural;
  row -= octave * 7 + kSharpSpelledStep[pc];
  const qocItemNoteKey* written = accidentalAt(row);
  if (!written) return true;
  return accidental != written->trans;
}

int qocPartBarAux::rowToPitch(int row) const {
  int scale[7];
  for (int i = 0; i < 7; ++i) scale[i] = kMajorScale[i];
  int s = keyOf(keyItem);
  for (int i = 0; i < s; ++i) scale[kSharpSteps[i]] += 1;
  for (int i = 0; i < -s; ++i) scale[kFlatSteps[i]] -= 1;

  int kind = clefKind();
  int distance = clefRow() - (row - clefGroupOffset(kind));
  int octave = 5 + clefOctaveMark(kind) + floorDiv7(distance) + lineOctaves(octaveItem);
  int step = distance - 7 * floorDiv7(distance);
  return octave * 12 + scale[step];
}
