#pragma once
// One entry of the score's loop-pattern set: a loop pattern by name with
// its track groups, each listing the sound settings its rows strike. A
// loop item names the entry and the group; the performance loads the
// group into its loop clock. The steps and their editing come with the
// loop sequencer.

#include "qoPtrList.h"
#include "qoStr.h"

class qocPartSound;

// What a pattern is loaded into (the performance's loop clock, declared
// here because the score lies below the playback).
class qocLoopPatternTarget {
public:
  virtual ~qocLoopPatternTarget() {}
  // Empties the target. True.
  virtual bool clear() = 0;
  // One row striking the setting (not owned); false when it cannot be kept.
  virtual bool addRow(qocPartSound* output) = 0;
};

// A track group of a pattern: its name and its rows' settings.
class qocLoopTrackGroup {
public:
  qocLoopTrackGroup();
  qocLoopTrackGroup(const qocLoopTrackGroup&) = delete;
  qocLoopTrackGroup& operator=(const qocLoopTrackGroup&) = delete;
  virtual ~qocLoopTrackGroup();

  qoStr name;
  qoPtrList<qocPartSound*> outputs;  // not owned
};

class qocLoopPatternEntry {
public:
  qocLoopPatternEntry();
  qocLoopPatternEntry(const qocLoopPatternEntry&) = delete;
  qocLoopPatternEntry& operator=(const qocLoopPatternEntry&) = delete;
  // Deletes the groups.
  virtual ~qocLoopPatternEntry();

  // A new empty group of that name, appended; none (logged) when it
  // cannot be kept.
  virtual qocLoopTrackGroup* addGroup(qoStr groupName);
  // The first group of that name (compared as text); none.
  virtual qocLoopTrackGroup* findGroup(qoStr groupName) const;
  // Empties the target, then one row per setting of the group named by
  // the text, in order. False with the target untouched when the entry
  // has no such group; false when a row cannot be kept.
  virtual bool fillPattern(qocLoopPatternTarget* target, qoStr text) const;

  qoStr name;
  qoPtrList<qocLoopTrackGroup*> groups;  // owned
};
