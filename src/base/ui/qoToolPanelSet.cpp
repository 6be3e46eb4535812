/*
 * Gathers the panels of one group into the caller's list, dropping its earlier contents and
 * skipping null entries.
 */
#include "qoToolPanelSet.h"

#include "qoFrameGroup.h"

qoToolPanelSet::qoToolPanelSet() {}

qoToolPanelSet::~qoToolPanelSet() {}

bool qoToolPanelSet::collectGroup(qoPtrList<qoFrameGroup*>& out, int group) {
  out.clear();
  for (int i = 0; i < panels.count(); ++i) {
    qoFrameGroup* panel = panels.get(i);
    if (panel && panel->groupId == group) out.append(panel);
  }
  return true;
}
