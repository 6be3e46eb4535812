#pragma once
// What the tests of the modulation shapes share: the C standard's example
// generator written out again (so a shape's random values are checked
// against the sequence, not against the program's own generator), and the
// sample rates of the stability runs.

#include <cstdint>

#include "qoRandom.h"

// state x 1103515245 + 12345 on 32 bits, answer (state / 65536) mod 32768.
struct suRefRandom {
  uint32_t state;
  explicit suRefRandom(uint32_t seed) : state(seed) {}
  int next() {
    state = state * 1103515245u + 12345u;
    return int((state / 65536u) % 32768u);
  }
};

// Seeds the shared generator and answers a reference at the same point.
inline suRefRandom suSeedShared(uint32_t seed) {
  qoRandom::shared().seed(seed);
  return suRefRandom(seed);
}

const double suShapeRates[] = {8000.0, 44100.0, 96000.0, 192000.0};
const double suShapePi = 3.14159265358979323846;
