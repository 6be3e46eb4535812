#include "qoaTimerDevice.h"

#include <windows.h>

#include "qoClock.h"
#include "qoMessageBox.h"
#include "qoTrace.h"
#include "qoaMain.h"
#include "qocPlayback.h"

// Longer than this without an answer from the timer thread, the user is
// asked whether to go on waiting.
static const uint32_t kAskAfterMs = 5000;

qoaTimerDevice::qoaTimerDevice() : stopRequest(false) {}

qoaTimerDevice::~qoaTimerDevice() {
  release();
}

bool qoaTimerDevice::open() {
  if (opened) return true;
  traceLogRaw("タイマ：起動 ...\n");
  opened = true;
  timer.start(10, &qoaTimerDevice::onTimer, (uintptr_t)this);
  traceLogRaw("タイマ：起動 ...OK\n");
  start();
  messageText = "";
  return true;
}

bool qoaTimerDevice::start() {
  if (!opened || !paused) return true;
  traceLogRaw("タイマ：開始 ...\n");
  paused = false;
  traceLogRaw("タイマ：開始 ...OK\n");
  return true;
}

bool qoaTimerDevice::stop() {
  if (!opened || paused) return true;
  traceLogRaw("タイマ：停止 ...\n");
  if (!timer.isRunning()) {
    // The periodic timer could not be made: no tick runs that could answer.
    paused = true;
  } else {
    uint32_t t0 = qoTimeMs();
    stopRequest = true;
    while (stopRequest) {
      qoaMain* app = qoaMain::instance();
      if (app) app->pumpMessagePeek();
      SwitchToThread();
      uint32_t t = qoTimeMs();
      if (t - t0 > kAskAfterMs) {
        t0 = t;
        qoMessageBox* box = qoMessageBox::instance();
        // Without the box service nobody can be asked: stop waiting here;
        // release still waits for a tick in progress.
        if (!box || !box->askWarning(nullptr, "タイマーを停止中です。処理を続行しますか？"))
          return true;
      }
    }
  }
  traceLogRaw("タイマ：停止 ...OK\n");
  return true;
}

bool qoaTimerDevice::release() {
  if (!opened) return true;
  traceLogRaw("タイマ：開放 ...\n");
  stop();
  // Waits for a tick in progress, so none runs once release returns, also
  // when the user gave up waiting for the pause: the owner deletes the
  // playback controller next.
  timer.stop();
  // Closed as if the pause had been acknowledged, so a later open starts
  // clean.
  stopRequest = false;
  paused = true;
  opened = false;
  traceLogRaw("タイマ：開放 ...OK\n");
  messageText = "";
  return true;
}

bool qoaTimerDevice::tick() {
  if (paused) return true;
  qocPlayback* playback = qocPlayback::instance();
  if (playback) playback->step();
  return true;
}

bool qoaTimerDevice::onTimer(qoTimer* periodic) {
  qoaTimerDevice* device = (qoaTimerDevice*)periodic->userValue();
  if (!device) return true;
  if (device->stopRequest) {
    device->paused = true;
    device->stopRequest = false;
    return true;
  }
  return device->tick();
}
