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
  // The list takes the choice, appended; false (the choice deleted, logged)
  // for none or when the list cannot grow.
  virtual bool append(muiPortChoice* choice);
  // None outside 0 .. count - 1.
  virtual muiPortChoice* at(int index) const;
  virtual int count() const;
  // The first choice of that name (byte for byte) and port; -1 when none.
  virtual int findByNameAndPort(qoStr name, int portIndex) const;

  qoPtrList<muiPortChoice*> choices;  // owned
};
