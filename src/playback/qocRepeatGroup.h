#pragma once
// The output of repeat resolution: a repeat group holds the passes that
// go through the same bars again, each pass a run of bar records. Read in
// order (group, pass, record) the groups give the order in which the bars
// were walked. A pass shares its records (they belong to the list the
// resolver read); the group owns its passes.

#include "qoPtrList.h"

class qocPerfBarRecord;

// One pass: bar records, not owned.
class qocListHolder {
public:
  qocListHolder();
  qocListHolder(const qocListHolder&) = delete;
  qocListHolder& operator=(const qocListHolder&) = delete;
  virtual ~qocListHolder();
  // Empties the list; the records stay. True.
  virtual bool clear();

  qoPtrList<qocPerfBarRecord*> bars;  // not owned
};

class qocRepeatGroup {
public:
  qocRepeatGroup();
  qocRepeatGroup(const qocRepeatGroup&) = delete;
  qocRepeatGroup& operator=(const qocRepeatGroup&) = delete;
  // Deletes the passes.
  virtual ~qocRepeatGroup();
  // Deletes every pass and empties the list. True.
  virtual bool deleteOwnedItems();
  // commonLast from the passes: a single pass is common throughout; with
  // more, the positions up to the first where two neighbouring passes
  // hold different bars or one pass ends. True.
  virtual bool computeCommonPrefix();

  qoPtrList<qocListHolder*> passes;  // owned
  int commonLast;  // last position where all passes hold the same bar; -1 none
};
