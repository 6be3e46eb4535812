#pragma once

#include <cstdint>

#include "suBandPass.h"
#include "suHighPass.h"
#include "suLowPass.h"

class waveBuffer;
class waveDblBuf;

// The switchable tone filter of a sound object, generator or tone: per
// channel a low-pass, a high-pass and a band-pass section, each with an on
// switch and an input gain, run in series in that order. Cut-offs, widths
// and gain steps are only stored by their setters; coefficients change
// through setSampleRate, the update operations and setBandPassWidth, factors
// through updateGains. A new stage passes audio unchanged (all switches off).
// Prepare: setSampleRate (rate in Hz) after the cut-offs; updateGains after the gain steps.
// Reset: resetState clears the six sections' history; parameters and coefficients stay.
// Process: doubles, any block length including 1, in place allowed, no allocation, no lock.
// Parameters: cut-offs and centre 10 .. 20000 Hz; width 0.01 .. 9999.99 Hz; gain steps -100 .. 100 (0.4 dB each).
class suFilterStage {
public:
  // The defaults of the fields below; the sections keep their own stable
  // defaults until the first update.
  suFilterStage();
  virtual ~suFilterStage();
  suFilterStage(const suFilterStage&) = delete;
  suFilterStage& operator=(const suFilterStage&) = delete;

  // Rate, switches, frequencies, gain steps, the sections with their state,
  // then the factors. True.
  virtual bool copyFrom(const suFilterStage& other);
  // Stores the rate and updates the high-pass, low-pass and band-pass pairs.
  // A rate of 0 or less, infinite or NaN is refused (logged), nothing changes.
  virtual bool setSampleRate(double rate);
  // 10 .. 20000 Hz; stored only.
  virtual bool setHighPassCutoff(double hz);
  virtual double highPassCutoff() const;
  virtual bool setLowPassCutoff(double hz);
  virtual double lowPassCutoff() const;
  virtual bool setBandPassCentre(double hz);
  virtual double bandPassCentre() const;
  // Above 0.01 up to 9999.99 Hz; updates the band-pass pair at once.
  virtual bool setBandPassWidth(double hz);
  virtual double bandPassWidth() const;
  virtual bool updateBandPass();
  // Both blocks in place, each step on left then right (the workstation's
  // output stage runs its segments through it).
  virtual bool processStereo(double* left, double* right, int count);
  virtual bool updateHighPass();
  virtual bool updateLowPass();
  // Steps -100 .. 100; stored only.
  virtual bool setHighPassGain(int step);
  virtual int highPassGain() const;
  virtual bool setLowPassGain(int step);
  virtual int lowPassGain() const;
  virtual bool setBandPassGain(int step);
  virtual int bandPassGain() const;
  // Each factor = 100 ^ (step / 100).
  virtual bool updateGains();
  virtual bool resetState();
  // PCM frames through the left sections, min(frames, both frame counts) of
  // them, converted through the scratch block in chunks of its length. False
  // (logged, nothing written) for an empty scratch block or a sample type
  // without a conversion.
  virtual bool processBuffer(waveBuffer& destination, const waveBuffer& source, int32_t frames,
                             waveDblBuf& scratch);
  // processBuffer over all of the source's frames.
  virtual bool processAll(waveBuffer& destination, const waveBuffer& source, waveDblBuf& scratch);
  // One block in place through the left sections.
  virtual bool processMono(double* block, int count);

  double sampleRate;  // 44100
  // A stored record's frequencies and steps as they stand, past the
  // setters' limits: files may hold values today's setters would change.
  // True.
  bool restoreStored(double highHz, int32_t highStep, double lowHz, int32_t lowStep, double bandHz,
                     double bandWidth, int32_t bandStep);

  // The owners switch the sections directly; no operation changes these.
  bool highPassOn;  // false
  bool lowPassOn;   // false
  bool bandPassOn;  // false
  suHighPass highPassLeft, highPassRight;
  suLowPass lowPassLeft, lowPassRight;
  suBandPass bandPassLeft, bandPassRight;
  double highPassFactor;  // 1.0
  double lowPassFactor;   // 1.0
  double bandPassFactor;  // 1.0

private:
  // Read through the getters of the same names.
  double highPassHz;     // 110
  int32_t highPassStep;  // 0
  double lowPassHz;      // 1760
  int32_t lowPassStep;   // 0
  double bandPassHz;     // 440
  double bandPassWidthValue;  // 100
  int32_t bandPassStep;  // 0

  // The enabled sections of one channel over one block, in chain order.
  void runChain(suLowPass& low, suHighPass& high, suBandPass& band, double* block, int count);
};
