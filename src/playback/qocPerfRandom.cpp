#include "qocPerfRandom.h"

qocPerfRandom::qocPerfRandom() : state(0) {
  reseed(defaultSeed);
}

qocPerfRandom::~qocPerfRandom() {}

bool qocPerfRandom::reseed(unsigned int seed) {
  // A zero state would stay zero forever.
  state = 0x9e3779b97f4a7c15ull ^ seed;
  return true;
}

// xorshift64*: a period of 2^64 - 1, far more than one build draws.
int qocPerfRandom::next() {
  state ^= state >> 12;
  state ^= state << 25;
  state ^= state >> 27;
  unsigned long long mixed = state * 0x2545f4914f6cdd1dull;
  return (int)(mixed >> 33);
}
