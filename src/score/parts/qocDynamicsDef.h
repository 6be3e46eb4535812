#pragma once
// How loud the dynamics marks play: the number of soft steps below "mp"
// and of loud steps above "mf", the velocities (0..127) of the softest and
// the loudest step and the curve between them.

class qocDynamicsDef {
public:
  // The defaults of preset 1.
  qocDynamicsDef();
  qocDynamicsDef(const qocDynamicsDef&) = delete;
  qocDynamicsDef& operator=(const qocDynamicsDef&) = delete;

  virtual ~qocDynamicsDef();
  // 3 soft and 3 loud steps, velocities 16 to 127, curve 0; true.
  virtual bool reset();
  // 1 "ｸﾗｼｯｸ" (and any value but 2 and 3), 2 "ﾎﾟﾋﾟｭﾗｰ" (64..127),
  // 3 "ﾌﾗｯﾄ" (127..127); true.
  virtual bool applyPreset(int preset);
  virtual bool copyFrom(const qocDynamicsDef& other);
  // None when it cannot be allocated.
  virtual qocDynamicsDef* clone() const;
  // All five values equal.
  virtual bool equals(const qocDynamicsDef& other) const;

  signed char softSteps;
  signed char loudSteps;
  signed char softestVelocity;
  signed char loudestVelocity;
  signed char curve;
};
