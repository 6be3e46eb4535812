#pragma once
// The audio track editor: the wave files the user drops or opens, shown as
// tracks over the built-in sound source. A modeless window of the main
// window. Interface thread only.

#include "qoStrList.h"
#include "qoWin.h"

class suWs;

class suGuiwTrEd : public qoWin {
public:
  suGuiwTrEd();
  ~suGuiwTrEd() override;
  // The owner window and the workstation (neither owned). True.
  virtual bool setOwner(qoWin* owner, suWs* station);
  // Appends the wave files as tracks, in the given order. True.
  virtual bool takeWaves(const qoStrList& waves);
  // Before the views wind down. True.
  virtual bool closeDown();
  // While locked the tracks are not changed from outside. True.
  virtual bool setLocked(bool flag);

  qoWin* ownerWindow = nullptr;
  suWs* workstation = nullptr;
  qoStrList tracks;  // the wave files taken, in order
  bool locked = false;
};
