#pragma once
// What every panel control of a definition has: its class (1 fixed, 2
// variable by MSB/LSB, 3 variable by number), scope (1 system, 2
// channel), name, the tone it belongs to (none: every tone) and whether it
// needs the channel's extended effects. The channel control list doubles
// as the channel's dependency command list: the variable controls switch
// and set the parameters of the type their select value chooses.

#include "qoStr.h"

class mdefTone;

class mdefControlBase {
public:
  explicit mdefControlBase(int classCode = 1);
  mdefControlBase(const mdefControlBase&) = delete;
  mdefControlBase& operator=(const mdefControlBase&) = delete;
  virtual ~mdefControlBase();

  int classCode;
  int scope;
  qoStr name;
  mdefTone* tone;  // not owned
  unsigned char extended;
};
