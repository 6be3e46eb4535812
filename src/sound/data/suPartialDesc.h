#pragma once
// What a generator needs to add one partial to a group: a frequency given as
// a base times a factor, with the partial's level, noise width, label and
// filter kind. Slot order of the virtual operations is part of the contract.

#include <cstdint>

#include "qoStr.h"

class suPartialDesc {
public:
  // Enabled, 440 Hz x 1.0, level 1.0, noise width 10 Hz, filter kind 2.
  suPartialDesc();
  virtual ~suPartialDesc();
  suPartialDesc(const suPartialDesc&) = delete;
  suPartialDesc& operator=(const suPartialDesc&) = delete;

  // Every field. True.
  virtual bool copyFrom(const suPartialDesc& other);
  // frequency x factor: the partial's frequency in Hz.
  virtual double absoluteFrequency() const;
  // A new record holding a copy; null (logged) without memory.
  virtual suPartialDesc* clone() const;

  uint8_t enabled;     // 1
  double frequency;    // 440.0 Hz, the base
  double factor;       // 1.0, relative to the base
  double level;        // 1.0
  double noiseWidth;   // 10.0 Hz
  int32_t auxValue;    // 0, kept and copied
  qoStr label;
  int32_t filterKind;  // 2
};
