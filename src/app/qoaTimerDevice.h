#pragma once
// The application timer's device: a periodic multimedia timer of 10 ms
// whose ticks step the playback controller on the multimedia timer thread
// while the device is started. Open, start, stop and release run on the
// interface thread and write progress lines into the trace log.

#include <atomic>

#include "qoTimer.h"
#include "qoaTimerDeviceBase.h"

class qoaTimerDevice : public qoaTimerDeviceBase {
public:
  qoaTimerDevice();
  // Releases first.
  ~qoaTimerDevice() override;

  // Starts the periodic timer and the ticks; nothing when open. True.
  bool open() override;
  // Stops the ticks and the periodic timer; nothing when not open. Returns
  // only when no tick runs any more, even after the user gave up waiting
  // for the pause. True.
  bool release() override;
  // Pauses the ticks: returns once the timer thread has acknowledged, or
  // when the user gives up waiting (asked every 5 s of the clock). True.
  bool stop() override;
  // Lets the ticks step the controller again; true.
  bool start() override;
  // One tick: the controller's step unless paused (timer thread). True.
  virtual bool tick();

  // The periodic timer's callback; the timer's user value is the device.
  static bool onTimer(qoTimer* timer);

  qoTimer timer;
  // Set by stop on the interface thread, cleared by the timer thread when
  // it has paused.
  std::atomic<bool> stopRequest;
};
