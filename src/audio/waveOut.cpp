#include "waveOut.h"

#include <cstdlib>
#include <cstring>
#include <thread>

#include "qoClock.h"
#include "qoTextScan.h"
#include "qoTrace.h"
#include "qoRenderThread.h"
#include "suFloatGuard.h"
#include "waveApi.h"

static void CALLBACK waveOutProc(HWAVEOUT, UINT message, DWORD_PTR instance, DWORD_PTR param1, DWORD_PTR) {
  waveOut* self = (waveOut*)instance;
  if (!self) return;
  try {
    if (message == WOM_OPEN) self->deviceState = 1;
    else if (message == WOM_CLOSE) self->deviceState = 2;
    else if (message == WOM_DONE) self->onBufferDone((WAVEHDR*)param1);
  } catch (...) {
    // Nothing may propagate into the driver.
    std::_Exit(1);
  }
}

// One pending window message, or the processor to the other threads.
static void waveOutPumpOnce() {
  if (!pumpMessages()) std::this_thread::yield();
}

waveOut::waveOut()
    : handle(nullptr),
      render(nullptr),
      phase(nullptr),
      user(nullptr),
      deviceState(2),
      stopped(true),
      stopping(false),
      inCallback(false),
      lastDoneTime(0) {
  std::memset(&platformFormat, 0, sizeof(platformFormat));
}

waveOut::~waveOut() {
  close();
  freeBuffers();
}

bool waveOut::open(int deviceId, const waveFormat& f, waveRenderFn renderFn, wavePhaseFn phaseFn, void* userValue) {
  if (handle) return false;
  render = renderFn;
  phase = phaseFn;
  user = userValue;
  format.assign(f);
  traceLogRaw("WAVE-OUT：起動 ...\n");
  traceLogRaw("deviceID:%d bs:%d rate:%d bits:%d\n", deviceId, format.framesPerBuffer, format.sampleRate,
              format.bitsPerSample);
  format.toPlatform(&platformFormat);
  HWAVEOUT opened = nullptr;
  if (waveCalls().outOpen(&opened, (UINT)deviceId, &platformFormat, (DWORD_PTR)&waveOutProc, (DWORD_PTR)this,
                          CALLBACK_FUNCTION) != MMSYSERR_NOERROR) {
    render = nullptr;
    phase = nullptr;
    user = nullptr;
    return false;
  }
  handle = opened;
  for (int i = 0; i < format.bufferCount; ++i) allocBuffer(i);
  traceLogRaw("WAVE-OUT：起動 ...OK\n");
  return true;
}

bool waveOut::close() {
  if (deviceState != 1) return false;
  if (!handle) return true;
  traceLogRaw("WAVE-OUT：開放 ...\n");
  stop();
  freeBuffers();
  if (waveCalls().outClose(handle) != MMSYSERR_NOERROR) {
    traceLog("E:%s:%d\n", "waveOut", 152);
    return false;
  }
  handle = nullptr;
  render = nullptr;
  phase = nullptr;
  user = nullptr;
  traceLogRaw("WAVE-OUT：開放 ...OK\n");
  return true;
}

bool waveOut::onDeviceLost() {
  traceLogRaw("WAVE-OUT：消失\n");
  while (inCallback) qoWaitMs(500);
  freeBuffers();
  handle = nullptr;
  render = nullptr;
  phase = nullptr;
  user = nullptr;
  stopped = true;
  return true;
}

bool waveOut::stop() {
  if (!handle || stopped) return true;
  traceLogRaw("WAVE-OUT：停止 ...\n");
  // From here on a callback neither renders nor queues; one already past
  // its test of stopping is waited for before the reset.
  stopping = true;
  while (inCallback) waveOutPumpOnce();
  traceLogRaw("WAVE-OUT：リセット ... \n");
  waveCalls().outReset(handle);
  traceLogRaw("WAVE-OUT：リセット ... OK\n");
  uint32_t wait = (uint32_t)(format.bufferMs() * (format.bufferCount + 1));
  while ((uint32_t)(qoTimeMs() - lastDoneTime) <= wait) waveOutPumpOnce();
  for (int i = 0; i < buffers.count(); ++i) unprepareBuffer(buffers.get(i));
  traceLogRaw("WAVE-OUT：停止 ... OK\n");
  stopped = true;
  stopping = false;
  return true;
}

bool waveOut::start() {
  if (!handle || !stopped) return true;
  traceLogRaw("WAVE-OUT：開始 ...\n");
  for (int i = 0; i < buffers.count(); ++i) prepareBuffer(buffers.get(i));
  // Running before the first write: a buffer may come back at once.
  stopped = false;
  for (int i = 0; i < buffers.count(); ++i) queueBuffer(buffers.get(i));
  traceLogRaw("WAVE-OUT：開始 ... OK\n");
  return true;
}

bool waveOut::isStopped() const {
  return !handle || stopped;
}

double waveOut::sampleRate() const {
  return format.sampleRate;
}

int waveOut::bitsPerSample() const {
  return format.bitsPerSample;
}

int waveOut::framesPerBuffer() const {
  return format.framesPerBuffer;
}

bool waveOut::freeBuffers() {
  ::deleteOwnedItems(buffers);
  return true;
}

bool waveOut::allocBuffer(int index) {
  int bytesPerFrame = platformFormat.nChannels * platformFormat.wBitsPerSample / 8;
  waveDevBuffer* buffer = waveDevBuffer::createForRing(bytesPerFrame, format.framesPerBuffer, index, 1);
  if (!buffer) return false;
  buffers.append(buffer);
  return true;
}

bool waveOut::prepareBuffer(waveDevBuffer* buffer) {
  if (waveCalls().outPrepareHeader(handle, &buffer->header, sizeof(WAVEHDR)) != MMSYSERR_NOERROR) {
    traceLog("E:%s:%d\n", "waveOut", 227);
    return false;
  }
  return true;
}

bool waveOut::unprepareBuffer(waveDevBuffer* buffer) {
  if (waveCalls().outUnprepareHeader(handle, &buffer->header, sizeof(WAVEHDR)) != MMSYSERR_NOERROR) {
    traceLog("E:%s:%d\n", "waveOut", 250);
    return false;
  }
  return true;
}

bool waveOut::queueBuffer(waveDevBuffer* buffer) {
  if (stopping) return true;
  if (waveCalls().outWrite(handle, &buffer->header, sizeof(WAVEHDR)) != MMSYSERR_NOERROR) {
    traceLog("E:%s:%d\n", "waveOut", 275);
    return false;
  }
  return true;
}

bool waveOut::onBufferDone(WAVEHDR* header) {
  lastDoneTime = qoTimeMs();
  // Set before stopping is tested and kept until the buffer is queued
  // again, so a stop that sets stopping meanwhile waits for this callback.
  inCallback = true;
  int index = header ? (int)header->dwUser : -1;
  if (stopped || stopping || index < 0 || index >= buffers.count()) {
    inCallback = false;
    return true;
  }
  waveDevBuffer* buffer = buffers.get(index);
  {
    // The driver's thread is not ours: the owner's code runs with
    // flush-to-zero and denormals-are-zero, the driver's with its own word.
    suFloatGuard flush;
    // The device's thread renders: the owner's code keeps off the trace
    // file and the heap for its events.
    qoRenderThread::Scope renderThread;
    if (phase) phase(user, 1);
    if (render) render(user, buffer->data, buffer->frames, format.typeCode);
    if (phase) phase(user, 2);
  }
  queueBuffer(buffer);
  inCallback = false;
  return true;
}
