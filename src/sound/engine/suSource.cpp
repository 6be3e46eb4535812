#include "suSource.h"

#include <windows.h>

#include "qoWin.h"

suSource::suSource()
    : tag(0), tag2(0), removeMark(0), playing(0), gain(1.0), target(nullptr), commandId(0), m_blockGain(1.0) {}

suSource::~suSource() {}

bool suSource::reset() {
  stop();
  return true;
}

bool suSource::setGain(double value) {
  gain.store(value, std::memory_order_relaxed);
  return true;
}

bool suSource::takeSettings() {
  m_blockGain = gain.load(std::memory_order_relaxed);
  return true;
}

bool suSource::start() {
  target = nullptr;
  commandId = 0;
  playing = 1;
  return true;
}

bool suSource::startNotify(qoWin* window, int32_t command) {
  // The voice set starts a source before the output can see it.
  takeSettings();
  target = window;
  commandId = command;
  // Set last: the output thread reads target once it sees the flag.
  playing = 1;
  return true;
}

bool suSource::stop() {
  playing = 0;
  return true;
}

bool suSource::resume() {
  playing = 1;
  return true;
}

bool suSource::render(double*, double*, int, double) {
  return true;
}

bool suSource::reads(const void*, const void*) const {
  return false;
}

bool suSource::finish() {
  if (playing.exchange(0) == 0) return false;
  if (target && target->hwnd) PostMessageA(target->hwnd, WM_COMMAND, (WPARAM)commandId, 0);
  return true;
}
