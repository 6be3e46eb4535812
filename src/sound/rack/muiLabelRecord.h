#pragma once
// The label of one module slot: its text, whether it is assigned
// automatically from the module's short name, a second flag that is only
// stored and copied, and whether the slot's editor window is open (the
// editor window sets and clears it). The label dialog edits a copy.

#include "qoStr.h"

class muiLabelRecord {
public:
  muiLabelRecord();
  virtual ~muiLabelRecord();
  // Text emptied, autoLabel 1, flagB 1, flagC 0. True.
  virtual bool reset();
  // The text and the three flags of the other record. True.
  virtual bool copyFrom(const muiLabelRecord& other);

  qoStr text;
  unsigned char autoLabel;
  unsigned char flagB;
  unsigned char flagC;  // the slot's editor window exists
};
