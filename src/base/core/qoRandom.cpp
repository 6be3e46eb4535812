#include "qoRandom.h"

qoRandom::qoRandom(uint32_t value) : state(value) {}

qoRandom::~qoRandom() {}

bool qoRandom::seed(uint32_t value) {
  lock.enter();
  state = value;
  lock.leave();
  return true;
}

int qoRandom::next() {
  lock.enter();
  // Unsigned arithmetic wraps modulo 2^32, as the example's unsigned long
  // does on 32 bits.
  state = state * 1103515245u + 12345u;
  const uint32_t value = state;
  lock.leave();
  return int((value / 65536u) % 32768u);
}

qoRandom& qoRandom::shared() {
  static qoRandom generator;
  return generator;
}
