#pragma once

#include <cstdint>

// The series setting of a wave generator: value(a, b) answers the b-th
// member of a series built on a (harmonic, octave or exponential). The
// owner decides what count, percent and enabled mean; this class keeps
// and copies them. The codec stores the fields directly.
class suPartialSeries {
public:
  enum Kind { kNone = 0, kHarmonic = 1, kOctave = 2, kExponential = 3 };

  // Kind none, base 2.0, 64 members, 60 percent, enabled.
  suPartialSeries();
  virtual ~suPartialSeries();
  suPartialSeries(const suPartialSeries&) = delete;
  suPartialSeries& operator=(const suPartialSeries&) = delete;

  // All five fields. True.
  virtual bool copyFrom(const suPartialSeries& other);
  // Limited to 1 .. 64. True.
  virtual bool setCount(int n);
  // Limited to 0 .. 100. True.
  virtual bool setPercent(int n);
  // Harmonic a + a (base - 1) b, octave a base^b, exponential
  // a base^b (b + 1); a unchanged for any other kind.
  virtual double value(double a, double b) const;

  int32_t kind;     // Kind
  double base;      // 2.0
  int32_t count;    // 64
  int32_t percent;  // 60
  uint8_t enabled;  // 1
};
