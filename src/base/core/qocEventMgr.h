#pragma once
// The application object's event manager: two event buffers used in turn,
// one being filled while the other is handed out. Interface thread only.

#include "qoPtrList.h"

// One event: a code and three values, all 0 when made.
class qocEvent {
public:
  qocEvent();
  virtual ~qocEvent();

  int code;
  int value1;
  int value2;
  int value3;
};

class qocEventBuffer {
public:
  qocEventBuffer();
  qocEventBuffer(const qocEventBuffer&) = delete;
  qocEventBuffer& operator=(const qocEventBuffer&) = delete;

  virtual ~qocEventBuffer();
  // Deletes every event and empties the list; true.
  virtual bool deleteOwnedItems();

  qoPtrList<qocEvent*> events;  // owned
};

class qocEventMgr {
public:
  qocEventMgr();
  qocEventMgr(const qocEventMgr&) = delete;
  qocEventMgr& operator=(const qocEventMgr&) = delete;

  virtual ~qocEventMgr();
  // Deletes the buffers with their events; index 0. True.
  virtual bool clear();
  // Clears, then makes the two buffers; false (and no buffer) when one
  // cannot be made.
  virtual bool init();
  // A new event of the code; none when it cannot be made.
  virtual qocEvent* makeEvent(int code);
  // Appends the event to the buffer being filled, which owns it from then
  // on, and answers it. With no buffer (before init) the event is deleted
  // and none is answered.
  virtual qocEvent* post(qocEvent* event);
  // Answers the buffer being filled and moves filling to the next one; none
  // before init.
  virtual qocEventBuffer* swap();

  int index;                           // the buffer being filled
  qoPtrList<qocEventBuffer*> buffers;  // owned
};
