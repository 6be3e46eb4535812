#pragma once
// What the sound side's host (qocMuiMain) asks of the main window, which
// lives in a layer above: its panels, keyboard, switch strip, part list
// and the tempo it shows. The main window installs itself when it is
// registered and uninstalls itself when it goes; with none installed the
// host answers as it does without a main window. Interface thread only.

#include "qoInstalled.h"
#include "qoStr.h"

class qoWin;
class qocKeyboard;
class qocPartSound;
class muiSlotMidi;
class suGuiwInstPanel;

class qocMuiMainWindow : public qoInstalled<qocMuiMainWindow> {
public:
  virtual ~qocMuiMainWindow() = default;

  // The sound side's text in the status line.
  virtual bool showSoundText(qoStr text) = 0;
  // The full refresh of the window.
  virtual bool refreshMainWindow() = 0;
  // The keyboard pane redraws; false when it cannot.
  virtual bool refreshKeyboardPanel() = 0;
  virtual qoWin* keyboardPanel() = 0;
  virtual int keyboardState() = 0;
  // The keyboard takes the part (the main window's setKeyboardPart).
  virtual bool setKeyboardTarget(qocPartSound* part) = 0;
  // The keyboards and note entry let the part go when they play it (the
  // main window's keyboardPartRemoved). True.
  virtual bool releaseKeyboardTarget(qocPartSound* part) {
    (void)part;
    return true;
  }
  // The model of the keyboard pane; none when the window has none.
  virtual qocKeyboard* paneKeyboard() { return nullptr; }
  // The part sound setting the main window's tools play now (the chord
  // dialog's keyboard takes it); none.
  virtual qocPartSound* currentPlayPart() { return nullptr; }

  // The sound panel: whether it is in the middle of an operation, its
  // value, its flag (clearing it resets the panel) and its reset.
  virtual bool isSoundPanelBusy() = 0;
  virtual int soundPanelValue() = 0;
  virtual bool setSoundPanelFlag(bool flag) = 0;
  virtual bool resetSoundPanel() = 0;
  // The panels showing the sound settings reload and redraw.
  virtual bool refreshPanels() = 0;
  virtual bool refreshSoundPanel() = 0;
  virtual bool notifyPanelValue(int value) = 0;
  // The module goes to the panel that shows the current module.
  virtual bool showModuleInPanel(muiSlotMidi* module) = 0;
  virtual bool selectModule(muiSlotMidi* module) = 0;
  // The module of that name is gone: the lists naming it forget it.
  virtual bool moduleRemoved(qoStr moduleName) = 0;
  virtual bool redrawMixer() = 0;
  virtual bool openMixer(int value) = 0;
  // Windows 1 and 2 of the sound side refresh when shown; false when the
  // window cannot.
  virtual bool refreshSoundWindow(int which) = 0;
  // A value pair of meter panel 1 or 2.
  virtual bool setMeterValue(int panel, int a, int b) = 0;

  // The switches follow the sound side's state; the strip redraws.
  virtual bool updateSwitches() = 0;
  // Sets a main switch and redraws the switch strip.
  virtual bool setSwitch(int id, int value) = 0;
  // Redraw requests 1, 2 and 3 of the sound side.
  virtual bool redrawAll(int which) = 0;
  virtual bool refreshPartList() = 0;
  // The tempo is read again and the tempo views (all views with allViews)
  // redraw; the tempo shown.
  virtual bool refreshTempo(bool allViews) = 0;
  virtual double currentTempoValue() = 0;

  // ---- The instrument-settings list's requests
  // The setting the main window's tools (keyboards, note entry) play with;
  // none leaves them as they are. True.
  virtual bool setCurrentSetting(qocPartSound* setting) {
    (void)setting;
    return true;
  }
  // The setting is about to be deleted: what shows or plays it lets it go.
  // True.
  virtual bool closeSettingViews(qocPartSound* setting) {
    (void)setting;
    return true;
  }
  // The views showing modules and channels refresh. True.
  virtual bool refreshSoundViews() { return true; }
  // The score is laid out again and the main window redrawn. True.
  virtual bool relayoutScoreView() { return true; }

  // ---- The instrument panel and the part views
  // The workstation instrument panel; none when the window has none.
  virtual suGuiwInstPanel* instrumentPanel() { return nullptr; }
  // The panels showing the part settings bring the setting's row into
  // view; false when none shows it.
  virtual bool showPartSetting(qocPartSound* setting) {
    (void)setting;
    return false;
  }
};
