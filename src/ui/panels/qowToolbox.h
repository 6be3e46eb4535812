#pragma once
// The toolbox: the main window's right side panel (switch 7), a control
// frame in which the transposition tools show their controls. Interface
// thread only.

#include "qoWinCtrFrame.h"

class qowToolbox : public qoWinCtrFrame {
public:
  qowToolbox();
  ~qowToolbox() override;
  // The control frame's content width for a visible height; 0 before the
  // tools have built their controls.
  virtual int preferredWidth(int height);
};
