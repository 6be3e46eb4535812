#include "waveIn.h"

#include <cstdlib>
#include <cstring>
#include <thread>

#include "qoClock.h"
#include "qoTextScan.h"
#include "qoTrace.h"
#include "qoRenderThread.h"
#include "suFloatGuard.h"
#include "waveApi.h"

static void CALLBACK waveInProc(HWAVEIN, UINT message, DWORD_PTR instance, DWORD_PTR param1, DWORD_PTR) {
  waveIn* self = (waveIn*)instance;
  if (!self || message != WIM_DATA) return;
  try {
    self->onData((WAVEHDR*)param1);
  } catch (...) {
    // Nothing may propagate into the driver.
    std::_Exit(1);
  }
}

// One pending window message, or the processor to the other threads.
static void waveInPumpOnce() {
  if (!pumpMessages()) std::this_thread::yield();
}

waveIn::waveIn()
    : handle(nullptr),
      capture(nullptr),
      phase(nullptr),
      user(nullptr),
      stopped(true),
      stopping(false),
      inCallback(false),
      lastDoneTime(0) {
  std::memset(&platformFormat, 0, sizeof(platformFormat));
}

waveIn::~waveIn() {
  close();
  freeBuffers();
}

bool waveIn::unprepareBuffer(waveDevBuffer* buffer) {
  return waveCalls().inUnprepareHeader(handle, &buffer->header, sizeof(WAVEHDR)) == MMSYSERR_NOERROR;
}

bool waveIn::prepareBuffer(waveDevBuffer* buffer) {
  if (waveCalls().inPrepareHeader(handle, &buffer->header, sizeof(WAVEHDR)) != MMSYSERR_NOERROR) {
    traceLog("E:%s:%d\n", "waveIn", 197);
    return false;
  }
  return true;
}

bool waveIn::addBuffer(waveDevBuffer* buffer) {
  if (stopping) return true;
  return waveCalls().inAddBuffer(handle, &buffer->header, sizeof(WAVEHDR)) == MMSYSERR_NOERROR;
}

bool waveIn::open(int deviceId, const waveFormat& f, waveCaptureFn captureFn, wavePhaseFn phaseFn, void* userValue) {
  if (handle) return false;
  capture = captureFn;
  phase = phaseFn;
  user = userValue;
  format.assign(f);
  traceLogRaw("WAVE-IN：起動 ...\n");
  traceLogRaw("deviceID:%d bs:%d rate:%d bits:%d\n", deviceId, format.framesPerBuffer, format.sampleRate,
              format.bitsPerSample);
  format.toPlatform(&platformFormat);
  HWAVEIN opened = nullptr;
  if (waveCalls().inOpen(&opened, (UINT)deviceId, &platformFormat, (DWORD_PTR)&waveInProc, (DWORD_PTR)this,
                         CALLBACK_FUNCTION) != MMSYSERR_NOERROR) {
    capture = nullptr;
    phase = nullptr;
    user = nullptr;
    return false;
  }
  handle = opened;
  for (int i = 0; i < format.bufferCount; ++i) allocBuffer(i);
  traceLogRaw("WAVE-IN：起動 ...OK\n");
  return true;
}

bool waveIn::close() {
  if (!handle) return false;
  traceLogRaw("WAVE-IN：開放 ...\n");
  stop();
  freeBuffers();
  if (waveCalls().inReset(handle) != MMSYSERR_NOERROR) return false;
  if (waveCalls().inClose(handle) != MMSYSERR_NOERROR) return false;
  handle = nullptr;
  capture = nullptr;
  phase = nullptr;
  user = nullptr;
  traceLogRaw("WAVE-IN：開放 ...OK\n");
  return true;
}

bool waveIn::start() {
  if (!handle || !stopped) return true;
  traceLogRaw("WAVE-IN：開始 ...\n");
  for (int i = 0; i < buffers.count(); ++i) prepareBuffer(buffers.get(i));
  // Running before the buffers are added: one may come back at once.
  stopped = false;
  for (int i = 0; i < buffers.count(); ++i) addBuffer(buffers.get(i));
  if (waveCalls().inStart(handle) != MMSYSERR_NOERROR) {
    // The driver must not keep buffers a later close frees.
    stopping = true;
    takeBackRing();
    stopped = true;
    stopping = false;
    return false;
  }
  traceLogRaw("WAVE-IN：開始 ... OK\n");
  return true;
}

bool waveIn::stop() {
  if (!handle || stopped) return true;
  traceLogRaw("WAVE-IN：停止 ...\n");
  // From here on a callback neither delivers nor adds; one already past
  // its test of stopping is waited for before the reset.
  stopping = true;
  while (inCallback) waveInPumpOnce();
  traceLogRaw("WAVE-IN：リセット ... \n");
  takeBackRing();
  traceLogRaw("WAVE-IN：停止 ... OK\n");
  stopped = true;
  stopping = false;
  return true;
}

void waveIn::takeBackRing() {
  waveCalls().inReset(handle);
  traceLogRaw("WAVE-IN：リセット ... OK\n");
  uint32_t wait = (uint32_t)(format.bufferMs() * (format.bufferCount + 1));
  while ((uint32_t)(qoTimeMs() - lastDoneTime) <= wait) waveInPumpOnce();
  for (int i = 0; i < buffers.count(); ++i) unprepareBuffer(buffers.get(i));
}

bool waveIn::isRunning() const {
  return handle && !stopped;
}

bool waveIn::isStopped() const {
  return !handle || stopped;
}

double waveIn::sampleRate() const {
  return format.sampleRate;
}

int waveIn::bitsPerSample() const {
  return format.bitsPerSample;
}

int waveIn::framesPerBuffer() const {
  return format.framesPerBuffer;
}

bool waveIn::freeBuffers() {
  ::deleteOwnedItems(buffers);
  return true;
}

bool waveIn::allocBuffer(int index) {
  int bytesPerFrame = platformFormat.nChannels * platformFormat.wBitsPerSample / 8;
  waveDevBuffer* buffer = waveDevBuffer::createForRing(bytesPerFrame, format.framesPerBuffer, index, 0);
  if (!buffer) return false;
  buffers.append(buffer);
  return true;
}

bool waveIn::onData(WAVEHDR* header) {
  lastDoneTime = qoTimeMs();
  // Set before stopping is tested and kept until the buffer is added
  // again, so a stop that sets stopping meanwhile waits for this callback.
  inCallback = true;
  int index = header ? (int)header->dwUser : -1;
  if (stopped || stopping || index < 0 || index >= buffers.count()) {
    inCallback = false;
    return true;
  }
  waveDevBuffer* buffer = buffers.get(index);
  {
    // As the output's callback: the owner's code with flush-to-zero and
    // denormals-are-zero, the driver's with its own word.
    suFloatGuard flush;
    // The device's thread renders: the owner's code keeps off the trace
    // file and the heap for its events.
    qoRenderThread::Scope renderThread;
    if (phase) phase(user, 1);
    if (capture) capture(user, buffer->data, buffer->frames, (double)format.sampleRate, format.typeCode);
    if (phase) phase(user, 2);
  }
  addBuffer(buffer);
  inCallback = false;
  return true;
}
