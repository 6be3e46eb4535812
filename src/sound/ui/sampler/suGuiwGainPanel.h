#pragma once

#include "qoCtrlPanel.h"
#include "suGuiwKeyCurveGraph.h"
#include "suGuiwLabel.h"
#include "suGuiwSlider.h"

class qoWin;
class suKeyGainCurve;

// The gain page of the gain and release panel (a pane: the landed
// qoCtrlPanel): the key curve graph (1638) over a row with the gain slider
// (1639, -1.00..+1.00) and the range slider (1640, 0..1.00). A slider drag
// changes the lent curve on every step and reports the page's id with 15
// to the user window once, at the release. Interface thread only.
class suGuiwGainPanel : public qoCtrlPanel {
public:
  static constexpr int kGraph = 1638;
  static constexpr int kGainSlider = 1639;
  static constexpr int kRangeSlider = 1640;

  suGuiwGainPanel();
  ~suGuiwGainPanel() override;

  // Posts (id, 15) to the user window when one is set; then refresh.
  virtual bool notifyUser();
  // Kept, not read.
  virtual bool setAttachment(void* pointer);
  // Owner of the page and its members, the graph's id and colour style, the
  // labels' texts, the sliders' ids, ranges and values.
  virtual bool attach(qoColorSet* owner, bool darkGraphs);
  // Both stored, the curve handed to the graph, refresh, layout.
  virtual bool setCurve(qoWin* userWindow, suKeyGainCurve* curve);
  // Sliders from the curve's gain and range (0 without a curve); labels and
  // sliders enabled only with a curve.
  virtual bool refresh();
  // A pointer move or release to the graph first, the members after it.
  virtual int offerPointerToGraphFirst(qoCtrlEvent* event);

  bool onLayout() override;
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;
  bool draw(qoDraw* draw, int originX, int originY) override;
  // The graph first, then either slider.
  int onMouseDown(qoCtrlEvent* event) override;
  int onMouseMove(qoCtrlEvent* event) override;
  int onMouseUp(qoCtrlEvent* event) override;
  // The graph's 15 and the sliders' 14 and 15.
  bool onCommand(int source, unsigned command, int code) override;
  bool releasePresses() override;

  suGuiwKeyCurveGraph graph;
  suGuiwLabel gainLabel;
  suGuiwSlider gainSlider;
  suGuiwLabel rangeLabel;
  suGuiwSlider rangeSlider;
  qoWin* userWindow;        // not owned; null
  suKeyGainCurve* curve;    // not owned; null
  void* attachment;         // not read; null
  qoCtrl* pressed;  // the member that took the last press; null
};
