#pragma once
// The spectrum analyser of the built-in sound source's output. A modeless
// window of the main window. Interface thread only.

#include "qoWin.h"

class suWs;

class suGuiwTrAn : public qoWin {
public:
  suGuiwTrAn();
  ~suGuiwTrAn() override;
  // The owner window and the workstation (neither owned). True.
  virtual bool setOwner(qoWin* owner, suWs* station);
  // Before the views wind down. True.
  virtual bool closeDown();

  qoWin* ownerWindow = nullptr;
  suWs* workstation = nullptr;
};
