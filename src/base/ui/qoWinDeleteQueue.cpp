#include "qoWinDeleteQueue.h"

#include <new>

#include "qoClock.h"
#include "qoWin.h"

static qoWinDeleteQueue* s_queue = nullptr;

qoWinDeleteQueue::qoWinDeleteQueue() : lastFlush(0) {}

qoWinDeleteQueue::~qoWinDeleteQueue() {
  windows.clear();
}

bool qoWinDeleteQueue::flush() {
  uint32_t now = qoTimeMs();
  // Unsigned difference: right across the clock's wrap as well.
  if (now - lastFlush < 5000) return true;
  lastFlush = now;
  // The count is read anew on every step: a destructor may queue another
  // window, which this walk then deletes too. A slot is not cleared before
  // its object goes, so a destructor queueing that object again finds it
  // queued and adds nothing.
  for (int i = 0; i < windows.count(); ++i) {
    qoWin* window = windows.get(i);
    if (window) delete window;
  }
  windows.clear();
  return true;
}

bool qoWinDeleteQueue::add(qoWin* window) {
  if (!window) return false;
  if (contains(window)) return true;
  windows.append(window);
  return true;
}

bool qoWinDeleteQueue::contains(qoWin* window) const {
  for (int i = 0; i < windows.count(); ++i) {
    if (windows.get(i) == window) return true;
  }
  return false;
}

bool qoWinDeleteQueue::create() {
  if (!s_queue) s_queue = new (std::nothrow) qoWinDeleteQueue();
  return true;
}

bool qoWinDeleteQueue::destroy() {
  delete s_queue;
  s_queue = nullptr;
  return true;
}

qoWinDeleteQueue* qoWinDeleteQueue::instance() {
  return s_queue;
}
