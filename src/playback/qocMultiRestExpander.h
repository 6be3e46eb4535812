#pragma once
// First play-order stage: a bar that holds a multi-bar rest becomes as
// many bars as the rest counts. Until multi-bar rests are written out,
// every bar passes as one clone. Stateless between builds.

#include "qoPtrList.h"

class qocPerfBarRecord;

class qocMultiRestExpander {
public:
  virtual ~qocMultiRestExpander() = default;
  // Appends to output (never emptied) clones of the input's records; the
  // clones belong to the output's owner. True.
  virtual bool expand(qoPtrList<qocPerfBarRecord*>* output, qoPtrList<qocPerfBarRecord*> input);
};
