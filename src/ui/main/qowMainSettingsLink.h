#pragma once
// The main window's side of the settings container's window record: the
// toolbox's groups (identifier and expanded state), the main switch set
// and the spectrum analyser panel's settings. One link, installed with the
// main window (qowMain::setInstance). Interface thread only.

#include "qofWindowSettings.h"

class qowMain;

class qowMainSettingsLink : public qofWindowSettings {
public:
  // The link to window installed; null uninstalls it.
  static bool installFor(qowMain* window);
  // Uninstalled only while it is installed for that window (it goes).
  static bool uninstallFor(qowMain* window);

  std::vector<std::pair<int, int>> frameStates() override;
  bool setFrameState(int id, int state) override;
  bool switchOn(int id) override;
  bool setSwitch(int id, bool on) override;
  suAnalysisSet* analyserSettings() override;

  qowMain* owner = nullptr;  // not owned
};
