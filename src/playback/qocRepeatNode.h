#pragma once
// The repeat cursor: a position in a list of repeat groups (group, pass,
// record) that the jump resolution walks forward and back. In mode con
// every pass of a group is walked; in mode senza a group is entered at its
// last pass, so a repeated section is heard once, with its last ending.
// Empty groups and passes are stepped over; a walk that runs off either
// end leaves group, pass and bar null.

#include "qoPtrList.h"
#include "qoStr.h"

class qocPerfBarRecord;
class qocRepeatGroup;
class qocListHolder;

class qocRepeatNode {
public:
  static constexpr int modeCon = 0;
  static constexpr int modeSenza = 1;

  qocRepeatNode();
  qocRepeatNode(const qocRepeatNode&) = delete;
  qocRepeatNode& operator=(const qocRepeatNode&) = delete;
  virtual ~qocRepeatNode();

  // lastPass := the current group's pass count - 1 (-1 without a group).
  virtual bool updateLastPass();
  // Keeps a copy of the list handle, then rewind.
  virtual qocPerfBarRecord* assign(qoPtrList<qocRepeatGroup*> list);
  // The first record of the first group's first pass; none for a list
  // without records.
  virtual qocPerfBarRecord* rewind();
  // The last record of the last group's last pass.
  virtual qocPerfBarRecord* toEnd();
  // The record after (before) the current one; a group is entered at its
  // last pass in mode senza, at its first in mode con. None past the end.
  virtual qocPerfBarRecord* next(int mode);
  virtual qocPerfBarRecord* prev(int mode);
  // next (mode) until a bar with a coda of the mask; none when there is
  // none after the current bar.
  virtual qocPerfBarRecord* findCoda(int mode, int mask);
  // From the current bar backward (mode senza) to a segno of the mask: in
  // mode con on the first pass where the passes share the bar. Without
  // one, toStart (mode): a D.S. without its segno acts as a D.C.
  virtual qocPerfBarRecord* findSegno(int mode, int mask);
  // rewind, then on to the first bar with display number 1.
  virtual qocPerfBarRecord* toStart(int mode);
  // The same position on the group's first (last) pass when the passes
  // share it; else the current bar.
  virtual qocPerfBarRecord* toFirstPass();
  virtual qocPerfBarRecord* toLastPass();
  // "Con { 0 1 ... } Senza { 0 1 ... }": display numbers of a whole walk
  // from rewind in each mode.
  virtual qoStr describeForward();
  // "Back { ... }": display numbers from toEnd backward in mode con.
  virtual qoStr describeBackward();

  qoPtrList<qocRepeatGroup*> groups;  // a copy of the handle; groups not owned
  int groupIndex;
  int passIndex;
  int lastPass;
  int barPos;
  qocRepeatGroup* group;
  qocListHolder* pass;
  qocPerfBarRecord* bar;

private:
  qocPerfBarRecord* settleForward(int mode);
  qocPerfBarRecord* settleBackward(int mode);
  qocPerfBarRecord* enterGroup(int index);
  qocPerfBarRecord* runOff();
  qocPerfBarRecord* toPassAtSamePosition(int target);
};
