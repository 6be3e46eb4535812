#include "qoClock.h"

#include <windows.h>
#include <mmsystem.h>

#include <atomic>

static uint32_t realClock() { return timeGetTime(); }

// Read by the timer thread while a test may swap it on its own thread.
static std::atomic<qoClockFn> clockFn{realClock};

uint32_t qoTimeMs() { return clockFn.load()(); }

qoClockFn qoClockInstall(qoClockFn fn) {
  return clockFn.exchange(fn ? fn : realClock);
}

void qoClockRestore() { clockFn.store(realClock); }

static void realWait(uint32_t ms) { Sleep(ms); }

static std::atomic<qoWaitFn> waitFn{realWait};

void qoWaitMs(uint32_t ms) { waitFn.load()(ms); }

qoWaitFn qoWaitInstall(qoWaitFn fn) {
  return waitFn.exchange(fn ? fn : realWait);
}
