#pragma once
// The main window's switch handling as the windows below it reach it: the
// main window implements it and installs itself (setInstance), so a palette
// can turn the edit tool on without knowing the main window's class, and
// the switch strip can have the panes follow a click and show a switch's
// text.

#include "qoStr.h"

class qocMainSwHost {
public:
  virtual ~qocMainSwHost();
  // Stores the switch's new state and does what the switch shows or hides;
  // value 0 off, anything else on.
  virtual bool applySwitch(int id, int value) = 0;
  // The entries take the states again and the panes follow them; true
  // here.
  virtual bool updatePanes();
  // The text goes to the status line; true here.
  virtual bool showHint(qoStr text);

  // None until one is installed.
  static qocMainSwHost* instance();
  // The object stays the caller's; answers the one installed before.
  static qocMainSwHost* setInstance(qocMainSwHost* host);
};
