#pragma once
// One entry of the instrument choices offered for a new sound setting: kind
// 1 an instrument of an external module (module name and its number in the
// module's definition), 3 an instrument of the built-in source (its
// number), 129 a set of instruments (the members, each an entry of its
// own, inserted one after another). It is the sound choice a new part
// starts from (qoaSettings::prepareNewPartSound fills kind and module).

#include "qoPtrList.h"
#include "qoStr.h"
#include "qoaSoundChoice.h"

class qocModuleEntry : public qoaSoundChoice {
public:
  qocModuleEntry();
  qocModuleEntry(int kind, qoStr moduleName, int number, qoStr name);
  qocModuleEntry(const qocModuleEntry&) = delete;
  qocModuleEntry& operator=(const qocModuleEntry&) = delete;

  ~qocModuleEntry() override;
  // Kind 0, no module, number 0, no name, no members; true.
  bool reset() override;
  // A new member appended; none (logged) when it cannot be made.
  virtual qocModuleEntry* addMember(int kind, qoStr moduleName, int number, qoStr name);
  // None outside the members.
  virtual qocModuleEntry* member(int index) const;
  virtual int memberCount() const;
  virtual bool isSet() const;

  int number;
  qoStr name;
  qoPtrList<qocModuleEntry*> members;  // owned
};
