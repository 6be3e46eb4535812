#pragma once
// The sheet of the symbol menu's open category: a top-level popup that the
// bar (qowMenu) moves, shows and hides. It takes no input of its own (the
// bar holds the capture and hands it the moves over it, in its own
// coordinates); it draws the open category's sheet at (4, 4) with the
// greyed entries and the hovered cell. The application owns the one
// object. Interface thread.

#include "qoWin.h"

class qowMenuDropDown : public qoWin {
public:
  qowMenuDropDown();
  ~qowMenuDropDown() override;

  bool onDestroy() override;
  // Nothing while the bar has no open category.
  bool onDraw(qoDrawView& view) override;
  // The cell under the point becomes the palette's hovered entry (row +
  // column x rows; -1 off the grid); a change redraws. The pointer a few
  // pixels left of or above the first cell still counts as its column or
  // row (division truncates towards zero). True.
  bool onMouseMove(int x, int y, int modifiers) override;
};
