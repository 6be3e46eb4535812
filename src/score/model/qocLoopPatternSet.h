#pragma once
// The loop-sequencer patterns a score keeps: named entries, each a loop
// pattern with its track groups (qocLoopPatternEntry.h), found by name
// when a loop item is played. Their steps, their editing and their sound
// kind come with the loop sequencer; the score makes, resets and keeps
// the set.

#include "qoPtrList.h"
#include "qoStr.h"

class qocLoopPatternEntry;

class qocLoopPatternSet {
public:
  qocLoopPatternSet();
  qocLoopPatternSet(const qocLoopPatternSet&) = delete;
  qocLoopPatternSet& operator=(const qocLoopPatternSet&) = delete;
  // Deletes the entries.
  virtual ~qocLoopPatternSet();
  // The set of a new score: no entries. True.
  virtual bool reset();
  // The sound-source kind the patterns play through (1 MIDI modules, 2
  // built-in source); stored unchecked, kept by reset. True.
  virtual bool setSoundKind(int kind);

  // The first entry of that name (compared as text); none when there is
  // none.
  virtual qocLoopPatternEntry* findByName(qoStr name) const;
  // A new empty entry of that name, appended; none (logged) when it cannot
  // be kept.
  virtual qocLoopPatternEntry* addEntry(qoStr name);

  int soundKind;
  qoPtrList<qocLoopPatternEntry*> entries;  // owned
};
