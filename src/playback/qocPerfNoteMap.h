#pragma once
// The note ons and offs the builder pairs by serial when it numbers
// voices. It never owns the events.

#include "qoPtrList.h"

class qocPerfEvent;

class qocPerfNoteMap {
public:
  // Room for 64 events; more grow the list.
  qocPerfNoteMap();
  qocPerfNoteMap(const qocPerfNoteMap&) = delete;
  qocPerfNoteMap& operator=(const qocPerfNoteMap&) = delete;
  virtual ~qocPerfNoteMap();

  virtual int count() const;
  // False when the list cannot grow.
  virtual bool append(qocPerfEvent* event);
  // None outside 0..count-1.
  virtual qocPerfEvent* at(int index) const;
  // The first note on or off (kinds 12, 11) with the serial; -1 none.
  virtual int indexOfSerial(int serial) const;
  // Removes and answers what indexOfSerial finds; the last event takes its
  // place, so the order is not kept. None when none.
  virtual qocPerfEvent* takeBySerial(int serial);

  qoPtrList<qocPerfEvent*> events;  // not owned
};
