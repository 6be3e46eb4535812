#pragma once
// A module's virtual instrument map. Its entries cannot be cloned, so the
// map cannot be copied as a whole.

#include "qoPtrList.h"

class mdefVInst;

class mdefVInstList {
public:
  mdefVInstList();
  mdefVInstList(const mdefVInstList&) = delete;
  mdefVInstList& operator=(const mdefVInstList&) = delete;
  // Deletes the elements first.
  virtual ~mdefVInstList();
  // Deletes every element in list order; true.
  virtual bool deleteAll();
  // By code, program, bank MSB, bank LSB; kind takes no part, so entries
  // differing only in kind keep no defined order. True.
  virtual bool sortItems();
  // The list owns entry from here; none (logged, entry deleted) when it
  // cannot be kept.
  virtual mdefVInst* append(mdefVInst* entry);
  virtual mdefVInst* insertAt(int index, mdefVInst* entry);
  // None outside the list.
  virtual mdefVInst* get(int index) const;
  // The first entry of that code; none when absent.
  virtual mdefVInst* findByNumber(int code) const;
  // Any kind: a drum program's entry answers as readily as an instrument's.
  virtual mdefVInst* findByProgram(int program, int bankMsb, int bankLsb) const;
  virtual mdefVInst* findByKind(int kind) const;
  virtual mdefVInst* findByKey(int kind, int program, int bankMsb, int bankLsb) const;
  // Deletes the element; false outside the list.
  virtual bool removeAt(int index);
  // -1 when absent or none.
  virtual int indexOf(const mdefVInst* entry) const;

  int count() const { return items.count(); }

  qoPtrList<mdefVInst*> items;  // owned
};
