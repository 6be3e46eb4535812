#pragma once
// A small base for devices with a busy count and a message text, and the
// open, release, start and stop a device offers. Interface thread, except
// paused, which a device's own thread may read and set.

#include <atomic>

#include "qoStr.h"

class qoaTimerDeviceBase {
public:
  qoaTimerDeviceBase();
  qoaTimerDeviceBase(const qoaTimerDeviceBase&) = delete;
  qoaTimerDeviceBase& operator=(const qoaTimerDeviceBase&) = delete;
  virtual ~qoaTimerDeviceBase();

  // Busy flag 1, count + 1; true.
  virtual bool beginBusy();
  // Count - 1; below 1 the count is 0 and the flag 0. True.
  virtual bool endBusy();
  virtual bool hasMessage() const;
  virtual qoStr message() const;
  // The base only empties the message text; true.
  virtual bool open();
  virtual bool clearMessage(int value);
  virtual bool release();
  // The base does nothing; true.
  virtual bool stop();
  virtual bool start();

  int busy;       // 0 or 1
  int busyCount;
  qoStr messageText;
  bool opened;
  std::atomic<bool> paused;  // true until started
};
