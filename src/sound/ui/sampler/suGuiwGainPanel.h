#pragma once

#include "suGuiwCurvePage.h"
#include "suGuiwLabel.h"
#include "suGuiwSlider.h"

class qoWin;
class suKeyGainCurve;

// The gain page of the gain and release panel: the key curve graph (1638)
// over a row with the gain slider (1639, -1.00..+1.00) and the range slider
// (1640, 0..1.00). A slider drag changes the lent curve on every step and
// reports the page's id with 15 to the user window once, at the release.
// Interface thread only.
class suGuiwGainPanel : public suGuiwCurvePage {
public:
  static constexpr int kGraph = 1638;
  static constexpr int kGainSlider = 1639;
  static constexpr int kRangeSlider = 1640;

  suGuiwGainPanel();
  ~suGuiwGainPanel() override;

  // The graph, then the labels' texts, the sliders' ids, ranges and values.
  bool attach(qoColorSet* owner, bool darkGraphs) override;
  // Both stored, the curve handed to the graph, refresh, layout.
  virtual bool setCurve(qoWin* userWindow, suKeyGainCurve* curve);
  // Sliders from the curve's gain and range (0 without a curve); labels and
  // sliders enabled only with a curve.
  bool refresh() override;
  // A pointer move or release to the graph first, the sliders after it.
  int offerPointerToGraphFirst(qoCtrlEvent* event) override;

  int onMouseUp(qoCtrlEvent* event) override;
  bool releasePresses() override;

  suGuiwLabel gainLabel;
  suGuiwSlider gainSlider;
  suGuiwLabel rangeLabel;
  suGuiwSlider rangeSlider;
  suKeyGainCurve* curve;  // not owned; null

protected:
  bool hasCurve() const override;
  // Either slider.
  int pressRow(qoCtrlEvent* event) override;
  // The sliders' 14 and 15.
  bool onRowCommand(int id, int code) override;
};
