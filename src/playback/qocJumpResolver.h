#pragma once
// Last play-order stage: walks the repeat groups, takes D.C., D.S. and
// To Coda jumps, stops at Fine and writes the play order. Until jumps are
// read, every pass of every group is walked once in order. Stateless
// between builds.

#include "qoPtrList.h"

class qocPerfBarRecord;
class qocRepeatGroup;

class qocJumpResolver {
public:
  virtual ~qocJumpResolver() = default;
  // The record's passNumber goes up by one, then a clone of it is
  // appended to output. True.
  virtual bool appendPlayed(qoPtrList<qocPerfBarRecord*>* output, qocPerfBarRecord* record);
  // Appends to output (never emptied) a clone of every bar as it is
  // played, each with the pass on which it is played. True.
  virtual bool resolve(qoPtrList<qocPerfBarRecord*>* output, qoPtrList<qocRepeatGroup*> groups);
};
