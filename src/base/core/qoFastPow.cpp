#include "qoFastPow.h"

#include <cmath>
#include <cstdint>
#include <cstring>

static const double kLn2 = 0.69314718055994530942;
// ln 2 in two parts, the first with its low bits clear, so n x kLn2Hi is
// exact for every whole n a double's exponent can take.
static const double kLn2Hi = 6.93147180369123816490e-01;
static const double kLn2Lo = 1.90821492927058770002e-10;

// e^r for |r| <= ln 2 / 2 from its series to the 13th power (the next
// term is below 1e-17).
static double expSmall(double r) {
  static const double kInverseFactorials[13] = {
      1.0 / 479001600.0, 1.0 / 39916800.0, 1.0 / 3628800.0, 1.0 / 362880.0, 1.0 / 40320.0,
      1.0 / 5040.0,      1.0 / 720.0,      1.0 / 120.0,     1.0 / 24.0,     1.0 / 6.0,
      0.5,               1.0,              1.0};
  double p = 1.0 / 6227020800.0;  // 1 / 13!
  for (double c : kInverseFactorials) p = p * r + c;
  return p;
}

// 2^n for a whole n of the normal exponents, from the exponent bits.
static double twoTo(double n) {
  const uint64_t bits = static_cast<uint64_t>(static_cast<int64_t>(n) + 1023) << 52;
  double scale;
  std::memcpy(&scale, &bits, sizeof scale);
  return scale;
}

double fastExp2(double x) {
  if (!(std::fabs(x) <= 1000.0)) return std::pow(2.0, x);
  const double n = std::floor(x + 0.5);
  return expSmall((x - n) * kLn2) * twoTo(n);
}

double fastPow(double x, double y) {
  if (!(x > 0.0) || !(std::fabs(x) <= 1.79769313486231570815e308) || !(std::fabs(y) <= 1.79769313486231570815e308))
    return std::pow(x, y);
  if (x == 1.0 || y == 0.0) return 1.0;
  // ln x = k ln 2 + ln m with m in [sqrt 1/2, sqrt 2), and ln m from
  // 2 atanh s, s = (m - 1) / (m + 1), |s| <= 0.1716: its series to s^23
  // leaves less than 1e-18.
  int k = 0;
  double m = std::frexp(x, &k);
  if (m < 0.70710678118654752440) {
    m *= 2.0;
    --k;
  }
  const double s = (m - 1.0) / (m + 1.0);
  const double s2 = s * s;
  double q = 1.0 / 23.0;
  for (int i = 21; i >= 1; i -= 2) q = q * s2 + 1.0 / i;
  const double lnM = 2.0 * s * q;
  // y ln x, with k ln 2 in two parts so a large k keeps its precision.
  const double hi = y * (k * kLn2Hi);
  const double lo = y * (k * kLn2Lo + lnM);
  const double w = hi + lo;
  // Beyond about 708 either way the result leaves the normal doubles.
  if (!(std::fabs(w) <= 700.0)) return std::pow(x, y);
  const double n = std::floor(w / kLn2 + 0.5);
  const double r = (hi - n * kLn2Hi) + (lo - n * kLn2Lo);
  return expSmall(r) * twoTo(n);
}
