#pragma once
// Note activity of one channel for its window: how many times each key is
// sounding, how many notes are held, and two levels (activity and the last
// velocity) that decay in steps of 0.2 at most every 100 ms of qoTimeMs.

#include <cstdint>

class midiNoteMeter {
public:
  midiNoteMeter();
  midiNoteMeter(const midiNoteMeter&) = delete;
  midiNoteMeter& operator=(const midiNoteMeter&) = delete;
  virtual ~midiNoteMeter();

  // Both levels 0, then clearKeys. True.
  virtual bool reset();
  // Every key counter and the held count 0. True.
  virtual bool clearKeys();
  // Key 0..127 (else false); velocity clamped to 0..127 sets the velocity
  // level (velocity / 127), the activity level becomes 1.0.
  virtual bool noteOn(int key, int velocity);
  // Key 0..127 (else false); the counters never go below 0.
  virtual bool noteOff(int key);
  // One step down when the period has passed since the last one; true when
  // a level changed (the window redraws).
  virtual bool decay();

  uint32_t decayPeriod;  // ms
  uint32_t lastDecay;    // qoTimeMs of the last step
  double decayStep;
  double activity;
  double velocityLevel;
  unsigned char keys[128];  // sounding count per key
  int held;
};
