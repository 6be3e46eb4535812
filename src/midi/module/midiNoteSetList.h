#pragma once
// The note parameter sets of one channel: for every note segment of the
// definition 128 sets, notes 0 to 127 in order, each bound to its note.

#include "qoPtrList.h"
#include "qoStr.h"

class mdefSegment;
class midiModule;
class midiParamSetNote;

class midiNoteSetList {
public:
  midiNoteSetList();
  midiNoteSetList(const midiNoteSetList&) = delete;
  midiNoteSetList& operator=(const midiNoteSetList&) = delete;
  virtual ~midiNoteSetList();

  // Clear, then 128 sets per segment; false (logged) when one cannot be
  // made.
  virtual bool build(const qoPtrList<mdefSegment*>& segments, midiModule* module, int port, int channel);
  // Destroys every set; true.
  virtual bool clear();
  // Takes the set (false, the set destroyed, when it cannot).
  virtual bool append(midiParamSetNote* set);
  // None outside the list.
  virtual midiParamSetNote* at(int index) const;
  // The set of that segment and note; none when absent.
  virtual midiParamSetNote* find(const mdefSegment* segment, int note) const;
  virtual midiParamSetNote* findByName(qoStr name, int note) const;

  int count() const;

  qoPtrList<midiParamSetNote*> sets;  // owned
};
