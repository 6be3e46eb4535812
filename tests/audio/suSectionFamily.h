#pragma once
// The five section kinds made alike for the family-wide tests: each kind
// configured from (rate, hz, q, gain dB) through its own setters and update,
// its coefficients worked out again in long double from the published table,
// and its analog prototype's magnitude (the cookbook sections are bilinear
// transforms prewarped at their frequency).

#include <cmath>
#include <complex>
#include <memory>

#include "suAllPass.h"
#include "suBandPass.h"
#include "suEqBand.h"
#include "suHighPass.h"
#include "suLowPass.h"

enum suSectionKind { kLowPass, kHighPass, kBandPass, kAllPass, kPeaking, kLowShelf, kHighShelf };

struct suSectionCoefficients {
  long double a0, a1, a2, b0, b1, b2;
};

inline const char* suSectionName(int kind) {
  static const char* names[] = {"low-pass", "high-pass", "band-pass", "all-pass",
                                "peaking", "low shelf", "high shelf"};
  return names[kind];
}

// The band-pass takes its width as hz / q, so q plays the same part for
// every kind.
inline std::unique_ptr<suBiquad> suMakeSection(int kind, double rate, double hz, double q, double gainDb) {
  switch (kind) {
  case kLowPass: {
    std::unique_ptr<suLowPass> f(new suLowPass);
    f->setCutoff(rate, hz);
    f->q = q;  // no setter: Q is a field the family tests set directly
    f->updateCoefficients();
    return f;
  }
  case kHighPass: {
    std::unique_ptr<suHighPass> f(new suHighPass);
    f->setCutoff(rate, hz);
    f->q = q;
    f->updateCoefficients();
    return f;
  }
  case kBandPass: {
    std::unique_ptr<suBandPass> f(new suBandPass);
    f->setBand(rate, hz, hz / q);
    f->updateCoefficients();
    return f;
  }
  case kAllPass: {
    std::unique_ptr<suAllPass> f(new suAllPass);
    f->setFrequency(rate, hz);
    f->setQ(q);
    f->updateCoefficients();
    return f;
  }
  default: {
    std::unique_ptr<suEqBand> f(new suEqBand);
    f->setFrequency(rate, hz);
    f->setQ(q);
    f->setGainDb(gainDb);
    if (kind == kPeaking) f->updatePeaking();
    if (kind == kLowShelf) f->updateLowShelf();
    if (kind == kHighShelf) f->updateHighShelf();
    return f;
  }
  }
}

// The stored angle w of a section, as the table's formulas take it.
inline long double suSectionAngle(int kind, const suBiquad& f) {
  const long double pi = 3.141592653589793238462643383279502884L;
  switch (kind) {
  case kLowPass: return 2.0L * pi * static_cast<const suLowPass&>(f).normalisedCutoff;
  case kHighPass: return 2.0L * pi * static_cast<const suHighPass&>(f).normalisedCutoff;
  case kBandPass: return 2.0L * pi * static_cast<const suBandPass&>(f).normalisedCentre;
  case kAllPass: return static_cast<const suAllPass&>(f).angularFrequency;
  default: return 2.0L * pi * static_cast<const suEqBand&>(f).normalisedFrequency;
  }
}

// The coefficient table in long double, from the section's stored
// parameters.
inline suSectionCoefficients suReferenceCoefficients(int kind, const suBiquad& f, double q, double gainDb) {
  const long double w = suSectionAngle(kind, f);
  const long double c = cosl(w), s = sinl(w);
  const long double alpha = s / (2.0L * q);
  suSectionCoefficients k;
  switch (kind) {
  case kLowPass:
    k = {1 + alpha, -2 * c, 1 - alpha, (1 - c) / 2, 1 - c, (1 - c) / 2};
    break;
  case kHighPass:
    k = {1 + alpha, -2 * c, 1 - alpha, (1 + c) / 2, -(1 + c), (1 + c) / 2};
    break;
  case kBandPass: {
    const long double bw = static_cast<const suBandPass&>(f).relativeBandwidth;
    // The section holds the sinh argument at 20: a wider band would round
    // a2 / a0 to -1.
    const long double al = s * sinhl(fminl(logl(2.0L) / 2 * bw * w / s, 20.0L));
    k = {1 + al, -2 * c, 1 - al, al, 0, -al};
    break;
  }
  case kAllPass:
    k = {1 + alpha, -2 * c, 1 - alpha, 1 - alpha, -2 * c, 1 + alpha};
    break;
  default: {
    const long double A = sqrtl(powl(10.0L, gainDb / 20.0L));
    const long double r = 2 * sqrtl(A) * alpha;
    if (kind == kPeaking)
      k = {1 + alpha / A, -2 * c, 1 - alpha / A, 1 + alpha * A, -2 * c, 1 - alpha * A};
    else if (kind == kLowShelf)
      k = {(A + 1) + (A - 1) * c + r,       -2 * ((A - 1) + (A + 1) * c),  (A + 1) + (A - 1) * c - r,
           A * ((A + 1) - (A - 1) * c + r), 2 * A * ((A - 1) - (A + 1) * c), A * ((A + 1) - (A - 1) * c - r)};
    else
      k = {(A + 1) - (A - 1) * c + r,       2 * ((A - 1) - (A + 1) * c),    (A + 1) - (A - 1) * c - r,
           A * ((A + 1) + (A - 1) * c + r), -2 * A * ((A - 1) + (A + 1) * c), A * ((A + 1) + (A - 1) * c - r)};
    break;
  }
  }
  return k;
}

// |H(e^jw)| of a section's stored coefficients, in long double.
inline long double suSectionMagnitude(const suBiquad& f, long double w) {
  typedef std::complex<long double> C;
  const C z1 = std::polar(1.0L, -w), z2 = std::polar(1.0L, -2 * w);
  const C num = (long double)f.b0 + (long double)f.b1 * z1 + (long double)f.b2 * z2;
  const C den = (long double)f.a0 + (long double)f.a1 * z1 + (long double)f.a2 * z2;
  return std::abs(num / den);
}

// The analog prototype's magnitude at w for a section designed at w0:
// s = j tan(w / 2) / tan(w0 / 2). q is the kind's Q (for the band-pass the
// one its bandwidth gives).
inline long double suPrototypeMagnitude(int kind, long double w0, long double w, long double q,
                                        long double gainDb) {
  typedef std::complex<long double> C;
  const C s(0.0L, tanl(w / 2) / tanl(w0 / 2));
  const long double A = sqrtl(powl(10.0L, gainDb / 20.0L));
  C h;
  switch (kind) {
  case kLowPass: h = 1.0L / (s * s + s / q + 1.0L); break;
  case kHighPass: h = s * s / (s * s + s / q + 1.0L); break;
  case kBandPass: h = (s / q) / (s * s + s / q + 1.0L); break;
  case kAllPass: h = (s * s - s / q + 1.0L) / (s * s + s / q + 1.0L); break;
  case kPeaking: h = (s * s + s * (A / q) + 1.0L) / (s * s + s / (A * q) + 1.0L); break;
  case kLowShelf:
    h = A * (s * s + (sqrtl(A) / q) * s + A) / (A * s * s + (sqrtl(A) / q) * s + 1.0L);
    break;
  default:
    h = A * (A * s * s + (sqrtl(A) / q) * s + 1.0L) / (s * s + (sqrtl(A) / q) * s + A);
    break;
  }
  return std::abs(h);
}
