#pragma once
// The program's one pseudo-random source: the C standard's example
// generator (state x 1103515245 + 12345 on 32 bits, answer (state / 65536)
// mod 32768), so a seeded run gives the same values on every machine and
// run-time library. Seeded with 1 it answers 16838, 5758, 10113, ... The
// state is under a lock, so threads may draw from one generator at once;
// each value goes to exactly one caller.

#include <cstdint>

#include "qoLock.h"

class qoRandom {
public:
  static constexpr int kMax = 32767;

  // Starts as after seed(value); 1 as the C library starts.
  explicit qoRandom(uint32_t value = 1);
  virtual ~qoRandom();
  qoRandom(const qoRandom&) = delete;
  qoRandom& operator=(const qoRandom&) = delete;

  // Restarts the sequence from value. True.
  virtual bool seed(uint32_t value);
  // The next value, 0 .. kMax.
  virtual int next();

  // The generator every caller shares (randomSigned, noise, random phases);
  // tests seed it for known sequences.
  static qoRandom& shared();

private:
  qoLock lock;
  uint32_t state;
};
