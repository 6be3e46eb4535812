#pragma once

// One second-order IIR section over doubles: six coefficients, stored as
// computed (unnormalised), and the two previous inputs and outputs. Derived
// sections only differ in how they compute the coefficients; the difference
// equation and the state live here.
class suBiquad {
public:
  // All ten fields zero; a derived constructor computes the coefficients.
  suBiquad();
  virtual ~suBiquad();

  // Coefficients and state.
  virtual bool copyFrom(const suBiquad& other);
  // Clears x1, x2, y1, y2; the coefficients stay.
  virtual bool reset();
  virtual bool processInPlace(double* buffer, int count);
  // Each input is multiplied by gain before it enters the section.
  virtual bool processInPlaceGain(double* buffer, int count, double gain);
  virtual bool processInto(double* destination, const double* source, int count);
  virtual bool processIntoGain(double* destination, const double* source, int count, double gain);
  virtual double processSample(double x);

  double a0, a1, a2;
  double b0, b1, b2;
  double x1, x2;
  double y1, y2;

protected:
  // The derived update operations call this after writing the six
  // coefficients, so each sample multiplies by the cached quotients; the
  // results equal dividing by a0 at every sample.
  void cacheNormalised();

private:
  double step(double x);

  double nb0, nb1, nb2, na1, na2;
};
