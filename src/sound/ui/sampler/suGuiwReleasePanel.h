#pragma once

#include "qoCtrlType20.h"
#include "suGuiwCurvePage.h"
#include "suGuiwLabel.h"

class qoWin;
class suKeyReleaseCurve;

// The release-time page of the gain and release panel: the key curve graph
// (1635) over a row with the time field in milliseconds (1636) and the
// multiplier field (1637), each edited in place through the window. Edits
// change the lent curve and report the page's id with 15 to the user
// window. Interface thread only.
class suGuiwReleasePanel : public suGuiwCurvePage {
public:
  static constexpr int kGraph = 1635;
  static constexpr int kTimeField = 1636;
  static constexpr int kMultiplierField = 1637;

  suGuiwReleasePanel();
  ~suGuiwReleasePanel() override;

  // The graph, then the labels' texts and the fields' ids.
  bool attach(qoColorSet* owner, bool darkGraphs) override;
  // Both stored, the curve handed to the graph, refresh, layout.
  virtual bool setCurve(qoWin* userWindow, suKeyReleaseCurve* curve);
  // Seconds x 1000 and the multiplier with "%.02lf" (empty texts without a
  // curve); labels and fields enabled only with a curve.
  bool refresh() override;

  // A committed field text; 1 when taken.
  int onCommandText(int a, int b, qoStr text) override;

  suGuiwLabel timeLabel;
  qoCtrlType20 timeField;
  suGuiwLabel multiplierLabel;
  qoCtrlType20 multiplierField;
  suKeyReleaseCurve* curve;  // not owned; null

protected:
  bool hasCurve() const override;
  // A press on a field opens it for typing.
  int pressRow(qoCtrlEvent* event) override;
};
