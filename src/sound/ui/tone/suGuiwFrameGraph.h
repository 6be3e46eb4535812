#pragma once

#include <cstdint>

#include "qoCtrl.h"
#include "qoPoint.h"
#include "qoRect.h"
#include "suGuiwFilterView.h"
#include "suGuiwScrollBar.h"

class qoScrollBar;
class suVoiceSetup;
class suWs;

// The frequency graph of the frame panels that draw no partials of their
// own (the filter pane, the disc, PCM and basic-waveform panels). It draws
// the edit state's grid, full-level line, filter bands and tone over a
// graph area, lets the user drag the band handles and reports where the
// pointer is as fractions of the control, so the panel can act on the
// position. A range bar under the graph, shown while its model has more
// than it shows, picks the visible stretch of the axis.
//
// Notifications posted with the control id: 1 pressed in the graph, 3
// dragged after that press, 2 released, 4 moved over the control without a
// press, 5 range bar moved, 6 range bar released.
//
// The edit state is the tone's suVoiceSetup (grid step, level curve r, the
// band source and its own drawing); the workstation's output filter is the
// second band stage drawn. Neither is owned. The virtual operations after
// qoCtrl's keep their slot order. Interface thread only.
class suGuiwFrameGraph : public qoCtrl {
public:
  static constexpr int kPressed = 1;
  static constexpr int kReleased = 2;
  static constexpr int kDragged = 3;
  static constexpr int kHovered = 4;
  static constexpr int kRangeMoved = 5;
  static constexpr int kRangeReleased = 6;
  // The largest horizontal fraction: a position never reads as past the
  // last column.
  static constexpr double kLastFraction = 0.9999999;

  // The sound windows' shared colour set (when the skin exists), a range
  // model of total 1000, level factor 1, nothing bound.
  suGuiwFrameGraph();
  ~suGuiwFrameGraph() override;

  // The colour set also styles the graph area and the range bar.
  bool setOwner(qoColorSet* owner) override;
  // Graph area (x, y, w, h - b - g) and, while shown, the range bar
  // (x, y + h - b, w, b); g is the colour set's row gap (0 without one).
  bool onLayout() override;
  // paint.
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;
  // Always 1: the range bar, a band handle, else a press in the graph (1).
  int onMouseDown(qoCtrlEvent* event) override;
  // 1 while a drag of the range, a band or the graph runs; a hover over
  // the control reports 4 and answers 0.
  int onMouseMove(qoCtrlEvent* event) override;
  // 1 when it ended a press of the graph (2) or a drag.
  int onMouseUp(qoCtrlEvent* event) override;
  bool isBusy() override;
  // Ends every drag as the holder lets the pointer go; posts nothing.
  bool releasePresses() override;

  // 1. False (nothing stored) without an edit state or for a control
  // without width or height; else ((x - left) / width, (y - top) / height),
  // held to 0 .. kLastFraction and 0 .. 1.
  virtual bool setPointer(int x, int y);
  // 2. The range model's visible size becomes trunc(seconds x 1000);
  // false, unchanged, for a number that gives no whole count.
  virtual bool setVisibleLengthSeconds(double seconds);
  // 3. The range model's total.
  virtual bool setRangeTotal(int value);
  // 4. Position and visible size into the model, the area shows
  // start .. start + length, then the control is laid out again.
  virtual bool setVisibleRange(int start, int length);
  // 5.
  virtual qoScrollBar* rangeModel();
  // 6. left + trunc(width x fraction), held to the control's first and last
  // column.
  virtual int fractionToX(double fraction);
  // 7. A vertical line at fractionToX from the top to the last row, and
  // the text (when not empty) at the top, its left edge 8 pixels right of
  // the line, or, when it would reach the right edge, its right end 8
  // pixels left of the line.
  virtual bool drawPositionMark(qoDraw* draw, double fraction, qoStr text, COLORREF colour);
  // The panel's bindings.
  virtual bool setWorkstation(suWs* station);
  virtual bool setEditState(suVoiceSetup* state);
  // Background, grid, full-level line, bands, caption, the tone, range bar.
  virtual bool paint(qoDraw* draw);

  // Height fraction of the full-level line: 1 - 10^(k / r), k for r = 0.
  double fullLevelHeight() const;

  suGuiwFilterView area;
  suGuiwScrollBar rangeBar;   // its scroll is the range model
  suWs* workstation;
  suVoiceSetup* editState;
  double levelFactor;         // k; 1.0
  bool rangeBarShown;         // from the model at each layout
  bool pressed;
  qoPoint pressPoint;
  double pointerX;            // 0 .. kLastFraction
  double pointerY;            // 0 .. 1
  bool rangeDragging;
  bool bandDragging;
};
