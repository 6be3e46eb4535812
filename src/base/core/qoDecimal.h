#pragma once
// A number with a fixed count of decimals held as a scaled integer, so that
// values typed as text are kept, compared, added and written back exactly.
// 9 digits in all (integer digits plus decimals), 2 decimals by default:
// the text 120.50 is the mantissa 12050.

#include <cstdint>

class qoStr;

class qoDecimal {
public:
  // 0 with 2 decimals.
  qoDecimal();
  qoDecimal(const qoDecimal& other);
  // 2 decimals, then parse.
  explicit qoDecimal(qoStr text);

  qoDecimal& operator=(const qoDecimal& other);
  qoDecimal& operator=(qoStr text);
  // Through its "%d" text.
  qoDecimal& operator=(int value);
  // Through its "%lf" text, so extra decimals are cut, not rounded.
  qoDecimal& operator=(double value);

  // 10 to the power n, 1 for n <= 0 (n up to 9 fits).
  virtual int pow10(int n) const;
  // The n-th digit from the right of the absolute mantissa.
  virtual int digit(int n) const;
  virtual ~qoDecimal();
  virtual bool assign(const qoDecimal& other);
  // 0..9 decimals; the mantissa is kept as it is. Anything else is refused
  // (error 1): a larger scale does not fit 32 bits.
  virtual bool setDecimals(int n);
  // Signs, digits and one '.'; other bytes are skipped. Digits beyond the
  // decimals are cut; more than 9 significant digits give 999999999.
  virtual bool parse(qoStr text);
  // "-0.50", "120.50"; no point with 0 decimals.
  virtual qoStr format() const;
  // Rounded to the nearest step.
  virtual bool setDouble(double x);
  virtual double toDouble() const;
  virtual bool setInt(int n);
  // Truncated toward zero.
  virtual int toInt() const;
  // The bounds and operands are read as texts with 2 decimals; meant for
  // values with 2 decimals.
  virtual bool clamp(qoStr low, qoStr high);
  virtual bool add(qoStr text);
  virtual bool subtract(qoStr text);

  int32_t mantissa;      // the value times scale
  int8_t integerDigits;  // 9 - decimals
  int8_t decimals;       // digits after the point
  int32_t scale;         // 10 to the power of decimals
};
