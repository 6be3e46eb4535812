#pragma once
// What a cell asks of the window that shows its list: the in-place edit
// field over a text or number box and the drop list of a choice. The
// window answers the user's finished edit through the cell's commitEdit
// and a picked entry through the choice's pick. Interface thread only.

#include "qoStr.h"

class qoCell;
class qoCellChoice;

class qoCellHost {
public:
  virtual ~qoCellHost() {}
  // Opens the edit field over the cell holding text; false when it cannot.
  virtual bool editCell(qoCell& cell, qoStr text) = 0;
  // Drops the choice's entries below it, the selected one marked; false
  // when it cannot (no entries, no window).
  virtual bool dropCellChoices(qoCellChoice& choice) = 0;
};
