#pragma once
// The kind-value record that spanning items embed (long tempo, trill,
// tremolo, arpeggio, fermata, glissando, crescendo, fades, output ramps and
// bends): three small numbers that the items' property code addresses by
// the kinds 3 (first), 4 (second) and 5 (third). It is the two-sided ramp
// record itself, so it shares reset, copy and the second-value read with
// the one-sided record (qocTypedValues); these are the names the property
// code uses for them.

#include "qocRampValues.h"

class qocKindValues : public qocRampValues {
public:
  // All three 0; true.
  bool clear() { return reset(); }
  // The other record's three values; true.
  bool assign(const qocRampValues& other) { return copyFrom(other); }
  // first = second = the value held to 16 bits, third 0; true.
  bool init(int value) { return setBoth((int16_t)heldToValue(value)); }
  // second, sign-extended.
  int second() const { return endValue(); }

  int first() const { return start; }
  int third() const { return rate; }
};
