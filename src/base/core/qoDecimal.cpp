/*
 * Keeps a decimal number as an integer mantissa times a power of ten. Assignments from text, int
 * and double all go through parse, which reads as many fraction digits as decimals says, so the
 * decimals must be set first. setInt and setDouble scale directly instead, and format turns the
 * mantissa back into text.
 */
#include "qoDecimal.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "qoStr.h"
#include "qoTrace.h"

static const int kMaxDigits = 9;
static const int32_t kMaxMantissa = 999999999;

// Results beyond 32 bits saturate instead of overflowing.
static int32_t saturate(long long v) {
  // Callers widen to 64 bits before the arithmetic, so the exact result arrives here.
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return (int32_t)v;
}

qoDecimal::qoDecimal() : mantissa(0), integerDigits(kMaxDigits - 2), decimals(2), scale(100) {}

qoDecimal::qoDecimal(const qoDecimal& other)
    : mantissa(other.mantissa),
      integerDigits(other.integerDigits),
      decimals(other.decimals),
      scale(other.scale) {}

// The default constructor runs first because parse reads decimals.
qoDecimal::qoDecimal(qoStr text) : qoDecimal() {
  parse(text);
}

qoDecimal::~qoDecimal() {}

qoDecimal& qoDecimal::operator=(const qoDecimal& other) {
  assign(other);
  return *this;
}

qoDecimal& qoDecimal::operator=(qoStr text) {
  parse(text);
  return *this;
}

qoDecimal& qoDecimal::operator=(int value) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d", value);
  parse(qoStr(buf));
  return *this;
}

qoDecimal& qoDecimal::operator=(double value) {
  // "%lf" of the largest double is about 320 characters.
  char buf[400];
  // The text has six decimals, rounded, before parse cuts it: 1.999 becomes "1.999000" and then
  // 199, but 0.9999999 becomes "1.000000" and then 100.
  std::snprintf(buf, sizeof buf, "%lf", value);
  parse(qoStr(buf));
  return *this;
}

int qoDecimal::pow10(int n) const {
  // Unsigned so that an n beyond 9 wraps instead of overflowing.
  uint32_t p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return (int)p;
}

int qoDecimal::digit(int n) const {
  // Every 32-bit value has at most 10 digits.
  if (n > kMaxDigits) return 0;
  // Widened first, since the lowest 32-bit value has no positive 32-bit counterpart. With mantissa
  // -1250, digit(2) is 1250 / 100 % 10 = 2.
  long long magnitude = std::llabs((long long)mantissa);
  return (int)((magnitude / pow10(n)) % 10);
}

bool qoDecimal::assign(const qoDecimal& other) {
  mantissa = other.mantissa;
  integerDigits = other.integerDigits;
  decimals = other.decimals;
  scale = other.scale;
  return true;
}

bool qoDecimal::setDecimals(int n) {
  if (n < 0 || n > kMaxDigits) {
    traceLog("E:%s:%d\n", "qoDecimal", 1);
    return false;
  }
  // The mantissa stays, so the value shifts: 1250 reads 12.50 with 2 decimals and 1.250 with 3.
  decimals = (int8_t)n;
  integerDigits = (int8_t)(kMaxDigits - n);
  scale = pow10(n);
  return true;
}

bool qoDecimal::parse(qoStr text) {
  int sign = 1;
  std::string digits;
  const char* p = text.text();
  for (; *p != '\0' && *p != '.'; ++p) {
    // Each minus before the point flips the sign, so two cancel out; one after the point is
    // skipped.
    if (*p == '-') sign = -sign;
    else if (*p >= '0' && *p <= '9') digits += *p;
  }
  for (int place = 0; place < decimals; ++place) {
    while (*p != '\0' && !(*p >= '0' && *p <= '9')) ++p;
    // Missing places are filled with zeros: "12.5" with 2 decimals gathers "1250".
    digits += *p != '\0' ? *p++ : '0';
  }
  // Leading zeros do not count toward the 9 digits: "0000000001" is 1.
  size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) first = digits.size();
  const size_t significant = digits.size() - first;
  int32_t value = 0;
  if (significant > (size_t)kMaxDigits) {
    value = kMaxMantissa;
  } else {
    // At most 9 digits reach this loop, so value cannot overflow.
    for (size_t i = first; i < digits.size(); ++i) value = value * 10 + (digits[i] - '0');
  }
  mantissa = value * sign;
  return true;
}

qoStr qoDecimal::format() const {
  std::string out;
  // The sign is written separately because -50 / 100 is 0 and would lose it.
  if (mantissa < 0) out += '-';
  out += std::to_string(std::llabs((long long)mantissa) / scale);
  if (decimals > 0) {
    out += '.';
    for (int n = decimals - 1; n >= 0; --n) out += (char)('0' + digit(n));
  }
  return qoStr(out.c_str());
}

bool qoDecimal::setDouble(double x) {
  // Nearest, not truncated: 0.29 is 29 hundredths although 0.29 * 100 is
  // a hair below 29 in binary.
  double scaled = x * scale;
  // NaN fails both range comparisons below, so it must be caught before llround.
  if (std::isnan(scaled)) mantissa = 0;
  else if (scaled >= (double)INT32_MAX) mantissa = INT32_MAX;
  else if (scaled <= (double)INT32_MIN) mantissa = INT32_MIN;
  else mantissa = (int32_t)std::llround(scaled);
  return true;
}

double qoDecimal::toDouble() const {
  return (double)mantissa / scale;
}

bool qoDecimal::setInt(int n) {
  // 30000000 with scale 100 exceeds 32 bits and becomes INT32_MAX.
  mantissa = saturate((long long)n * scale);
  return true;
}

int qoDecimal::toInt() const {
  return mantissa / scale;
}

bool qoDecimal::clamp(qoStr low, qoStr high) {
  qoDecimal lowValue(low);
  qoDecimal highValue(high);
  if (mantissa < lowValue.mantissa) mantissa = lowValue.mantissa;
  // Applied last, so the high bound wins if the bounds are crossed.
  if (mantissa > highValue.mantissa) mantissa = highValue.mantissa;
  return true;
}

bool qoDecimal::add(qoStr text) {
  mantissa = saturate((long long)mantissa + qoDecimal(text).mantissa);
  return true;
}

bool qoDecimal::subtract(qoStr text) {
  // The operand is parsed with 2 decimals and raw mantissas are subtracted, without matching
  // scales.
  mantissa = saturate((long long)mantissa - qoDecimal(text).mantissa);
  return true;
}
