#pragma once

#include "qoCtrlGroup.h"
#include "qoStr.h"

class qoCtrl;
class qoDraw;

// An owning group of drawn controls for the module pages: what it holds it
// deletes when the control is removed, the group cleared or destroyed. The
// event routing and drags are the base group's. Interface thread only.
class midiCtrlGroup : public qoCtrlGroup {
public:
  midiCtrlGroup();
  // Deletes every control.
  ~midiCtrlGroup() override;

  // Deletes every control and empties the list.
  bool clear() override;
  // Deletes the control at i; false outside the list.
  bool removeAt(int i) override;

  // i limited to 0 .. count; a null control is not inserted.
  virtual qoCtrl* insertAt(int i, qoCtrl* control);
  virtual qoCtrl* findByKind(int kind);
  // Null outside 0 .. count - 1.
  virtual qoCtrl* childAt(int i);
  // A new text label with the text, added; null when it cannot be made.
  virtual qoCtrl* addLabel(qoStr text);
  // Every control in list order, shifted by (dx, dy).
  virtual bool drawAll(qoDraw* draw, int dx, int dy);
  // The control added last among those enabled whose hit test takes the
  // point; null when none.
  virtual qoCtrl* childAtPoint(int x, int y);
  using qoCtrlGroup::drawAll;
};
