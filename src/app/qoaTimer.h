#pragma once
// The timer service: while open, its device steps the playback controller
// every 10 ms on the multimedia timer thread. One program-wide object,
// opened by the program entry once the main window exists and closed in
// shut-down before the controller is deleted. Interface thread only.

#include "qoaTimerDevice.h"

struct HWND__;

class qoaTimer {
public:
  qoaTimer();
  qoaTimer(const qoaTimer&) = delete;
  qoaTimer& operator=(const qoaTimer&) = delete;
  // Closes first.
  virtual ~qoaTimer();

  // Opens the device and starts; nothing when open. The window is not
  // used. True.
  virtual bool open(HWND__* window);
  // Stops and releases the device: no tick runs once it returns. Nothing
  // when not open. True.
  virtual bool close();
  // Hooks for a derived service; here they do nothing: true.
  virtual bool afterOpen();
  // Calls onStart when not started; true.
  virtual bool start();
  // Calls onStop when started; true.
  virtual bool stop();
  virtual bool onStop();
  virtual bool onStart();
  // Whether ticks step the playback controller now: open, not paused and
  // with a running periodic timer. Interface thread.
  virtual bool stepsPlayback() const;

  static qoaTimer* instance();
  // Replaces an earlier instance; false when it cannot be allocated.
  static bool createGlobal();
  static bool destroyGlobal();

  qoaTimerDevice device;
  bool opened;
  bool started;
};
