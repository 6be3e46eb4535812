#pragma once
// The level display value of something that plays notes: a note-on lifts
// it, and each decay step (at most one per interval) lowers it, so it is
// back at 0 within 200 ms. It has no timer: whoever shows it calls tick.
//
// Notes arrive from the interface thread, the playback step and the render
// call while the display ticks on the interface thread, so the values are
// atomic: a decay step never overwrites a note-on that came in meanwhile,
// and two callers of tick never take the same step twice.

#include <atomic>
#include <cstdint>

class qocLevelMeter {
public:
  // Interval 100 ms, so each step removes 0.5; levels 0.
  qocLevelMeter();
  qocLevelMeter(const qocLevelMeter&) = delete;
  qocLevelMeter& operator=(const qocLevelMeter&) = delete;

  virtual ~qocLevelMeter();
  // Peak and level 0; true.
  virtual bool reset();
  // Velocity clamped to 0..127: level velocity / 127, peak 1. The note is
  // not used. True.
  virtual bool noteOn(int note, int velocity);
  // No effect; true.
  virtual bool noteOff(int note, int velocity);
  // One decay step when at least interval ms passed since the last one (on
  // the program's millisecond clock); false and nothing changed otherwise.
  virtual bool tick();

  int32_t interval;                // ms between two decay steps
  std::atomic<uint32_t> lastTick;  // clock of the last decay step
  double step;                     // removed per decay step
  std::atomic<double> peak;        // 1 right after a note-on
  std::atomic<double> level;       // velocity / 127 of the last note-on
};
