#pragma once
// One entry of the instrument choices offered for a new sound setting: kind
// 1 an instrument of an external module (module name and its number in the
// module's definition), 3 an instrument of the built-in source (its
// number), 129 a set of instruments (the members, each an entry of its
// own, inserted one after another).

#include "qoPtrList.h"
#include "qoStr.h"

class qocModuleEntry {
public:
  qocModuleEntry();
  qocModuleEntry(int kind, qoStr moduleName, int number, qoStr name);
  qocModuleEntry(const qocModuleEntry&) = delete;
  qocModuleEntry& operator=(const qocModuleEntry&) = delete;

  virtual ~qocModuleEntry();
  // A new member appended; none (logged) when it cannot be made.
  virtual qocModuleEntry* addMember(int kind, qoStr moduleName, int number, qoStr name);
  // None outside the members.
  virtual qocModuleEntry* member(int index) const;
  virtual int memberCount() const;
  virtual bool isSet() const;

  int kind;
  qoStr moduleName;
  int number;
  qoStr name;
  qoPtrList<qocModuleEntry*> members;  // owned
};
