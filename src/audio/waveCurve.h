#pragma once

#include <cstdint>

#include "qoStr.h"

// How a controller (dynamics, accent, noise, tone) shapes a sample's
// level: a falling, peaked or rising curve over the controller's 0 .. 1,
// bent by two curvatures around a break point.
class waveCurve {
public:
  waveCurve();
  virtual ~waveCurve();

  // Controller 0 ("OFF"), shape 3, enabled, preset 3.
  virtual bool reset();
  virtual bool copyFrom(const waveCurve& other);
  // A new curve holding a copy (the caller owns it); null without memory.
  virtual waveCurve* clone() const;
  // Peak 1, start 0, end 0; presets 1-3 also set the break point and the
  // curvatures. The shape is left alone.
  virtual bool applyPreset(int32_t number);
  // The values are kept to 0 .. 1, the curvatures to -1 .. 1; a value
  // that does not compare becomes the lower bound.
  virtual bool setBreakPoint(double v);
  virtual bool setPeakValue(double v);
  virtual bool setStartValue(double v);
  virtual bool setEndValue(double v);
  virtual bool setCurvature1(double v);
  virtual bool setCurvature2(double v);
  // "ﾀﾞｲﾅﾐｸｽ(中)": the controller's name and the shape's in brackets.
  virtual qoStr describe() const;
  // The factor 0 .. 1 for a controller value x (0 .. 1).
  virtual double valueAt(double x) const;

  unsigned char enabled;
  int32_t controller;  // 0 OFF, 1 dynamics, 2 accent, 3 noise, 4 tone
  int32_t shape;       // 1 falling, 2 peak, 3 rising
  double breakPoint;
  double peakValue;
  double startValue;
  double endValue;
  double curvature1;
  double curvature2;
};

// The names the dialogs show; empty for a kind or shape without one.
qoStr waveCurveControllerName(int32_t kind);
qoStr waveCurveShapeName(int32_t shape);
