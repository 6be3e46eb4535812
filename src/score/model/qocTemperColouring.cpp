/*
 * Holds a switch and, for each of twelve pitch classes, a mark and a colour number. rotate moves
 * marks and colours together, so they keep their places relative to a key that changes.
 */
#include "qocTemperColouring.h"

qocTemperColouring::qocTemperColouring() {
  reset();
}

bool qocTemperColouring::reset() {
  static const int kColours[12] = {1, 0, 5, 0, 3, 9, 0, 2, 0, 6, 4, 0};
  on = 1;
  for (int i = 0; i < 12; ++i) {
    marks[i] = i == 0 || i == 4 || i == 7 ? 1 : 0;
    colours[i] = kColours[i];
  }
  return true;
}

bool qocTemperColouring::copyFrom(const qocTemperColouring& other) {
  on = other.on;
  for (int i = 0; i < 12; ++i) {
    marks[i] = other.marks[i];
    colours[i] = other.colours[i];
  }
  return true;
}

int qocTemperColouring::colourNumber(int pitchClass) const {
  // An index outside 0 to 11 gets 0, a number the default table also uses.
  return pitchClass >= 0 && pitchClass < 12 ? colours[pitchClass] : 0;
}

bool qocTemperColouring::anySelected() const {
  for (int i = 0; i < 12; ++i)
    if (marks[i]) return true;
  return false;
}

bool qocTemperColouring::rotate(int to, int from) {
  unsigned char oldMarks[12];
  int oldColours[12];
  for (int i = 0; i < 12; ++i) {
    oldMarks[i] = marks[i];
    oldColours[i] = colours[i];
  }
  // Keys from anywhere are taken by their pitch class.
  const int shift = ((to - from) % 12 + 12) % 12;
  // From 0 to 2 the shift is 2, so entry 11 wraps to 1; from 2 to 0 it is 10, so entry 2 returns
  // to 0. The copies keep unread entries from being overwritten.
  for (int i = 0; i < 12; ++i) {
    marks[(i + shift) % 12] = oldMarks[i];
    colours[(i + shift) % 12] = oldColours[i];
  }
  return true;
}
