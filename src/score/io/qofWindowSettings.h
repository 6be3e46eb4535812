#pragma once
// What the settings container stores of the windows above the score: the
// main window's control frame (the toolbox), the main switch set and the
// spectrum analyser panel's settings. The main window installs its link;
// with none installed the writer stores an empty frame list, every switch
// off and a fresh analyser's settings, and the reader drops what it reads.
// Interface thread only.

#include <utility>
#include <vector>

#include "qoInstalled.h"

class suAnalysisSet;

class qofWindowSettings : public qoInstalled<qofWindowSettings> {
public:
  virtual ~qofWindowSettings() = default;
  // (identifier, state byte) of each child of the control frame, in its
  // order.
  virtual std::vector<std::pair<int, int>> frameStates() = 0;
  // False when the frame has no child of that identifier.
  virtual bool setFrameState(int id, int state) = 0;
  // The main switch with that id (1..11) is on.
  virtual bool switchOn(int id) = 0;
  // Ids outside 1..11 are ignored.
  virtual bool setSwitch(int id, bool on) = 0;
  // The analyser panel's settings; null when it has none.
  virtual suAnalysisSet* analyserSettings() = 0;
};
