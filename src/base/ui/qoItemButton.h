#pragma once

#include <windows.h>

#include <cstdint>

#include "qoFrameItem.h"
#include "qoStr.h"

// A push button of a control frame (item kind 8). It holds the frame's
// mouse capture from the press to the release, which reports the click to
// the parent group (code 0). Alignment 2 puts it against the right edge of
// its group.
class qoItemButton : public qoFrameItem {
public:
  qoItemButton();
  ~qoItemButton() override;

  bool draw(qoDraw& draw, int originX, int originY) override;
  // Presses the button and takes the mouse; false when disabled, already
  // pressed, while another item holds the capture or without a frame.
  bool onClick(int x, int y, int button, int modifiers) override;
  // Lets the button up and the mouse go and reports the click; false
  // unless a press of this button holds the capture.
  bool onRelease(int x, int y, int button, int modifiers) override;

  qoStr text;
  COLORREF colour;    // 0
  int32_t alignment;  // -1; 2 = against the group's right edge
  char pressed;       // 0
};
