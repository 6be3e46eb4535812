#pragma once

#include <cstdint>

#include "qoFrameItem.h"
#include "qoStr.h"

// A number box of a control frame (item kind 10): a knob in the 24 pixels
// at the left and the value beside it. Dragging from the knob changes the
// value by one per pixel (down raises it); a double click on the number
// opens the frame's in-place editor over the number.
class qoItemNumber : public qoFrameItem {
public:
  qoItemNumber();
  ~qoItemNumber() override;

  // The value in decimal.
  qoStr valueText() override;
  // The decimal value of t kept to minimum .. maximum; true.
  bool setValueText(qoStr t) override;
  bool draw(qoDraw& draw, int originX, int originY) override;
  // A double click right of the knob (x >= 24) opens the editor over the
  // number; false elsewhere, when disabled, while the frame's capture is
  // held or without a frame.
  bool onPress(int x, int y, int button, int modifiers) override;
  // A press on the knob (x <= 23) starts a drag; false elsewhere, when
  // disabled, while the frame's capture is held or without a frame.
  bool onClick(int x, int y, int button, int modifiers) override;
  // Ends the drag (code 3 to the parent group); false when none runs.
  bool onRelease(int x, int y, int button, int modifiers) override;
  // y relative to the item; false when no drag runs.
  bool onMove(int x, int y) override;

  int32_t value;    // 0
  int32_t minimum;  // -100
  int32_t maximum;  // 100
  int32_t dragStartY;
  int32_t dragStartValue;
};
