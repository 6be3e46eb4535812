#pragma once
// The objects the recording panel has handed to the workstation (task 24).
// The list owns what it takes: an object leaves it either handed back
// (release, the caller owning it again) or destroyed (clear, or with the
// list). Changed by the drain, between blocks, and otherwise only while no
// drain runs (start-up, shut-down, idle output); it takes no lock.

#include "qoPtrList.h"

class suWsObject;

class suWsRecordedList {
public:
  suWsRecordedList();
  suWsRecordedList(const suWsRecordedList&) = delete;
  suWsRecordedList& operator=(const suWsRecordedList&) = delete;
  // Destroys every object still held.
  virtual ~suWsRecordedList();

  // The list owns the object from now on; an object already held is not
  // added twice. False (with an "E:" line) for null, or when the list
  // cannot grow: the object then stays with the caller.
  virtual bool take(suWsObject* object);
  virtual int count() const;
  // Null outside 0 .. count - 1.
  virtual suWsObject* at(int index) const;
  virtual bool contains(const suWsObject* object) const;
  // Hands the object back to the caller, who owns it again; false when it
  // is not held.
  virtual bool release(suWsObject* object);
  // Destroys every object held. True.
  virtual bool clear();

private:
  int indexOf(const suWsObject* object) const;
  qoPtrArray<suWsObject*> m_objects;
};
