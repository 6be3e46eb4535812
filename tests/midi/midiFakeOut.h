#pragma once
// Test helpers for MIDI output: a millisecond clock that the test moves
// (qoTestClock) and a fake output device installed behind the device
// table (midiFakeOut). The device records every message with the clock's
// time, keeps each long buffer until the test hands it back (MOM_DONE
// from a device thread, or all of a handle's at once on reset) and fails
// any call on demand. midiFakePorts lets module port bindings find the
// test's ports by name. Header only, so every test folder can include it.

#include <windows.h>
#include <mmsystem.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "midiDevOut.h"
#include "midiOutApi.h"
#include "midiPortLookup.h"
#include "qoClock.h"

class qoTestClock {
public:
  explicit qoTestClock(uint32_t start = 1000) : m_before(qoClockInstall(&read)) { s_now = start; }
  ~qoTestClock() { qoClockInstall(m_before); }
  qoTestClock(const qoTestClock&) = delete;
  qoTestClock& operator=(const qoTestClock&) = delete;

  static void advance(uint32_t ms) { s_now += ms; }
  static void set(uint32_t ms) { s_now = ms; }
  static uint32_t now() { return s_now; }

private:
  static uint32_t read() { return s_now; }
  static inline uint32_t s_now = 0;
  qoClockFn m_before;
};

// One message as the device took it.
struct midiFakeMessage {
  uint32_t time;  // the clock when it arrived
  int device;     // the device index it was opened for
  bool isLong;
  std::vector<unsigned char> bytes;  // short: status and its data bytes
};

class midiFakeOut {
public:
  typedef void(CALLBACK* Callback)(HMIDIOUT, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR);

  explicit midiFakeOut(int deviceCount = 1) : devices(deviceCount) {
    for (int i = 0; i < deviceCount; ++i) names.push_back("Fake MIDI " + std::to_string(i + 1));
    s_current = this;
    m_before = midiOutApiInstall(&s_table);
  }
  ~midiFakeOut() {
    midiOutApiInstall(m_before);
    s_current = nullptr;
  }
  midiFakeOut(const midiFakeOut&) = delete;
  midiFakeOut& operator=(const midiFakeOut&) = delete;

  // Hands every buffer still held back to its port with MOM_DONE, from a
  // device thread (joined before the answer); answers how many.
  int returnBuffers() {
    std::vector<Held> handed;
    handed.swap(pending);
    std::thread device([&handed] {
      for (const Held& held : handed) deliver(held);
    });
    device.join();
    return (int)handed.size();
  }

  // The short messages' bytes, in arrival order (long ones left out).
  std::vector<std::vector<unsigned char>> shortMessages() const {
    std::vector<std::vector<unsigned char>> out;
    for (const midiFakeMessage& m : messages)
      if (!m.isLong) out.push_back(m.bytes);
    return out;
  }

  // The answer every call of that kind gives until changed; 0 succeeds.
  MMRESULT openResult = MMSYSERR_NOERROR;
  MMRESULT shortResult = MMSYSERR_NOERROR;
  MMRESULT prepareResult = MMSYSERR_NOERROR;
  MMRESULT longResult = MMSYSERR_NOERROR;
  MMRESULT unprepareResult = MMSYSERR_NOERROR;
  MMRESULT resetResult = MMSYSERR_NOERROR;

  int devices;
  std::vector<std::string> names;
  std::vector<midiFakeMessage> messages;
  int opens = 0;
  int closes = 0;
  int resets = 0;
  int unprepares = 0;
  int openHandles = 0;
  // Buffers the device plays and has not handed back yet.
  int pendingCount() const { return (int)pending.size(); }

private:
  struct Opened {
    int device;
    Callback callback;
    DWORD_PTR instance;
    bool open;
  };
  struct Held {
    HMIDIOUT handle;
    Callback callback;
    DWORD_PTR instance;
    MIDIHDR* header;
  };

  static inline midiFakeOut* s_current = nullptr;
  const midiOutApi* m_before = nullptr;
  std::vector<Opened> opened;
  std::vector<Held> pending;

  static void deliver(const Held& held) {
    held.header->dwFlags |= MHDR_DONE;
    held.header->dwFlags &= ~(DWORD)MHDR_INQUEUE;
    if (held.callback) held.callback(held.handle, MOM_DONE, held.instance, (DWORD_PTR)held.header, 0);
  }

  static Opened* find(HMIDIOUT handle) {
    intptr_t index = (intptr_t)handle - 1;
    if (!s_current || index < 0 || index >= (intptr_t)s_current->opened.size()) return nullptr;
    Opened* o = &s_current->opened[(size_t)index];
    return o->open ? o : nullptr;
  }

  static UINT numDevs() { return s_current ? (UINT)s_current->devices : 0; }

  static MMRESULT getDevCaps(UINT_PTR device, MIDIOUTCAPSA* caps, UINT size) {
    if (!s_current || device >= (UINT_PTR)s_current->devices) return MMSYSERR_BADDEVICEID;
    if (!caps || size < sizeof(MIDIOUTCAPSA)) return MMSYSERR_INVALPARAM;
    std::memset(caps, 0, sizeof(MIDIOUTCAPSA));
    lstrcpynA(caps->szPname, s_current->names[(size_t)device].c_str(), MAXPNAMELEN);
    return MMSYSERR_NOERROR;
  }

