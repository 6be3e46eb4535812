#pragma once

#include "qoCtrlPanel.h"
#include "suGuiwKeyCurveGraph.h"

class qoWin;
class suKeyCurve;

// A page of the gain and release panel (a pane: the landed qoCtrlPanel):
// the key curve graph over one row of label, control, label, control. The
// page keeps the graph, the user window and the press; each kind adds its
// own controls and what they do to its curve. Interface thread only.
class suGuiwCurvePage : public qoCtrlPanel {
public:
  // graphId: the id the graph reports its changes with.
  explicit suGuiwCurvePage(int graphId);
  ~suGuiwCurvePage() override;

  // Posts (id, 15) to the user window when one is set; then refresh.
  virtual bool notifyUser();
  // Kept, not read.
  virtual bool setAttachment(void* pointer);
  // Owner of the page and the graph, the graph's id and colour style.
  virtual bool attach(qoColorSet* owner, bool darkGraphs);
  // The row's controls from the lent curve.
  virtual bool refresh();
  // A pointer move to the graph.
  virtual int offerPointerToGraphFirst(qoCtrlEvent* event);

  bool onLayout() override;
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;
  bool draw(qoDraw* draw, int originX, int originY) override;
  // The graph first, then pressRow.
  int onMouseDown(qoCtrlEvent* event) override;
  int onMouseMove(qoCtrlEvent* event) override;
  // To the member that took the press only.
  int onMouseUp(qoCtrlEvent* event) override;
  // The graph's 15, then onRowCommand.
  bool onCommand(int source, unsigned command, int code) override;
  bool releasePresses() override;

  suGuiwKeyCurveGraph graph;
  qoWin* userWindow;  // not owned; null
  void* attachment;   // not read; null
  qoCtrl* pressed;    // the member that took the last press; null

protected:
  // The row left to right with each member's width; a gap after the second.
  void setRow(qoCtrl* firstLabel, int firstLabelWidth, qoCtrl* first, int firstWidth,
              qoCtrl* secondLabel, int secondLabelWidth, qoCtrl* second, int secondWidth);
  // The window stored, the curve handed to the graph, refresh, layout.
  bool lendCurve(qoWin* window, suKeyCurve* curve);
  virtual bool hasCurve() const = 0;
  // A press the graph did not take; 1 when taken.
  virtual int pressRow(qoCtrlEvent* event);
  // A command from a row member; false when not one.
  virtual bool onRowCommand(int id, int code);

private:
  static constexpr int kRowSize = 4;
  int graphId;
  qoCtrl* row[kRowSize];
  int rowWidth[kRowSize];
};
