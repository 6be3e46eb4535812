/*
 * Keeps an owned, ordered list of channel slots and answers searches over it. build and assign
 * replace the whole content and leave the slots' texts refreshed, while single slots go in and out
 * through the shared list helpers. The port and whole-list searches are one linear scan with a
 * port filter and a pick based on the drum and in-use flags. slotAt computes an index instead of
 * searching, so it relies on the order that build produces.
 */
#include "qocPortChannelList.h"

#include "mdefListOps.h"
#include "qocPortChannelSlot.h"

namespace {

const char kPortChannelListTag[] = "qocPortChannelList";

// The picks do not overlap: a drum slot counts as drum whether or not it is in use, so free and in
// use cover non-drum slots only.
enum portChannelPick { portPickDrum, portPickFree, portPickInUse };

bool portChannelPicked(const qocPortChannelSlot* slot, portChannelPick pick) {
  switch (pick) {
    case portPickDrum: return slot->drum != 0;
    case portPickFree: return !slot->drum && !slot->inUse;
    case portPickInUse: return !slot->drum && slot->inUse;
  }
  return false;
}

// The first slot in list order that the pick takes, of one port or, with
// anyPort, of every port.
qocPortChannelSlot* portChannelFirst(const qoPtrList<qocPortChannelSlot*>& items, bool anyPort,
                                     int port, portChannelPick pick) {
  for (int i = 0; i < items.count(); ++i) {
    qocPortChannelSlot* slot = items.get(i);
    // With anyPort set the port is not looked at, which is why the whole-list searches can pass 0.
    if ((anyPort || slot->port == port) && portChannelPicked(slot, pick)) return slot;
  }
  return nullptr;
}

}  // namespace

qocPortChannelList::qocPortChannelList() {}

qocPortChannelList::~qocPortChannelList() {
  deleteAll();
}

bool qocPortChannelList::build(int portCount) {
  deleteAll();
  for (int port = 0; port < portCount; ++port) {
    for (int channel = 0; channel < kChannels; ++channel) {
      qocPortChannelSlot* slot = append(new (std::nothrow) qocPortChannelSlot());
      // The list can then end in the middle of a port; slotAt still finds the slots made and
      // answers null for the rest.
      if (!slot) return false;
      slot->port = port;
      slot->channel = channel;
      // A new slot has channel 0, so refreshing before the channel is set would make every text
      // start with "01".
      slot->refresh();
    }
  }
  return true;
}

// Pointers handed out earlier by get or a search are dead after this, and so after build too.
bool qocPortChannelList::deleteAll() {
  return ::deleteOwnedItems(items);
}

bool qocPortChannelList::assign(const qocPortChannelList& other) {
  // Emptying this list first would delete other's slots along with it.
  if (&other == this) return refreshAll();
  bool copied = mdefListCloneAll(items, other.items, kPortChannelListTag);
  // The clone result is kept apart because refreshAll answers true even after a failed copy.
  refreshAll();
  return copied;
}

bool qocPortChannelList::refreshAll() {
  for (int i = 0; i < items.count(); ++i) items.get(i)->refresh();
  return true;
}

qocPortChannelSlot* qocPortChannelList::append(qocPortChannelSlot* slot) {
  return insertAt(items.count(), slot);
}

qocPortChannelSlot* qocPortChannelList::insertAt(int index, qocPortChannelSlot* slot) {
  return mdefListInsert(items, index, slot, kPortChannelListTag);
}

qocPortChannelSlot* qocPortChannelList::get(int index) const {
  return mdefListGet(items, index);
}

qocPortChannelSlot* qocPortChannelList::slotAt(int port, int channel) const {
  // Wide so that a large port cannot overflow into a valid index.
  long long index = (long long)port * kChannels + channel;
  // Port 2, channel 3 gives 2 * 16 + 3 = 35, so the list needs at least 36 slots. Once this test
  // has passed, the narrowing to int loses nothing.
  if (index < 0 || index >= items.count()) return nullptr;
  return get((int)index);
}

qocPortChannelSlot* qocPortChannelList::findPortDrum(int port) const {
  return portChannelFirst(items, false, port, portPickDrum);
}

qocPortChannelSlot* qocPortChannelList::firstDrum() const {
  return portChannelFirst(items, true, 0, portPickDrum);
}

qocPortChannelSlot* qocPortChannelList::findPortFree(int port) const {
  return portChannelFirst(items, false, port, portPickFree);
}

qocPortChannelSlot* qocPortChannelList::firstFree() const {
  return portChannelFirst(items, true, 0, portPickFree);
}

// Drum slots are passed over even when in use, so null does not mean that the whole port is idle.
qocPortChannelSlot* qocPortChannelList::findPortInUse(int port) const {
  return portChannelFirst(items, false, port, portPickInUse);
}

qocPortChannelSlot* qocPortChannelList::firstInUse() const {
  return portChannelFirst(items, true, 0, portPickInUse);
}

// Later slots move down by one: after build, removing index 0 makes slotAt(0, 0) answer channel 1.
bool qocPortChannelList::removeAt(int index) {
  return mdefListRemoveAt(items, index);
}

int qocPortChannelList::indexOf(const qocPortChannelSlot* slot) const {
  return mdefListIndexOf(items, slot);
}
