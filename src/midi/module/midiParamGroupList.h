#pragma once
// The module-wide parameter groups: one system parameter set per system
// segment of the definition, in definition order, and their saving. Only
// active (exported) entries are saved; records come back by group and
// entry name, so a record of another definition version loads in part.

#include "qoPtrList.h"
#include "qoStr.h"

class mdefSegment;
class midiModule;
class midiParamRecordList;
class midiParamSetSystem;

class midiParamGroupList {
public:
  midiParamGroupList();
  midiParamGroupList(const midiParamGroupList&) = delete;
  midiParamGroupList& operator=(const midiParamGroupList&) = delete;
  virtual ~midiParamGroupList();

  // Clears, then one group per segment bound to the module; false
  // (logged) when one cannot be made.
  virtual bool build(const qoPtrList<mdefSegment*>& segments, midiModule* module);
  // Destroys every group; true.
  virtual bool clear();
  // Takes the group (false, the group destroyed, when it cannot).
  virtual bool add(midiParamSetSystem* group);
  // None outside the list.
  virtual midiParamSetSystem* groupAt(int index) const;
  // The first group of that segment; none for no segment.
  virtual midiParamSetSystem* findByKey(const mdefSegment* key) const;
  virtual midiParamSetSystem* findByName(qoStr name) const;
  // Appends one record per active entry of every group; false (logged)
  // when a record cannot be made.
  virtual bool collect(midiParamRecordList& records) const;
  // Each record whose group and entry exist writes its values into the
  // entry, as far as the entry reaches; the rest are skipped. True.
  virtual bool apply(const midiParamRecordList& records);

  int count() const;

  qoPtrList<midiParamSetSystem*> groups;  // owned
};
