#pragma once
// The control group of a channel strip and of the controller and key
// parameter pages: an owning group (midiCtrlGroup) whose holders use only
// its own operations (add, clear, hit search, drawing), so the controls
// they add live until the group is cleared or destroyed. Interface thread
// only.

#include "midiCtrlGroup.h"

class midiStripGroup : public midiCtrlGroup {
public:
  midiStripGroup();
  ~midiStripGroup() override;
};
