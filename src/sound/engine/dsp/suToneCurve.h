#pragma once

#include <cstdint>

#include "qoStr.h"
#include "waveCurve.h"

// A named curve of a tone: a controller curve with a level scale the
// tone editor lists by name.
class suToneCurve {
public:
  // Empty name, scale 0.0, flag 1, a new curve.
  suToneCurve();
  virtual ~suToneCurve();
  suToneCurve(const suToneCurve&) = delete;
  suToneCurve& operator=(const suToneCurve&) = delete;

  // Name, scale, flag and the curve's state. False (logged) when the
  // curve refuses the copy.
  virtual bool copyFrom(const suToneCurve& other);
  // A new curve holding this one's values; null (logged) on failure.
  virtual suToneCurve* clone() const;
  // Limited to -1.0 .. 1.0; a value that is not finite leaves the scale as
  // it was. True.
  virtual bool setScale(double x);
  // 20 raised to the scale: 0.05 .. 20.0, 1.0 at scale 0.
  virtual double scaleFactor() const;

  qoStr name;
  double scale;  // -1.0 .. 1.0
  int32_t flag;  // 1
  waveCurve curve;
};
