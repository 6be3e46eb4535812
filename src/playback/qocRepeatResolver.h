#pragma once
// Third play-order stage: repeat bar lines and volta endings become repeat
// groups whose passes walk the bars again. Until repeats are resolved, the
// bars make one group of one pass in the order given. Stateless between
// builds.

#include "qoPtrList.h"

class qocPerfBarRecord;
class qocRepeatGroup;

class qocRepeatResolver {
public:
  virtual ~qocRepeatResolver() = default;
  // Appends to groups (never emptied) the groups that walk the input; the
  // passes point at the input's records, which stay the input owner's.
  // True.
  virtual bool resolve(qoPtrList<qocRepeatGroup*>* groups, qoPtrList<qocPerfBarRecord*> input);
};
