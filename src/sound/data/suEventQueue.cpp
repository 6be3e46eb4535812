#include "suEventQueue.h"

int suEventQueue::count() const { return suRingQueue<suCmd>::count(); }

std::unique_ptr<qocHeldItem> suEventQueue::takeNext() { return std::unique_ptr<qocHeldItem>(pop()); }

int32_t suEventQueue::timeOf(const qocHeldItem& item) const {
  const suCmd* event = dynamic_cast<const suCmd*>(&item);
  return event ? event->frame : 0;
}

bool suEventQueue::postEvent1(int frame) {
  suCmdAllOff* e = new suCmdAllOff;
  e->frame = frame;
  return push(e) != nullptr;
}

bool suEventQueue::postEvent2(int frame, int target, int value) {
  suCmdControl* e = new suCmdControl;
  e->frame = frame;
  e->target = target;
  e->value = value;
  return push(e) != nullptr;
}

bool suEventQueue::postEvent4(int frame, int target, int id, int value) {
  suCmdParam* e = new suCmdParam;
  e->frame = frame;
  e->target = target;
  e->id = id;
  e->value = value;
  return push(e) != nullptr;
}

bool suEventQueue::postEvent5(int frame, int target, int key, int id, int value) {
  suCmdKeyControl* e = new suCmdKeyControl;
  e->frame = frame;
  e->target = target;
  e->key = key;
  e->id = id;
  e->value = value;
  return push(e) != nullptr;
}

bool suEventQueue::postEvent6(int frame, int target, int key, int id, int value1, int value2) {
  suCmdKeyParam* e = new suCmdKeyParam;
  e->frame = frame;
  e->target = target;
  e->key = key;
  e->id = id;
  e->value1 = value1;
  e->value2 = value2;
  return push(e) != nullptr;
}

bool suEventQueue::postEvent7(int frame, int target, int key, int id) {
  suCmdNoteOff* e = new suCmdNoteOff;
  e->frame = frame;
  e->target = target;
  e->key = key;
  e->id = id;
  return push(e) != nullptr;
}

bool suEventQueue::postEvent8(int frame, int target, int key, int velocity, int variation) {
  suCmdNoteOn* e = new suCmdNoteOn;
  e->frame = frame;
  e->target = target;
  e->key = key;
  e->velocity = velocity;
  e->variation = variation;
  return push(e) != nullptr;
}

bool suEventQueue::postEvent9(int frame) {
  suCmdHoldOff* e = new suCmdHoldOff;
  e->frame = frame;
  return push(e) != nullptr;
}
