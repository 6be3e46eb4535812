#pragma once
// One periodic timer of the multimedia timer service. While it runs the
// system timer resolution is raised to the finest period the device offers.

#include <cstdint>

#include "qoLock.h"

class qoTimer;

// Called every period on the multimedia timer thread, never on the thread
// that started the timer; it must guard whatever it shares. Result ignored.
typedef bool (*qoTimerCallback)(qoTimer* timer);

class qoTimer {
public:
  qoTimer();
  virtual ~qoTimer();

  // period in ms (raised to the device minimum); user is handed back to the
  // callback through userValue(), in practice the owning object. A running
  // timer is stopped first. Owner's thread only.
  virtual bool start(int period, qoTimerCallback callback, uintptr_t user);
  // Kills the event and waits for a callback in progress to return, so none
  // runs afterwards: do not call it while holding a lock the callback takes.
  // Always true.
  virtual bool stop();
  // Restarts with a new period, keeping the callback and the user value.
  virtual bool restart(int period);

  // The function handed to timeSetEvent; user carries the qoTimer.
  static void __stdcall dispatch(unsigned int id, unsigned int msg, uintptr_t user,
                                 uintptr_t reserved1, uintptr_t reserved2);

  uintptr_t userValue() const { return user_; }
  int period() const { return period_; }
  bool isRunning() const { return timerId_ > 0; }

private:
  // The device's TIMECAPS in ms, read at each start.
  uint32_t minPeriod_;
  uint32_t maxPeriod_;
  int timerId_;
  int period_;
  qoTimerCallback callback_;
  uintptr_t user_;
  // Held around each callback, so stop can wait for one in progress.
  qoLock dispatchLock_;

  qoTimer(const qoTimer&) = delete;
  qoTimer& operator=(const qoTimer&) = delete;
};
