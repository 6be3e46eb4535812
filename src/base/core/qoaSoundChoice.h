#pragma once
// The sound choice of a newly added part as the settings fill it: kind 1 an
// external MIDI sound module named by moduleName, 3 the built-in source.
// The score's module entry extends it with the instrument it names.

#include "qoStr.h"

class qoaSoundChoice {
public:
  qoaSoundChoice();
  virtual ~qoaSoundChoice();
  // Kind 0 and no module name; true.
  virtual bool reset();

  int kind;
  qoStr moduleName;
};
