#pragma once
// A fixed text of the user palette menu's tab row (the hint at its end),
// drawn in grey whatever colour the palette passes.

#include "qoStr.h"
#include "qocUserMenuEntry.h"

class qocUserMenuLabel : public qocUserMenuEntry {
public:
  // width 0: measured from the text.
  qocUserMenuLabel(qoStr labelText, int width);
  ~qocUserMenuLabel() override;

  bool reset() override;
  bool copyFrom(const qocUserMenuEntry* other) override;
  // fixedWidth when set, else the text width plus the margin on each side.
  int preferredWidth(qoDraw* d, int margin) override;
  bool draw(qoDraw* d, COLORREF textColour) override;

  qoStr text;
  int fixedWidth;
};
