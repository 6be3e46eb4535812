#pragma once
// A millisecond clock that the test moves, installed as the program's clock
// (qoTimeMs) for the object's lifetime. Header only, so every test folder
// can include it.

#include <atomic>
#include <cstdint>

#include "qoClock.h"

class qoTestClock {
public:
  explicit qoTestClock(uint32_t start = 1000) : m_before(qoClockInstall(&read)) {
    s_now = start;
    s_tick = 0;
  }
  ~qoTestClock() {
    s_tick = 0;
    qoClockInstall(m_before);
  }
  qoTestClock(const qoTestClock&) = delete;
  qoTestClock& operator=(const qoTestClock&) = delete;

  static void advance(uint32_t ms) { s_now += ms; }
  static void set(uint32_t ms) { s_now = ms; }
  static uint32_t now() { return s_now; }
  // Every read moves the clock on by ms first (0: it stands still), so
  // code that polls the clock sees time pass without anyone sleeping.
  static void tickEachRead(uint32_t ms) { s_tick = ms; }

private:
  static uint32_t read() { return s_now += s_tick.load(); }
  static inline std::atomic<uint32_t> s_now{0};
  static inline std::atomic<uint32_t> s_tick{0};
  qoClockFn m_before;
};

