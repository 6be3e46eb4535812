#pragma once
// Kind 12: the curve graph of a gradual change: a start value and an end
// value within minimum..maximum and a curve rate within -100..100, each
// edited by dragging its handle vertically. The graph style is kept for the
// drawing; it does not change the editing.

#include "qoCell.h"

class qoCellCurve : public qoCell {
public:
  // The handle a press picked.
  static constexpr int kNone = 0;
  static constexpr int kStart = 1;
  static constexpr int kEnd = 2;
  static constexpr int kRate = 3;

  qoCellCurve(int minimum, int maximum, int style);
  ~qoCellCurve() override;

  // Each clamped to its range (the rate to -100..100).
  virtual bool setStart(int value);
  virtual bool setEnd(int value);
  virtual bool setRate(int value);
  // A press at (px, py) from the cell's top-left corner picks the start
  // handle in the left third, the end handle in the right third and the
  // curve rate in between; nothing changes yet. False when disabled.
  virtual bool press(int px, int py);
  // A drag to row py: the start or end value becomes
  // (maximum - minimum) * (height - py - 2) / (height - 4) + minimum, and
  // the rate the rate at the press plus the upward distance dragged (all
  // clamped); notifies a change. False when no handle is held.
  virtual bool dragTo(int py);
  // Lets the handle go; true.
  virtual bool release();
  // Row of the graph (from its top) at which a value lies: the inverse of
  // dragTo's mapping.
  virtual int rowOf(int value) const;
  // The curve from the start to the end value, bent by the rate, with its
  // three handles.
  bool draw(qoDraw& target, int ox, int oy) override;
  // press; held unless disabled.
  bool mouseDown(int px, int py) override;
  // dragTo.
  bool mouseDrag(int px, int py) override;
  // release.
  bool mouseUp(int px, int py) override;

  int minimum, maximum;
  int style;
  int start, end, rate;
  int handle;      // kNone while no press is held
  int pressY;      // row of the press
  int pressRate;   // the rate at the press
};
