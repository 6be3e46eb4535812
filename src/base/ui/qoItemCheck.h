#pragma once

#include <windows.h>

#include "qoFrameItem.h"
#include "qoStr.h"

// A check box of a control frame (item kind 4) with a third state that
// means "use the value from elsewhere". Its value text is the state as a
// number, or, when it has on and off texts, the on text, the off text or
// "use".
class qoItemCheck : public qoFrameItem {
public:
  qoItemCheck();
  ~qoItemCheck() override;

  qoStr valueText() override;
  // "use" selects the third state; otherwise the on or off text (when the
  // box has them; no match changes nothing) or the state as a number. True.
  bool setValueText(qoStr t) override;
  // The box in a 14-pixel cell at the left, then the text.
  bool draw(qoDraw& draw, int originX, int originY) override;
  // Turns the box on when off, off in any other state, and tells the
  // parent group (code 0). False when disabled.
  bool onClick(int x, int y, int button, int modifiers) override;

  qoStr text;
  COLORREF colour;  // 0
  char state;       // 0 off, 1 on, 2 third state
  qoStr onText;
  qoStr offText;
};
