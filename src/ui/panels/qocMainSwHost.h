#pragma once
// The main window's switch handling as the windows below it reach it: the
// main window implements it and installs itself (setInstance), so a palette
// can turn the edit tool on without knowing the main window's class.

class qocMainSwHost {
public:
  virtual ~qocMainSwHost();
  // Stores the switch's new state and does what the switch shows or hides;
  // value 0 off, anything else on.
  virtual bool applySwitch(int id, int value) = 0;

  // None until one is installed.
  static qocMainSwHost* instance();
  // The object stays the caller's; answers the one installed before.
  static qocMainSwHost* setInstance(qocMainSwHost* host);
};
