#pragma once
// The program's millisecond clock. Everything that needs "now" asks
// qoTimeMs(), so tests can drive time without sleeping.

#include <cstdint>

// A clock answers milliseconds since some fixed start; it wraps at 2^32.
typedef uint32_t (*qoClockFn)();

// timeGetTime() unless a test has installed its own clock. Any thread.
uint32_t qoTimeMs();

// Makes fn the clock (null restores the real one); answers the clock that was
// installed before, so a test can put it back.
qoClockFn qoClockInstall(qoClockFn fn);

// Puts the real clock back.
void qoClockRestore();

// A wait of the caller's thread; tests install one that only records or
// moves their clock, so nothing really sleeps.
typedef void (*qoWaitFn)(uint32_t ms);

// Sleep(ms) unless a test has installed its own wait.
void qoWaitMs(uint32_t ms);

// Makes fn the wait (null restores the real one); answers the one before.
qoWaitFn qoWaitInstall(qoWaitFn fn);
