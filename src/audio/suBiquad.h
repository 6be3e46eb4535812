#pragma once

// One second-order IIR section over doubles: six coefficients, stored as
// computed (unnormalised), and the two previous inputs and outputs. Derived
// sections only differ in how they compute the coefficients; the difference
// equation and the state live here.
// Prepare: a derived section's setters (sample rate in Hz), then its update.
// Reset: reset clears x1, x2, y1, y2; coefficients and parameters stay.
// Process: doubles, any block length including 1, in place allowed, no allocation, no lock.
// An output that is NaN or infinite is answered and kept as 0, so such an
// input is gone from the output three samples later.
// Parameters: those of the derived section; this base has none.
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
  // block through the first n sections (n 1 .. 3) in turn, each input
  // times its gain before it enters: the values each section's
  // processInPlaceGain over the whole block would give in turn, taken one
  // sample through all of them at a time so their recursions overlap.
  // False (nothing done) for another n.
  static bool processChainGain(suBiquad* const* sections, const double* gains, int n, double* block, int count);

  double a0, a1, a2;
  double b0, b1, b2;
  double x1, x2;
  double y1, y2;

protected:
  // The derived update operations store the six coefficients (unnormalised,
  // as a row of the cookbook's table gives them) through this; it caches
  // the quotients by a0, so each sample multiplies by them and the results
  // equal dividing by a0 at every sample.
  void assignCoefficients(double na0, double na1, double na2, double nb0, double nb1, double nb2);

  // The frequency limits every section shares: hz limited to 10 .. 0.49 x
  // sampleRate, answered as hz / sampleRate (and the limited hz when asked).
  // A rate of 0 or less, infinite or NaN gives no number: logged with the
  // section's tag, false, nothing written.
  static bool limitedFraction(const char* tag, double sampleRate, double hz, double* fraction,
                              double* limitedHz = nullptr);
  // A fraction of the rate limited to 0 .. 0.49; NaN gives 0.
  static double limitedNormalised(double value);
  // Q limited to 0.1 .. 9.0; NaN gives 0.1.
  static double limitedQ(double q);

private:
  void cacheNormalised();
  double step(double x);

  double nb0, nb1, nb2, na1, na2;
};
