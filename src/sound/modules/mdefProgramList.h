#pragma once
// The programs of a definition: found by their four identity numbers or by
// category and number, sorted by identity then name, and filtered by group.

#include "qoPtrList.h"
#include "qoStr.h"

class mdefGroup;
class mdefProgram;

class mdefProgramList {
public:
  mdefProgramList();
  mdefProgramList(const mdefProgramList&) = delete;
  mdefProgramList& operator=(const mdefProgramList&) = delete;
  // Deletes the elements first.
  virtual ~mdefProgramList();
  // Deletes every element in list order; true.
  virtual bool deleteAll();
  // By kind, program, bank MSB, bank LSB, then name; true.
  virtual bool sortItems();
  // The list owns entry from here; none (logged, entry deleted) when it
  // cannot be kept.
  virtual mdefProgram* append(mdefProgram* entry);
  virtual mdefProgram* insertAt(int index, mdefProgram* entry);
  // None outside the list.
  virtual mdefProgram* get(int index) const;
  virtual mdefProgram* findByKey(int kind, int program, int bankMsb, int bankLsb) const;
  virtual mdefProgram* findByCategory(const mdefGroup* category, int number) const;
  // Deletes the element; false outside the list.
  virtual bool removeAt(int index);
  // -1 when absent or none.
  virtual int indexOf(const mdefProgram* entry) const;
  // Empties target (which owns nothing), then adds the programs of group
  // in list order; true.
  virtual bool collectGroup(qoPtrList<mdefProgram*>& target, const mdefGroup* group) const;

  int count() const { return items.count(); }

  qoPtrList<mdefProgram*> items;  // owned
};
