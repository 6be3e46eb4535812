#pragma once
// A two-sided ramp: a start value, an end value and a curve rate (-100..100
// in the edit fields, 0 a straight change), addressed by the points 3
// (start), 4 (end) and 5 (rate). Items keep one per shaped control and
// edit it through the curve property field. The one-sided record
// (qocTypedValues) shares this layout.

#include <cstdint>

class qocRampValues {
public:
  // All 0.
  qocRampValues();
  virtual ~qocRampValues();
  // Start, end and rate 0: the one-sided record shares this reset and is
  // all 0 after it, so the rate is cleared here too. True.
  virtual bool reset();
  // The three fields. True.
  virtual bool copyFrom(const qocRampValues& other);
  // start = end = value, rate 0. True.
  virtual bool setBoth(int16_t value);
  // 3 start, 4 end (held to -32768..32767), 5 rate (held to -128..127);
  // other points nothing. True.
  virtual bool set(int point, int value);
  // value held to the rate's byte, -128..127.
  static int heldToRate(int value);
  // value held to a start or end value's 16 bits, -32768..32767.
  static int heldToValue(int value);
  virtual int endValue() const;
  // 3, 4, 5 sign-extended; other points 0.
  virtual int get(int point) const;

  int16_t start;
  int16_t end;
  int8_t rate;
};
