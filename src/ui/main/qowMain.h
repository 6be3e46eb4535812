#pragma once
// The main frame window. The program entry creates the one object and
// registers it (setInstance); other subsystems reach it through instance(),
// the score and the editor through the score view it installs, the item
// parameter list through its dialog host, the score files through the
// temperament chart's colouring it holds.

#include "qoWin.h"
#include "qocScoreView.h"
#include "qocTemperColouring.h"
#include "qocTemperColouringHost.h"
#include "qowItemParamHost.h"
#include "qowScreen.h"

class qowMain : public qoWin, public qocScoreView, public qocTemperColouringHost {
public:
  qowMain();
  ~qowMain() override;
  // Redraws the score screen when it is shown; true.
  bool redrawScore() override;
  // This window.
  qoWin* ownerWindow() override;
  // Copies temperColouring into the writer before a save; true.
  bool giveColouring(qofDocWriter* writer) override;
  // Takes the colouring a score was read with; true.
  bool takeColouring(qofDocReader* reader) override;

  static qowMain* instance();
  // The object stays the caller's and becomes the score's view, its host
  // the item parameter list's and the score files' colouring host; answers
  // the one registered before.
  static qowMain* setInstance(qowMain* window);

  qowScreen screen;            // the score screen
  qowItemParamHost paramHost;  // the item parameter list's dialogs over this window
  qocTemperColouring temperColouring;  // the temperament chart's colouring
};
