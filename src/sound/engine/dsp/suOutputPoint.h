#pragma once
// One output point of an ambience: a virtual pick-up placed in the room.
// From its position and the room it takes per-ear delays and levels; its
// spread times the room's extra distance is the extra path handed to the
// room, and its level trims both ears by up to +-12 dB. Holds the settings
// the ambience record stores and what prepare computes from them.

#include "qoStr.h"
#include "suPoint3d.h"

class suRoomParams;

class suOutputPoint {
public:
  // Runs reset.
  suOutputPoint();
  // reset, then the name and the position.
  suOutputPoint(const qoStr& name, double x, double y, double z);
  suOutputPoint(const suOutputPoint& other);
  suOutputPoint& operator=(const suOutputPoint&) = delete;
  virtual ~suOutputPoint();

  // Empty name, enabled, at (0, 0, 1), delays 0.02 s, gains 1 dB, spread
  // and level 0, cutoffs 500 and 1000 Hz, both filters off, capacity 2 s.
  // True.
  virtual bool reset();
  // Every setting; not the linear gains nor the sample rate. True.
  virtual bool copyFrom(const suOutputPoint& other);
  // A new copy; null without memory.
  virtual suOutputPoint* clone() const;
  virtual bool setSpread(double x);   // -1 .. 1
  virtual bool setLevel(double x);    // -1 .. 1
  virtual bool setCutoff1(double hz); // 10 .. 2000
  virtual bool setCutoff2(double hz); // 10 .. 2000
  // Delays and gains from the room, then the linear gains. True.
  virtual bool prepare(const suRoomParams& room);
  // The cutoffs as 0..1 of their range.
  virtual bool setCutoff1Normal(double x);
  virtual double cutoff1Normal() const;
  virtual bool setCutoff2Normal(double x);
  virtual double cutoff2Normal() const;

  qoStr name;
  bool enabled;
  suPoint3d position;
  double delayLeft;   // seconds
  double delayRight;
  double spread;      // -1 .. 1, times the room's extra distance
  double gainLeft;    // dB from the room
  double gainRight;
  double level;       // -1 .. 1: +-12 dB
  double cutoff1;     // Hz
  bool filter1On;
  double cutoff2;
  bool filter2On;
  double delayCapacity;  // seconds
  double linearGainLeft;
  double linearGainRight;
  double sampleRate;
  bool flag;
};
