#pragma once
// Third play-order stage: repeat bar lines and volta endings. The bars are
// walked as the repeats send the performance back and the endings send it
// forward; the walk is kept as repeat groups whose passes go through the
// same bars again. The first counted bar always counts as a start-repeat.
// Two faults stop the walk, reported through the owning builder with the
// bar's display number: a second ending before any end-repeat, and an
// ending that is not found. Stateless between builds: what an end-repeat
// has done is kept in its bar record (passesDone).

#include "qoPtrList.h"

class qocListHolder;
class qocPerfBarRecord;
class qocPerfBuilder;
class qocRepeatGroup;

class qocRepeatResolver {
public:
  // owner is not owned; without one the errors go unreported.
  explicit qocRepeatResolver(qocPerfBuilder* owner = nullptr);
  qocRepeatResolver(const qocRepeatResolver&) = delete;
  qocRepeatResolver& operator=(const qocRepeatResolver&) = delete;
  virtual ~qocRepeatResolver() = default;
  // record to the last pass of the last group; a bar that the pass already
  // went through starts a new pass (splitting the group first when the
  // revisit does not begin at the pass's first bar). True.
  virtual bool appendToGroups(qoPtrList<qocRepeatGroup*>* groups, qocPerfBarRecord* record);
  // A new group whose first pass takes the records of pass from the first
  // one of barIndex on, removed from pass; the new group, none when it
  // cannot be made.
  virtual qocRepeatGroup* splitPass(qoPtrList<qocRepeatGroup*>* groups, qocListHolder* pass, int barIndex);
  // 1 << n; 0 outside 0..30 (a bit no bar word can hold).
  virtual int passMask(int n);
  // The first index >= from whose voltaWord has a bit of mask; -1 none.
  virtual int findVolta(const qoPtrList<qocPerfBarRecord*>& list, int from, int mask);
  // The last index <= from that starts a repeat; 1 when none does.
  virtual int findRepeatStart(const qoPtrList<qocPerfBarRecord*>& list, int from);
  // Appends to groups (never emptied) the walk over the input and sets
  // every group's common prefix, also after a reported fault (the groups
  // then end before the offending bar). The passes point at the input's
  // records, which stay the input owner's. True.
  virtual bool resolve(qoPtrList<qocRepeatGroup*>* groups, qoPtrList<qocPerfBarRecord*> input);

  qocPerfBuilder* owner;
};
