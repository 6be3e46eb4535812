#pragma once
// The texts the sound editor panels show for the sound source's small
// integer codes. No state: make one where needed. An unknown code gives
// the empty text.

#include "qoStr.h"

class suValueNames {
public:
  virtual ~suValueNames() {}

  // 1 "100Hz" .. 8 "20kHz".
  virtual qoStr filterPointName(int code) const;
  // The kind of a filter node (suPartial::kind): 1 "FL", 2 "BP", 3 "HP",
  // 4 "LP", 5 "SP1", 6 "SP2".
  virtual qoStr filterKindName(int code) const;
};
