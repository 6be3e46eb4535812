#pragma once
// A one-sided ramp: a time (index 1), the value it moves to (index 2) and a
// curve rate (index 5), edited by the property fields qocPropCurveStart and
// qocPropCurveEnd. It is the two-sided record's layout (the time kept in
// start, the value in end) with the same reset, copy and value read; only
// the indexes and the one-value set differ.

#include "qocRampValues.h"

class qocTypedValues : public qocRampValues {
public:
  qocTypedValues();
  ~qocTypedValues() override;
  // The one value: value = the given one, rate 0, the time unchanged. It
  // takes the slot of the two-sided setBoth. True.
  bool setBoth(int16_t value) override;
  // 1 time, 2 value (each held to -32768..32767), 5 rate (held to
  // -128..127); other indexes nothing. True.
  bool set(int index, int value) override;
  // 1, 2, 5 sign-extended; other indexes 0.
  int get(int index) const override;

  bool setValueOnly(int16_t value) { return setBoth(value); }
  int value() const { return endValue(); }
  int time() const { return start; }
};
