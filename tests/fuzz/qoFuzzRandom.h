#pragma once
// The fuzz driver's random source: splitmix64, so that one 64-bit number
// (the run's seed mixed with the reader and the input's index) replays an
// input exactly on any machine.
#include <cstdint>

class qoFuzzRandom {
public:
  explicit qoFuzzRandom(uint64_t seed) : m_state(seed) {}
  uint64_t next() {
    uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // 0 <= answer < n; 0 for n <= 0.
  int below(int n) { return n > 0 ? (int)(next() % (uint64_t)n) : 0; }
  // The seed of input index of a reader in a run.
  static uint64_t inputSeed(uint64_t runSeed, const char* reader, int index) {
    uint64_t h = 1469598103934665603ULL;
    for (const char* p = reader; *p; ++p) h = (h ^ (unsigned char)*p) * 1099511628211ULL;
    return runSeed ^ h ^ ((uint64_t)(unsigned)index * 0xD1B54A32D192ED03ULL);
  }

private:
  uint64_t m_state;
};
