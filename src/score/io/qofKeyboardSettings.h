#pragma once
// The main window's on-screen keyboard as the settings container stores it:
// the show-parameters flag and the parameter type of each controller slot.
// The main window installs its keyboard; with none installed the settings
// writer stores an empty record and the reader drops what it reads.
// Interface thread only.

#include "qoInstalled.h"

class qofKeyboardSettings : public qoInstalled<qofKeyboardSettings> {
public:
  virtual ~qofKeyboardSettings() = default;
  // The pad and pedal area below the keys is shown.
  virtual bool showParameters() const = 0;
  virtual bool setShowParameters(bool on) = 0;
  // The slot's sound parameter type; 0 when none.
  virtual int typeOf(int slot) const = 0;
  // Slots 2..17 without a type, the type map rebuilt.
  virtual bool unassignPads() = 0;
  virtual bool assign(int slot, int type) = 0;
  virtual bool rebuildTypeMap() = 0;
};
