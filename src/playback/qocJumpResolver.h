#pragma once
// Last play-order stage: walks the repeat groups with the repeat cursor,
// takes D.C., D.S. and To Coda jumps, stops at a Fine reached after a jump
// and writes the play order: a clone of every bar as it is played, each
// with the pass on which it is played. D.C. and D.S. act only on the last
// pass through a repeated section; after one, the section is walked in
// the score's repeat method unless the mark forces con or senza replica.
// Numbered D.S. and To Coda marks are taken in sequence. What has been
// taken is kept in the bar records; nothing between builds.

#include "qoPtrList.h"

class qocPerfBarRecord;
class qocPerfBuilder;
class qocRepeatGroup;

class qocJumpResolver {
public:
  // owner is not owned: its score's repeat method and its jumpSelector
  // decide; without one, con replica and selector 0.
  explicit qocJumpResolver(qocPerfBuilder* owner = nullptr);
  qocJumpResolver(const qocJumpResolver&) = delete;
  qocJumpResolver& operator=(const qocJumpResolver&) = delete;
  virtual ~qocJumpResolver() = default;
  // The record's passNumber goes up by one, then a clone of it is
  // appended to output. True.
  virtual bool appendPlayed(qoPtrList<qocPerfBarRecord*>* output, qocPerfBarRecord* record);
  // 1 << n; 0 outside 0..30.
  virtual int passMask(int n);
  // Appends to output (never emptied) the bars as they are played. A list
  // without records gives none. True.
  virtual bool resolve(qoPtrList<qocPerfBarRecord*>* output, qoPtrList<qocRepeatGroup*> groups);

  qocPerfBuilder* owner;

private:
  int modeFor(int word) const;
};
