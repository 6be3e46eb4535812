#pragma once
// One output point of an ambience: a virtual pick-up placed in the room.
// From its position and the room it takes per-ear delays and levels; its
// spread times the room's spread factor (extraDistance) is the extra path
// handed to the room, and its level trims both ears by up to +-12 dB. Its
// two filters (a high-pass, then a low-pass) colour what it hears before
// the delay lines. Holds the settings the ambience record stores and what
// prepare computes from them.
// Prepare: setFormat (rate in Hz, capacity in seconds) allocates the lines,
// then prepare (room).
// Process: doubles, any n; no allocation, no lock, no log.
// Threads: the settings and what computeFrom makes of them belong to the
// interface; the lines, the filters and the run fields belong to the render
// thread once the point sounds, which takes new values through tuneFrom
// between blocks.

#include "qoStr.h"
#include "suDelayLine.h"
#include "suPoint3d.h"
#include "suSampleFilter.h"

class suRoomParams;

class suOutputPoint {
public:
  // Runs reset; linear gains 1.0, sample rate 440 until setFormat.
  suOutputPoint();
  // reset, then the name and the position.
  suOutputPoint(const qoStr& name, double x, double y, double z);
  // reset, then copyFrom.
  suOutputPoint(const suOutputPoint& other);
  suOutputPoint& operator=(const suOutputPoint&) = delete;
  virtual ~suOutputPoint();

  // Empty name, enabled, at (0, 0, 1), delays 0.02 s, gains 1 dB, spread
  // and level 0, filter values 500 and 1000 Hz, both filters off, capacity
  // 2 s, flag clear, linear gains 1.0. The sample rate and the delay lines
  // are the format and stay. True.
  virtual bool reset();
  // Every setting with the state of both delay lines and both filters; not
  // the linear gains nor the sample rate. False when a delay line cannot be
  // copied (out of memory).
  virtual bool copyFrom(const suOutputPoint& other);
  // The settings only (name, switches, position, delays, gains, spread,
  // level, filter values, capacity, flag): no line or filter state. True.
  virtual bool copySettingsFrom(const suOutputPoint& other);
  // A new copy; null without memory.
  virtual suOutputPoint* clone() const;
  virtual bool setSpread(double x);   // -1 .. 1
  virtual bool setLevel(double x);    // -1 .. 1
  virtual bool setCutoff1(double hz); // 10 .. 2000
  virtual bool setCutoff2(double hz); // 10 .. 2000
  // Delays and gains from the room (into the delay lines once they exist),
  // then the linear gains and both filters. True.
  virtual bool prepare(const suRoomParams& room);
  // The delays, the gains and the linear gains from the room and the
  // settings; the lines, filters and run fields untouched. True.
  virtual bool computeFrom(const suRoomParams& room);
  // What process uses, taken from tuned's computed values: its delays into
  // the lines (once they exist), its linear gains, its cut-offs into the
  // filters and its filter switches. Allocates nothing. True.
  virtual bool tuneFrom(const suOutputPoint& tuned);
  // The cutoffs as 0..1 of their range.
  virtual bool setCutoff1Normal(double x);
  virtual double cutoff1Normal() const;
  virtual bool setCutoff2Normal(double x);
  virtual double cutoff2Normal() const;
  // Stores both; both delay lines hold capacity seconds at rate. False
  // (logged by the line) for a rate or capacity they refuse.
  virtual bool setFormat(double rate, double capacity);
  // Adds n frames of the delayed, filtered input into the outputs, the
  // left ear at gain x linear gain left, the right likewise. True.
  virtual bool process(double* outLeft, double* outRight, const double* inLeft, const double* inRight, int n,
                       double gain);

  qoStr name;
  bool enabled;
  // Chosen in the ambience editor's plan; never stored nor copied, so a
  // copy starts unselected.
  bool selected;
  suPoint3d position;
  double delayLeft;   // seconds
  double delayRight;
  double spread;      // -1 .. 1, times the room's spread factor
  double gainLeft;    // dB from the room
  double gainRight;
  double level;       // -1 .. 1: +-12 dB
  double filter1Kept[2];  // stored and copied beside the cut-off
  double cutoff1;         // Hz, the high-pass
  bool filter1On;
  double filter2Kept[2];
  double cutoff2;         // Hz, the low-pass
  bool filter2On;
  double delayCapacity;  // seconds
  suSampleFilter filter1;
  suSampleFilter filter2;
  suDelayLine delayLineLeft;
  suDelayLine delayLineRight;
  double linearGainLeft;
  double linearGainRight;
  double sampleRate;
  bool flag;
  // What process reads: the last tuned linear gains and filter switches.
  double runGainLeft;
  double runGainRight;
  bool runFilter1On;
  bool runFilter2On;
};
