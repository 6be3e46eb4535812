#pragma once
// The pseudo-random numbers of the timing and velocity spreads. The
// builder restarts its one generator from a fixed seed at every build, so
// two builds of one score give the same timeline and exports repeat
// exactly; the global rand is left alone.

class qocPerfRandom {
public:
  static constexpr unsigned int defaultSeed = 20010401u;

  // Seeded with defaultSeed.
  qocPerfRandom();
  virtual ~qocPerfRandom();
  // Starts the sequence again from the seed; true.
  virtual bool reseed(unsigned int seed);
  // The next number, 0..0x7fffffff.
  virtual int next();

  unsigned long long state;
};
