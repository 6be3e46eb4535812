#pragma once

#include <cstdint>

#include "suPeakHold.h"
#include "suRmsMeter.h"

// The dynamics processors of the rack's maximizer, limiter and compressor:
// one object for both channels. They share one gain computer: a reduction r
// in 0 .. 1 rises by attackStep per sample while the signal is above the
// threshold, falls by releaseStep while the detected level is below it, and
// moves the gain from 1 toward the ratio gain. Decibels are power ratios,
// 10^(dB / 10). Construction computes the working values for 44100 Hz.
// Prepare: initDetector (rate in Hz, hold or ring time), setWindow (rate in Hz, ms), the setters, update (rate in Hz).
// Reset: the detector's reset clears its history; r falls back by releaseStep; parameters kept.
// Process: doubles, any block length including 1, in place allowed, no allocation, no lock.
// Parameters: times in ms, 0 .. (below 0 or NaN: 0, an instant change); thresholds, ceiling and clip in dB, .. 0; ratios below.

// Peak maximizer: the gain lifts the signal by gainDb and pulls peaks above
// the threshold -gainDb back toward it; output kept within the ceiling.
class suDspMaximizer {
public:
  suDspMaximizer();
  virtual ~suDspMaximizer();

  // The detector's init (rate, hold time in ms).
  virtual bool initDetector(double sampleRate, double holdMs);
  // Unclamped (NaN: 0).
  virtual bool setGainDb(double db);
  virtual bool setAttackMs(double ms);
  virtual bool setReleaseMs(double ms);
  // Above 0 dB (or NaN): 0.
  virtual bool setCeilingDb(double db);
  // Steps and levels; false (logged, unchanged) for a rate that is not a
  // finite number above 0.
  virtual bool update(double sampleRate);
  virtual bool process(double* out, const double* in, int32_t count);
  // The detector hears (L + R) / 2; the threshold meets max(|L|, |R|); one
  // gain for both channels.
  virtual bool processStereo(double* outL, double* outR, const double* inL, const double* inR,
                             int32_t count);

  double gainDb;     // 0
  double attackMs;   // 0
  double releaseMs;  // 100
  suPeakHold detector;
  double reduction;  // r, 0
  double attackStep;
  double releaseStep;
  double thresholdDb;  // -gainDb
  double gain;         // the last gain factor
  double peakRight;
  double peak;  // |left|, then the larger of both
  double makeupLin;
  double ceilingDb;  // 0
  double ratioGain;
  double level;  // the detector's last output
  double thresholdLin;
  double ceilingLin;  // 1.0

private:
  double sampleGain(double magnitude);
};

// RMS limiter: at full reduction the gain is thresholdLin + (1 -
// thresholdLin) / ratio (thresholdLin for ratio 0, infinity); the output is
// kept within the clip level.
class suDspLimiter {
public:
  suDspLimiter();
  virtual ~suDspLimiter();

  // The detector's init (rate, v / 100 seconds of ring).
  virtual bool initDetector(double sampleRate, double v);
  virtual bool setWindow(double sampleRate, double ms);
  // Above 0 dB (or NaN): 0.
  virtual bool setThresholdDb(double db);
  // Unclamped; 0 stands for infinity.
  virtual bool setRatio(int32_t ratio);
  virtual bool setAttackMs(double ms);
  virtual bool setReleaseMs(double ms);
  // Unclamped (NaN: 0).
  virtual bool setMakeupDb(double db);
  // Above 0 dB (or NaN): 0.
  virtual bool setClipDb(double db);
  virtual bool update(double sampleRate);
  virtual bool process(double* out, const double* in, int32_t count);
  virtual bool processStereo(double* outL, double* outR, const double* inL, const double* inR,
                             int32_t count);

  double thresholdDb;  // 0
  int32_t ratio;       // 0: infinity
  double attackMs;     // 100
  double releaseMs;    // 200
  double makeupDb;     // 0
  suRmsMeter detector;
  double reduction;  // r
  double attackStep;
  double releaseStep;
  double gain;  // 1 - r + r x inverseRatio
  double inverseRatio;
  double peakRight;
  double outputGain;  // gain after the threshold law
  double peak;        // |left|, then the larger of both
  double makeupLin;
  double clipDb;  // 0
  double level;
  double thresholdLin;
  double clipLin;  // 1.0

private:
  double sampleGain(double magnitude);
};

// RMS compressor: as the limiter, but the attack follows the detected level
// and the ratio is 1 .. 16.
class suDspCompressor {
public:
  suDspCompressor();
  virtual ~suDspCompressor();

  // The detector's init (rate, v / 1000 seconds of ring).
  virtual bool initDetector(double sampleRate, double v);
  virtual bool setWindow(double sampleRate, double ms);
  virtual bool setThresholdDb(double db);
  // 1 .. 16 (NaN: 1).
  virtual bool setRatio(double ratio);
  virtual bool setAttackMs(double ms);
  virtual bool setReleaseMs(double ms);
  virtual bool setMakeupDb(double db);
  // Unclamped (NaN: 0); adds to the makeup.
  virtual bool setGainDb(double db);
  virtual bool setClipDb(double db);
  virtual bool update(double sampleRate);
  virtual bool process(double* out, const double* in, int32_t count);
  // The detector hears (L + R) / 2; only the level is compared.
  virtual bool processStereo(double* outL, double* outR, const double* inL, const double* inR,
                             int32_t count);

  double thresholdDb;  // -30
  double ratio;        // 2.0
  double attackMs;     // 100
  double releaseMs;    // 100
  double makeupDb;     // 0
  suRmsMeter detector;
  double reduction;
  double attackStep;
  double releaseStep;
  double gain;
  double inverseRatio;
  double outputGain;
  double makeupLin;
  double gainDb;  // 0
  double clipDb;  // 0
  double level;
  double thresholdLin;
  double clipLin;  // 1.0

private:
  double sampleGain();
};
