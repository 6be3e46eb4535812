#pragma once
// The owning list of port choices the rack fills for the part settings
// and the keyboard (suRack::fillPortChoices), in insertion order.

#include "qoPtrList.h"
#include "qoStr.h"

class muiPortChoice;

class muiNameIdList {
public:
  muiNameIdList();
  muiNameIdList(const muiNameIdList&) = delete;
  muiNameIdList& operator=(const muiNameIdList&) = delete;
  // deleteAll.
  virtual ~muiNameIdList();
  // Every choice deleted, the list emptied; true.
  virtual bool deleteAll();
  // deleteAll, then a clone of every choice of the other list, in order;
  // false (logged) when a clone cannot be made or kept.
  virtual bool copyFrom(const muiNameIdList& other);
  // The list takes the choice, appended; false (the choice deleted, logged)
  // for none or when the list cannot grow.
  virtual bool append(muiPortChoice* choice);
  // The list takes the choice, inserted before index (kept within 0 ..
  // count); answers it, or none (the choice deleted, logged) for none or
  // when the list cannot grow.
  virtual muiPortChoice* insertAt(int index, muiPortChoice* choice);
  // None outside 0 .. count - 1.
  virtual muiPortChoice* at(int index) const;
  virtual int count() const;
  // Deletes the choice at index; false, nothing deleted, outside 0 ..
  // count - 1.
  virtual bool removeAt(int index);
  // The place of that very choice (not of an equal one); -1 when absent.
  virtual int indexOf(const muiPortChoice* choice) const;
  // The first choice of that name (byte for byte) and port; -1 when none.
  virtual int findByNameAndPort(qoStr name, int portIndex) const;

  qoPtrList<muiPortChoice*> choices;  // owned
};
