#pragma once

#include "qoCtrl.h"

class suKeyCurve;

// The key curve graph (the level graph of the curve panels): a suKeyCurve
// over the 128 keys, edited through five handles: the centre note's
// vertical line (1), the depths at key 0 (2) and key 127 (3) and the bends
// of the low (4) and high (5) side. The curve's fields stand for the
// graph's terms: centreNote is the break key, lowDepth and highDepth the
// end levels, lowBend and highBend the bends, spread the range shown at
// the right and position() the value at a key. Drags post the id with 14
// on every step and 15 at the release. The curve is lent, never owned.
// Interface thread only.
class suGuiwKeyCurveGraph : public qoCtrl {
public:
  static constexpr int kHandleNone = 0;
  static constexpr int kHandleBreak = 1;
  static constexpr int kHandleLowLevel = 2;
  static constexpr int kHandleHighLevel = 3;
  static constexpr int kHandleLowBend = 4;
  static constexpr int kHandleHighBend = 5;

  // No owner, no curve, not highlighted.
  suGuiwKeyCurveGraph();
  ~suGuiwKeyCurveGraph() override;

  // The owner colour set; true.
  virtual bool attach(qoColorSet* owner);
  // On: the lighter background (base + 20) and grid shades.
  virtual bool setHighlight(bool on);
  // Null shows the empty frame only and ends any drag.
  virtual bool setCurve(suKeyCurve* curve);
  virtual suKeyCurve* curve();

  // The control's area less the margins (never negative sizes).
  virtual qoRect plotArea();
  // A plot at least 1 pixel wide and 2 high: a smaller one draws its frame
  // only and takes no drag, since its key and level mappings would divide
  // by its width and half its height.
  bool hasPlot();
  // left + key x width / 127, integer division.
  virtual int keyToX(int key);
  // centre - value x (height / 2).
  virtual int valueToY(double value);
  // False for kHandleNone, an unknown handle or without a curve.
  virtual bool handlePosition(int handle, int* x, int* y);
  // The first handle 1..5 under the point; kHandleNone without a curve or
  // a plot.
  virtual int handleAt(int x, int y);

  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;
  // 1 when a drag started on a handle, else 0.
  int onMouseDown(qoCtrlEvent* event) override;
  // While dragging: the handle's field follows, 14 is posted, 1. Else the
  // hovered handle is recomputed; 0 (the move is left to the others).
  int onMouseMove(qoCtrlEvent* event) override;
  // While dragging: the drag ends, 15 is posted, 1; else 0.
  int onMouseUp(qoCtrlEvent* event) override;
  bool isBusy() override;
  bool releasePresses() override;

  int32_t marginLeft;    // 10
  int32_t marginRight;   // 60
  int32_t marginTop;     // 10
  int32_t marginBottom;  // 24: the scale strip
  bool highlight;        // false
  int32_t handleRadius;  // 4
  suKeyCurve* bound;     // not owned; null
  int32_t hovered;       // handle under the pointer
  int32_t grabbed;       // handle being dragged
  int32_t startX;        // pointer at the press
  int32_t startY;
  int32_t offsetX;       // pointer minus handle at the press
  int32_t offsetY;
  double startBend;      // bend at the press of a bend drag
  bool dragging;
};
