#pragma once

// The redraw setting of a window: mode 1 redraws at once, mode 2 redraws
// from a periodic window timer with the given interval.
class qoTimerMode {
public:
  int mode;
  int interval;  // milliseconds

  qoTimerMode();
  virtual ~qoTimerMode();

  virtual bool reset();
  virtual bool assign(const qoTimerMode* other);
  // A new copy, owned by the caller.
  virtual qoTimerMode* clone() const;
  virtual bool setPeriodic(int interval);
  // The period a timer is started with: the interval, at least 1 ms (a
  // stored 0 or negative wait would otherwise become the system's minimum
  // or, taken unsigned, a timer that never fires).
  int timerInterval() const { return interval < 1 ? 1 : interval; }
};
