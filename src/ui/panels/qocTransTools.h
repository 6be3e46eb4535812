#pragma once
// The holder of the four transposition panels, made at start-up: it owns
// them and lists them, in the order octave, interval, key, display, in the
// tool panel set the tool area collects them from (panel group 3). Given to
// a control frame (the main window's toolbox) with the group as the
// frame's mode, it fills the frame with that group's panels.

#include "qoToolPanelSet.h"
#include "qoWinCtrFrame.h"

class qocTransDisplayPanel;
class qocTransIntervalPanel;
class qocTransKeyPanel;
class qocTransOctavePanel;

class qocTransTools : public qoToolPanelSet, public qoFrameBuilder {
public:
  // A panel that cannot be made is left out (logged).
  qocTransTools();
  qocTransTools(const qocTransTools&) = delete;
  qocTransTools& operator=(const qocTransTools&) = delete;
  // Deletes the panels.
  ~qocTransTools() override;
  // The panels of the group mode (collectGroup). True.
  bool fillGroups(qoPtrList<qoFrameGroup*>& groups, int mode) override;

  qocTransOctavePanel* octave;
  qocTransIntervalPanel* interval;
  qocTransKeyPanel* key;
  qocTransDisplayPanel* display;

  // None before createGlobal and after destroyGlobal.
  static qocTransTools* instance();
  // Replaces an earlier holder; false when it cannot be allocated.
  static bool createGlobal();
  static bool destroyGlobal();
};
