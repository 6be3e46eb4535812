#pragma once
// One selectable MIDI output of the rack: one port of one module slot,
// named by the slot's label, with the 0-based port index and the text a
// list shows ("%s %c" with the port letter when the module has more than
// one port). muiNameIdList owns a list of them; the part settings and the
// keyboard find a choice again by name and port.

#include "qoStr.h"

class muiPortChoice {
public:
  muiPortChoice();
  muiPortChoice(qoStr label, int sourceKind, int portCount, int portIndex);
  virtual ~muiPortChoice();
  // Every field of the other choice; true.
  virtual bool copyFrom(const muiPortChoice& other);
  // A new choice equal to this one (the caller owns it); none when it
  // cannot be made.
  virtual muiPortChoice* clone() const;
  // displayText := the name, followed by a blank and 'A' + port index when
  // the module has more than one port. True.
  virtual bool makeDisplayText();

  qoStr name;
  int sourceKind;
  unsigned char portCount;
  int portIndex;
  qoStr displayText;
};
