#pragma once

#include "qoFrameChoice.h"

// The choice list of a tool panel: entries of a label and an integer
// value, shown as the frame's drop-down field; a choice from the list
// reaches the panel as a change of this control.
class qoToolChoice : public qoFrameChoice {
public:
  qoToolChoice();
  ~qoToolChoice() override;

  // Empties the list; nothing is selected. True.
  virtual bool clear();
  // Appends an entry; false when it cannot be made.
  virtual bool addEntry(qoStr label, int value);
  // Selects the first entry of that value, the first entry when none has
  // it. True.
  virtual bool selectValue(int value);
  // The selected entry's value; -1 when none is selected.
  virtual int selectedValue();
};
