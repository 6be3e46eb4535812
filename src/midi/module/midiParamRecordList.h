#pragma once
// Saved parameter values of a module's state record: one record per
// value array (the set's name, the array's name and a copy of the
// values), in an owning list.

#include "midiValueArray.h"
#include "qoPtrList.h"
#include "qoStr.h"

class midiParamRecord : public midiValueArray {
public:
  midiParamRecord();
  ~midiParamRecord() override;

  qoStr groupName;
  qoStr entryName;
};

class midiParamRecordList {
public:
  midiParamRecordList();
  midiParamRecordList(const midiParamRecordList&) = delete;
  midiParamRecordList& operator=(const midiParamRecordList&) = delete;
  virtual ~midiParamRecordList();

  // Destroys every record; true.
  virtual bool clear();
  // An empty record appended; none (logged) when it cannot be made.
  virtual midiParamRecord* addNew();
  virtual int count() const;
  // None outside the list.
  virtual midiParamRecord* at(int index) const;

  qoPtrList<midiParamRecord*> records;  // owned
};
