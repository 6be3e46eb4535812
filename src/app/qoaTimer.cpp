/*
 * Wraps the timer device in two flags, so repeated open, close, start or stop calls do nothing
 * more. Closing stops first and releases the device afterwards.
 */
#include "qoaTimer.h"

#include <new>

static qoaTimer* g_timer = nullptr;

qoaTimer::qoaTimer() : opened(false), started(false) {}

qoaTimer::~qoaTimer() {
  // Virtual calls made here reach this class's versions only, so a derived service that relies on
  // its own onStop must close before its destructor finishes.
  close();
}

bool qoaTimer::open(HWND__*) {
  if (opened) return true;
  device.open();
  afterOpen();
  start();
  opened = true;
  return true;
}

bool qoaTimer::close() {
  if (!opened) return true;
  stop();
  device.release();
  opened = false;
  return true;
}

bool qoaTimer::afterOpen() {
  return true;
}

bool qoaTimer::start() {
  if (!started) onStart();
  started = true;
  return true;
}

bool qoaTimer::stop() {
  if (started) onStop();
  started = false;
  return true;
}

bool qoaTimer::onStop() {
  return true;
}

bool qoaTimer::onStart() {
  return true;
}

bool qoaTimer::stepsPlayback() const {
  return opened && !device.paused && device.timer.isRunning();
}

qoaTimer* qoaTimer::instance() {
  return g_timer;
}

bool qoaTimer::createGlobal() {
  destroyGlobal();
  g_timer = new (std::nothrow) qoaTimer();
  return g_timer != nullptr;
}

bool qoaTimer::destroyGlobal() {
  delete g_timer;
  g_timer = nullptr;
  return true;
}
