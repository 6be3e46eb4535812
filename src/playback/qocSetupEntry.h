#pragma once
// One output port of a sound module in the setup message queue: the
// messages still to go to that port and the time the next one may go. The
// entries of the queue run side by side, each paced by the waits its
// module asks for.

#include <cstdint>

#include "qocMidiMsgList.h"

class muiSlotMidi;

class qocSetupEntry {
public:
  qocSetupEntry();
  qocSetupEntry(const qocSetupEntry&) = delete;
  qocSetupEntry& operator=(const qocSetupEntry&) = delete;
  // Deletes the messages.
  virtual ~qocSetupEntry();

  // Sends every message that is due at now (milliseconds of the program's
  // clock), each followed by the wait its module asks for; an entry that
  // had nothing left becomes done once the last wait has passed. True.
  virtual bool sendDue(uint32_t now);

  muiSlotMidi* module;  // not owned; the module that sends
  int port;                  // the module's output port
  qocMidiMsgList messages;   // to be sent, in order
  uint32_t dueTime;          // clock time the next message may go
  int next;                  // index of the next message
  bool done;                 // all sent, the last wait over, polled once more
};
