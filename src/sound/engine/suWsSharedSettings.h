#pragma once
// What the objects the workstation keeps take from the application
// settings: the rights and contact texts its instruments are saved with and
// the recording's wave display flag. The host copies them in at start-up;
// a recorded object attaches to the workstation's one record and reads it
// from there, so a later change of the settings reaches it too.

#include "qoStr.h"

struct suWsSharedSettings {
  qoStr rightsText;
  qoStr contactText;
  bool waveDisplay = true;
};
