// The preferences and score information commands of the main window.
#include "qoaMain.h"
#include "qoaSettings.h"
#include "qocMuiMain.h"
#include "qowMain.h"
#include "qowPreferences.h"
#include "qowScoreInfo.h"
#include "suRack.h"

static HINSTANCE prefsDialogModule(qoWin& owner) {
  return owner.instance ? owner.instance : GetModuleHandleA(nullptr);
}

bool qowMain::showScoreInfo() {
  // The dialog writes the score itself on OK; the answer is the same.
  qowScoreInfo dialog;
  dialog.doModal(prefsDialogModule(*this), hwnd);
  return true;
}

bool qowMain::showPreferences() {
  qoaSettings* settings = qoaSettings::instance();
  if (!settings) return true;
  const qoStr mapperBefore = settings->midiMapperModule;
  qowPreferences dialog(settings);
  if (!dialog.doModal(prefsDialogModule(*this), hwnd)) return true;
  // Only a changed reference rebinds the MIDI MAPPER port.
  if (!(settings->midiMapperModule == mapperBefore)) {
    if (qocMuiMain* sound = qocMuiMain::instance()) sound->setMapperDevice(settings->midiMapperModule);
  }
  keyboard.setRedrawMode(settings->redrawTiming);
  if (suRack* rack = suRack::instance()) {
    suWs& station = rack->workstation;
    station.editorSetting = settings->recordLimitMb;
    station.editorFlagC = settings->recordWaveDisplay;
    station.instrumentMember.waveDisplay = settings->recordWaveDisplay;
    // The sound side's windows take the redraw record from here.
    station.settingKind = settings->redrawTiming.mode;
    station.settingValue = settings->redrawTiming.interval;
  }
  screen.redraw();
  if (qoaMain* app = qoaMain::instance()) app->relayoutScore();
  // Rebuilds the transport panel, so the backup button follows at once.
  refreshAll();
  return true;
}
