#include "midiDevOut.h"

#include <cstring>
#include <new>
#include <thread>

#include "midiLong.h"
#include "midiOutApi.h"
#include "qoClock.h"
#include "qoTrace.h"

// How long a close waits for the driver to hand back what the reset asked
// for; a buffer still out then is left to the driver.
static const uint32_t kReturnWaitMs = 5000;
// How many resets and closes a close tries before it keeps the device open.
static const int kCloseAttempts = 3;

midiDevOut::midiDevOut(int id, qoStr devName)
    : kind(1), name(devName), deviceId(id), deviceName(devName), handle(nullptr), isOpen(false), lastStatus(0),
      m_via(this), m_returns(new Returns) {}

midiDevOut::~midiDevOut() {
  close();
  freeHandedBack();
  // A device that refused every close may still hand buffers back: its
  // callback's instance must outlive the port, and stays (a small leak).
  if (isOpen && handle.load()) return;
  delete m_returns;
}

int midiDevOut::open() {
  if (isOpen) return 0;
  traceLogRaw("MIDI-OUT：起動 ...\n");
  traceLogRaw("[%d] %s\n", deviceId, deviceName.text());
  HMIDIOUT opened = nullptr;
  MMRESULT result = midiOutCalls().open(&opened, (UINT)deviceId, reinterpret_cast<DWORD_PTR>(&driverCallback),
                                        reinterpret_cast<DWORD_PTR>(m_returns), CALLBACK_FUNCTION);
  lastStatus = (int)result;
  traceLogRaw("status:%d\n", lastStatus);
  if (result != MMSYSERR_NOERROR) {
    if (result == MMSYSERR_ALLOCATED) return 10;
    if (result == MIDIERR_NODEVICE) return 9;
    return 11;
  }
  handle = opened;
  isOpen = true;
  traceLogRaw("MIDI-OUT：起動 ...OK\n");
  return 0;
}

bool midiDevOut::close() {
  HMIDIOUT h = handle.load();
  if (!isOpen || !h) return true;
  traceLogRaw("MIDI-OUT：開放 ...\n");
  traceLogRaw("[%d] %s\n", deviceId, deviceName.text());
  // winmm refuses the close while the driver still holds a long message;
  // the handle is kept until a close succeeds, or the port would lose a
  // device that stays open with this port as its callback's instance.
  for (int attempt = 1;; ++attempt) {
    traceLogRaw("MIDI-OUT：リセット ...\n");
    // The reset asks the driver for every pending long buffer; they are
    // unprepared and freed here, while the handle is still valid.
    if (midiOutCalls().reset(h) != MMSYSERR_NOERROR) traceLog("W:%s:%d\n", "midiDevOut", 135);
    waitForBuffers();
    freeHandedBack();
    traceLogRaw("MIDI-OUT：リセット ...OK\n");
    if (midiOutCalls().close(h) == MMSYSERR_NOERROR) break;
    if (attempt >= kCloseAttempts) {
      // Still open: the port goes on working and a later close tries again.
      traceLog("E:%s:%d\n", "midiDevOut", 138);
      return false;
    }
    traceLog("W:%s:%d\n", "midiDevOut", 137);
  }
  handle = nullptr;
  isOpen = false;
  lastStatus = 0;
  traceLogRaw("MIDI-OUT：開放 ...OK\n");
  return true;
}

bool midiDevOut::waitForBuffers() {
  uint32_t start = qoTimeMs();
  while (m_returns->out.load() > 0) {
    if (qoTimeMs() - start > kReturnWaitMs) {
      traceLog("W:%s:%d\n", "midiDevOut", 136);
      return false;
    }
    std::this_thread::yield();
  }
  return true;
}

qoStr midiDevOut::statusText() const {
  qoStr text(name);
  text += qoStr(" - ");
  text += qoStr(isOpen ? "OK" : "inactive");
  return text;
}

bool midiDevOut::sendLong(const unsigned char* bytes, int length) {
  if (!bytes || length <= 0) return false;
  midiDevOut* via = m_via.load();
  HMIDIOUT h = via ? via->handle.load() : nullptr;
  if (!h) return false;
  via->freeHandedBack();
  midiLong* buffer = new (std::nothrow) midiLong();
  if (!buffer) return false;
  if (!buffer->alloc((unsigned)length)) {
    delete buffer;
    return false;
  }
  std::memcpy(buffer->data, bytes, (size_t)length);
  buffer->header->dwFlags = 0;
  const midiOutApi& calls = midiOutCalls();
  if (calls.prepareHeader(h, buffer->header, sizeof(MIDIHDR)) != MMSYSERR_NOERROR) {
    delete buffer;
    traceLog("E:%s:%d\n", "midiDevOut", 233);
    return false;
  }
  // Counted before the call: MOM_DONE may come before it returns.
  ++via->m_returns->out;
  if (calls.longMsg(h, buffer->header, sizeof(MIDIHDR)) != MMSYSERR_NOERROR) {
    --via->m_returns->out;
    calls.unprepareHeader(h, buffer->header, sizeof(MIDIHDR));
    delete buffer;
    traceLog("E:%s:%d\n", "midiDevOut", 240);
    return false;
  }
  // From here the buffer is the driver's until MOM_DONE.
  return true;
}

bool midiDevOut::sendShort(const DWORD* message) {
  midiDevOut* via = m_via.load();
  HMIDIOUT h = via ? via->handle.load() : nullptr;
  if (!h || !message) return false;
  if (midiOutCalls().shortMsg(h, *message) != MMSYSERR_NOERROR) {
    traceLog("W:%s:%d\n", "midiDevOut", 178);
    return false;
  }
  return true;
}

bool midiDevOut::longDone(midiLong* buffer) {
  if (!buffer) return true;
  // A closed device holds no buffer any more: nothing to unprepare.
  HMIDIOUT h = handle.load();
  if (h && midiOutCalls().unprepareHeader(h, buffer->header, sizeof(MIDIHDR)) != MMSYSERR_NOERROR) {
    traceLog("E:%s:%d\n", "midiDevOut", 254);
    return false;
  }
  delete buffer;
  return true;
}

bool midiDevOut::flushLong() {
  midiDevOut* via = m_via.load();
  if (!via) return true;
  const bool back = via->waitForBuffers();
  return via->freeHandedBack() && back;
}

int midiDevOut::longOut() const {
  const midiDevOut* via = m_via.load();
  return via ? via->m_returns->out.load() : 0;
}

bool midiDevOut::freeHandedBack() {
  // Taking the whole list at once leaves the callback a fresh one to push
  // onto, and two threads freeing at once each take their own buffers.
  midiLong* list = m_returns->handedBack.exchange(nullptr);
  bool all = true;
  while (list) {
    midiLong* next = list->next;
    list->next = nullptr;
    if (!longDone(list)) all = false;
    list = next;
  }
  return all;
}

void CALLBACK midiDevOut::driverCallback(HMIDIOUT, UINT message, DWORD_PTR instance, DWORD_PTR param1, DWORD_PTR) {
  // Whatever handle it came through, the buffer is back and the returns
  // (the instance) outlive the device: keep it, even after a close.
  Returns* returns = reinterpret_cast<Returns*>(instance);
  MIDIHDR* header = reinterpret_cast<MIDIHDR*>(param1);
  if (!returns || message != MOM_DONE || !header) return;
  midiLong* buffer = reinterpret_cast<midiLong*>(header->dwUser);
  if (!buffer) return;
  midiLong* head = returns->handedBack.load();
  do {
    buffer->next = head;
  } while (!returns->handedBack.compare_exchange_weak(head, buffer));
  --returns->out;
}
