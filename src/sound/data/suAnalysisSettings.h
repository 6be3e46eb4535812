#pragma once
// The values of a spectrum analysis without its engines, kept by each
// performance item: input gain, sensitivity, transform order and the
// frequency window, with the factors derived from them. changed tells the
// item's views to redraw; the owner clears it.

#include <cstdint>

class suAnalysisSettings {
public:
  suAnalysisSettings();
  virtual ~suAnalysisSettings();

  // gain 0, sensitivity 0, level base 100, bits 10, width code 8, start 0,
  // reference 440 Hz, the two factors, changed. True.
  virtual bool reset();
  // Every field. True.
  virtual bool copyFrom(const suAnalysisSettings& other);
  // Held to 8 .. 12. True.
  virtual bool setBits(int n);
  // Held to -1 .. 1 (NaN gives 0); gainFactor = levelBase^gain. True.
  virtual bool setGain(double value);
  // Held to 0 .. 1 (NaN gives 0); sensitivityFactor = -(levelBase^-value).
  // True.
  virtual bool setSensitivity(double value);
  // Held to 0 .. 20000 Hz (NaN gives 0). True.
  virtual bool setRangeStart(double hz);
  // changed = 1. True.
  virtual bool markChanged();
  // Moves the window of widthCode below half the rate (at most 20000 Hz),
  // starting at 0 at the lowest; sets fittedStart, rangeWidth and
  // rangeStart, then markChanged. False (logged), unchanged, for a rate
  // that is NaN or infinite.
  virtual bool fitRange(double sampleRate);

  double gain;               // -1 .. 1
  double sensitivity;        // 0 .. 1
  double levelBase;          // 100.0
  int32_t bits;              // 8 .. 12
  int32_t widthCode;         // 1 .. 8, a filter point
  double rangeStart;         // Hz, 0 .. 20000
  double referenceHz;        // 440.0
  double gainFactor;         // levelBase^gain
  double sensitivityFactor;  // -(levelBase^-sensitivity)
  double fittedStart;        // Hz, the start fitRange found
  double rangeWidth;         // Hz, from widthCode by fitRange
  uint8_t changed;           // 1 after reset and every fitRange
};
