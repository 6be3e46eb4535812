#pragma once
// A module's virtual percussion map.

#include "qoPtrList.h"

class mdefVPerc;

class mdefVPercList {
public:
  mdefVPercList();
  mdefVPercList(const mdefVPercList&) = delete;
  mdefVPercList& operator=(const mdefVPercList&) = delete;
  // Deletes the elements first.
  virtual ~mdefVPercList();
  // Deletes every element in list order; true.
  virtual bool deleteAll();
  // Deletes the elements, then appends a clone of every element of other;
  // false (logged) when a clone cannot be made.
  virtual bool assign(const mdefVPercList& other);
  // By code, then note; true.
  virtual bool sortItems();
  // The list owns entry from here; none (logged, entry deleted) when it
  // cannot be kept.
  virtual mdefVPerc* append(mdefVPerc* entry);
  virtual mdefVPerc* insertAt(int index, mdefVPerc* entry);
  // None outside the list.
  virtual mdefVPerc* get(int index) const;
  // The first entry of that code; none when absent.
  virtual mdefVPerc* findByNumber(int code) const;
  // Any kind.
  virtual mdefVPerc* findByProgramNote(int program, int bankMsb, int bankLsb, int note) const;
  virtual mdefVPerc* findByKeyNote(int kind, int program, int bankMsb, int bankLsb, int note) const;
  // Deletes the element; false outside the list.
  virtual bool removeAt(int index);
  // -1 when absent or none.
  virtual int indexOf(const mdefVPerc* entry) const;

  int count() const { return items.count(); }

  qoPtrList<mdefVPerc*> items;  // owned
};
