#pragma once
// Turns the horizontal pointer position of one press into a control's
// value along a fader's track: the control's shown range spread over the
// track length. A track shorter than one pixel ignores the pointer. Each
// change is set, sent and told to the page with code 14. The end releases
// the pointer and marks the document modified. Interface thread only.

#include "midiGuiCtrl.h"
#include "qoDragOp.h"

class qowSkinSlider;

class midiFaderDrag : public qoDragOp {
public:
  midiFaderDrag();

  // The track comes from fader laid over the control's area; startX is
  // the point the pointer counts from (its press).
  virtual bool start(qoCtrlEvent* event, qoCtrl* control, midiGuiCtrl::panelHost* notice, int a,
                     int b, qowSkinSlider* fader, int startX);
  bool move() override;
  bool end() override;
  bool isFor(const void* object) const override;

  qoCtrl* control;  // not owned
  midiGuiCtrl::panelHost* notice;  // not owned
  int argA;
  int argB;
  int low;
  int high;
  int range;
  int pointerOffset;
  int trackStart;
  int trackLength;
};
