#pragma once

#include "qoCtrlPanel.h"
#include "qoCtrlType20.h"
#include "suGuiwKeyCurveGraph.h"
#include "suGuiwLabel.h"

class qoWin;
class suKeyReleaseCurve;

// The release-time page of the gain and release panel (a pane: the landed
// qoCtrlPanel): the key curve graph (1635) over a row with the time field
// in milliseconds (1636) and the multiplier field (1637), each edited in
// place through the window. Edits change the lent curve and report the
// page's id with 15 to the user window. Interface thread only.
class suGuiwReleasePanel : public qoCtrlPanel {
public:
  static constexpr int kGraph = 1635;
  static constexpr int kTimeField = 1636;
  static constexpr int kMultiplierField = 1637;

  suGuiwReleasePanel();
  ~suGuiwReleasePanel() override;

  // Posts (id, 15) to the user window when one is set; then refresh.
  virtual bool notifyUser();
  // Kept, not read.
  virtual bool setAttachment(void* pointer);
  // Owner of the page and its members, the graph's id and colour style, the
  // labels' texts and the fields' ids.
  virtual bool attach(qoColorSet* owner, bool darkGraphs);
  // Both stored, the curve handed to the graph, refresh, layout.
  virtual bool setCurve(qoWin* userWindow, suKeyReleaseCurve* curve);
  // Seconds x 1000 and the multiplier with "%.02lf" (empty texts without a
  // curve); labels and fields enabled only with a curve.
  virtual bool refresh();
  // A pointer move to the graph first, the members after it.
  virtual int offerPointerToGraphFirst(qoCtrlEvent* event);

  bool onLayout() override;
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;
  bool draw(qoDraw* draw, int originX, int originY) override;
  // The graph first; a press on a field opens it for typing.
  int onMouseDown(qoCtrlEvent* event) override;
  int onMouseMove(qoCtrlEvent* event) override;
  int onMouseUp(qoCtrlEvent* event) override;
  // The graph's 15.
  bool onCommand(int source, unsigned command, int code) override;
  // A committed field text; 1 when taken.
  int onCommandText(int a, int b, qoStr text) override;
  bool releasePresses() override;

  suGuiwKeyCurveGraph graph;
  suGuiwLabel timeLabel;
  qoCtrlType20 timeField;
  suGuiwLabel multiplierLabel;
  qoCtrlType20 multiplierField;
  qoWin* userWindow;            // not owned; null
  suKeyReleaseCurve* curve;     // not owned; null
  void* attachment;             // not read; null
  qoCtrl* pressed;  // the member that took the last press; null
};
