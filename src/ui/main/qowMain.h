#pragma once
// The main frame window. The program entry creates the one object and
// registers it (setInstance); other subsystems reach it through instance().

#include "qoWin.h"
#include "qowScreen.h"

class qowMain : public qoWin {
public:
  qowMain();
  ~qowMain() override;
  // Redraws the score screen when it is shown; true.
  virtual bool redrawScore();

  static qowMain* instance();
  // The object stays the caller's; answers the one registered before.
  static qowMain* setInstance(qowMain* window);

  qowScreen screen;  // the score screen
};
