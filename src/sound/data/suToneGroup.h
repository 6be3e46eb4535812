#pragma once
// A group of a main key node's tones: they are baked together into one
// sampled node, with the group's gain shared out between them. The group's
// shape curve is the key of that node and the layer descriptor its voices
// answer to, so it is looked up by address.

#include <cstdint>

#include "qoStr.h"
#include "waveCurve.h"

class suToneGroup {
public:
  // Empty name, gain 0, enabled, a reset curve.
  suToneGroup();
  virtual ~suToneGroup();
  suToneGroup(const suToneGroup&) = delete;
  suToneGroup& operator=(const suToneGroup&) = delete;

  // Every field. True.
  virtual bool copyFrom(const suToneGroup& other);
  // A new group holding a copy; null without memory.
  virtual suToneGroup* clone() const;
  // 20^gain.
  virtual double gainFactor() const;

  qoStr name;
  double gain;      // 0
  uint8_t enabled;  // 1: a disabled group bakes none of its tones
  waveCurve curve;  // the shape curve
};
