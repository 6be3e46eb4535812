/*
 * Gives devices their default behaviour: busy calls nest through a counter, while open, release
 * and clearMessage only empty the text, so real work belongs in overrides.
 */
#include "qoaTimerDeviceBase.h"

// paused begins true because qoaTimerDevice::start returns early unless it is set.
qoaTimerDeviceBase::qoaTimerDeviceBase()
    : busy(0), busyCount(0), messageText(""), opened(false), paused(true) {}

qoaTimerDeviceBase::~qoaTimerDeviceBase() {}

bool qoaTimerDeviceBase::beginBusy() {
  busy = 1;
  ++busyCount;
  return true;
}

bool qoaTimerDeviceBase::endBusy() {
  --busyCount;
  // Two begins and one end leave busy at 1; a surplus end cannot drive the count negative.
  if (busyCount < 1) {
    busyCount = 0;
    busy = 0;
  }
  return true;
}

bool qoaTimerDeviceBase::hasMessage() const {
  return messageText.length() > 0;
}

qoStr qoaTimerDeviceBase::message() const {
  return messageText;
}

bool qoaTimerDeviceBase::open() {
  messageText = "";
  return true;
}

bool qoaTimerDeviceBase::clearMessage(int) {
  messageText = "";
  return true;
}

bool qoaTimerDeviceBase::release() {
  messageText = "";
  return true;
}

bool qoaTimerDeviceBase::stop() {
  return true;
}

bool qoaTimerDeviceBase::start() {
  return true;
}
