#pragma once
// The setup message queue: before a performance whose sound setup changed,
// every module of the sound rack receives its system reset and then the
// setup of each of its ports' channels. One entry per module port, all
// running side by side, so the slowest port decides how long the setup
// takes. The controller's setup tasks fill it, start it and pump it on
// every 10 ms step, on the multimedia timer thread under the controller's
// lock; it has no lock of its own. One program-wide instance.

#include "qoPtrList.h"

class qocSetupEntry;
class muiSlotMidi;

class qocSetupQueue {
public:
  qocSetupQueue();
  qocSetupQueue(const qocSetupQueue&) = delete;
  qocSetupQueue& operator=(const qocSetupQueue&) = delete;
  // Deletes the entries.
  virtual ~qocSetupQueue();

  // Deletes every entry; true.
  virtual bool clear();
  // A new entry of the module's port, appended; none when it cannot be
  // made.
  virtual qocSetupEntry* addEntry(muiSlotMidi* module, int port);
  // Refills the queue: one entry per module of the rack (port 0) with the
  // module's system-reset messages. True.
  virtual bool queueSystemReset();
  // Refills the queue: one entry per port of every module of the rack,
  // with the setup of channels 0..15 and then their extended setup. True.
  virtual bool queueChannelSetup();
  // Every entry from its first message, due now; true.
  virtual bool start();
  // Sends what is due on every entry; true while an entry is not done,
  // false when all are (an empty queue at once).
  virtual bool pump();

  static qocSetupQueue* instance();
  // The object stays the caller's; answers the one set before.
  static qocSetupQueue* setInstance(qocSetupQueue* queue);
  // Makes and sets a program-wide queue (replacing one made here); false
  // when it cannot be allocated.
  static bool createGlobal();
  // Deletes the queue createGlobal made.
  static bool destroyGlobal();

  qoPtrList<qocSetupEntry*> entries;  // owned
};
