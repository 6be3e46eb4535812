#pragma once
// A sound side for tests that answers only the rack's workstation (any
// address the test chooses); every other request answers as an empty rack.
// Header-only so that the tests of the layers above can use it.

#include <windows.h>

#include <vector>

#include "muiSoundSide.h"

class muiWsSide : public muiSoundSide {
public:
  explicit muiWsSide(suWs* rack = nullptr) : ws(rack) {}
  suWs* rackWorkstation() override { return ws; }
  bool refreshWorkstationWindows() override { return true; }
  bool refreshModuleWindows() override { return true; }
  bool setListWindowMode(int) override { return true; }
  bool refreshEditorWindows() override { return true; }
  int instrumentCount() override { return 0; }
  suInstFile* instrumentAt(int) override { return nullptr; }
  bool isModified(suInstFile*) override { return false; }
  int kindOf(suInstFile*) override { return 0; }
  qoStr nameOf(suInstFile*) override { return qoStr(""); }
  int askYesNoCancel(qoWin*, qoStr) override { return IDCANCEL; }
  bool saveInstrument(suInstFile*) override { return false; }
  bool discardChanges(suInstFile*) override { return false; }
  bool listModuleSlots(std::vector<suRackModuleSlot*>&) override { return true; }

  suWs* ws;
};
