#pragma once
// A sound side for tests that need only the rack's workstation (the one
// the test names, or none): every other operation answers as an empty
// sound side. Header-only, so that the tests of the layers above can use
// it.

#include <vector>

#include "muiSoundSide.h"

class muiTestSoundSide : public muiSoundSide {
public:
  explicit muiTestSoundSide(suWs* rack = nullptr) : ws(rack) {}
  bool refreshWorkstationWindows() override { return true; }
  bool refreshModuleWindows() override { return true; }
  bool setListWindowMode(int) override { return true; }
  bool refreshEditorWindows() override { return true; }
  int instrumentCount() override { return 0; }
  suInstFile* instrumentAt(int) override { return nullptr; }
  bool isModified(suInstFile*) override { return false; }
  int kindOf(suInstFile*) override { return 0; }
  qoStr nameOf(suInstFile*) override { return qoStr(""); }
  int askYesNoCancel(qoWin*, qoStr) override { return 0; }
  bool saveInstrument(suInstFile*) override { return true; }
  bool discardChanges(suInstFile*) override { return true; }
  bool listModuleSlots(std::vector<muiSlotMidi*>&) override { return true; }
  suWs* rackWorkstation() override { return ws; }

  suWs* ws;
};
