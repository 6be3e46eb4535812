#pragma once
// Second play-order stage: a section marked to be played 2, 3 or 4 times
// is written out that many times. Until counted sections are read, every
// bar passes as one clone. Stateless between builds.

#include "qoPtrList.h"

class qocPerfBarRecord;

class qocRepeatCountExpander {
public:
  virtual ~qocRepeatCountExpander() = default;
  // Appends to output (never emptied) clones of the input's records; the
  // clones belong to the output's owner. True.
  virtual bool expand(qoPtrList<qocPerfBarRecord*>* output, qoPtrList<qocPerfBarRecord*> input);
};
