#pragma once
// The overall-volume curve of a layer as a graph over the tone's time:
// levels 0 .. 1 from the plot's bottom edge up, every point labelled and
// dragged alike. The curve (suEnvelope) is borrowed. Interface thread only.

#include "suEnvPlayer.h"
#include "suGuiwTimeCurveView.h"

class suEnvelope;
class suEnvPoint;

class suGuiwVolumeCurveView : public suGuiwTimeCurveView {
public:
  suGuiwVolumeCurveView();
  ~suGuiwVolumeCurveView() override;

  // Stores both and sets the player on the curve with its own times. A
  // different curve drops the hovered and highlighted points and any drag.
  virtual bool setCurve(suEnvelope* curve, double rate);
  // Null for none.
  virtual bool setSelected(suEnvPoint* point);
  // py + ph - trunc(ph x level).
  virtual int levelToY(double level) const;
  // 1 - (y - py) / ph; 0 for a plot under 2 pixels high.
  virtual double yToLevel(int y) const;
  suEnvPoint* selected() const { return static_cast<suEnvPoint*>(dragged); }
  suEnvPoint* hoveredPoint() const { return static_cast<suEnvPoint*>(hovered); }

  suEnvelope* curve;  // not owned
  suEnvPlayer player;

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
};
