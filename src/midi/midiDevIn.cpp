#include "midiDevIn.h"

#include <thread>

#include "midiInClient.h"
#include "midiOutApi.h"
#include "qoClock.h"
#include "qoMessageBox.h"
#include "qoTextScan.h"
#include "qoTrace.h"

// How long a stop waits for its buffer before it asks again.
static const uint32_t kAskEveryMs = 5000;

midiDevIn::midiDevIn(int id, qoStr portName)
    : deviceId(id), name(portName), handle(nullptr), callback(nullptr), lastShort(0), isOpen(false), stopped(true),
      resetting(false), busy(false), longBufferSize(256) {}

midiDevIn::~midiDevIn() {
  close();
}

bool midiDevIn::prepareBuffer(midiLong* buffer) {
  if (midiOutCalls().inPrepareHeader(handle.load(), buffer->header, sizeof(MIDIHDR)) != MMSYSERR_NOERROR) {
    traceLog("E:%s:%d\n", "midiDevIn", 195);
    return false;
  }
  return true;
}

bool midiDevIn::unprepareBuffer(midiLong* buffer) {
  if (midiOutCalls().inUnprepareHeader(handle.load(), buffer->header, sizeof(MIDIHDR)) != MMSYSERR_NOERROR) {
    traceLog("E:%s:%d\n", "midiDevIn", 215);
    return false;
  }
  return true;
}

bool midiDevIn::addBuffer(midiLong* buffer) {
  if (resetting.load()) return true;
  if (midiOutCalls().inAddBuffer(handle.load(), buffer->header, sizeof(MIDIHDR)) != MMSYSERR_NOERROR) {
    traceLog("E:%s:%d\n", "midiDevIn", 238);
    return false;
  }
  return true;
}

bool midiDevIn::attach(midiInClient* receiver) {
  m_lock.enter();
  m_receivers.append(receiver);
  m_lock.leave();
  return true;
}

bool midiDevIn::detach(midiInClient* receiver) {
  m_lock.enter();
  for (int i = 0; i < m_receivers.count(); ++i) {
    if (m_receivers.get(i) == receiver) {
      m_receivers.removeAt(i);
      break;
    }
  }
  m_lock.leave();
  return true;
}

int midiDevIn::receiverCount() {
  m_lock.enter();
  int n = m_receivers.count();
  m_lock.leave();
  return n;
}

int midiDevIn::indexOfReceiver(midiInClient* receiver) {
  m_lock.enter();
  int found = -1;
  for (int i = 0; i < m_receivers.count() && found < 0; ++i)
    if (m_receivers.get(i) == receiver) found = i;
  m_lock.leave();
  return found;
}

int midiDevIn::open() {
  if (isOpen) return 0;
  traceLogRaw("MIDI-IN：起動 ...\n");
  traceLogRaw("[%d] %s\n", deviceId, name.text());
  callback = &driverCallback;
  HMIDIIN opened = nullptr;
  MMRESULT result = midiOutCalls().inOpen(&opened, (UINT)deviceId, reinterpret_cast<DWORD_PTR>(callback),
                                          reinterpret_cast<DWORD_PTR>(this), CALLBACK_FUNCTION | MIDI_IO_STATUS);
  traceLogRaw("status:%d\n", (int)result);
  if (result != MMSYSERR_NOERROR) {
    if (result == MIDIERR_NODEVICE) return 6;
    if (result == MMSYSERR_ALLOCATED) return 7;
    return 8;
  }
  // Without its buffer the port could not record system-exclusive data:
  // it does not stay open.
  if (!longBuffer.alloc((unsigned)longBufferSize)) {
    midiOutCalls().inClose(opened);
    return 8;
  }
  handle = opened;
  isOpen = true;
  traceLogRaw("MIDI-IN：起動 ...OK\n");
  start();
  return 0;
}

bool midiDevIn::start() {
  if (!handle.load() || !stopped.load()) return true;
  traceLogRaw("MIDI-IN：開始 ...\n");
  if (!prepareBuffer(&longBuffer)) return false;
  // Queued before the port counts as running, so a refused buffer leaves
  // it stopped rather than running with nothing a stop could get back.
  if (!addBuffer(&longBuffer)) {
    unprepareBuffer(&longBuffer);
    return false;
  }
  stopped = false;
  traceLogRaw("MIDI-IN：start.s\n");
  if (midiOutCalls().inStart(handle.load()) != MMSYSERR_NOERROR) {
    traceLog("E:%s:%d\n", "midiDevIn", 385);
    return false;
  }
  traceLogRaw("MIDI-IN：start.e\n");
  traceLogRaw("MIDI-IN：開始 ...OK\n");
  return true;
}

bool midiDevIn::stop() {
  if (!handle.load() || stopped.load()) return true;
  traceLogRaw("MIDI-IN：停止 ...\n");
  if (busy.load()) {
    traceLogRaw("MIDI-IN：処理中\n");
    return false;
  }
  traceLogRaw("MIDI-IN：stop.s\n");
  if (midiOutCalls().inStop(handle.load()) != MMSYSERR_NOERROR) {
    traceLog("E:%s:%d\n", "midiDevIn", 325);
    return false;
  }
  traceLogRaw("MIDI-IN：stop.e\n");
  int end = resetAndWait();
  if (end == kRefused) return false;
  // Given up: the buffer stays prepared; its late return still finishes
  // the stop (onLong), and a close resets and waits again.
  if (end == kGivenUp) return true;
  unprepareBuffer(&longBuffer);
  traceLogRaw("MIDI-IN：停止 ...OK\n");
  return true;
}

