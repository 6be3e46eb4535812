#pragma once

#include <windows.h>

#include "qoFrameItem.h"
#include "qoStr.h"

// A text field of a control frame (item kind 7): shows its text in a
// sunken box; a click opens the frame's in-place editor over it, which
// writes the edited text back through setValueText.
class qoItemText : public qoFrameItem {
public:
  // Colours from the control skin (its text colour and white).
  qoItemText();
  ~qoItemText() override;

  qoStr valueText() override;
  bool setValueText(qoStr t) override;
  bool draw(qoDraw& draw, int originX, int originY) override;
  // Opens the frame's editor over the field; false when disabled.
  bool onClick(int x, int y, int button, int modifiers) override;

  qoStr text;
  COLORREF textColour;
  COLORREF backgroundColour;
};
