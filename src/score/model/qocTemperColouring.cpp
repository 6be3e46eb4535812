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
