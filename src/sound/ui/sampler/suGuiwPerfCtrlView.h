#pragma once

#include <cstdint>
#include <vector>

#include "qoBitmap.h"
#include "qoCtrl.h"

class waveCurve;

// The response-curve view: the curves of a sampler's tracks over the unit
// square (performance value across, level up) and the handles of the one
// being edited. Handles: 1 start, 2 end, 3 peak (shape 2), 4 bend of the
// first segment, 5 bend of the second (shape 2). The curve's fields stand
// for the view's terms: peakValue is y0, startValue y1, endValue y2,
// breakPoint xb, curvature1 a and curvature2 b. Drags post the id with 14
// on every step and 15 at the release. Curves are lent, never owned; the
// whole view is drawn into its own surface and copied from there.
// Interface thread only.
class suGuiwPerfCtrlView : public qoCtrl {
public:
  static constexpr int kHandleNone = 0;
  static constexpr int kHandleStart = 1;
  static constexpr int kHandleEnd = 2;
  static constexpr int kHandlePeak = 3;
  static constexpr int kHandleBendA = 4;
  static constexpr int kHandleBendB = 5;

  // No curve, no owner, margins 10, 10, 30, 25.
  suGuiwPerfCtrlView();
  ~suGuiwPerfCtrlView() override;

  // Curve and highlight colour of a source type (0..4).
  virtual COLORREF handleColour(int sourceType, bool hovered);
  // Polyline and caption of one curve on the surface.
  virtual bool drawCurve(qoDraw* draw, const waveCurve* curve);
  virtual bool drawHandle(qoDraw* draw, int handle);
  // Window coordinates; false for a handle the edited curve's shape lacks,
  // without a curve or without a plot.
  virtual bool handlePosition(int handle, int* x, int* y);
  // The view less the margins, window coordinates; sizes never negative.
  virtual qoRect plotRect();
  // The first handle 1..5 within reach of the point; kHandleNone.
  virtual int handleAt(int x, int y);
  // Squared distance below 64.
  virtual bool nearHandle(int handle, int x, int y);
  virtual bool startDrag(qoCtrlEvent* event);
  virtual bool drag(qoCtrlEvent* event);
  virtual bool endDrag(qoCtrlEvent* event);
  // Handles 1..3 to the point (x, y) of the unit square.
  virtual bool moveHandle(int handle, double x, double y);
  // Bends 4 and 5 by a vertical pointer movement since the press (pixels,
  // downward positive).
  virtual bool turnBend(int handle, int movement);
  // Null shows the frame and the scale only and ends any drag.
  virtual bool setCurve(waveCurve* curve);
  virtual bool paint();

  bool setRect(const qoRect& r) override;
  // Repaints at the new size.
  bool onLayout() override;
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;
  // 1 when a drag started, else 0.
  int onMouseDown(qoCtrlEvent* event) override;
  // 1 while dragging; else the hovered handle is recomputed, 0.
  int onMouseMove(qoCtrlEvent* event) override;
  // 1 when a drag ended (15 posted); else 0.
  int onMouseUp(qoCtrlEvent* event) override;
  bool isBusy() override;
  bool releasePresses() override;

  waveCurve* curve;                     // edited; not owned; null
  std::vector<waveCurve*> background;  // drawn, not edited; not owned
  int32_t marginLeft;                   // 10
  int32_t marginTop;                    // 10
  int32_t marginRight;                  // 30
  int32_t marginBottom;                 // 25
  int32_t hovered;                      // handle under the pointer
  bool dragging;
  int32_t grabbed;                      // handle being dragged
  int32_t offsetX;                      // pointer minus handle at the press
  int32_t offsetY;
  int32_t pressY;                       // pointer at the press
  double startBend;                     // curvature at the press of a bend
  bool colourStyle;                     // off: the first colour set
  qoBitmap surface;                     // the view's drawing, its size

private:
  // The curve's level at x (0..1) as a y of the plot.
  int levelToY(const qoRect& plot, double level);
  COLORREF curveColours[5];
  COLORREF highlightColours[5];
};
