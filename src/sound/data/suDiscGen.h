#pragma once
// A generator of kind 5: a spectrum generator whose partials are rebuilt
// before each render from the vibration modes of a circular membrane; three
// further builders fill its single group from fixed tables. Interface
// thread, or the render thread of one generator at a time.

#include "suPartialGen.h"

class suDiscGen : public suPartialGen {
public:
  // Kind 5, density 0.01, tension 50, diameter 16 inches.
  suDiscGen();
  ~suDiscGen() override;

  bool copyFrom(const suWaveGen& other) override;
  suWaveGen* clone() const override;
  int editorKind() const override;
  // buildMembranePartials, then the spectrum render.
  bool render(double speed) override;

  // Each builder deletes every group and fills one new group.
  // The 12 lowest modes of the membrane, the lowest at
  // 2.405 / (2 pi r) x sqrt(tension / density); none (an empty group)
  // while the density, tension or diameter is not above 0.
  virtual bool buildMembranePartials();
  virtual bool buildTablePartials();
  virtual bool buildPrimePartials();
  virtual bool buildPowerPartials();

  double density;   // 0.01
  double tension;   // 50.0
  double diameter;  // 16.0 inches
};
