#pragma once
// Plays one frame of a tone: the rendered source of one wave generator.
// It reads the source at the speed that turns the frame's frequency into
// the requested pitch, loops it as the source's loop mode says (0 and 2
// once, 1 the whole block, 3 a head and then the region loopStart ..
// loopStart + loopLength - 1), moves the read position by the frame's
// vibrato, scales by its tremolo and passes the result through the filter
// bank. A source that cannot be read (no samples, a sample rate that is
// no positive number, in mode 3 a loop length of 0 or below, a region past
// the samples or a negative loop start) is taken as no data: the
// oscillator is finished at once and answers 0.0. Another loop mode plays
// once.
//
// What a frame offers, read from the generator: its source's samples,
// count, rate and loop; frequency for scale s = s x baseFrequency (the
// pitch its source was rendered at); duration = scaledLength; the
// tremolo and vibrato references ampModRef and pitchModRef. A generator's
// bands and extra filters are rendered into its source already, so a frame
// adds no filter units; the bank stays for callers that fill it.
// Prepare: setupFromFrame or setupRaw. Process: sample once per output
// sample; no allocation, no lock. Slot order of the virtual operations is
// part of the contract.

#include <cstdint>

#include "suFilterBank.h"

class suTremoloBank;
class suTremoloShape;
class suVibratoBank;
class suVibratoShape;
class suWaveGen;

class suFrameOscillator {
public:
  // resetDefault.
  suFrameOscillator();
  virtual ~suFrameOscillator();
  suFrameOscillator(const suFrameOscillator&) = delete;
  suFrameOscillator& operator=(const suFrameOscillator&) = delete;

  // resetDefault without other; else every field (phase and modulator
  // pointers too) and a copy of the filter bank. Copying itself changes
  // nothing. False (logged) when the bank could not be copied in full.
  virtual bool copyFrom(const suFrameOscillator* other);
  // Plays frame (none: silence for 2 s) at the output rate, with base the
  // frequency read at recorded speed and scale applied to the frame's
  // frequency; the modulators are the banks' plain shapes of the frame's
  // references (none when a bank is missing or holds none). True.
  virtual bool setupFromFrame(const suWaveGen* frame, double outputRate, double base, double scale,
                              suTremoloBank* tremolos, suVibratoBank* vibratos);
  // Plays length doubles once (not owned) with an empty bank. True.
  virtual bool setupRaw(const double* samples, int32_t count, double rate, double hz,
                        double outputRate, double base);
  // 44100 Hz, 440 Hz, no data, no modulators, base 440, rewound. True.
  virtual bool resetDefault();
  // Stores base and updates the increment. True.
  virtual bool setBase(double hz);
  // increment = frequency / base x pitch factor x source rate / output
  // rate (0 when base or output rate is not positive). True.
  virtual bool updateIncrement();
  // Filters' history cleared, phase 0, pitch factor 1.0; finished without
  // samples. True.
  virtual bool rewind();
  // The next output sample; p scales the vibrato's swing and the filters.
  virtual double sample(double p);

  double sourceRate;    // Hz of the samples
  double frequency;     // the frame's frequency for the scale
  double baseFrequency; // read at recorded speed
  const double* data;   // not owned; none without samples
  int32_t length;       // loop length in mode 3, else the sample count
  uint8_t loopMode;     // 0, 2 once; 1 whole block; 3 head and loop
  int32_t loopStart;
  double outputRate;
  double duration;      // seconds
  double phase;         // read position, samples
  double increment;     // samples per output sample
  double pitchFactor;   // 1.0 after rewind; set by the voice
  bool finished;
  suTremoloShape* tremolo;  // the bank's, not owned
  suVibratoShape* vibrato;  // the bank's, not owned
  suFilterBank filters;
  // Work values of the last sample.
  double readPos;
  int32_t index;
  double s0;
  double s1;
  double fraction;
  double complement;
  double output;

private:
  // The index kept inside the data by the loop mode; -1 when it ends a
  // one-shot frame.
  int32_t wrap(int32_t i) const;
};
