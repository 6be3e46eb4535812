#pragma once

#include <windows.h>

#include <cstdint>

#include "qoFrameItem.h"
#include "qoStr.h"

// A horizontal slider of a control frame (item kind 9). A press takes the
// mouse; dragging maps x to the value over the track, which runs from 4
// pixels inside the left edge to 4 pixels inside the right edge. The parent
// group hears code 0 on the press, 2 for each change and 3 at the release.
class qoItemSlider : public qoFrameItem {
public:
  // Colours from the control skin: highlight, shadow, base darkened by 60.
  qoItemSlider();
  ~qoItemSlider() override;

  // The value in decimal.
  qoStr valueText() override;
  // The decimal value of t kept to minimum .. maximum; true.
  bool setValueText(qoStr t) override;
  bool draw(qoDraw& draw, int originX, int originY) override;
  // A double click does nothing; false.
  bool onPress(int x, int y, int button, int modifiers) override;
  // Starts a drag; false when disabled, while the frame's capture is held
  // or without a frame.
  bool onClick(int x, int y, int button, int modifiers) override;
  // Ends the drag; false when none runs.
  bool onRelease(int x, int y, int button, int modifiers) override;
  // x relative to the item; false when no drag runs.
  bool onMove(int x, int y) override;

  int32_t value;         // 0
  int32_t minimum;       // -100
  int32_t maximum;       // 100
  COLORREF lineColour;
  COLORREF grooveColour;
  COLORREF tickColour;
  int32_t dragStartX;
  int32_t dragStartValue;
};