int midiDevIn::resetAndWait() {
  resetting = true;
  // A delivery that began before the flag was set either queues the
  // buffer again before it ends or sees the flag and keeps it; once it has
  // ended the reset finds the buffer wherever it is.
  if (!waitWhile(busy)) return kGivenUp;
  traceLogRaw("MIDI-IN：リセット ...\n");
  if (midiOutCalls().inReset(handle.load()) != MMSYSERR_NOERROR) {
    traceLog("E:%s:%d\n", "midiDevIn", 336);
    return kRefused;
  }
  traceLogRaw("MIDI-IN：リセット ...OK\n");
  return waitWhile(resetting) ? kBack : kGivenUp;
}

bool midiDevIn::waitWhile(const std::atomic<bool>& flag) {
  uint32_t mark = qoTimeMs();
  while (flag.load()) {
    pumpMessages();
    std::this_thread::yield();
    uint32_t now = qoTimeMs();
    if (now - mark <= kAskEveryMs) continue;
    mark = now;
    const char* question = "MIDI IN を停止中です。処理を続行しますか？";
    bool goOn = false;
    if (qoMessageBox* boxes = qoMessageBox::instance())
      goOn = boxes->ask(nullptr, question);
    else
      goOn = qoMessageBoxShow(nullptr, question, "", MB_YESNO | MB_ICONQUESTION | MB_TOPMOST) == IDYES;
    if (!goOn) return false;
  }
  return true;
}

bool midiDevIn::close() {
  if (!isOpen) return true;
  traceLogRaw("MIDI-IN：開放 ...\n");
  traceLogRaw("[%d] %s\n", deviceId, name.text());
  // The buffer may still be with the driver or the callback: after a stop
  // the user gave up on, reset and wait for it again; after one refused
  // while receivers were busy (or by winmm's stop), reset and wait once
  // they are done. One given up here is not asked about twice.
  if (resetting.load()) {
    resetAndWait();
  } else {
    stop();
    if (!stopped.load() && !resetting.load()) resetAndWait();
  }
  if (stopped.load() && !resetting.load()) {
    // A stop finished late, or here, leaves the buffer prepared.
    if (longBuffer.header && (longBuffer.header->dwFlags & MHDR_PREPARED)) unprepareBuffer(&longBuffer);
    longBuffer.release();
  } else {
    // The driver may still write into it: left allocated, never freed.
    traceLog("W:%s:%d\n", "midiDevIn", 168);
    longBuffer.header = nullptr;
    longBuffer.data = nullptr;
    longBuffer.size = 0;
  }
  if (midiOutCalls().inClose(handle.load()) != MMSYSERR_NOERROR) traceLog("W:%s:%d\n", "midiDevIn", 172);
  handle = nullptr;
  isOpen = false;
  stopped = true;
  resetting = false;
  traceLogRaw("MIDI-IN：開放 ...OK\n");
  return true;
}

bool midiDevIn::onShort(const DWORD* message) {
  if (stopped.load()) return true;
  unsigned status = (unsigned)(*message & 0xFF);
  if (status == 0xF8 || status == 0xFE) return true;
  return dispatchShort(message);
}

bool midiDevIn::onLong(midiLong* buffer) {
  if (stopped.load()) return true;
  if (resetting.load()) {
    // Back from a stop's reset: kept, and the stop is done.
    stopped = true;
    resetting = false;
    return true;
  }
  busy = true;
  dispatchLong(buffer);
  // Decided once, before the queue call: a stop that set its flag after
  // this check finds the buffer queued and gets it back from its reset.
  if (resetting.load()) {
    stopped = true;
    resetting = false;
  } else if (midiOutCalls().inAddBuffer(handle.load(), buffer->header, sizeof(MIDIHDR)) != MMSYSERR_NOERROR) {
    traceLog("E:%s:%d\n", "midiDevIn", 238);
  }
  busy = false;
  return true;
}

bool midiDevIn::dispatchShort(const DWORD* message) {
  m_lock.enter();
  for (int i = 0; i < m_receivers.count(); ++i) m_receivers.get(i)->onShort(message);
  m_lock.leave();
  return true;
}

bool midiDevIn::dispatchLong(midiLong* buffer) {
  m_lock.enter();
  for (int i = 0; i < m_receivers.count(); ++i) m_receivers.get(i)->onLong(buffer);
  m_lock.leave();
  return true;
}

void CALLBACK midiDevIn::driverCallback(HMIDIIN h, UINT message, DWORD_PTR instance, DWORD_PTR param1, DWORD_PTR) {
  midiDevIn* port = reinterpret_cast<midiDevIn*>(instance);
  if (!port || !h || h != port->handle.load()) return;
  if (message == MIM_DATA) {
    port->lastShort = (DWORD)param1;
    port->onShort(&port->lastShort);
  } else if (message == MIM_LONGDATA) {
    MIDIHDR* header = reinterpret_cast<MIDIHDR*>(param1);
    if (header && header->dwUser) port->onLong(reinterpret_cast<midiLong*>(header->dwUser));
  }
}
