/*
 * Holds the play state of a source and tells a window when it finishes; stop and resume only flip
 * the switch and keep the target.
 */
#include "waveSource.h"

#include <windows.h>

#include "qoWin.h"

waveSource::waveSource() : tag(0), playing(0), gain(1.0), target(nullptr), commandId(0) {}

waveSource::~waveSource() {}

bool waveSource::reset() {
  stop();
  return true;
}

bool waveSource::setGain(double value) {
  gain = value;
  return true;
}

bool waveSource::start() {
  return startNotify(nullptr, 0);
}

bool waveSource::startNotify(qoWin* window, int32_t command) {
  // The pointer is not owned, and finish still reads it, so the window object must last until
  // then.
  target = window;
  commandId = command;
  playing = 1;
  return true;
}

bool waveSource::stop() {
  playing = 0;
  return true;
}

bool waveSource::resume() {
  playing = 1;
  return true;
}

bool waveSource::render(double*, double*, int, double) {
  return true;
}

bool waveSource::finish() {
  playing = 0;
  if (target && target->hwnd) PostMessageA(target->hwnd, WM_COMMAND, (WPARAM)commandId, 0);
  return true;
}
