#pragma once

#include "qoPtrList.h"

class qoFrameGroup;

// Base of the holder of the application's tool panels: the panels (item
// groups of control frames) in order, each belonging to the panel group
// given by its groupId. A derived holder appends its panels in its
// constructor; the set does not own them.
class qoToolPanelSet {
public:
  qoToolPanelSet();
  virtual ~qoToolPanelSet();

  // Empties out, then appends in list order every panel whose groupId is
  // group (a panel held twice comes twice); true.
  virtual bool collectGroup(qoPtrList<qoFrameGroup*>& out, int group);

  qoPtrList<qoFrameGroup*> panels;  // not owned
};
