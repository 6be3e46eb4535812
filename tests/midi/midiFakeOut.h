#pragma once
// Test helpers for MIDI devices: a millisecond clock that the test moves
// (qoTestClock) and a fake device installed behind the device table
// (midiFakeOut), with output devices and input devices.
//
// Output: the device records every message with the clock's time, keeps
// each long buffer until the test hands it back (MOM_DONE from a device
// thread, or all of a handle's on reset: at once, late from a device
// thread after the reset has answered, or never) and fails any call on
// demand (a close by refusing it while a long message would still play).
//
// Input: the device delivers MIM_DATA and fills queued buffers
// (MIM_LONGDATA) from its own thread, on demand; a reset hands the queued
// buffers back at once, late, or never (until returnInBuffers). Every
// input call is logged by name.
//
// midiFakePorts lets module port bindings find the test's ports by name.
// Header only, so every test folder can include it.

#include <windows.h>
#include <mmsystem.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "midiDevOut.h"
#include "midiLong.h"
#include "midiOutApi.h"
#include "midiPortLookup.h"
#include "../base/core/qoTestClock.h"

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
  typedef void(CALLBACK* InCallback)(HMIDIIN, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR);
  // How an input reset hands the queued buffers back.
  enum { kAtOnce, kLate, kNever };

  explicit midiFakeOut(int deviceCount = 1, int inCount = 0) : devices(deviceCount), inDevices(inCount) {
    for (int i = 0; i < deviceCount; ++i) names.push_back("Fake MIDI " + std::to_string(i + 1));
    for (int i = 0; i < inCount; ++i) inNames.push_back("Fake MIDI In " + std::to_string(i + 1));
    s_current = this;
    m_before = midiOutApiInstall(&s_table);
  }
  ~midiFakeOut() {
    joinDevice();
    midiOutApiInstall(m_before);
    s_current = nullptr;
  }
  midiFakeOut(const midiFakeOut&) = delete;
  midiFakeOut& operator=(const midiFakeOut&) = delete;

  // Hands every output buffer still held back to its port with MOM_DONE,
  // from a device thread (joined before the answer); answers how many.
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

  // ---- the device thread

  // Runs work on the device's thread, after the one before has ended.
  void onDevice(std::function<void()> work) {
    joinDevice();
    m_device = std::thread(std::move(work));
  }
  // Waits for the device thread's work to end.
  void joinDevice() {
    if (m_device.joinable()) m_device.join();
  }

  // ---- input deliveries, from the device thread

  // MIM_DATA with the packed message to the latest open handle of the
  // input device; waits for the delivery to end.
  void inShort(int device, DWORD message) {
    onDevice([this, device, message] { deliverShort(device, message); });
    joinDevice();
  }
  // Fills the first buffer queued for the device with the bytes (cut to
  // its length) and hands it back with MIM_LONGDATA; false when none is
  // queued. Waits for the delivery to end unless told not to (then
  // joinDevice).
  bool inLong(int device, std::vector<unsigned char> bytes, bool wait = true) {
    MIDIHDR* header = takeQueued(device);
    if (!header) return false;
    onDevice([this, device, header, bytes] { fill(device, header, bytes); });
    if (wait) joinDevice();
    return true;
  }
  // MIM_DATA count times from the device thread; joinDevice waits.
  void inStream(int device, int count, DWORD message) {
    onDevice([this, device, count, message] {
      for (int i = 0; i < count; ++i) deliverShort(device, message);
    });
  }
  // Hands back what a reset kept (kNever), from the device thread
  // (joined); answers how many.
  int returnInBuffers() {
    std::vector<InHeld> back;
    {
      std::lock_guard<std::mutex> guard(m_mutex);
      back.swap(m_inKept);
    }
    std::thread device([back] {
      for (const InHeld& held : back) deliverIn(held);
    });
    device.join();
    return (int)back.size();
  }
  // Buffers the input devices hold: queued, or kept by a reset.
  int inHeldCount() {
    std::lock_guard<std::mutex> guard(m_mutex);
    return (int)(m_inQueue.size() + m_inKept.size());
  }
  // The input calls in order, by name ("open", "prepare", "add", "start",
  // "stop", "reset", "unprepare", "close").
  std::vector<std::string> inLog() {
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_inLog;
  }
  void clearInLog() {
    std::lock_guard<std::mutex> guard(m_mutex);
    m_inLog.clear();
  }

  // The answer every call of that kind gives until changed; 0 succeeds.
  MMRESULT openResult = MMSYSERR_NOERROR;
  MMRESULT shortResult = MMSYSERR_NOERROR;
  MMRESULT prepareResult = MMSYSERR_NOERROR;
  MMRESULT longResult = MMSYSERR_NOERROR;
  MMRESULT unprepareResult = MMSYSERR_NOERROR;
  MMRESULT resetResult = MMSYSERR_NOERROR;
  // The next this many output closes are refused with MIDIERR_STILLPLAYING,
  // as winmm answers while the driver still holds a long message; -1 every
  // close. A refused close leaves the handle open.
  int closeRefusals = 0;
  MMRESULT inOpenResult = MMSYSERR_NOERROR;
  MMRESULT inPrepareResult = MMSYSERR_NOERROR;
  MMRESULT inUnprepareResult = MMSYSERR_NOERROR;
  MMRESULT inAddResult = MMSYSERR_NOERROR;
  MMRESULT inStartResult = MMSYSERR_NOERROR;
  MMRESULT inStopResult = MMSYSERR_NOERROR;
  MMRESULT inResetResult = MMSYSERR_NOERROR;
  // The answer of one device's open or capabilities, over the above.
  std::map<int, MMRESULT> openResultOf, capsResultOf, inOpenResultOf, inCapsResultOf;
  // How a reset hands the buffers back: kAtOnce, kLate or kNever (kept
  // for returnBuffers, or returnInBuffers).
  int outReturn = kAtOnce;
  int inReturn = kAtOnce;

  int devices;
  std::vector<std::string> names;
  int inDevices;
  std::vector<std::string> inNames;
  std::vector<midiFakeMessage> messages;
  int opens = 0;
  int closes = 0;
  int refusedCloses = 0;
  int resets = 0;
  int unprepares = 0;
  int openHandles = 0;
  // Every call through the table, output and input.
  std::atomic<int> calls{0};
  // At each output close: how many long buffers were held in the whole
  // program (midiLong::heldCount) and how many the device still played.
  std::vector<long> heldAtClose;
  std::vector<int> pendingAtClose;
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
  struct InOpened {
    int device;
    InCallback callback;
    DWORD_PTR instance;
    bool open;
  };
  struct InHeld {
    HMIDIIN handle;
    InCallback callback;
    DWORD_PTR instance;
    MIDIHDR* header;
  };

  static inline midiFakeOut* s_current = nullptr;
  const midiOutApi* m_before = nullptr;
  std::vector<Opened> opened;
  std::vector<Held> pending;
  std::thread m_device;
  std::mutex m_mutex;  // the input side's lists, touched by the device thread
  std::vector<InOpened> m_inOpened;
  std::vector<InHeld> m_inQueue;
  std::vector<InHeld> m_inKept;
  std::vector<std::string> m_inLog;
  std::atomic<bool> m_resetAnswered{false};

  static void deliver(const Held& held) {
    held.header->dwFlags |= MHDR_DONE;
    held.header->dwFlags &= ~(DWORD)MHDR_INQUEUE;
    if (held.callback) held.callback(held.handle, MOM_DONE, held.instance, (DWORD_PTR)held.header, 0);
  }

  static void deliverIn(const InHeld& held) {
    held.header->dwFlags |= MHDR_DONE;
    held.header->dwFlags &= ~(DWORD)MHDR_INQUEUE;
    if (held.callback) held.callback(held.handle, MIM_LONGDATA, held.instance, (DWORD_PTR)held.header, 0);
  }

  // The latest open input handle of the device; false when none.
  bool inOpenedOf(int device, HMIDIIN* handle, InOpened* out) {
    std::lock_guard<std::mutex> guard(m_mutex);
    for (size_t i = m_inOpened.size(); i-- > 0;) {
      if (m_inOpened[i].device == device && m_inOpened[i].open) {
        *handle = (HMIDIIN)(intptr_t)(i + 1);
        *out = m_inOpened[i];
        return true;
      }
    }
    return false;
  }

  void deliverShort(int device, DWORD message) {
    HMIDIIN handle;
    InOpened o;
    if (inOpenedOf(device, &handle, &o) && o.callback) o.callback(handle, MIM_DATA, o.instance, message, 0);
  }

  MIDIHDR* takeQueued(int device) {
    HMIDIIN handle;
    InOpened o;
    if (!inOpenedOf(device, &handle, &o)) return nullptr;
    std::lock_guard<std::mutex> guard(m_mutex);
    for (size_t i = 0; i < m_inQueue.size(); ++i) {
      if (m_inQueue[i].handle != handle) continue;
      MIDIHDR* header = m_inQueue[i].header;
      m_inQueue.erase(m_inQueue.begin() + (long)i);
      return header;
    }
    return nullptr;
  }

  void fill(int device, MIDIHDR* header, const std::vector<unsigned char>& bytes) {
    HMIDIIN handle;
    InOpened o;
    if (!inOpenedOf(device, &handle, &o)) return;
    size_t n = bytes.size() < header->dwBufferLength ? bytes.size() : header->dwBufferLength;
    if (n) std::memcpy(header->lpData, bytes.data(), n);
    header->dwBytesRecorded = (DWORD)n;
    deliverIn(InHeld{handle, o.callback, o.instance, header});
  }

  static Opened* find(HMIDIOUT handle) {
    intptr_t index = (intptr_t)handle - 1;
    if (!s_current || index < 0 || index >= (intptr_t)s_current->opened.size()) return nullptr;
    Opened* o = &s_current->opened[(size_t)index];
    return o->open ? o : nullptr;
  }

  // Whether the input handle is open; logs the call by name.
  static bool inCall(HMIDIIN handle, const char* name) {
    ++s_current->calls;
    std::lock_guard<std::mutex> guard(s_current->m_mutex);
    s_current->m_inLog.push_back(name);
    intptr_t index = (intptr_t)handle - 1;
    return index >= 0 && index < (intptr_t)s_current->m_inOpened.size() &&
           s_current->m_inOpened[(size_t)index].open;
  }

  static MMRESULT resultOf(const std::map<int, MMRESULT>& table, int device, MMRESULT otherwise) {
    auto it = table.find(device);
    return it == table.end() ? otherwise : it->second;
  }

  // ---- output calls

  static UINT numDevs() {
    if (!s_current) return 0;
    ++s_current->calls;
    return (UINT)s_current->devices;
  }

  static MMRESULT getDevCaps(UINT_PTR device, MIDIOUTCAPSA* caps, UINT size) {
    if (!s_current || device >= (UINT_PTR)s_current->devices) return MMSYSERR_BADDEVICEID;
    ++s_current->calls;
    if (!caps || size < sizeof(MIDIOUTCAPSA)) return MMSYSERR_INVALPARAM;
    MMRESULT result = resultOf(s_current->capsResultOf, (int)device, MMSYSERR_NOERROR);
    if (result != MMSYSERR_NOERROR) return result;
    std::memset(caps, 0, sizeof(MIDIOUTCAPSA));
    lstrcpynA(caps->szPname, s_current->names[(size_t)device].c_str(), MAXPNAMELEN);
    return MMSYSERR_NOERROR;
  }

  static MMRESULT open(HMIDIOUT* handle, UINT device, DWORD_PTR callback, DWORD_PTR instance, DWORD) {
    if (!s_current) return MMSYSERR_ERROR;
    ++s_current->calls;
    ++s_current->opens;
    MMRESULT result = resultOf(s_current->openResultOf, (int)device, s_current->openResult);
    if (result != MMSYSERR_NOERROR) return result;
    if (device >= (UINT)s_current->devices) return MMSYSERR_BADDEVICEID;
    s_current->opened.push_back(Opened{(int)device, (Callback)callback, instance, true});
    ++s_current->openHandles;
    *handle = (HMIDIOUT)(intptr_t)s_current->opened.size();
    return MMSYSERR_NOERROR;
  }

  static MMRESULT shortMsg(HMIDIOUT handle, DWORD message) {
    Opened* o = find(handle);
    if (!o) return MMSYSERR_INVALHANDLE;
    ++s_current->calls;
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
    ++s_current->calls;
    if (!header || size < sizeof(MIDIHDR)) return MMSYSERR_INVALPARAM;
    if (s_current->prepareResult != MMSYSERR_NOERROR) return s_current->prepareResult;
    header->dwFlags |= MHDR_PREPARED;
    return MMSYSERR_NOERROR;
  }

  static MMRESULT longMsg(HMIDIOUT handle, MIDIHDR* header, UINT size) {
    Opened* o = find(handle);
    if (!o) return MMSYSERR_INVALHANDLE;
    ++s_current->calls;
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
    ++s_current->calls;
    if (!header) return MMSYSERR_INVALPARAM;
    if (header->dwFlags & MHDR_INQUEUE) return MIDIERR_STILLPLAYING;
    ++s_current->unprepares;
    if (s_current->unprepareResult != MMSYSERR_NOERROR) return s_current->unprepareResult;
    header->dwFlags &= ~(DWORD)MHDR_PREPARED;
    return MMSYSERR_NOERROR;
  }

  // Like winmm: every buffer of the handle comes back, before reset
  // answers, or from a device thread afterwards, or (kNever) not at all.
  static MMRESULT reset(HMIDIOUT handle) {
    if (!find(handle)) return MMSYSERR_INVALHANDLE;
    ++s_current->calls;
    ++s_current->resets;
    if (s_current->resetResult != MMSYSERR_NOERROR) return s_current->resetResult;
    if (s_current->outReturn == kNever) return MMSYSERR_NOERROR;
    std::vector<Held> kept;
    std::vector<Held> back;
    for (const Held& held : s_current->pending) (held.handle == handle ? back : kept).push_back(held);
    s_current->pending.swap(kept);
    if (s_current->outReturn == kAtOnce) {
      for (const Held& held : back) deliver(held);
      return MMSYSERR_NOERROR;
    }
    midiFakeOut* self = s_current;
    self->m_resetAnswered = false;
    self->onDevice([self, back] {
      while (!self->m_resetAnswered.load()) std::this_thread::yield();
      for (const Held& held : back) deliver(held);
    });
    self->m_resetAnswered = true;
    return MMSYSERR_NOERROR;
  }

  static MMRESULT close(HMIDIOUT handle) {
    Opened* o = find(handle);
    if (!o) return MMSYSERR_INVALHANDLE;
    ++s_current->calls;
    if (s_current->closeRefusals != 0) {
      if (s_current->closeRefusals > 0) --s_current->closeRefusals;
      ++s_current->refusedCloses;
      return MIDIERR_STILLPLAYING;
    }
    s_current->heldAtClose.push_back(midiLong::heldCount());
    int playing = 0;
    for (const Held& held : s_current->pending)
      if (held.handle == handle) ++playing;
    s_current->pendingAtClose.push_back(playing);
    o->open = false;
    ++s_current->closes;
    --s_current->openHandles;
    return MMSYSERR_NOERROR;
  }

  // ---- input calls

  static UINT inNumDevs() {
    if (!s_current) return 0;
    ++s_current->calls;
    return (UINT)s_current->inDevices;
  }

  static MMRESULT inGetDevCaps(UINT_PTR device, MIDIINCAPSA* caps, UINT size) {
    if (!s_current || device >= (UINT_PTR)s_current->inDevices) return MMSYSERR_BADDEVICEID;
    ++s_current->calls;
    if (!caps || size < sizeof(MIDIINCAPSA)) return MMSYSERR_INVALPARAM;
    MMRESULT result = resultOf(s_current->inCapsResultOf, (int)device, MMSYSERR_NOERROR);
    if (result != MMSYSERR_NOERROR) return result;
    std::memset(caps, 0, sizeof(MIDIINCAPSA));
    lstrcpynA(caps->szPname, s_current->inNames[(size_t)device].c_str(), MAXPNAMELEN);
    return MMSYSERR_NOERROR;
  }

  static MMRESULT inOpen(HMIDIIN* handle, UINT device, DWORD_PTR callback, DWORD_PTR instance, DWORD flags) {
    if (!s_current) return MMSYSERR_ERROR;
    inCall(nullptr, "open");
    MMRESULT result = resultOf(s_current->inOpenResultOf, (int)device, s_current->inOpenResult);
    if (result != MMSYSERR_NOERROR) return result;
    if (device >= (UINT)s_current->inDevices) return MMSYSERR_BADDEVICEID;
    if ((flags & CALLBACK_TYPEMASK) != CALLBACK_FUNCTION) return MMSYSERR_INVALFLAG;
    std::lock_guard<std::mutex> guard(s_current->m_mutex);
    s_current->m_inOpened.push_back(InOpened{(int)device, (InCallback)callback, instance, true});
    *handle = (HMIDIIN)(intptr_t)s_current->m_inOpened.size();
    return MMSYSERR_NOERROR;
  }

  static MMRESULT inPrepareHeader(HMIDIIN handle, MIDIHDR* header, UINT size) {
    if (!inCall(handle, "prepare")) return MMSYSERR_INVALHANDLE;
    if (!header || size < sizeof(MIDIHDR)) return MMSYSERR_INVALPARAM;
    if (s_current->inPrepareResult != MMSYSERR_NOERROR) return s_current->inPrepareResult;
    header->dwFlags |= MHDR_PREPARED;
    return MMSYSERR_NOERROR;
  }

  static MMRESULT inUnprepareHeader(HMIDIIN handle, MIDIHDR* header, UINT) {
    if (!inCall(handle, "unprepare")) return MMSYSERR_INVALHANDLE;
    if (!header) return MMSYSERR_INVALPARAM;
    if (header->dwFlags & MHDR_INQUEUE) return MIDIERR_STILLPLAYING;
    if (s_current->inUnprepareResult != MMSYSERR_NOERROR) return s_current->inUnprepareResult;
    header->dwFlags &= ~(DWORD)MHDR_PREPARED;
    return MMSYSERR_NOERROR;
  }

  static MMRESULT inAddBuffer(HMIDIIN handle, MIDIHDR* header, UINT size) {
    if (!inCall(handle, "add")) return MMSYSERR_INVALHANDLE;
    if (!header || size < sizeof(MIDIHDR) || !(header->dwFlags & MHDR_PREPARED)) return MIDIERR_UNPREPARED;
    if (s_current->inAddResult != MMSYSERR_NOERROR) return s_current->inAddResult;
    std::lock_guard<std::mutex> guard(s_current->m_mutex);
    InOpened& o = s_current->m_inOpened[(size_t)((intptr_t)handle - 1)];
    header->dwFlags |= MHDR_INQUEUE;
    header->dwFlags &= ~(DWORD)MHDR_DONE;
    header->dwBytesRecorded = 0;
    s_current->m_inQueue.push_back(InHeld{handle, o.callback, o.instance, header});
    return MMSYSERR_NOERROR;
  }

  static MMRESULT inStart(HMIDIIN handle) {
    if (!inCall(handle, "start")) return MMSYSERR_INVALHANDLE;
    return s_current->inStartResult;
  }

  static MMRESULT inStop(HMIDIIN handle) {
    if (!inCall(handle, "stop")) return MMSYSERR_INVALHANDLE;
    return s_current->inStopResult;
  }

  static MMRESULT inReset(HMIDIIN handle) {
    if (!inCall(handle, "reset")) return MMSYSERR_INVALHANDLE;
    midiFakeOut* self = s_current;
    if (self->inResetResult != MMSYSERR_NOERROR) return self->inResetResult;
    std::vector<InHeld> back;
    {
      std::lock_guard<std::mutex> guard(self->m_mutex);
      std::vector<InHeld> kept;
      for (const InHeld& held : self->m_inQueue) (held.handle == handle ? back : kept).push_back(held);
      self->m_inQueue.swap(kept);
      if (self->inReturn == kNever) {
        for (const InHeld& held : back) self->m_inKept.push_back(held);
        return MMSYSERR_NOERROR;
      }
    }
    if (self->inReturn == kAtOnce) {
      std::thread device([back] {
        for (const InHeld& held : back) deliverIn(held);
      });
      device.join();
      return MMSYSERR_NOERROR;
    }
    self->m_resetAnswered = false;
    self->onDevice([self, back] {
      while (!self->m_resetAnswered.load()) std::this_thread::yield();
      for (const InHeld& held : back) deliverIn(held);
    });
    self->m_resetAnswered = true;
    return MMSYSERR_NOERROR;
  }

  // Like winmm: refused while the device still holds a buffer of the
  // handle.
  static MMRESULT inClose(HMIDIIN handle) {
    if (!inCall(handle, "close")) return MMSYSERR_INVALHANDLE;
    std::lock_guard<std::mutex> guard(s_current->m_mutex);
    for (const InHeld& held : s_current->m_inQueue)
      if (held.handle == handle) return MIDIERR_STILLPLAYING;
    for (const InHeld& held : s_current->m_inKept)
      if (held.handle == handle) return MIDIERR_STILLPLAYING;
    s_current->m_inOpened[(size_t)((intptr_t)handle - 1)].open = false;
    return MMSYSERR_NOERROR;
  }

  static inline const midiOutApi s_table = {
      numDevs,         getDevCaps,        open,           shortMsg,     prepareHeader,
      longMsg,         unprepareHeader,   reset,          close,        inNumDevs,
      inGetDevCaps,    inOpen,            inPrepareHeader, inUnprepareHeader, inAddBuffer,
      inStart,         inStop,            inReset,        inClose};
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
