#pragma once
// The players the workstation renders every block, in a fixed array of
// slots: adding and removing never allocate, and removal moves the last
// entry into the freed place, so the order is not kept. The list owns no
// player. The render call reads it; only the workstation's own commands
// change it, which run where the render does.

#include "qoPtrList.h"

class suInstFile;
class suVqsInst;

class suParticipantList {
public:
  suParticipantList();
  suParticipantList(const suParticipantList&) = delete;
  suParticipantList& operator=(const suParticipantList&) = delete;
  virtual ~suParticipantList();

  virtual int size() const;
  // Forgets every entry; the capacity stays. True.
  virtual bool clear();
  // Below the count, only the count is cut to n (the capacity stays);
  // otherwise the capacity becomes n. False (with an "E:" line) when n is
  // negative or the slots cannot be allocated, nothing changed.
  virtual bool setCapacity(int n);
  virtual int capacity() const;
  // Null, with nothing added, when the list is full (or for null).
  virtual suVqsInst* add(suVqsInst* participant);
  // Null outside 0 .. size - 1.
  virtual suVqsInst* at(int index) const;
  // -1 when absent.
  virtual int indexOf(const suVqsInst* participant) const;
  // The last entry moves into the freed place. Answers the removed
  // participant (not deleted); null outside 0 .. size - 1.
  virtual suVqsInst* removeAt(int index);
  virtual suVqsInst* remove(const suVqsInst* participant);
  // Every participant's setFormat. True.
  virtual bool setFormatAll(double rate, int frames);
  // The largest insert tail of the participants in frames; 0 when empty.
  virtual int longestInsertTail() const;
  // Every participant posts its all-off event. True.
  virtual bool postZeroEventAll();
  // Every participant's reset. True.
  virtual bool resetAll();
  // reset of every participant that plays the instrument. True.
  virtual bool resetFor(const suInstFile* instrument);

private:
  qoPtrList<suVqsInst*> m_slots;  // its length is the capacity
  int m_count;
};
