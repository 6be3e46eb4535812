#pragma once

#include <cstdint>

// How often each key of one octave is held: twelve one-byte counters, the
// black keys first (notes 1, 3, 6, 8, 10), then the white keys (notes 0, 2,
// 4, 5, 7, 9, 11), and the octave's total. A counter never wraps: a press
// past 255 and a release of a key not held are refused (false).
class suGuiwOctaveCount {
public:
  suGuiwOctaveCount();

  // Where note 0..11 is stored; -1 outside.
  static int slotOf(int note);

  bool press(int note);
  bool release(int note);
  // 0 for a note outside 0..11.
  int count(int note) const;
  bool clear();

  uint8_t counters[12];
  int32_t total;
};

// Marks on the 128 keys of a keyboard, each counted: a key pressed twice
// needs two releases before it shows released. Octave k holds the keys 12k
// to 12k + 11. Keys outside 0..127 are refused (false).
class suGuiwKeyState {
public:
  static constexpr int kOctaves = 11;
  static constexpr int kKeys = 128;

  suGuiwKeyState();

  bool press(int key);
  bool release(int key);
  bool isMarked(int key) const;
  // 0 outside 0..127.
  int count(int key) const;
  // Whether any key of octave 0..10 is marked.
  bool octaveMarked(int octave) const;
  bool clear();

  suGuiwOctaveCount octaves[kOctaves];
  int32_t total;  // presses held over all keys
};
