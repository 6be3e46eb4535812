#pragma once
// What the edit manager asks of the chord-name dialog, which lives in the
// window layers above it. The main window installs its dialog; without one
// the edit manager shows no dialog. Interface thread only.

#include "qoInstalled.h"

class qoWin;

class qocChordDialogHost : public qoInstalled<qocChordDialogHost> {
public:
  virtual ~qocChordDialogHost() = default;
  // Shows the dialog over owner: made without taking the activation when
  // it has no window, redrawn when it has one. False when it cannot be
  // made (no owner window).
  virtual bool open(qoWin* owner) = 0;
};
