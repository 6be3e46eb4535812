#pragma once
// Makes the parts' panels: the variation panel of a normal part and the
// drum list of a drum part, each following the application object's panel
// state. The application installs one at start-up.

#include "qocPartPanel.h"

class qoaMain;

class qocGuiwPartPanels : public qocPartPanelMaker {
public:
  explicit qocGuiwPartPanels(qoaMain* app);
  // A new panel bound to the application object; none for kinds other than
  // 2 and 3 or when it cannot be allocated.
  qocPartPanel* makePanel(int partKind) override;

  qoaMain* app;  // not owned
};
