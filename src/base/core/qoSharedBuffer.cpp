#include "qoSharedBuffer.h"

#include <mutex>

#include "qoTrace.h"

static const char* const kSharedTag = "qoSharedBuffer";

// Deleting runs outside the lock, so a destructor may hand another object
// over without deadlocking; such an object waits for the next call.
static std::mutex sharedSlotLock;
static qoSharedBuffer* sharedSlots[kSharedSlots] = {};

qoSharedBuffer::qoSharedBuffer() {}

qoSharedBuffer::~qoSharedBuffer() {}

bool holdSharedBuffer(qoSharedBuffer* object) {
  if (!object) {
    traceLog("E:%s:%d\n", kSharedTag, 1);
    return false;
  }
  std::lock_guard<std::mutex> hold(sharedSlotLock);
  // Held twice it would be deleted twice: a second hand-over keeps its slot.
  qoSharedBuffer** free = nullptr;
  for (qoSharedBuffer*& slot : sharedSlots) {
    if (slot == object) return true;
    if (!slot && !free) free = &slot;
  }
  if (free) {
    *free = object;
    return true;
  }
  traceLog("E:%s:%d\n", kSharedTag, 2);
  return false;
}

int sharedBufferCount() {
  std::lock_guard<std::mutex> hold(sharedSlotLock);
  int n = 0;
  for (qoSharedBuffer* slot : sharedSlots) n += slot != nullptr;
  return n;
}

void freeSharedBuffers() {
  qoSharedBuffer* taken[kSharedSlots];
  {
    std::lock_guard<std::mutex> hold(sharedSlotLock);
    for (int i = 0; i < kSharedSlots; ++i) {
      taken[i] = sharedSlots[i];
      sharedSlots[i] = nullptr;
    }
  }
  for (qoSharedBuffer* object : taken) delete object;
}
