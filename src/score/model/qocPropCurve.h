#pragma once
// The switchable curve fields of gradual changes: a check box for the
// parameter's switch, three number boxes and a curve graph. The values are
// points of the parameter (setParamPoint/paramPoint): 1 the time, 2 the
// one moving value of a one-sided curve, 3 the start, 4 the end, 5 the
// curve rate (-100..100). Switch kinds 1 and 2 both let the check box take
// input; with the switch off the values take none.
//
// Rows: 1 the check box with the label text (label column wide); 2 a label
// and a number box (60), then the graph (value column less 64 wide, 68
// high, hanging down beside rows 3 and 4); 3 and 4 a label and a number
// box each. The ids run: check box, row-2 box, graph, row-3 box, row-4 box.

#include "qocPropField.h"

// Both ends: "開始値" start (3), "終了値" end (4), "曲線率" rate (5).
class qocPropCurve : public qocPropRowGroup {
public:
  // The graph style is handed to the graph's drawing unchanged.
  qocPropCurve(qocItemParamList* list, int& nextId, qocItem* item, int number, qoStr label, int minimum,
               int maximum, int style);
  ~qocPropCurve() override;
  // Check box: setParamSwitch unless the switch kind is 0; a box: its
  // point; the graph: all three points.
  bool onCellChanged(int id) override;
  bool load() override;
  bool updateEnabled() override;

  int checkId, box2Id, graphId, box3Id, box4Id;
  qoCellCheck* check;   // the list's
  qoCellNumber* box2;   // start
  qoCellCurve* graph;
  qoCellNumber* box3;   // end
  qoCellNumber* box4;   // rate
};

// A change towards an end value: "時間" time (1, 0..256), "終了値" end (2),
// "曲線率" rate (5). The graph always starts at 0, which is never written.
class qocPropCurveEnd : public qocPropRowGroup {
public:
  qocPropCurveEnd(qocItemParamList* list, int& nextId, qocItem* item, int number, qoStr label, int minimum,
                  int maximum, int style);
  ~qocPropCurveEnd() override;
  // Check box as qocPropCurve; the graph writes its end and rate.
  bool onCellChanged(int id) override;
  bool load() override;
  bool updateEnabled() override;

  int checkId, box2Id, graphId, box3Id, box4Id;
  qoCellCheck* check;   // the list's
  qoCellNumber* box2;   // time
  qoCellCurve* graph;
  qoCellNumber* box3;   // end value
  qoCellNumber* box4;   // rate
};

// A change from a start value: "時間" time (1, 0..256), "開始値" start (2),
// "曲線率" rate (5). The graph always ends at 0, which is never written.
class qocPropCurveStart : public qocPropRowGroup {
public:
  qocPropCurveStart(qocItemParamList* list, int& nextId, qocItem* item, int number, qoStr label,
                    int minimum, int maximum, int style);
  ~qocPropCurveStart() override;
  // Check box as qocPropCurve; the graph writes its start and rate.
  bool onCellChanged(int id) override;
  bool load() override;
  bool updateEnabled() override;

  int checkId, box2Id, graphId, box3Id, box4Id;
  qoCellCheck* check;   // the list's
  qoCellNumber* box2;   // time
  qoCellCurve* graph;
  qoCellNumber* box3;   // start value
  qoCellNumber* box4;   // rate
};
