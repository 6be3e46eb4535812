#pragma once

#include "qoItemButton.h"

// A push button of a tool panel. Its face is its text and a pressed flag:
// a pressed face shows the button held down (a panel marks the state now
// in force that way) and still takes clicks.
class qoToolButton : public qoItemButton {
public:
  explicit qoToolButton(qoStr text);
  ~qoToolButton() override;

  // Drawn held down while the face is pressed.
  bool draw(qoDraw& draw, int originX, int originY) override;

  bool facePressed;  // false
};
