/*
 * Keeps a list of per-port message entries and plays them out together. A refill empties the list
 * and has each rack module append its messages to new entries; start then rewinds the entries and
 * stamps them with one time, and pump, called repeatedly, lets each send what is due until it
 * returns false. Two static pointers share the state: the instance in use and the one allocated
 * here, which may differ.
 */
#include "qocSetupQueue.h"

#include <new>

#include "qoClock.h"
#include "qoTrace.h"
#include "qocSetupEntry.h"
#include "suRack.h"
#include "muiSlotMidi.h"

static const char* const kSetupQueueTag = "qocSetupQueue";
static const int kChannels = 16;

static qocSetupQueue* g_queue = nullptr;
static qocSetupQueue* g_ownedQueue = nullptr;

qocSetupQueue::qocSetupQueue() {}

qocSetupQueue::~qocSetupQueue() {
  clear();
}

bool qocSetupQueue::clear() {
  for (int i = 0; i < entries.count(); ++i) delete entries.get(i);
  entries.clear();
  return true;
}

qocSetupEntry* qocSetupQueue::addEntry(muiSlotMidi* module, int port) {
  qocSetupEntry* entry = new (std::nothrow) qocSetupEntry();
  if (!entry) {
    traceLog("E:%s:%d\n", kSetupQueueTag, 38);
    return nullptr;
  }
  entry->module = module;
  entry->port = port;
  // The count is compared around the append because that is how a failed append shows; the entry
  // is then still unowned and is deleted here.
  const int before = entries.count();
  entries.append(entry);
  if (entries.count() != before + 1) {
    delete entry;
    traceLog("E:%s:%d\n", kSetupQueueTag, 47);
    return nullptr;
  }
  return entry;
}

bool qocSetupQueue::queueSystemReset() {
  clear();
  suRack* rack = suRack::instance();
  if (!rack) return true;
  // Under the rack lock: the interface thread may be removing slots.
  return rack->forEachModuleSlot([this](muiSlotMidi* module) {
    qocSetupEntry* entry = addEntry(module, 0);
    if (entry) module->appendSystemReset(entry->messages);
  });
}

bool qocSetupQueue::queueChannelSetup() {
  clear();
  suRack* rack = suRack::instance();
  if (!rack) return true;
  return rack->forEachModuleSlot([this](muiSlotMidi* module) {
    for (int port = 0; port < module->portCount(); ++port) {
      qocSetupEntry* entry = addEntry(module, port);
      if (!entry) continue;
      // Two passes, so the plain setup of all 16 channels is appended before the first extended
      // setup.
      for (int channel = 0; channel < kChannels; ++channel)
        module->appendChannelSetup(entry->messages, port, channel);
      for (int channel = 0; channel < kChannels; ++channel)
        module->appendChannelSetupExtra(entry->messages, port, channel);
    }
  });
}

bool qocSetupQueue::start() {
  const uint32_t now = qoTimeMs();
  for (int i = 0; i < entries.count(); ++i) {
    qocSetupEntry* entry = entries.get(i);
    entry->dueTime = now;
    entry->next = 0;
    entry->done = false;
  }
  return true;
}

bool qocSetupQueue::pump() {
  const uint32_t now = qoTimeMs();
  bool busy = false;
  for (int i = 0; i < entries.count(); ++i) {
    qocSetupEntry* entry = entries.get(i);
    entry->sendDue(now);
    // The loop does not stop at the first unfinished entry, since the ports run side by side and
    // each must be served on this call.
    if (!entry->done) busy = true;
  }
  return busy;
}

qocSetupQueue* qocSetupQueue::instance() {
  return g_queue;
}

qocSetupQueue* qocSetupQueue::setInstance(qocSetupQueue* queue) {
  qocSetupQueue* previous = g_queue;
  g_queue = queue;
  return previous;
}

bool qocSetupQueue::createGlobal() {
  destroyGlobal();
  g_ownedQueue = new (std::nothrow) qocSetupQueue();
  if (!g_ownedQueue) return false;
  g_queue = g_ownedQueue;
  return true;
}

bool qocSetupQueue::destroyGlobal() {
  // A queue set by a caller through setInstance stays in place; only a pointer to the object about
  // to be deleted is cleared.
  if (g_queue == g_ownedQueue) g_queue = nullptr;
  delete g_ownedQueue;
  g_ownedQueue = nullptr;
  return true;
}
