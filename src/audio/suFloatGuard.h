#pragma once
// Floating-point hygiene of the render threads.
//
// A suFloatGuard scope sets flush-to-zero and denormals-are-zero in the
// calling thread's SSE control word (MXCSR) and puts both bits back as it
// found them when it ends. Recursive units (feedback delays, reverb combs,
// IIR sections) decay toward 0 once the music stops; without the two bits
// their state crawls through subnormal numbers, each operation on which
// costs some hundred cycles, and a gain above one half keeps the smallest
// of them alive for ever. Made where a render thread enters the engine: the
// wave devices' callbacks, the workstation's render and the WAVE export.
// Scopes nest. No allocation, no lock, no log; x86-64 only.
//
// suFloatClean is the cheap test every feedback path runs on what it
// stores: a NaN or an infinity that entered would otherwise circulate until
// the unit is reset.
#include <cfloat>
#include <cmath>

class suFloatGuard {
public:
  static const unsigned kFlushToZero = 0x8000u;       // MXCSR bit 15
  static const unsigned kDenormalsAreZero = 0x0040u;  // MXCSR bit 6

  // Sets both bits.
  suFloatGuard();
  // Both bits as they were at construction; every other bit (the sticky
  // exception flags, rounding, masks) as it stands now.
  ~suFloatGuard();
  suFloatGuard(const suFloatGuard&) = delete;
  suFloatGuard& operator=(const suFloatGuard&) = delete;

  // The calling thread's MXCSR.
  static unsigned controlWord();
  // Both bits set on the calling thread.
  static bool flushing();

private:
  unsigned m_saved;
};

// v, or 0.0 for NaN and either infinity. NaN fails the comparison, an
// infinity exceeds the largest double; finite values (subnormal ones too)
// pass unchanged. The empty asm keeps the compiler from turning the test
// into a blend: on an IIR section's recursion a blend adds its latency to
// every sample (a third slower, measured), a branch that is never taken
// almost nothing.
inline double suFloatClean(double v) {
  if (!(std::fabs(v) <= DBL_MAX)) {
    __asm__ volatile("");
    return 0.0;
  }
  return v;
}
