#include "suBiquad.h"

#include <cmath>

#include "qoTrace.h"
#include "suFloatGuard.h"

// Below the Nyquist frequency with a margin: at 0.5 the band-pass divides
// by sin 0 and the low-pass loses its stability.
static const double kBiquadMaxFraction = 0.49;
static const double kBiquadMinHz = 10.0;

suBiquad::suBiquad()
    : a0(0.0), a1(0.0), a2(0.0), b0(0.0), b1(0.0), b2(0.0), x1(0.0), x2(0.0), y1(0.0), y2(0.0),
      nb0(0.0), nb1(0.0), nb2(0.0), na1(0.0), na2(0.0) {}

suBiquad::~suBiquad() {}

void suBiquad::cacheNormalised() {
  nb0 = b0 / a0;
  nb1 = b1 / a0;
  nb2 = b2 / a0;
  na1 = a1 / a0;
  na2 = a2 / a0;
}

void suBiquad::assignCoefficients(double na0, double na1, double na2, double nb0, double nb1,
                                  double nb2) {
  a0 = na0;
  a1 = na1;
  a2 = na2;
  b0 = nb0;
  b1 = nb1;
  b2 = nb2;
  cacheNormalised();
}

bool suBiquad::copyFrom(const suBiquad& other) {
  a0 = other.a0;
  a1 = other.a1;
  a2 = other.a2;
  b0 = other.b0;
  b1 = other.b1;
  b2 = other.b2;
  x1 = other.x1;
  x2 = other.x2;
  y1 = other.y1;
  y2 = other.y2;
  cacheNormalised();
  return true;
}

bool suBiquad::reset() {
  x1 = x2 = y1 = y2 = 0.0;
  return true;
}

double suBiquad::step(double x) {
  // Cleared before it feeds back: a NaN or infinity input then leaves the
  // section after the two samples x1 and x2 hold it.
  const double y = suFloatClean(nb0 * x + nb1 * x1 + nb2 * x2 - na1 * y1 - na2 * y2);
  x2 = x1;
  x1 = x;
  y2 = y1;
  y1 = y;
  return y;
}

bool suBiquad::processInPlace(double* buffer, int count) {
  for (int i = 0; i < count; ++i) buffer[i] = step(buffer[i]);
  return true;
}

bool suBiquad::processInPlaceGain(double* buffer, int count, double gain) {
  suBiquad* self = this;
  return processChainGain(&self, &gain, 1, buffer, count);
}

namespace {

// A section's coefficients, state and input gain held in locals for a
// block: kept in members, every sample would store and load them again (the
// block might alias them), and those round trips lengthen the recursion.
struct biquadRun {
  double b0, b1, b2, a1, a2, x1, x2, y1, y2, gain;
};

// step's arithmetic, term for term, so the values are the same.
inline double biquadRunStep(biquadRun& s, double in) {
  const double x = in * s.gain;
  const double y = suFloatClean(s.b0 * x + s.b1 * s.x1 + s.b2 * s.x2 - s.a1 * s.y1 - s.a2 * s.y2);
  s.x2 = s.x1;
  s.x1 = x;
  s.y2 = s.y1;
  s.y1 = y;
  return y;
}

template <int N>
void biquadRunChain(biquadRun* r, double* block, int count) {
  biquadRun s[N];
  for (int j = 0; j < N; ++j) s[j] = r[j];
  for (int i = 0; i < count; ++i) {
    double v = block[i];
    for (int j = 0; j < N; ++j) v = biquadRunStep(s[j], v);
    block[i] = v;
  }
  for (int j = 0; j < N; ++j) r[j] = s[j];
}

}  // namespace

bool suBiquad::processChainGain(suBiquad* const* sections, const double* gains, int n, double* block, int count) {
  if (n < 1 || n > 3) return false;
  biquadRun r[3];
  for (int j = 0; j < n; ++j) {
    const suBiquad& q = *sections[j];
    r[j] = biquadRun{q.nb0, q.nb1, q.nb2, q.na1, q.na2, q.x1, q.x2, q.y1, q.y2, gains[j]};
  }
  if (n == 1) biquadRunChain<1>(r, block, count);
  if (n == 2) biquadRunChain<2>(r, block, count);
  if (n == 3) biquadRunChain<3>(r, block, count);
  for (int j = 0; j < n; ++j) {
    suBiquad& q = *sections[j];
    q.x1 = r[j].x1;
    q.x2 = r[j].x2;
    q.y1 = r[j].y1;
    q.y2 = r[j].y2;
  }
  return true;
}

bool suBiquad::processInto(double* destination, const double* source, int count) {
  for (int i = 0; i < count; ++i) destination[i] = step(source[i]);
  return true;
}

bool suBiquad::processIntoGain(double* destination, const double* source, int count, double gain) {
  for (int i = 0; i < count; ++i) destination[i] = step(source[i] * gain);
  return true;
}

double suBiquad::processSample(double x) {
  return step(x);
}

bool suBiquad::limitedFraction(const char* tag, double sampleRate, double hz, double* fraction,
                               double* limitedHz) {
  if (!(sampleRate > 0.0) || !std::isfinite(sampleRate)) {
    traceLog("E:%s:%d\n", tag, __LINE__);
    return false;
  }
  if (!(hz >= kBiquadMinHz)) hz = kBiquadMinHz;  // NaN too
  if (kBiquadMaxFraction * sampleRate < hz) hz = kBiquadMaxFraction * sampleRate;
  *fraction = hz / sampleRate;
  if (limitedHz) *limitedHz = hz;
  return true;
}

double suBiquad::limitedNormalised(double value) {
  if (!(value >= 0.0)) return 0.0;
  return value > kBiquadMaxFraction ? kBiquadMaxFraction : value;
}

double suBiquad::limitedQ(double q) {
  if (!(q >= 0.1)) return 0.1;
  return q > 9.0 ? 9.0 : q;
}
