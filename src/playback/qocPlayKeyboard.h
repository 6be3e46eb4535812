#pragma once
// The keyboard display of the main window as playback drives it: the keys
// the performance sounds light up. The main window installs it; with none
// installed nothing is shown. Called on the playback timer and wave-output
// threads, so an implementation only marks keys.

#include "qoInstalled.h"

class qocPlayKeyboard : public qoInstalled<qocPlayKeyboard> {
public:
  virtual ~qocPlayKeyboard() = default;
  // Keys 0..127; others answer false.
  virtual bool keyDown(int key) = 0;
  virtual bool keyUp(int key) = 0;
  // Every key up; no message goes to any device. True.
  virtual bool releaseAllKeys() = 0;
};
