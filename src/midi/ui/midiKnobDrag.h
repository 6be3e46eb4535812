#pragma once
// Turns the vertical pointer movement of one press into a control's value:
// moving up raises it by step units per pixel, truncated on the distance
// since the press. Each change is set, sent and told to the page with code
// 14. The end releases the pointer and marks the document modified.
// Interface thread only.

#include "midiGuiCtrl.h"
#include "qoDragOp.h"

class midiKnobDrag : public qoDragOp {
public:
  midiKnobDrag();

  // The start value is the control's value now; startY is where the
  // pointer counts from (its press).
  virtual bool start(qoCtrlEvent* event, qoCtrl* control, midiGuiCtrl::panelHost* notice, int a,
                     int b, double step, int startY);
  bool move() override;
  bool end() override;
  bool isFor(const void* object) const override;

  qoCtrl* control;  // not owned
  midiGuiCtrl::panelHost* notice;  // not owned
  int argA;
  int argB;
  int startValue;
  int startY;
  int pointerOffset;
  double step;
};
