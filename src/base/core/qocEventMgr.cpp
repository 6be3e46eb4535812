/*
 * Collects events in two owned buffers: post appends to the one at index, swap hands that one out
 * and turns index to the other. Nothing can be posted until init has succeeded. No buffer is
 * emptied when filling returns to it, so the taker has to call its deleteOwnedItems before the
 * next swap, or old events come round again.
 */
#include "qocEventMgr.h"

#include <new>

#include "qoTrace.h"

qocEvent::qocEvent() : code(0), value1(0), value2(0), value3(0) {}

qocEvent::~qocEvent() {}

qocEventBuffer::qocEventBuffer() {}

qocEventBuffer::~qocEventBuffer() {
  deleteOwnedItems();
}

bool qocEventBuffer::deleteOwnedItems() {
  return ::deleteOwnedItems(events);
}

qocEventMgr::qocEventMgr() : index(0) {}

qocEventMgr::~qocEventMgr() {
  clear();
}

bool qocEventMgr::clear() {
  ::deleteOwnedItems(buffers);
  index = 0;
  return true;
}

bool qocEventMgr::init() {
  clear();
  for (int i = 0; i < 2; ++i) {
    qocEventBuffer* buffer = new (std::nothrow) qocEventBuffer();
    if (!buffer || !buffers.insert(buffers.count(), buffer)) {
      delete buffer;
      // A single buffer would hand out the one being filled: none at all
      // makes post and swap refuse instead.
      clear();
      traceLog("E:%s:%d\n", "qocEventMgr", 39);
      return false;
    }
  }
  return true;
}

qocEvent* qocEventMgr::makeEvent(int code) {
  qocEvent* event = new (std::nothrow) qocEvent();
  if (!event) {
    traceLog("E:%s:%d\n", "qocEventMgr", 55);
    return nullptr;
  }
  event->code = code;
  return event;
}

qocEvent* qocEventMgr::post(qocEvent* event) {
  if (!event) return nullptr;
  if (buffers.count() == 0) {
    delete event;
    return nullptr;
  }
  qocEventBuffer* buffer = buffers.get(index);
  // A failed insert leaves the event without an owner, so it is deleted; after a null answer the
  // caller must not touch it.
  if (!buffer->events.insert(buffer->events.count(), event)) {
    delete event;
    return nullptr;
  }
  return event;
}

qocEventBuffer* qocEventMgr::swap() {
  int n = buffers.count();
  if (n == 0) return nullptr;
  qocEventBuffer* buffer = buffers.get(index);
  // With two buffers index runs 0, 1, 0.
  index = (index + 1) % n;
  return buffer;
}
