#pragma once
// What the host interface muiMain needs of the sound side above its own
// library: the rack's workstation (its windows, its list of open
// instruments) and the rack's module slots. The library that owns them
// installs one (muiMain::setSoundSide); without one the host's operations
// that need it do nothing and answer as with an empty sound side.

#include <vector>

#include "qoStr.h"

class qoWin;
class suInstFile;
class muiSlotMidi;
class suWs;

class muiSoundSide {
public:
  virtual ~muiSoundSide() {}

  // The workstation's instrument-editor, main-parameter and INS effect
  // window sets refresh their open windows.
  virtual bool refreshWorkstationWindows() = 0;
  // Every module slot's module refreshes its instrument windows, each at
  // most once every 1000 ms.
  virtual bool refreshModuleWindows() = 0;
  // The workstation's instrument list window takes the refresh mode.
  virtual bool setListWindowMode(int mode) = 0;
  // Every open instrument-editor window of the workstation refreshes.
  virtual bool refreshEditorWindows() = 0;

  // The workstation's list of open instruments.
  virtual int instrumentCount() = 0;
  virtual suInstFile* instrumentAt(int index) = 0;
  virtual bool isModified(suInstFile* instrument) = 0;
  virtual int kindOf(suInstFile* instrument) = 0;
  virtual qoStr nameOf(suInstFile* instrument) = 0;
  // The workstation's Yes/No/Cancel question over owner: IDYES, IDNO or
  // IDCANCEL.
  virtual int askYesNoCancel(qoWin* owner, qoStr question) = 0;
  virtual bool saveInstrument(suInstFile* instrument) = 0;
  // Drops the unsaved changes (through the application).
  virtual bool discardChanges(suInstFile* instrument) = 0;
  // The instrument list shows that instrument was saved. True.
  virtual bool showInstrumentSaved(suInstFile* instrument) {
    (void)instrument;
    return true;
  }

  // The rack's module slots in order, copied into slots.
  virtual bool listModuleSlots(std::vector<muiSlotMidi*>& slots) = 0;

  // The rack's workstation; null when there is none.
  virtual suWs* rackWorkstation() { return nullptr; }

  // ---- What the rack's deactivation closes, in this order (defaults: no
  // such window or sound exists yet). True.
  // The built-in instrument of the workstation's first part setting drops
  // its assigned sound.
  virtual bool dropFirstPartSound() { return true; }
  // The workstation's instrument list window closes when open.
  virtual bool closeInstrumentList() { return true; }
  // The SND, AUX and MST effect-window sets, the main-parameter and the
  // ambience windows close all their windows.
  virtual bool closeEffectWindows() { return true; }
};
