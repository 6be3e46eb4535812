#pragma once
// One controller slot of the on-screen keyboard: a knob, a pedal, a wheel
// or the bend-range knob, carrying one sound parameter of the play target
// (its id of the sound parameter table; 0 when not assigned) with the
// range the target gave it. Interface thread only.

#include "qoStr.h"

class qocKeyboardCtrl {
public:
  // reset.
  qocKeyboardCtrl();
  qocKeyboardCtrl(const qocKeyboardCtrl&) = delete;
  qocKeyboardCtrl& operator=(const qocKeyboardCtrl&) = delete;
  virtual ~qocKeyboardCtrl();
  // Empty name, every number 0, type 0, fixed; true.
  virtual bool reset();

  qoStr name;
  int minimum;
  int maximum;
  int defaultValue;
  int value;
  int type;    // sound parameter id 1..40; 0 = not assigned
  bool fixed;  // minimum equals maximum: nothing to turn
};
