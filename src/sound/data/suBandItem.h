#pragma once
// One breakpoint of a band set's spectral envelope: a frequency with the
// level the envelope has there, the bend of the segment that ends at it and
// a user label.

#include <cstdint>

#include "qoStr.h"

class suBandItem {
public:
  suBandItem();
  virtual ~suBandItem();
  suBandItem(const suBandItem&) = delete;
  suBandItem& operator=(const suBandItem&) = delete;

  // Every field. True.
  virtual bool copyFrom(const suBandItem& other);
  // A new item holding a copy; null without memory.
  virtual suBandItem* clone() const;
  // Stores any value. True.
  virtual bool setFrequency(double hz);

  uint8_t enabled;
  double frequency;  // Hz
  double level;
  int8_t curve;  // percent, the bend of the segment ending here
  qoStr label;
};
