#pragma once

// Soft-clipping waveshaper with the curve f(t) = t(k+1)/(1 + k|t|), applied
// a fixed number of times between a division by the level and a
// multiplication by it; the distortion and drive units differ only in that
// number. No history.
class suDspShaper {
public:
  // passes: how many times the curve is applied.
  explicit suDspShaper(int passes);
  virtual ~suDspShaper();

  // v limited to 0 .. 1 (NaN to 0); c = 0.5 + 0.47 v, k = 2c / (1 - c):
  // 2 at v = 0, about 64.67 at v = 1.
  virtual bool setDrive(double v);
  // level = 10^(db / 10), not clamped.
  virtual bool setLevelDb(double db);
  // out = level x f(...f(x / level)); a level that is not a positive finite
  // number gives silence rather than dividing by it.
  virtual bool process(double* out, const double* in, int count);

  // The curve for the present k.
  double shape(double t) const;

  double level;  // linear, 0.5 at construction
  double k;      // 0 at construction: the curve is the identity until setDrive

private:
  int passCount;
};
