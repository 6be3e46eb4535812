#pragma once
// Which instruments of one module the score's sound settings use: one entry
// per instrument of the module's definition, in definition order, with its
// name and two marks (a drum set; used by a setting). finish counts the
// marks once the table is filled.

#include "qoPtrList.h"
#include "qoStr.h"

class qocInstUsageEntry;

class qocInstUsage {
public:
  qocInstUsage();
  qocInstUsage(const qocInstUsage&) = delete;
  qocInstUsage& operator=(const qocInstUsage&) = delete;

  virtual ~qocInstUsage();
  // No entries, counts 0, not finished; true.
  virtual bool clear();
  // clear, then count unmarked entries numbered 0..count - 1; false
  // (logged) when one cannot be made, with the entries made so far.
  virtual bool setSize(int count);
  virtual int count() const;
  // None outside the table.
  virtual qocInstUsageEntry* entry(int number) const;
  // Marks the entry used; false outside the table.
  virtual bool markUsed(int number);
  // Counts the used and the drum-set entries; finished. True.
  virtual bool finish();

  qoPtrList<qocInstUsageEntry*> entries;  // owned
  int usedCount;
  int drumCount;
  unsigned char finished;
};
