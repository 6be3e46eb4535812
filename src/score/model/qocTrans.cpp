#include "qocTrans.h"

#include <cstdlib>

// Fifths to move for a transposition of 0..11 semitones.
static const int kFifths[12] = {0, 7, 2, 9, 4, 11, 6, 1, 8, 3, 10, 5};

qocTrans::qocTrans() {}

qocTrans::~qocTrans() {}

int qocTrans::transposeKey(int key, int mode, int preference, int semitones, int fifths) const {
  if (fifths == 0 && semitones % 12 == 0) return key;
  if (fifths == 0) {
    fifths = kFifths[std::abs(semitones) % 12];
    if (semitones < 0) fifths = -fifths;
  }
  int k = key + fifths;
  int low;
  int high;
  if (mode == 1) {
    low = -7;
    high = 7;
  } else if (mode == 0) {
    low = preference < 0 ? -5 : -6;
    high = preference < 0 ? 6 : 5;
  } else {
    return k;
  }
  while (k > high) k -= 12;
  while (k < low) k += 12;
  return k;
}
