#pragma once
// A gap of the user palette menu's tab row between its fixed entries and
// its groups: 8 pixels with a sunken frame in shades of the owner's panel
// colour.

#include "qocUserMenuEntry.h"

class qocUserMenuSeparator : public qocUserMenuEntry {
public:
  qocUserMenuSeparator();
  ~qocUserMenuSeparator() override;

  int preferredWidth(qoDraw* d, int margin) override;
  bool draw(qoDraw* d, COLORREF textColour) override;
};
