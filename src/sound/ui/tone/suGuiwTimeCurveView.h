#pragma once
// What the pitch and volume curve views share: a breakpoint curve drawn
// over a stretch of time on a background surface, numbered labels in a
// strip under the plot, a handle on each point, and the drags of a label
// (time) and a handle (level), each step reported to the owner with 4.
// The derived views say how their curve's points are reached, mapped and
// played; points are handed around as opaque pointers into the curve,
// which is borrowed, never owned. Interface thread only.

#include "qoBitmap.h"
#include "qoCtrl.h"
#include "qoRect.h"
#include "qoStr.h"

class suGuiwTimeCurveView : public qoCtrl {
public:
  static constexpr int kCurveChanged = 4;
  static constexpr int kModeNone = 0;
  static constexpr int kModeLabel = 1;
  static constexpr int kModeHandle = 2;
  static constexpr int kMarginTop = 8;
  static constexpr int kMarginLeft = 16;
  static constexpr int kLabelPadX = 4;
  static constexpr int kLabelPadY = 2;
  static constexpr int kLabelStrip = 20;
  static constexpr int kHandleHalf = 3;
  static constexpr int kHandleSize = 7;
  static constexpr int kRunOn = 16;
  static constexpr double kDefaultSpan = 0.01;

  suGuiwTimeCurveView();
  ~suGuiwTimeCurveView() override;

  // Draws one point: its label box, its dotted line and its handle.
  virtual bool drawPoint(qoDraw* draw, void* point, const qoStr& label);
  // "%02d" of index + 1.
  virtual qoStr pointLabel(int index) const;
  // A span not above 0 (or no number) is read as kDefaultSpan: the time
  // axis divides by it. The owner then rebuilds the background.
  virtual bool setDuration(double seconds);
  // The two fills; with a usable plot and a curve, the reference line and
  // the curve as the envelope player gives it.
  virtual bool rebuildBackground();
  // The point whose label box holds the pointer, the last drawn first.
  virtual void* labelAt(int x, int y);
  // The point whose handle lies within 3 pixels, the last drawn first.
  virtual void* handleAt(int x, int y);
  // No drag mode, no hovered point; the point (null for none) shows
  // highlighted as the dragged one.
  virtual bool setSelectedPoint(void* point);
  // px + trunc(pw x t / span).
  virtual int timeToX(double seconds) const;
  // (x - px) x span / pw; 0 for a plot under 2 pixels wide.
  virtual double xToTime(int x) const;
  // The label's padded box centred on the time's x and the strip's middle,
  // measured on the surface. True.
  virtual bool labelRect(qoDraw* draw, qoRect* out, double seconds, const qoStr& text);
  // The plot is at least 2 pixels wide and high: only then are the curve,
  // points and drags shown or taken.
  bool plotUsable() const;

  // The plot rectangle and the label strip from the bounds, then the
  // background.
  bool onLayout() override;
  // Nothing (false) until the surface exists; the surface, then the points
  // in curve order so later labels lie over earlier ones.
  bool draw(qoDraw* draw, int originX, int originY) override;
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;
  int onMouseDown(qoCtrlEvent* event) override;
  int onMouseMove(qoCtrlEvent* event) override;
  int onMouseUp(qoCtrlEvent* event) override;
  bool isBusy() override;
  bool releasePresses() override;

  qoBitmap surface;   // the control's size: background, reference line, curve
  double sampleRate;  // 44100.0
  qoRect plot;
  qoRect labelStrip;
  double span;        // seconds across the plot, 0.01
  bool dragging;      // the capture of a drag
  int mode;           // kMode...
  void* hovered;      // a point of the curve, or null
  void* dragged;      // the highlighted (selected) point, or null
  int offsetX;
  int offsetY;

protected:
  // The curve's points in drawing order.
  virtual bool hasCurve() const = 0;
  virtual int pointCount() const = 0;
  virtual void* pointAt(int index) const = 0;
  // The point is still the curve's (an owner may have removed it).
  virtual bool holds(void* point) const = 0;
  virtual double timeOf(void* point) const = 0;
  virtual int yOf(void* point) const = 0;
  virtual bool hasHandle(void* point) const = 0;
  // The drags; each answers whether the point changed.
  virtual bool dragTime(void* point, int x) = 0;
  virtual bool dragLevel(void* point, int y) = 0;
  // Where the dotted line of a point starts.
  virtual int dottedLineBottom() const = 0;
  // The reference line's row and the curve's base row and scale, plot
  // coordinates of the control.
  virtual int referenceY() const = 0;
  virtual int curveBase() const = 0;
  virtual int curveScale() const = 0;
  // The curve as it sounds.
  virtual bool rewindPlayer() = 0;
  virtual double playerValue(double sample) = 0;
  // The pitch view starts its line at the value of sample 0, the volume
  // view at its base line.
  virtual bool startsFromFirstValue() const = 0;
  // Before a drag begins on the point (the pitch view notes its end point).
  virtual bool pressedPoint(void* point);
};
