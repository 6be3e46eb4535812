#include "qocTransNote.h"

#include "qocItem.h"

// Letters (C 0 .. B 6) in the order a key adds its sharps or flats.
static const int kSharpOrder[7] = {3, 0, 4, 1, 5, 2, 6};
static const int kFlatOrder[7] = {6, 2, 5, 1, 4, 0, 3};
// Semitones of the natural steps C .. B.
static const int kNaturalSemitones[7] = {0, 2, 4, 5, 7, 9, 11};

static int stepOf(int refRow, int row) {
  int step = (refRow - row) % 7;
  return step < 0 ? step + 7 : step;
}

static int effectOn(int key, int step) {
  if (key > 0) {
    for (int i = 0; i < key && i < 7; ++i) {
      if (kSharpOrder[i] == step) return 1;
    }
  } else if (key < 0) {
    for (int i = 0; i < -key && i < 7; ++i) {
      if (kFlatOrder[i] == step) return -1;
    }
  }
  return 0;
}

qocTransNote::qocTransNote() : refRow(0), relAlter(0), accidental(nullptr) {}

int qocTransNote::keyEffect(int key) const {
  if (!accidental) return 0;
  return effectOn(key, stepOf(refRow, accidental->startRow));
}

qocTransNote::~qocTransNote() {}

bool qocTransNote::relativeAlter(int key, int refRow, int row, int alteration) {
  relAlter = alteration - effectOn(key, stepOf(refRow, row));
  return true;
}

int qocTransNote::respell(int key, int relative) {
  if (!accidental) return 0;
  int absolute = relative + keyEffect(key);
  // Each pass moves one step and removes one or two semitones, so this
  // ends within a few passes.
  while (absolute > 2 || absolute < -2) {
    int d = absolute > 0 ? 1 : -1;
    int oldStep = stepOf(refRow, accidental->startRow);
    accidental->startRow -= d;
    for (int i = 0; i < followers.count(); ++i) followers.get(i)->startRow -= d;
    int newStep = stepOf(refRow, accidental->startRow);
    int distance = kNaturalSemitones[newStep] - kNaturalSemitones[oldStep];
    if (d > 0 && newStep < oldStep) distance += 12;
    if (d < 0 && newStep > oldStep) distance -= 12;
    // The rest is spelled from the natural of the new step.
    absolute -= distance;
  }
  accidental->setParam(1, absolute);
  return 0;
}
