/*
 * Forwards the settings container's window record to live objects through one static link. Toolbox
 * groups and analyser settings are reached through the owner window, while the switches come from
 * the qocMainSw singleton and work without an owner.
 */
#include "qowMainSettingsLink.h"

#include "qoFrameGroup.h"
#include "qocMainSw.h"
#include "qowMain.h"

static qowMainSettingsLink g_settingsLink;

bool qowMainSettingsLink::installFor(qowMain* window) {
  g_settingsLink.owner = window;
  qofWindowSettings::install(window ? &g_settingsLink : nullptr);
  return true;
}

bool qowMainSettingsLink::uninstallFor(qowMain* window) {
  // A window that is no longer the owner leaves the link of its successor in place.
  if (g_settingsLink.owner != window) return true;
  g_settingsLink.owner = nullptr;
  qofWindowSettings::uninstall(&g_settingsLink);
  return true;
}

// Without an owner the list is empty.
std::vector<std::pair<int, int>> qowMainSettingsLink::frameStates() {
  std::vector<std::pair<int, int>> states;
  if (!owner) return states;
  qoWinCtrFrame& frame = owner->toolbox;
  for (int i = 0; i < frame.groups.count(); ++i) {
    qoFrameGroup* group = frame.groups.get(i);
    states.emplace_back(group->groupId, group->expanded ? 1 : 0);
  }
  return states;
}

// An unknown group gives false. Only the flag changes here; the toolbox is not rebuilt.
bool qowMainSettingsLink::setFrameState(int id, int state) {
  qoFrameGroup* group = owner ? owner->toolbox.groupById(id) : nullptr;
  if (!group) return false;
  group->expanded = state != 0;
  return true;
}

bool qowMainSettingsLink::switchOn(int id) {
  qocMainSw* switches = qocMainSw::instance();
  return switches && switches->isOn(id);
}

bool qowMainSettingsLink::setSwitch(int id, bool on) {
  qocMainSw* switches = qocMainSw::instance();
  return switches && switches->setOn(id, on);
}

suAnalysisSet* qowMainSettingsLink::analyserSettings() {
  return owner ? owner->analyser.settings() : nullptr;
}
