#pragma once
// Test helpers for the timer and the play and stop requests: a playback
// controller that counts what it is asked, and a clock that advances by a
// fixed step on every read.
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <functional>

#include "qoClock.h"
#include "qocPlayback.h"

// Records its steps (timer thread), preparations, resets and state reads.
class qoaTestPlayback : public qocPlayback {
public:
  qoaTestPlayback() : stepEntered(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {
    previous = qocPlayback::setInstance(this);
  }
  ~qoaTestPlayback() override {
    qocPlayback::setInstance(previous);
    CloseHandle(stepEntered);
  }
  bool step() override {
    inside = true;
    ++stepsEntered;
    SetEvent(stepEntered);
    qocPlayback::step();
    ++stepsDone;
    inside = false;
    return true;
  }
  bool prepare(bool fromSetupOnly) override {
    ++preparations;
    lastFromSetupOnly = fromSetupOnly;
    stateWhilePreparing = state();
    if (duringPreparation) duringPreparation();
    return qocPlayback::prepare(fromSetupOnly);
  }
  bool reset() override {
    ++resets;
    return qocPlayback::reset();
  }
  int state() const override {
    ++stateReads;
    return qocPlayback::state();
  }
  // Something sounds unless a test asks for the controller's own check.
  qoStr missingOutputText() override {
    return realOutputCheck ? qocPlayback::missingOutputText() : qoStr("");
  }

  std::atomic<int> stepsEntered{0};
  std::atomic<int> stepsDone{0};
  std::atomic<bool> inside{false};
  HANDLE stepEntered;  // set by every step
  int preparations = 0;
  bool lastFromSetupOnly = false;
  int stateWhilePreparing = 0;
  int resets = 0;
  mutable std::atomic<int> stateReads{0};
  std::function<void()> duringPreparation;
  bool realOutputCheck = false;
  qocPlayback* previous = nullptr;
};

// The program's clock for a test: starts at 1000 and advances by step on
// every read (0 holds it still).
class qoaTestClock {
public:
  explicit qoaTestClock(uint32_t advance) {
    now() = 1000;
    step() = advance;
    previous = qoClockInstall(&qoaTestClock::read);
  }
  ~qoaTestClock() { qoClockInstall(previous); }
  static uint32_t read() { return now().fetch_add(step()) + step(); }
  // The time last read, without advancing.
  static uint32_t peek() { return now().load(); }
  static std::atomic<uint32_t>& now() {
    static std::atomic<uint32_t> value{0};
    return value;
  }
  static std::atomic<uint32_t>& step() {
    static std::atomic<uint32_t> value{0};
    return value;
  }

private:
  qoClockFn previous;
};
