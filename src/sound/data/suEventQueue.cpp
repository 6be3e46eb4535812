/*
 * Turns posting calls into suCmd records in a ring and hands them back as held items. Each posting
 * call creates one type of record, fills its fields and only then pushes it, since another thread
 * may take a record as soon as it is in the ring. The consuming side uses takeNext to get a record
 * and timeOf to learn its frame.
 */
#include "suEventQueue.h"

#include <new>

// The qualified name reaches the ring's own count; a plain count() would call this override again
// without end.
int suEventQueue::count() const { return suRingQueue<suCmd>::count(); }

// A null from pop becomes an empty pointer, so the caller must test the result before using it.
std::unique_ptr<qocHeldItem> suEventQueue::takeNext() { return std::unique_ptr<qocHeldItem>(pop()); }

int32_t suEventQueue::timeOf(const qocHeldItem& item) const {
  // An item that is not a suCmd makes the cast null and is given frame 0.
  const suCmd* event = dynamic_cast<const suCmd*>(&item);
  return event ? event->frame : 0;
}

bool suEventQueue::postEvent1(int frame) {
  suCmdAllOff* e = new (std::nothrow) suCmdAllOff;
  if (!e) return false;
  e->frame = frame;
  return push(e) != nullptr;
}

bool suEventQueue::postEvent2(int frame, int target, int value) {
  suCmdControl* e = new (std::nothrow) suCmdControl;
  if (!e) return false;
  e->frame = frame;
  e->target = target;
  e->value = value;
  return push(e) != nullptr;
}

bool suEventQueue::postEvent4(int frame, int target, int id, int value) {
  suCmdParam* e = new (std::nothrow) suCmdParam;
  if (!e) return false;
  e->frame = frame;
  e->target = target;
  e->id = id;
  e->value = value;
  return push(e) != nullptr;
}

bool suEventQueue::postEvent5(int frame, int target, int key, int id, int value) {
  suCmdKeyControl* e = new (std::nothrow) suCmdKeyControl;
  if (!e) return false;
  e->frame = frame;
  e->target = target;
  e->key = key;
  e->id = id;
  e->value = value;
  return push(e) != nullptr;
}

bool suEventQueue::postEvent6(int frame, int target, int key, int id, int value1, int value2) {
  suCmdKeyParam* e = new (std::nothrow) suCmdKeyParam;
  if (!e) return false;
  e->frame = frame;
  e->target = target;
  e->key = key;
  e->id = id;
  e->value1 = value1;
  e->value2 = value2;
  return push(e) != nullptr;
}

bool suEventQueue::postEvent7(int frame, int target, int key, int id) {
  suCmdNoteOff* e = new (std::nothrow) suCmdNoteOff;
  if (!e) return false;
  e->frame = frame;
  e->target = target;
  e->key = key;
  e->id = id;
  return push(e) != nullptr;
}

// The fields are set by name, so the argument order here need not match the order in the record.
bool suEventQueue::postEvent8(int frame, int target, int key, int velocity, int variation) {
  suCmdNoteOn* e = new (std::nothrow) suCmdNoteOn;
  if (!e) return false;
  e->frame = frame;
  e->target = target;
  e->key = key;
  e->velocity = velocity;
  e->variation = variation;
  return push(e) != nullptr;
}

bool suEventQueue::postEvent9(int frame) {
  suCmdHoldOff* e = new (std::nothrow) suCmdHoldOff;
  if (!e) return false;
  e->frame = frame;
  return push(e) != nullptr;
}
