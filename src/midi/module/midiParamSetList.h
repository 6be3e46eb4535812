#pragma once
// The channel parameter sets of one channel, one per channel segment of
// the definition, and their saving: the exported value arrays go into a
// record list by set and array name, and come back from one by the same
// names, so records of another definition version load in part.

#include "qoPtrList.h"
#include "qoStr.h"

class mdefSegment;
class midiModule;
class midiParamRecordList;
class midiParamSetChannel;

class midiParamSetList {
public:
  midiParamSetList();
  midiParamSetList(const midiParamSetList&) = delete;
  midiParamSetList& operator=(const midiParamSetList&) = delete;
  virtual ~midiParamSetList();

  // Clear, then one set per segment bound to (module, port, channel);
  // false (logged) when one cannot be made.
  virtual bool build(const qoPtrList<mdefSegment*>& segments, midiModule* module, int port, int channel);
  // Destroys every set; true.
  virtual bool clear();
  // Takes the set (false, the set destroyed, when it cannot).
  virtual bool append(midiParamSetChannel* set);
  // None outside the list.
  virtual midiParamSetChannel* at(int index) const;
  // None for no segment.
  virtual midiParamSetChannel* findByEntry(const mdefSegment* segment) const;
  virtual midiParamSetChannel* findByName(qoStr name) const;
  // Clears the records, then one per exported array of every set; false
  // (logged) when a record cannot be made.
  virtual bool exportValues(midiParamRecordList& records) const;
  // Every record whose set and array exist writes its values into the
  // array, as far as the array reaches; true.
  virtual bool importValues(const midiParamRecordList& records);

  int count() const;

  qoPtrList<midiParamSetChannel*> sets;  // owned
};
