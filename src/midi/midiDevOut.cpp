#include "midiDevOut.h"

#include <cstring>
#include <new>

#include "midiLong.h"
#include "midiOutApi.h"
#include "qoTrace.h"

midiDevOut::midiDevOut(int id, qoStr devName)
    : kind(1), name(devName), deviceId(id), deviceName(devName), handle(nullptr), isOpen(false), lastStatus(0) {}

midiDevOut::~midiDevOut() {
  close();
}

int midiDevOut::open() {
  if (isOpen) return 0;
  traceLogRaw("MIDI-OUT：起動 ...\n");
  traceLogRaw("[%d] %s\n", deviceId, deviceName.text());
  HMIDIOUT opened = nullptr;
  MMRESULT result = midiOutCalls().open(&opened, (UINT)deviceId, reinterpret_cast<DWORD_PTR>(&driverCallback),
                                        reinterpret_cast<DWORD_PTR>(this), CALLBACK_FUNCTION);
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
  if (!isOpen || !handle) return true;
  traceLogRaw("MIDI-OUT：開放 ...\n");
  traceLogRaw("[%d] %s\n", deviceId, deviceName.text());
  traceLogRaw("MIDI-OUT：リセット ...\n");
  // The reset hands every pending long buffer back through the callback
  // while the handle is still valid, so none is left behind.
  if (midiOutCalls().reset(handle) != MMSYSERR_NOERROR) traceLog("W:%s:%d\n", "midiDevOut", 135);
  traceLogRaw("MIDI-OUT：リセット ...OK\n");
  midiOutCalls().close(handle);
  handle = nullptr;
  isOpen = false;
  lastStatus = 0;
  traceLogRaw("MIDI-OUT：開放 ...OK\n");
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
  if (!handle) return true;
  midiLong* buffer = new (std::nothrow) midiLong();
  if (!buffer) return false;
  if (!buffer->alloc((unsigned)length)) {
    delete buffer;
    return false;
  }
  std::memcpy(buffer->data, bytes, (size_t)length);
  buffer->header->dwFlags = 0;
  if (midiOutCalls().prepareHeader(handle, buffer->header, sizeof(MIDIHDR)) != MMSYSERR_NOERROR) {
    delete buffer;
    traceLog("E:%s:%d\n", "midiDevOut", 233);
    return false;
  }
  if (midiOutCalls().longMsg(handle, buffer->header, sizeof(MIDIHDR)) != MMSYSERR_NOERROR) {
    midiOutCalls().unprepareHeader(handle, buffer->header, sizeof(MIDIHDR));
    delete buffer;
    traceLog("E:%s:%d\n", "midiDevOut", 240);
    return false;
  }
  // From here the buffer is the driver's until MOM_DONE.
  return true;
}

bool midiDevOut::sendShort(const DWORD* message) {
  if (!handle || !message) return true;
  if (midiOutCalls().shortMsg(handle, *message) != MMSYSERR_NOERROR) traceLog("W:%s:%d\n", "midiDevOut", 178);
  return true;
}

bool midiDevOut::longDone(midiLong* buffer) {
  if (!handle || !buffer) return true;
  if (midiOutCalls().unprepareHeader(handle, buffer->header, sizeof(MIDIHDR)) != MMSYSERR_NOERROR) {
    traceLog("E:%s:%d\n", "midiDevOut", 254);
    return false;
  }
  delete buffer;
  return true;
}

void CALLBACK midiDevOut::driverCallback(HMIDIOUT handle, UINT message, DWORD_PTR instance, DWORD_PTR param1,
                                         DWORD_PTR) {
  midiDevOut* port = reinterpret_cast<midiDevOut*>(instance);
  if (!port || message != MOM_DONE || handle != port->handle) return;
  MIDIHDR* header = reinterpret_cast<MIDIHDR*>(param1);
  if (!header) return;
  port->longDone(reinterpret_cast<midiLong*>(header->dwUser));
}
