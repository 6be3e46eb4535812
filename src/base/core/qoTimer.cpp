#include "qoTimer.h"

#include <windows.h>
#include <mmsystem.h>

#include "qoTrace.h"

static const char* const kTimerTag = "qoTimer";

qoTimer::qoTimer()
    : minPeriod_(0), maxPeriod_(0), timerId_(0), period_(0), callback_(nullptr), user_(0) {}

qoTimer::~qoTimer() {
  if (timerId_ > 0) stop();
}

bool qoTimer::start(int period, qoTimerCallback callback, uintptr_t user) {
  // A second event on the same object would outlive it: replace the first.
  if (timerId_ > 0) stop();

  TIMECAPS caps = {};
  timeGetDevCaps(&caps, sizeof(caps));
  minPeriod_ = caps.wPeriodMin;
  maxPeriod_ = caps.wPeriodMax;
  timeBeginPeriod(minPeriod_);

  const UINT resolution = minPeriod_;
  if (period < 0 || (UINT)period < minPeriod_) period = (int)minPeriod_;

  // Stored before the event exists: the first callback may come at once.
  period_ = period;
  callback_ = callback;
  user_ = user;

  // Synchronous kill: no event fires once timeKillEvent has returned.
  timerId_ = (int)timeSetEvent((UINT)period, resolution, &qoTimer::dispatch, (DWORD_PTR)this,
                               TIME_PERIODIC | TIME_KILL_SYNCHRONOUS);
  if (timerId_ > 0) return true;
  timerId_ = 0;
  // Keep begin and end balanced even when the event could not be made.
  timeEndPeriod(minPeriod_);
  traceLog("E:%s:%d\n", kTimerTag, 102);
  return false;
}

bool qoTimer::stop() {
  if (timerId_ <= 0) return true;
  timeKillEvent((UINT)timerId_);
  timeEndPeriod(minPeriod_);
  // Waits for a callback still running on the timer thread (re-entrant when
  // the callback itself stops the timer).
  dispatchLock_.enter();
  minPeriod_ = 0;
  maxPeriod_ = 0;
  timerId_ = 0;
  period_ = 0;
  callback_ = nullptr;
  user_ = 0;
  dispatchLock_.leave();
  return true;
}

bool qoTimer::restart(int period) {
  const qoTimerCallback callback = callback_;
  const uintptr_t user = user_;
  // An idle timer has no callback to restart with.
  if (!callback) {
    traceLog("E:%s:%d\n", kTimerTag, 64);
    return false;
  }
  if (timerId_ > 0 && !stop()) traceLog("W:%s:%d\n", kTimerTag, 59);
  if (!start(period, callback, user)) {
    traceLog("E:%s:%d\n", kTimerTag, 64);
    return false;
  }
  return true;
}

void __stdcall qoTimer::dispatch(unsigned int, unsigned int, uintptr_t user, uintptr_t,
                                 uintptr_t) {
  qoTimer* timer = (qoTimer*)user;
  if (!timer) return;
  timer->dispatchLock_.enter();
  if (timer->callback_) timer->callback_(timer);
  timer->dispatchLock_.leave();
}
