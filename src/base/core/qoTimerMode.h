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
};
