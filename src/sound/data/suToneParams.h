#pragma once

#include <cstdint>

#include "suRampSettings.h"

// The parameter set of a synthesised tone: numeric parameters addressed by
// identifiers 1 .. 69 (shared with the tone voice, which accepts more than
// this set stores), each with bounds, a default and for some a 0 .. 127
// scale for sliders and controllers. The tone editor shows 27, 37, 48 and
// 59 (expression, accent, tone, noise) as 0 .. 127 sliders.
//
//   id      field                     min    max   default  0..127 scale
//   1..5    offsets[id-1]             -64    64    0        -
//   11      ramps[0].end              0      1     0.5      -
//   14      modRate (Hz)              0.5    20    6        -
//   16, 20  ramps[0] delay, rel.delay 0      30    0.5, 0.2 v = n*4/63 + 0.5
//   17, 21  ramps[0] time, rel.time   0      30    0.5      v = n*4/127
//   18, 22  ramps[0] curves           -1     1     0        -
//   27      ramps[2].end (expression) 0      1     1        v = n/127
//   37, 48, 59  accent, tone, noise   0      1     1        v = n/127
// Switches 10 (switches[0]: the voice takes the tone's own modulation),
// 15 and 19 (ramps[0] ramp-in and ramp-out) hold 0 or 1. Any other
// identifier has bounds 0 .. 0, default 0 and stores nothing.
class suToneParams {
public:
  static constexpr int kRampCount = 6;
  static constexpr int kOffsetCount = 5;
  static constexpr int kSwitchCount = 6;

  // The records with their initial settings, then reset.
  suToneParams();
  virtual ~suToneParams();

  // Root key 69, factor 1, every addressed value to its default, switch
  // bytes 0, ramp values from their identifiers' defaults (those of 4 and
  // 38 .. 61 are 0). Record times, curves and switches stay as they are.
  virtual bool reset();
  // Every field, the records through suRampSettings::copyFrom. True.
  virtual bool copyFrom(const suToneParams& other);
  // Nothing to bring up to date. True.
  virtual bool refresh();
  // 0 for every identifier.
  virtual int scaledMin(int id) const;
  virtual int scaledMinAlt(int id) const;
  // 127 for 27, 37, 48, 59; 0 otherwise.
  virtual int scaledMax(int id) const;
  virtual int scaledMaxAlt(int id) const;
  // 16, 17, 20, 21, 27, 37, 48, 59: n converted by the scale and set as the
  // value; any other identifier goes to setSwitch. True.
  virtual bool setScaled(int id, int n);
  // The value on the scale (rounded half up); 0 for identifiers without one.
  virtual int scaled(int id) const;
  // 0.
  virtual int switchMin(int id) const;
  // 1 for 10, 15, 19; 0 otherwise.
  virtual int switchMax(int id) const;
  // A second entry answering as switchMin.
  virtual int switchMinAlt(int id) const;
  // n limited to switchMin .. switchMax, stored for 10, 15, 19; others
  // ignored. True.
  virtual bool setSwitch(int id, int n);
  // The stored byte of 10, 15, 19; 0 otherwise.
  virtual int switchValue(int id) const;
  virtual double minimum(int id) const;
  virtual double maximum(int id) const;
  virtual double defaultValue(int id) const;
  // v limited to minimum .. maximum (NaN gives the minimum) and stored;
  // the times of 16, 17, 20, 21 through the record's setters. An identifier
  // without a field (10, 15 and 19 included) stores nothing. True.
  virtual bool setValue(int id, double v);
  // The stored value; 15 and 19 as 0.0 or 1.0; 0.0 without a field (10
  // included).
  virtual double value(int id) const;

  int32_t rootKey;                    // 69 after reset; kept for the owners
  double factor;                      // 1.0 after reset; kept for the owners
  double modRate;                     // [14]
  double accent;                      // [37]
  double tone;                        // [48]
  double noise;                       // [59]
  double offsets[kOffsetCount];       // [1] .. [5]
  uint8_t switches[kSwitchCount];     // [10] is switches[0]
  suRampSettings ramps[kRampCount];   // 0 the modulation amount, 2's end [27]
};
