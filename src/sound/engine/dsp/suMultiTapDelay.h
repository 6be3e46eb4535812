#pragma once

#include <cstdint>
#include <vector>

#include "waveDblBuf.h"

// Ring-buffer delay with a main tap and tapCount extra taps, equally spaced
// and counted from the main read position; the reverb's early reflections.
// Prepare: init(sampleRate in Hz, maxSeconds, tapCount) allocates trunc(rate x seconds) samples, at least one.
// Reset: clear() zeroes the ring; indexes, taps and rate kept.
// Process: doubles, one sample per read, write and advance; no allocation, no lock.
// write stores NaN and infinity as 0.
// Parameters: setTaps(delaySeconds, spacingSeconds): each trunc(seconds x rate) samples, at least 1; wraps at the ring.
class suMultiTapDelay {
public:
  suMultiTapDelay();
  virtual ~suMultiTapDelay();
  suMultiTapDelay(const suMultiTapDelay&) = delete;
  suMultiTapDelay& operator=(const suMultiTapDelay&) = delete;

  // The other's ring contents, rate, indexes, tap count and taps. False when
  // out of memory.
  virtual bool copyFrom(const suMultiTapDelay& other);
  // Releases; stores rate and count; a cleared ring, indexes and taps 0;
  // then setTaps(maxSeconds, maxSeconds / 10). False (logged, no ring) for a
  // rate that is not positive and finite, a negative count, or a ring beyond
  // the int32 range or memory.
  virtual bool init(double sampleRate, double maxSeconds, int32_t tapCount);
  virtual bool release();
  // Main read delay samples behind the write position; tap i at
  // readIndex - delay + (i + 1) x spacing. False (logged) without a ring.
  virtual bool setTaps(double delaySeconds, double spacingSeconds);
  virtual bool clear();
  // The per-sample operations do nothing without a ring (reads answer 0.0,
  // write and advance false); readTap answers 0.0 for an index outside.
  virtual double read();
  virtual double readTap(int32_t i);
  // Sum of tap i weighted x^i (1, x, x^2, ...).
  virtual double sumTaps(double x);
  // The slot k samples after the read position (before it for k < 0).
  virtual double readRelative(int32_t k);
  virtual bool write(double v);
  virtual bool advance();

  waveDblBuf ring;
  double sampleRate;
  int32_t tapCount;
  int32_t writeIndex;
  int32_t readIndex;
  std::vector<int32_t> taps;  // tapCount ring indexes
};
