// What the sound side's host (qocMuiMain) asks of the main window.
#include "qowMain.h"

#include "muiMain.h"
#include "qocPlayback.h"
#include "suRack.h"

bool qowMain::showSoundText(qoStr text) {
  return showHint(text);
}

bool qowMain::refreshMainWindow() {
  refreshAll();
  return true;
}

bool qowMain::refreshKeyboardPanel() {
  return keyboard.redrawIfVisible();
}

qoWin* qowMain::keyboardPanel() {
  return &keyboard;
}

bool qowMain::setKeyboardTarget(qocPartSound* part) {
  return setKeyboardPart(part);
}

bool qowMain::releaseKeyboardTarget(qocPartSound* part) {
  return keyboardPartRemoved(part);
}

qocKeyboard* qowMain::paneKeyboard() {
  return &keyboard.model;
}

bool qowMain::isSoundPanelBusy() {
  // An item of the slot bar holds the mouse: a drag or a held control.
  return slotBar.capturedItem != nullptr;
}

int qowMain::soundPanelValue() {
  return 0;
}

bool qowMain::setSoundPanelFlag(bool flag) {
  if (!flag) resetSoundPanel();
  return true;
}

bool qowMain::resetSoundPanel() {
  slotBar.redrawIfVisible();
  return true;
}

bool qowMain::refreshPanels() {
  instListRefresh();
  // A new or opened score has replaced the loop patterns the panel shows.
  loopSeqPanel.rebind();
  // Laying the panes out arranges the slot bar's items again and gives it
  // the height the rack now needs.
  layoutPanes();
  slotBar.redrawIfVisible();
  return true;
}

bool qowMain::refreshSoundPanel() {
  slotBar.redrawIfVisible();
  return true;
}

bool qowMain::notifyPanelValue(int value) {
  instListUpdate(value);
  return true;
}

bool qowMain::showModuleInPanel(muiSlotMidi* module) {
  selectModule(module);
  return true;
}

bool qowMain::selectModule(muiSlotMidi* module) {
  suRack* rack = suRack::instance();
  if (!module || !rack) return false;
  rack->setCurrentModuleSlot(module);
  slotBar.redrawIfVisible();
  return true;
}

bool qowMain::moduleRemoved(qoStr) {
  instListRefresh();
  soundList.redrawIfVisible();
  return true;
}

bool qowMain::redrawMixer() {
  slotBar.redrawIfVisible();
  return true;
}

bool qowMain::openMixer(int value) {
  applySwitch(value, 1);
  // The sound editor's switch opens the current module's editor, which
  // tells the user to choose a module first when there is none (and turns
  // the switch off again).
  if (value == 10)
    if (muiMain* host = muiMain::instance()) host->openCurrentModuleEditor();
  return true;
}

bool qowMain::setMeterValue(int panel, int a, int b) {
  if (panel < 1 || panel > 2) return false;
  meterPairs[panel - 1][0] = a;
  meterPairs[panel - 1][1] = b;
  return refreshSoundPanel();
}

bool qowMain::refreshSoundWindow(int which) {
  if (which == 1) return trackEditor.redrawIfVisible();
  if (which == 2) return analyser.redrawIfVisible();
  return false;
}

bool qowMain::updateSwitches() {
  syncSoundEditorSwitch(10);
  return true;
}

bool qowMain::redrawAll(int which) {
  redrawScore();
  if (which == 2) redrawScoreViews();
  master.redrawIfVisible();
  return true;
}

bool qowMain::refreshPartList() {
  return refreshBracketsAndPartShow();
}

bool qowMain::refreshTempo(bool allViews) {
  requestMasterRedraw();
  if (allViews) redrawScore();
  return true;
}

double qowMain::currentTempoValue() {
  // The tempo the monitor shows: the one in force where playback is.
  qocPlayback* playback = qocPlayback::instance();
  return playback ? playback->midiTarget.tempo.load() : 0.0;
}

bool qowMain::setCurrentSetting(qocPartSound* setting) {
  if (setting) setKeyboardPart(setting);
  return true;
}

bool qowMain::closeSettingViews(qocPartSound* setting) {
  return keyboardPartRemoved(setting);
}

bool qowMain::refreshSoundViews() {
  soundList.redrawIfVisible();
  slotBar.redrawIfVisible();
  return true;
}

bool qowMain::relayoutScoreView() { return relayoutScore(); }

suGuiwInstPanel* qowMain::instrumentPanel() { return &soundList; }

bool qowMain::showPartSetting(qocPartSound* setting) {
  if (!setting || instSettings.rowOfSetting(setting) < 0) return false;
  instSettings.selectSetting(setting);
  instSettings.redrawIfVisible();
  return true;
}
