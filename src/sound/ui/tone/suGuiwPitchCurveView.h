#pragma once
// The pitch curve of a layer as a graph over the tone's time: levels are
// whole percentages drawn around a centre line, the start point first and
// then the curve's list. The curve's last point lies on the centre line
// and has no handle (its level is not dragged); the start point's time is
// never moved. The curve (suBreakCurve) is borrowed. Interface thread only.

#include "suEnvPlayer.h"
#include "suGuiwTimeCurveView.h"

class suBreakCurve;
class suCurvePoint;

class suGuiwPitchCurveView : public suGuiwTimeCurveView {
public:
  suGuiwPitchCurveView();
  ~suGuiwPitchCurveView() override;

  // Stores both and sets the player on the curve with its own times. A
  // different curve drops the hovered and highlighted points and any drag.
  virtual bool setCurve(suBreakCurve* curve, double rate);
  // Null for none.
  virtual bool setSelected(suCurvePoint* point);
  // mid + (ph / 2) x level / -100 in whole numbers; mid for the last point.
  virtual int levelToY(int level, bool lastPoint) const;
  // (y - mid) x -100 / (ph / 2); 0 for a plot under 2 pixels high.
  virtual double yToLevel(int y) const;
  // The start point, then the list.
  suCurvePoint* pointAtIndex(int index) const;
  // The curve's end point: its last listed point, or the start point of
  // an empty list.
  suCurvePoint* endPoint() const;
  suCurvePoint* selected() const { return static_cast<suCurvePoint*>(dragged); }
  suCurvePoint* hoveredPoint() const { return static_cast<suCurvePoint*>(hovered); }

  suBreakCurve* curve;    // not owned
  suEnvPlayerKey player;
  bool draggingLast;      // the dragged point is the curve's end point

protected:
  bool hasCurve() const override;
  int pointCount() const override;
  void* pointAt(int index) const override;
  bool holds(void* point) const override;
  double timeOf(void* point) const override;
  int yOf(void* point) const override;
  bool hasHandle(void* point) const override;
  bool dragTime(void* point, int x) override;
  bool dragLevel(void* point, int y) override;
  int dottedLineBottom() const override;
  int referenceY() const override;
  int curveBase() const override;
  int curveScale() const override;
  bool rewindPlayer() override;
  double playerValue(double sample) override;
  bool startsFromFirstValue() const override;
  bool pressedPoint(void* point) override;

private:
  int middle() const;
};
