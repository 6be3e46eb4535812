#pragma once

#include "suDelayLine.h"

// Feedback delay of the delay effect, one per channel: each output mixes the
// input with the line's sample delay samples old, and the line takes that
// sample times feedback plus the input.
// Prepare: init(sampleRate in Hz, maxSeconds) allocates trunc(rate x seconds) samples, at least one.
// Reset: clear() zeroes the ring; indexes and parameters kept.
// Process: doubles, any block length including 1, in place allowed, no allocation, no lock;
// the line stores NaN and infinity as 0, so only the dry part passes them.
// Parameters: setMix(-1..+1: wet (v+1)/2, dry 1-wet); setDelay(seconds, at least 1 sample); setFeedback(0..1).
// Set between blocks on the processing thread. Once a block has run, a change
// glides over the next block instead of stepping: the old and the new read
// position cross-fade and the gains move in a straight line.
class suDspDelay {
public:
  // Feedback, dry and wet 0; no ring.
  suDspDelay();
  virtual ~suDspDelay();
  suDspDelay(const suDspDelay&) = delete;
  suDspDelay& operator=(const suDspDelay&) = delete;

  // Ring contents and every field. False when out of memory.
  virtual bool copyFrom(const suDspDelay& other);
  // The line's init: the delay becomes maxSeconds. False (logged, no ring)
  // for a rate that is not positive and finite or a ring beyond the int32
  // range or memory.
  virtual bool init(double sampleRate, double maxSeconds);
  virtual bool release();
  virtual bool clear();
  // Without a ring the input passes unchanged and the answer is false.
  virtual bool process(double* out, const double* in, int count);
  virtual bool setMix(double v);
  // False (logged) without a ring.
  virtual bool setDelay(double seconds);
  virtual bool setFeedback(double v);

  suDelayLine line;  // ring, rate and both indexes
  double feedback;
  double dry;
  double wet;

private:
  // Keeps what the next block glides from; the first setter after a block
  // does it, so later setters of the same change keep the old values.
  void beginGlide();

  bool m_primed;   // a block has run since init or clear
  bool m_gliding;  // the next block glides from the values below
  int32_t m_fromRead;
  double m_fromFeedback;
  double m_fromDry;
  double m_fromWet;
};