  static MMRESULT open(HMIDIOUT* handle, UINT device, DWORD_PTR callback, DWORD_PTR instance, DWORD) {
    if (!s_current) return MMSYSERR_ERROR;
    ++s_current->opens;
    if (s_current->openResult != MMSYSERR_NOERROR) return s_current->openResult;
    if (device >= (UINT)s_current->devices) return MMSYSERR_BADDEVICEID;
    s_current->opened.push_back(Opened{(int)device, (Callback)callback, instance, true});
    ++s_current->openHandles;
    *handle = (HMIDIOUT)(intptr_t)s_current->opened.size();
    return MMSYSERR_NOERROR;
  }

  static MMRESULT shortMsg(HMIDIOUT handle, DWORD message) {
    Opened* o = find(handle);
    if (!o) return MMSYSERR_INVALHANDLE;
    if (s_current->shortResult != MMSYSERR_NOERROR) return s_current->shortResult;
    unsigned char status = (unsigned char)(message & 0xFF);
    // Program change and channel pressure carry one data byte.
    int length = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 2 : 3;
    std::vector<unsigned char> bytes;
    for (int i = 0; i < length; ++i) bytes.push_back((unsigned char)((message >> (8 * i)) & 0xFF));
    s_current->messages.push_back(midiFakeMessage{qoTimeMs(), o->device, false, bytes});
    return MMSYSERR_NOERROR;
  }

  static MMRESULT prepareHeader(HMIDIOUT handle, MIDIHDR* header, UINT size) {
    if (!find(handle)) return MMSYSERR_INVALHANDLE;
    if (!header || size < sizeof(MIDIHDR)) return MMSYSERR_INVALPARAM;
    if (s_current->prepareResult != MMSYSERR_NOERROR) return s_current->prepareResult;
    header->dwFlags |= MHDR_PREPARED;
    return MMSYSERR_NOERROR;
  }

  static MMRESULT longMsg(HMIDIOUT handle, MIDIHDR* header, UINT size) {
    Opened* o = find(handle);
    if (!o) return MMSYSERR_INVALHANDLE;
    if (!header || size < sizeof(MIDIHDR) || !(header->dwFlags & MHDR_PREPARED)) return MIDIERR_UNPREPARED;
    if (s_current->longResult != MMSYSERR_NOERROR) return s_current->longResult;
    const unsigned char* data = (const unsigned char*)header->lpData;
    s_current->messages.push_back(
        midiFakeMessage{qoTimeMs(), o->device, true, std::vector<unsigned char>(data, data + header->dwBufferLength)});
    header->dwFlags |= MHDR_INQUEUE;
    s_current->pending.push_back(Held{handle, o->callback, o->instance, header});
    return MMSYSERR_NOERROR;
  }

  static MMRESULT unprepareHeader(HMIDIOUT handle, MIDIHDR* header, UINT) {
    if (!find(handle)) return MMSYSERR_INVALHANDLE;
    if (!header) return MMSYSERR_INVALPARAM;
    if (header->dwFlags & MHDR_INQUEUE) return MIDIERR_STILLPLAYING;
    ++s_current->unprepares;
    if (s_current->unprepareResult != MMSYSERR_NOERROR) return s_current->unprepareResult;
    header->dwFlags &= ~(DWORD)MHDR_PREPARED;
    return MMSYSERR_NOERROR;
  }

  // Like winmm: every buffer of the handle comes back before reset answers.
  static MMRESULT reset(HMIDIOUT handle) {
    if (!find(handle)) return MMSYSERR_INVALHANDLE;
    ++s_current->resets;
    if (s_current->resetResult != MMSYSERR_NOERROR) return s_current->resetResult;
    std::vector<Held> kept;
    std::vector<Held> back;
    for (const Held& held : s_current->pending) (held.handle == handle ? back : kept).push_back(held);
    s_current->pending.swap(kept);
    for (const Held& held : back) deliver(held);
    return MMSYSERR_NOERROR;
  }

  static MMRESULT close(HMIDIOUT handle) {
    Opened* o = find(handle);
    if (!o) return MMSYSERR_INVALHANDLE;
    o->open = false;
    ++s_current->closes;
    --s_current->openHandles;
    return MMSYSERR_NOERROR;
  }

  static inline const midiOutApi s_table = {numDevs, getDevCaps, open, shortMsg, prepareHeader,
                                            longMsg, unprepareHeader, reset, close};
};

// The test's output ports by name, for module port bindings.
class midiFakePorts : public midiPortLookup {
public:
  midiFakePorts() : m_before(install(this)) {}
  ~midiFakePorts() override { install(m_before); }
  midiDevOut* findPort(qoStr name) override {
    for (midiDevOut* port : ports)
      if (port->name == name) return port;
    return nullptr;
  }
  std::vector<midiDevOut*> ports;  // not owned

private:
  midiPortLookup* m_before;
};
