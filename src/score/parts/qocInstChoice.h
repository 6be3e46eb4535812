#pragma once
// A chosen instrument described by its General-MIDI code, so that sound
// sources can be compared: the kind of source (1 external MIDI module, 3
// built-in source; these codes are its own), the module name for kind 1,
// the program code (1..128 programs, 130 and above drum keys) and its
// General-MIDI category (1..18, 0 none).

#include "qoStr.h"

class qocInstChoice {
public:
  qocInstChoice();
  qocInstChoice(const qocInstChoice&) = delete;
  qocInstChoice& operator=(const qocInstChoice&) = delete;

  virtual ~qocInstChoice();
  // Kind 1, program 1, category 1, no module name; true.
  virtual bool reset();
  // None resets; true.
  virtual bool assign(const qocInstChoice* other);
  // category from programCode by the General-MIDI table (0 when no
  // category holds the code); true.
  virtual bool updateCategory();

  int kind;
  qoStr moduleName;
  int programCode;
  int category;
};
