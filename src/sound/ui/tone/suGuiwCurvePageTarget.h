#pragma once
// What the pitch and overall-volume pages tell about their edits: the
// sound layer panel implements it (its tone-changed notice marks the sound
// out of date and the instrument changed). Interface thread only.

class suGuiwCurvePageTarget {
public:
  virtual ~suGuiwCurvePageTarget() {}
  // The layer's curve or a setting of it changed. True.
  virtual bool toneModified() = 0;
};
