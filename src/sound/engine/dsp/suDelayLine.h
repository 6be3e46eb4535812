#pragma once

#include <cstdint>

#include "waveDblBuf.h"

// Single-tap ring-buffer delay with integer and fractional reads; the reverb's
// combs and all-passes and the RMS meter build on it. Per sample a caller
// reads, writes the new sample and advances once; a read then answers the
// sample written d samples earlier.
// Prepare: init(sampleRate in Hz, maxSeconds) allocates trunc(rate x seconds) samples, at least one.
// Reset: clear() zeroes the ring; indexes, delay and rate kept.
// Process: doubles, one sample per read, write and advance; no allocation, no lock.
// write stores NaN and infinity as 0.
// Parameters: setDelay(seconds): trunc(seconds x rate) samples, at least 1; longer than the ring wraps.
class suDelayLine {
public:
  suDelayLine();
  virtual ~suDelayLine();
  suDelayLine(const suDelayLine&) = delete;
  suDelayLine& operator=(const suDelayLine&) = delete;

  // The other's ring contents, rate and indexes. False when out of memory.
  virtual bool copyFrom(const suDelayLine& other);
  // Releases, then a cleared ring and indexes 0 and setDelay(maxSeconds).
  // False (logged, no ring) for a rate that is not positive and finite or a
  // ring beyond the int32 range or memory.
  virtual bool init(double sampleRate, double maxSeconds);
  virtual bool release();
  // False (logged) when there is no ring.
  virtual bool setDelay(double seconds);
  virtual bool clear();
  // The per-sample operations do nothing on a line without a ring: reads
  // answer 0.0, write and advance false (no log: they run per sample).
  virtual double read();
  // Linear read at readIndex + offset, the slot after it weighted by the
  // fraction.
  virtual double readFrac(double offset);
  virtual bool write(double v);
  virtual bool advance();

  waveDblBuf ring;
  double sampleRate;
  double* data;    // ring.data, cached
  int32_t length;  // ring.count, cached
  int32_t writeIndex;
  int32_t readIndex;
};
