#pragma once

#include <cstdint>

#include "qoPtrList.h"

class qoWin;

// The process-wide queue of window objects whose windows are gone and which
// must not be deleted inside their own message handling. The main loop
// flushes it after every message; a flush deletes at most once every 5000 ms
// (time from qoTimeMs). Interface thread only.
class qoWinDeleteQueue {
public:
  qoWinDeleteQueue();
  // Releases the list only: windows still queued are not deleted.
  virtual ~qoWinDeleteQueue();

  // Deletes every queued object (also those queued by a destructor during
  // the walk) and empties the queue, unless less than 5000 ms passed since
  // the previous flush. True.
  virtual bool flush();

  // Appends a window unless it is queued already; false for null.
  bool add(qoWin* window);
  int count() const { return windows.count(); }
  bool contains(qoWin* window) const;

  // Makes the process-wide queue when there is none; true (also when memory
  // ran out and there is still none).
  static bool create();
  // Deletes the process-wide queue; true.
  static bool destroy();
  // The process-wide queue, null before create and after destroy.
  static qoWinDeleteQueue* instance();

  qoPtrList<qoWin*> windows;
  uint32_t lastFlush;  // qoTimeMs of the last flush that ran, 0 at first

private:
  qoWinDeleteQueue(const qoWinDeleteQueue&) = delete;
  qoWinDeleteQueue& operator=(const qoWinDeleteQueue&) = delete;
};
