#pragma once

#include <cstdint>

// One note for the tone player: the key, its velocity and the note's
// levels that the player hands its voice as parameters 27, 37, 48 and 59
// (the level of every layer, then those of the layers that follow
// expression kinds 2, 4 and 3).
class suNoteRecord {
public:
  // Key 69 (440 Hz in a table at its defaults), full velocity, levels 1.0:
  // the tone as designed.
  suNoteRecord();
  suNoteRecord(int32_t keyNumber, double velocityValue);

  int32_t key;      // 0 .. 127
  double velocity;  // 0 .. 1
  double level27;
  double level37;
  double level48;
  double level59;
};
