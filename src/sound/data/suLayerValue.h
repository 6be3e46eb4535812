#pragma once
// One value of a layer's band set as the tone editor edits it: a band item
// whose frequency stays within what the editors offer (0.5 .. 20000 Hz),
// with an offset (the item's curve byte, -100 .. 100) and a flag telling
// whether the caller's factor scales its level. A band item that the
// sound-data reader makes as a plain suBandItem still stores any frequency;
// a layer value is the editor's record of the same slot.
// Setters given a value that is not a finite number leave the field as it
// was and answer true: a NaN or infinity read from a file must not reach
// the bands. Interface thread.

#include <cstdint>

#include "suBandItem.h"

class suPartialDesc;

class suLayerValue : public suBandItem {
public:
  // Enabled, 440 Hz, level 1.0, offset 0, no label, not scaled.
  suLayerValue();
  ~suLayerValue() override;

  // Flag, frequency, level, offset and label (not the scaled flag); the
  // frequency, level and offset go through the setters, so a plain band
  // item's out-of-range values arrive limited. True.
  bool copyFrom(const suBandItem& other) override;
  // A new layer value holding a copy (scaled flag included); null (logged)
  // without memory.
  suLayerValue* clone() const override;
  // Limited to 0.5 .. 20000 Hz. True.
  bool setFrequency(double hz) override;
  // Limited to 0 .. 1. True.
  virtual bool setLevel(double x);
  // level x factor when scaled is set, else the level.
  virtual double levelFor(double factor) const;
  // Limited to -100 .. 100. True.
  virtual bool setOffset(int32_t n);
  // a >= 1 gives level 1.0; else log10(1 - a) x c / b, 1.0 for b = 0.
  virtual bool setLevelFromRatio(double a, double b, double c);
  // setFrequency(a x b).
  virtual bool setFrequencyProduct(double a, double b);
  // frequency / x; 0 for x = 0.
  virtual double frequencyRatio(double x) const;
  // A new partial record: flag, x as its base, frequencyRatio(x) as its
  // factor, level, offset (as auxValue) and label; noise width and kind keep
  // the record's defaults. The caller owns it; null (logged) without memory.
  virtual suPartialDesc* makeNode(double x) const;

  // The offset is the band item's curve byte.
  int32_t offset() const { return curve; }

  uint8_t scaled;  // 0: levelFor answers the level unscaled
};
